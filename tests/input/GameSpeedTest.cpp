/*
 * Checks which speed a run plays at when the player's setting and the input source disagree. The
 * first test records live play at 80 percent to a temporary file, then replays it in a second
 * engine set to 70 and expects 80 again. The second test gives the script reader good and bad
 * speed headers.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/RecordingSource.h"
#include "engine/input/ScriptedSource.h"
#include "engine/reflect/Codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

/// Live input: no speed of its own, so the player's setting applies.
class LiveSource : public dw::InputSource {
public:
    void poll(const dw::PollContext&, std::vector<dw::InputEvent>&) override {}
};

// Live play runs at the player's speed and a recording of it starts with that speed, which the
// recording then keeps; a script plays at its header's speed whatever the setting.
TEST(GameSpeed, LivePlayFollowsTheSettingRecordingsAndScriptsTheirOwn) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("dewfall-speed-" + std::to_string(::getpid()) + ".input");
    {
        // The inner block ends this engine, and the recorder it owns, before the file is read
        // back.
        dw::Engine engine(dw::EngineConfig{true, {}});
        dw::Settings s;
        s.gameSpeed = 80;
        engine.changeSettings(s);
        dw::Input& in = engine.addSystem(std::make_unique<dw::Input>());
        in.setSource(std::make_unique<dw::RecordingSource>(std::make_unique<LiveSource>(), file));
        engine.step();
        EXPECT_EQ(engine.time().speedPercent(), 80);
        EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.8f / 60.0f);
        s.gameSpeed = 100;
        engine.changeSettings(s);
        engine.run(59);
        EXPECT_EQ(engine.time().speedPercent(), 80) << "a recording keeps the speed it began at";
        // 60 frames of 0.8/60 s make 0.8 s; had the change to 100 taken hold, it would be near
        // 0.997 s.
        EXPECT_NEAR(engine.time().time(), 60 * 0.8 / 60.0, 1e-9);
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The live source sends no events, so just the speed and the quit are written; 60 frames
    // counted from 0 end at 59.
    EXPECT_EQ(text.str(), "# Dewfall input recording: <frame> <event>, see docs/input.md\n"
                          "speed 80\n59 quit\n");

    dw::Engine engine(dw::EngineConfig{true, {}});
    dw::Settings s;
    // Differs from the recorded 80, so the replay must take its speed from the file.
    s.gameSpeed = 70;
    engine.changeSettings(s);
    engine.addSystem(std::make_unique<dw::Input>()).setSource(dw::ScriptedSource::fromFile(file));
    engine.run(60);
    EXPECT_EQ(engine.time().speedPercent(), 80);
    EXPECT_TRUE(engine.quitRequested());
    std::filesystem::remove(file);
}

TEST(GameSpeed, TheHeaderComesOnceBeforeTheEvents) {
    // In turn: a speed after an event, given twice, zero, not a number, and followed by an extra
    // word.
    for (const char* bad : {"1 down w\nspeed 70\n", "speed 70\nspeed 80\n", "speed 0\n",
                            "speed fast\n", "speed 70 80\n"}) {
        EXPECT_THROW(dw::readInputScript(bad, "s.input"), dw::DataError) << bad;
    }
    EXPECT_EQ(dw::readInputScript("# header\nspeed 90\n3 down w\n", "s.input").speedPercent, 90);
    EXPECT_EQ(dw::readInputScript("3 down w\n", "s.input").speedPercent, 100);
}

} // namespace
