/*
 * Picks a replay over the SDL devices and, when a recording is asked for, hands the pick to a
 * recorder that takes ownership of it.
 */
#include "engine/input/InputSetup.h"

#include "engine/input/RecordingSource.h"
#include "engine/input/ScriptedSource.h"
#include "engine/input/SdlInputSource.h"

#include <stdexcept>

namespace dw {

std::unique_ptr<InputSource> makeInputSource(const InputOptions& options) {
    std::unique_ptr<InputSource> source;
    if (!options.replay.empty()) {
        source = ScriptedSource::fromFile(options.replay);
    } else if (!options.headless) {
        source = std::make_unique<SdlInputSource>();
    }
    if (options.record.empty()) {
        return source;
    }
    // Only a headless run without a replay gets here with no source, so the recorder is never
    // given null.
    if (!source) {
        throw std::runtime_error("--record " + options.record.string() +
                                 ": a headless run has no input to record without --replay");
    }
    return std::make_unique<RecordingSource>(std::move(source), options.record);
}

} // namespace dw
