/*
 * Checks the touch list that dw::Input keeps, for real fingers and for the mouse acting as one.
 * touchesOf turns a frame's touches into a short string, so the table in TouchPhases can state
 * whole runs as text, one string per frame. A touch shows one phase in a frame; events that would
 * need a second one wait. The remaining tests switch the mouse touch on and off and ask for
 * touches that are not there.
 */
#include "InputFixture.h"

#include <ostream>

namespace {

const char* phaseLetter(dw::TouchPhase p) {
    switch (p) {
    case dw::TouchPhase::Began:
        return "B";
    case dw::TouchPhase::Moved:
        return "M";
    case dw::TouchPhase::Stationary:
        return "S";
    case dw::TouchPhase::Ended:
        return "E";
    case dw::TouchPhase::Canceled:
        return "C";
    }
    // Reached only for a value outside the enum. Without a default case, compilers can warn when a
    // phase is added but not handled above.
    return "?";
}

/// Every touch of the frame in order: "<id><phase>@x,y", separated by spaces.
std::string touchesOf(const dw::Input& in) {
    std::string s;
    for (const dw::Touch& t : in.touches()) {
        if (!s.empty()) {
            s += ' ';
        }
        // Positions are cut to whole numbers, so the table uses whole coordinates.
        s += std::to_string(t.fingerId) + phaseLetter(t.phase) + "@" +
             std::to_string(static_cast<int>(t.position.x)) + "," +
             std::to_string(static_cast<int>(t.position.y));
    }
    return s;
}

struct TouchCase {
    const char* name;
    const char* script;
    std::vector<std::string> frames;
};

void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchPhases : public InputFixture, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchPhases, OnePhasePerFrame) {
    play(GetParam().script);
    // As with keys, the length of the expected list decides how many frames are stepped.
    const auto seen =
        record(static_cast<int>(GetParam().frames.size()), [&] { return touchesOf(input); });
    EXPECT_EQ(seen, GetParam().frames);
}

// A move in the frame a finger began only updates the position: (10, 10) then (20, 30) gives
// "0B@20,30". An end in that frame waits for the next one. In IdReusedInTheFrameItEnds the new
// Began waits for frame 2, so the old touch can show its "E". A reused id counts as a new touch
// and goes to the back, as in "2S@2,2 5B@3,3".
INSTANTIATE_TEST_SUITE_P(
    Script, TouchPhases,
    ::testing::Values(
        TouchCase{"BeganMovedStationaryEnded",
                  "1 touch 1 began 300 200\n3 touch 1 moved 310 190\n5 touch 1 ended 320 180\n",
                  {"", "1B@300,200", "1S@300,200", "1M@310,190", "1S@310,190", "1E@320,180", ""}},
        TouchCase{"CancelledLikeEnded",
                  "0 touch 0 began 10 10\n1 touch 0 cancelled 12 10\n",
                  {"0B@10,10", "0C@12,10", ""}},
        TouchCase{"MovesInsideTheFirstFrameKeepBegan",
                  "0 touch 0 began 10 10\n0 touch 0 moved 20 30\n",
                  {"0B@20,30", "0S@20,30"}},
        TouchCase{"TapInsideOneFrameBeginsThenEnds",
                  "0 touch 0 began 10 10\n0 touch 0 ended 10 10\n",
                  {"0B@10,10", "0E@10,10", ""}},
        TouchCase{"OrderIsOldestFirstAndStable",
                  "0 touch 5 began 1 1\n1 touch 2 began 2 2\n2 touch 5 ended 1 1\n"
                  "3 touch 5 began 3 3\n",
                  {"5B@1,1", "5S@1,1 2B@2,2", "5E@1,1 2S@2,2", "2S@2,2 5B@3,3"}},
        TouchCase{"IdReusedInTheFrameItEnds",
                  "0 touch 0 began 1 1\n1 touch 0 ended 1 1\n1 touch 0 began 9 9\n",
                  {"0B@1,1", "0E@1,1", "0B@9,9"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFixture, MouseActsAsOneTouch) {
    play("0 mouse down 0 100 50\n1 mouse move 120 60\n2 mouse up 0 130 70\n");
    const auto seen = record(4, [&] { return touchesOf(input); });
    // The mouse touch has the id -1, which the fingers cannot have as they count from 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"-1B@100,50", "-1M@120,60", "-1E@130,70", ""}));
    EXPECT_EQ(input.mousePosition(), dw::Vec2(130, 70));
}

TEST_F(InputFixture, MouseAsTouchSwitchedOffKeepsTheButtonKey) {
    input.setMouseAsTouch(false);
    play("0 mouse down 0 100 50\n1 mouse move 120 60\n");
    // The button still counts as a key, and the position below still follows the mouse; just the
    // touch is left out.
    engine.step();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.getKeyDown("mouse 0"));
    engine.step();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.mousePosition(), dw::Vec2(120, 60));
}

TEST_F(InputFixture, SwitchingMouseAsTouchOffCancelsItsTouch) {
    play("0 mouse down 0 100 50\n");
    engine.step();
    // The touch has already begun, so it may not simply vanish: the next frame shows it as
    // cancelled at its last position, and the one after that has none. The held button is not
    // affected.
    input.setMouseAsTouch(false);
    engine.step();
    EXPECT_EQ(touchesOf(input), "-1C@100,50");
    engine.step();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.getKey("mouse 0"));
}

TEST_F(InputFixture, AskingForAMissingTouchIsAnError) {
    play("0 touch 0 began 1 1\n");
    engine.step();
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    // The argument is an index into this frame's touches, not a finger id, so -1 does not find the
    // mouse touch either.
    EXPECT_THROW(input.getTouch(1), std::out_of_range);
    EXPECT_THROW(input.getTouch(-1), std::out_of_range);
}

} // namespace
