// Input scripts: any bytes are read or refused with DataError; a script that is read formats
// back to the same events, and plays through the input system without an error.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedSource.h"
#include "engine/reflect/Codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {
// Longer scripts are read and formatted, but not played: the frames are what takes the time.
constexpr std::uint64_t kMaxPlayedFrame = 600;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<dw::ScriptedEvent> events;
    try {
        events = dw::parseInputScript(text, "fuzz.input");
    } catch (const dw::DataError&) {
        return 0;
    }
    std::string again;
    for (const dw::ScriptedEvent& e : events) {
        again += dw::formatInputEvent(e.frame, e.event) + "\n";
    }
    if (dw::parseInputScript(again, "formatted") != events) {
        std::abort();
    }
    if (events.empty() || events.back().frame > kMaxPlayedFrame) {
        return 0;
    }
    dw::Engine engine;
    engine.scenes().createEmpty("Fuzz");
    auto& input = engine.addSystem(std::make_unique<dw::Input>());
    input.setSource(std::make_unique<dw::ScriptedSource>(events));
    for (std::uint64_t f = 0; f <= events.back().frame + 1 && !engine.quitRequested(); ++f) {
        engine.step();
    }
    return 0;
}
