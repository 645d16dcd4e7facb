/*
 * Plays a list of events by frame number, from a vector, a text or a file. A file is read whole
 * and goes through the same parser as text, and poll then walks the list once with an index that
 * only moves forward.
 */
#include "engine/input/ScriptedSource.h"

#include "engine/reflect/Codec.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace dw {

ScriptedSource::ScriptedSource(std::vector<ScriptedEvent> events, int speedPercent)
    : events_(std::move(events)), speedPercent_(speedPercent) {}

std::unique_ptr<ScriptedSource> ScriptedSource::fromText(std::string_view text,
                                                         const std::string& name) {
    InputScript script = readInputScript(text, name);
    return std::make_unique<ScriptedSource>(std::move(script.events), script.speedPercent);
}

std::unique_ptr<ScriptedSource> ScriptedSource::fromFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw DataError(path.string() + ": cannot read the input script: " +
                        (std::filesystem::exists(path, ec) ? "not a file" : "no such file"));
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || !text) {
        throw DataError(path.string() + ": cannot read the input script");
    }
    return fromText(text.str(), path.string());
}

// The events must be sorted by frame, since the loop stops at the first later one. With events at
// frames 0, 3, 3 and 7, a poll at frame 5 hands out three and leaves the index at the last.
void ScriptedSource::poll(const PollContext& context, std::vector<InputEvent>& out) {
    // Events of frames already past (a source attached late) come at once, in order.
    while (next_ < events_.size() && events_[next_].frame <= context.frame) {
        out.push_back(events_[next_].event);
        ++next_;
    }
}

} // namespace dw
