/*
 * Plays short text scripts into the input system and checks what a game would read from it in each
 * frame: edges, held keys, the any-key queries, swallowed keys and the horizontal axis. A test
 * sets its script with play, then steps the engine; record reads its probe after each step, so on
 * a fresh engine entry i of the result is frame i. One test needs no engine and compares scancodes
 * with key names directly.
 */
#include "InputFixture.h"

#include "engine/input/KeyNames.h"

#include <SDL2/SDL_scancode.h>

#include <ostream>
#include <set>

namespace {

/// "D" went down, "H" held, "U" went up, in that order; "" for nothing.
std::string edges(const dw::Input& in, const std::string& key) {
    // The first frame of a press reads "DH", since a key that just went down is also held; the
    // frame of its release reads "U" alone.
    std::string s;
    s += in.getKeyDown(key) ? "D" : "";
    s += in.getKey(key) ? "H" : "";
    s += in.getKeyUp(key) ? "U" : "";
    return s;
}

// One script and what it should show; the length of `frames` also sets how many frames are played.
struct EdgeCase {
    const char* name;
    const char* script;
    std::vector<std::string> frames; ///< edges of "w" in frames 0, 1, 2...
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyEdges : public InputFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(KeyEdges, EveryEdgeLastsOneFrame) {
    const EdgeCase& c = GetParam();
    play(c.script);
    const auto seen = record(static_cast<int>(c.frames.size()), [&] { return edges(input, "w"); });
    EXPECT_EQ(seen, c.frames);
}

// Edges of one key that share a frame are spread over the following ones. Two taps in frame 0 show
// as down, up, down, up in frames 0 to 3. In the last case the first tap's release takes frame 1,
// so the tap scripted there starts in frame 2.
INSTANTIATE_TEST_SUITE_P(
    Script, KeyEdges,
    ::testing::Values(EdgeCase{"PressAndRelease", "1 down w\n3 up w\n", {"", "DH", "H", "U", ""}},
                      EdgeCase{"TapInsideOneFrame", "1 down w\n1 up w\n", {"", "DH", "U", ""}},
                      EdgeCase{"ReleaseAndPressInsideOneFrame",
                               "0 down w\n2 up w\n2 down w\n",
                               {"DH", "H", "U", "DH", "H"}},
                      EdgeCase{"TwoTapsInsideOneFrame",
                               "0 down w\n0 up w\n0 down w\n0 up w\n",
                               {"DH", "U", "DH", "U", ""}},
                      EdgeCase{"TapWaitingBehindAnotherTap",
                               "0 down w\n0 up w\n1 down w\n1 up w\n",
                               {"DH", "U", "DH", "U", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputFixture, WaitingEdgeOfOneKeyHoldsBackNoOtherKey) {
    // The release of "w" has to wait for frame 1, yet "x", which comes after it in the script,
    // still goes down in frame 0.
    play("0 down w\n0 up w\n0 down x\n");
    engine.step();
    EXPECT_TRUE(input.getKeyDown("w"));
    EXPECT_TRUE(input.getKeyDown("x"));
    engine.step();
    EXPECT_TRUE(input.getKeyUp("w"));
    EXPECT_TRUE(input.getKey("x"));
    EXPECT_FALSE(input.getKeyDown("x"));
}

TEST_F(InputFixture, AnyKeyCountsKeysAndMouseButtons) {
    play("1 down left shift\n2 up left shift\n3 mouse down 1 5 5\n");
    const auto seen = record(5, [&] {
        return std::string(input.anyKeyDown() ? "D" : "") + (input.anyKey() ? "H" : "");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"", "DH", "", "DH", "H"}));
    EXPECT_TRUE(input.getKey("mouse 1"));
}

TEST_F(InputFixture, AnyKeyCountsAFingerAsAKey) {
    // A move keeps the finger held without a new press, and the frame it lifts in reads as
    // nothing. A touch that begins and ends in frame 5 still counts as a press for that one frame.
    play("1 touch 0 began 300 200\n2 touch 0 moved 310 200\n3 touch 0 ended 310 200\n"
         "5 touch 1 began 9 9\n5 touch 1 ended 9 9\n");
    const auto seen = record(7, [&] {
        return std::string(input.anyKeyDown() ? "D" : "") + (input.anyKey() ? "H" : "");
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"", "DH", "H", "", "", "DH", ""}));
}

TEST_F(InputFixture, SwallowedKeyIsHiddenUntilLetGoThenCountsAgain) {
    play("0 down right\n0 down x\n3 up right\n5 down right\n");
    engine.step();
    // Called after the step because it acts on a key that is already held. The recording below
    // therefore starts at frame 1.
    input.swallow("right");
    const auto seen = record(6, [&] {
        return std::string(input.getKey("right") ? "H" : "") +
               (input.getKeyUp("right") ? "U" : "") + (input.getKeyDown("right") ? "D" : "") +
               std::to_string(static_cast<int>(input.getAxisRaw("Horizontal")));
    });
    // Frame 0 already swallowed; 1-2 held but hidden, 3 its up hidden, 5 a fresh press.
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "0", "0", "0", "HD1", "H1"}));
    EXPECT_TRUE(input.getKey("x"));
    EXPECT_TRUE(input.anyKey());
    // A key that is not held is not swallowed: its next press shows.
    input.swallow("w");
    EXPECT_FALSE(input.anyKeyDown());
}

TEST_F(InputFixture, UnknownNamesAreErrors) {
    EXPECT_THROW(input.getKey("spcae"), std::invalid_argument);
    // Key names are case-sensitive: the key is "w".
    EXPECT_THROW(input.getKeyDown("W"), std::invalid_argument);
    EXPECT_THROW(input.getAxisRaw("Vertical"), std::invalid_argument);
    EXPECT_NO_THROW(input.getKey("left shift"));
    EXPECT_NO_THROW(input.getKey("keypad 1"));
}

// Letters and digits are taken as key names without a look-up: each is the name of its key.
TEST(KeyNames, EachLetterAndDigitNamesItsKey) {
    // SDL numbers the letters in alphabetical order, so the distance from A gives the letter.
    for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_Z; ++s) {
        EXPECT_EQ(dw::keyNameOfScancode(s),
                  std::string(1, static_cast<char>('a' + s - SDL_SCANCODE_A)));
    }
    // SDL puts 0 after 9, hence the remainder: for the 0 key the offset is 9, and (9 + 1) % 10
    // gives 0.
    for (int s = SDL_SCANCODE_1; s <= SDL_SCANCODE_0; ++s) {
        EXPECT_EQ(dw::keyNameOfScancode(s),
                  std::string(1, static_cast<char>('0' + (s - SDL_SCANCODE_1 + 1) % 10)));
    }
}

struct AxisCase {
    std::set<std::string> held;
    float axis;
};

void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << "held:";
    for (const std::string& k : c.held) {
        *os << ' ' << k;
    }
}

class HorizontalAxis : public InputFixture, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(HorizontalAxis, FromHeldKeys) {
    std::string script;
    // All keys go down in frame 0, so a single step is enough to see them together.
    for (const std::string& k : GetParam().held) {
        script += "0 down " + k + "\n";
    }
    play(script);
    engine.step();
    EXPECT_EQ(input.getAxisRaw("Horizontal"), GetParam().axis);
}

// Two keys for the same side count once, opposite sides cancel to 0, and keys outside the axis
// leave it at 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, HorizontalAxis,
    ::testing::Values(AxisCase{{}, 0.0f}, AxisCase{{"a"}, -1.0f}, AxisCase{{"left"}, -1.0f},
                      AxisCase{{"d"}, 1.0f}, AxisCase{{"right"}, 1.0f},
                      AxisCase{{"a", "left"}, -1.0f}, AxisCase{{"a", "d"}, 0.0f},
                      AxisCase{{"left", "d"}, 0.0f}, AxisCase{{"w", "x"}, 0.0f}));

} // namespace
