/*
 * Covers the text form of input, from parsing to playback. Broken scripts go through
 * parseInputScript one at a time and must fail with the file, the line and the reason; good events
 * must survive formatting and parsing unchanged. The fixture tests then attach a ScriptedSource to
 * a running engine and check in which frame its events arrive, what happens to events whose frame
 * has passed, and how a quit ends the run. Files that cannot be read must be named in the error.
 */
#include "InputFixture.h"

#include "engine/input/InputScript.h"
#include "engine/reflect/Codec.h"

#include <filesystem>
#include <ostream>

namespace {

struct BadScript {
    const char* script;
    // May stop partway through the real message, since the test searches for it instead of
    // comparing the whole text.
    const char* message; ///< expected in the error, after "play.txt:<line>: "
    int line;
};

void PrintTo(const BadScript& c, std::ostream* os) {
    *os << '"' << c.message << '"';
}

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, NameTheFileAndLine) {
    const BadScript& c = GetParam();
    try {
        dw::parseInputScript(c.script, "play.txt");
        // Reached only if nothing was thrown. FAIL raises no exception itself here but returns
        // from the test, so the catch below sees parser errors alone.
        FAIL() << "no error for: " << c.script;
    } catch (const dw::DataError& e) {
        const std::string want = "play.txt:" + std::to_string(c.line) + ": " + c.message;
        EXPECT_NE(std::string(e.what()).find(want), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptErrors,
    ::testing::Values(BadScript{"# intro\n\n3 jump w\n", "unknown event 'jump'", 3},
                      BadScript{"1 down spcae\n", "unknown key 'spcae'", 1},
                      BadScript{"x1 down w\n", "bad frame number 'x1'", 1},
                      BadScript{"-1 down w\n", "bad frame number '-1'", 1},
                      BadScript{"5 down w\n4 up w\n", "frame 4 comes after frame 5", 2},
                      BadScript{"1 down w\n2 down w\n", "key 'w' goes down while it is down", 2},
                      BadScript{"1 up w\n", "key 'w' goes up while it is up", 1},
                      BadScript{"1 down\n", "expected \"<frame> down <key>\"", 1},
                      BadScript{"1 touch 1 pressed 3 4\n", "unknown touch phase 'pressed'", 1},
                      BadScript{"1 touch 1 began 3 4\n2 touch 1 stationary 3 4\n",
                                "\"stationary\" is no event", 2},
                      BadScript{"1 touch 1 moved 3 4\n", "finger 1 is not down", 1},
                      BadScript{"1 touch 1 began 3 4\n1 touch 1 began 3 4\n",
                                "finger 1 begins while it is down", 2},
                      BadScript{"1 touch -1 began 3 4\n", "finger -1 (fingers count from 0", 1},
                      BadScript{"1 touch 1 began 3\n", "expected \"<frame> touch <finger>", 1},
                      BadScript{"1 touch 1 began 3 y\n", "bad position 'y'", 1},
                      BadScript{"1 touch 1 began 3 inf\n", "bad position 'inf'", 1},
                      BadScript{"1 mouse down 7 3 4\n", "mouse button 7 (expected 0 to 4)", 1},
                      BadScript{"1 mouse up 0 3 4\n", "mouse button 0 goes up while it is up", 1},
                      BadScript{"1 mouse click 0 3 4\n", "expected \"mouse down\"", 1},
                      BadScript{"1 quit now\n", "expected \"<frame> quit\"", 1},
                      BadScript{"1 quit\n2 down w\n", "nothing may follow \"quit\"", 2}));

TEST(InputScript, FormatAndParseGiveTheSameEvents) {
    // The order has to be valid, as the parser checks state: finger 3 begins before it is
    // cancelled, button 2 goes down before it goes up, and the quit comes last. Values such as
    // 0.1f and 1079.99f have no exact decimal form, so they come back equal only if enough digits
    // are written.
    const std::vector<dw::ScriptedEvent> events{
        {0, dw::InputEvent::keyDown("left shift")},
        {0, dw::InputEvent::touch(3, dw::TouchPhase::Began, {0.1f, 1079.99f})},
        {2, dw::InputEvent::touch(3, dw::TouchPhase::Canceled, {-0.0f, 1e-7f})},
        {2, dw::InputEvent::mouseDown(2, {5, 6})},
        {7, dw::InputEvent::mouseMove({7.25f, 8})},
        {7, dw::InputEvent::mouseUp(2, {9, 10})},
        {9, dw::InputEvent::keyUp("left shift")},
        {9, dw::InputEvent::quit()},
    };
    std::string text;
    for (const auto& e : events) {
        text += dw::formatInputEvent(e.frame, e.event) + "\n";
    }
    EXPECT_EQ(dw::parseInputScript(text, "round trip"), events);
}

TEST_F(InputFixture, ScriptAttachedLateDeliversWhatIsPastAtOnce) {
    // Runs frames 0 to 4, so the next step is frame 5 and the "w" meant for frame 2 is already
    // late.
    engine.run(5);
    auto source = dw::ScriptedSource::fromText("2 down w\n9 down x\n");
    // Taken before the move: the unique_ptr changes hands, but the object stays at its address, so
    // the reference holds while input keeps the source.
    dw::ScriptedSource& script = *source;
    input.setSource(std::move(source));
    engine.step();
    EXPECT_TRUE(input.getKeyDown("w"));
    EXPECT_FALSE(script.finished());
    // Frames 6 to 9; the last of them delivers "x" and uses up the script.
    engine.run(4);
    EXPECT_TRUE(input.getKeyDown("x"));
    EXPECT_TRUE(script.finished());
}

TEST_F(InputFixture, QuitStopsTheEngineInItsFrame) {
    play("3 quit\n");
    engine.run(100);
    EXPECT_TRUE(engine.quitRequested());
    // Frames 0, 1, 2 and 3 make 4: the frame with the quit is finished, and the other 96 never
    // start.
    EXPECT_EQ(engine.time().frameCount(), 4u);
}

TEST(InputScript, AFileThatCannotBeReadIsNamed) {
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "dewfall-no-such-replay.txt";
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    // The temp directory itself serves as a path that exists but is no file, which must give a
    // different reason from a missing one.
    const struct {
        std::filesystem::path path;
        const char* why;
    } cases[] = {{missing, "no such file"}, {folder, "not a file"}};
    for (const auto& c : cases) {
        try {
            dw::ScriptedSource::fromFile(c.path);
            // Does not leave the test, so the second path is still tried after the first one
            // fails.
            ADD_FAILURE() << c.path;
        } catch (const dw::DataError& e) {
            EXPECT_EQ(std::string(e.what()),
                      c.path.string() + ": cannot read the input script: " + c.why);
        }
    }
}

} // namespace
