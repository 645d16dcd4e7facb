/*
 * Checks when an animator changes state: by each kind of condition, by triggers, from any state
 * and by exit time. Tests set parameters, step the engine and read the current state's name or
 * normalized time, which is time in the state divided by the clip's 0.4 s.
 */
#include "AnimFixture.h"

#include <functional>

namespace {

// The stays function leaves the condition false, and does nothing where the defaults already do
// that: n is 0, flag is true and go is unset.
struct ConditionCase {
    const char* condition;
    std::function<void(dw::Animator&)> moves;
    std::function<void(dw::Animator&)> stays;
};

// The argument is a complete JSON array, brackets included; the text after it closes the layer,
// the layer list and the document.
std::string twoStates(const std::string& transitions) {
    return R"({
      "parameters": {"n": {"type": "int"}, "flag": {"type": "bool", "default": true},
                     "go": {"type": "trigger"}},
      "clips": {"still": {"frameRate": 10, "loop": true, "length": 4},
                "once": {"frameRate": 10, "length": 4}},
      "layers": [{"defaultState": "idle",
                  "states": {"idle": {"clip": "still"}, "next": {"clip": "still"},
                             "short": {"clip": "once"}},
                  "transitions": )" +
           transitions + "}]}";
}

using AnimatorTransitions = AnimFixture;

TEST_F(AnimatorTransitions, EachKindOfConditionDecidesTheTransition) {
    const ConditionCase cases[] = {
        {R"({"param": "n", "equals": 3})", [](auto& a) { a.setInteger("n", 3); },
         [](auto& a) { a.setInteger("n", 2); }},
        {R"({"param": "n", "notEquals": 0})", [](auto& a) { a.setInteger("n", -4); }, [](auto&) {}},
        {R"({"param": "n", "greater": 2})", [](auto& a) { a.setInteger("n", 3); },
         [](auto& a) { a.setInteger("n", 2); }},
        {R"({"param": "n", "less": 0})", [](auto& a) { a.setInteger("n", -1); },
         [](auto& a) { a.setInteger("n", 0); }},
        {R"({"param": "flag", "is": false})", [](auto& a) { a.setBool("flag", false); },
         [](auto&) {}},
        {R"({"param": "flag", "is": true})", [](auto&) {},
         [](auto& a) { a.setBool("flag", false); }},
        {R"({"param": "go"})", [](auto& a) { a.setTrigger("go"); }, [](auto&) {}},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.condition);
        const std::string json = twoStates(
            std::string(R"([{"from": "idle", "to": "next", "when": [)") + c.condition + "]}]");
        // Both animators live in one scene, so a single step judges them under the same
        // conditions. For greater and less, the staying value equals the limit, which shows that
        // the comparisons are strict.
        dw::Animator& stays = make(json);
        c.stays(stays);
        dw::Animator& moves = make(json);
        c.moves(moves);
        engine.step();
        EXPECT_EQ(stays.currentStateName(0), "idle");
        EXPECT_EQ(moves.currentStateName(0), "next");
    }
}

TEST_F(AnimatorTransitions, HashedIdsAddressTheSameParameters) {
    static const int kN = dw::Animator::stringToHash("n");
    dw::Animator& a = make(twoStates(R"([{"from": "idle", "to": "next",
                                          "when": [{"param": "n", "equals": 5}]}])"));
    a.setInteger(kN, 5);
    EXPECT_EQ(a.getInteger("n"), 5);
    engine.step();
    EXPECT_EQ(a.currentStateName(0), "next");
}

TEST_F(AnimatorTransitions, ATriggerIsSpentByTheTransitionThatTestsIt) {
    dw::Animator& a = make(twoStates(R"([{"from": "idle", "to": "next", "when": [{"param": "go"}]},
                                         {"from": "next", "to": "idle", "when": [{"param": "go"}]}])"));
    a.setTrigger("go");
    engine.step();
    EXPECT_EQ(a.currentStateName(0), "next");
    // The odd count matters: were the trigger still set, the two transitions would alternate each
    // step, and three more steps would end in idle.
    engine.run(3);
    EXPECT_EQ(a.currentStateName(0), "next");

    a.setTrigger("go");
    a.resetTrigger("go");
    engine.step();
    EXPECT_EQ(a.currentStateName(0), "next");
}

TEST_F(AnimatorTransitions, AnyStateEntersOnceUnlessItMayReenter) {
    const std::string json = twoStates(R"([{"from": "any", "to": "next", "canReenter": REENTER,
                                            "when": [{"param": "n", "equals": 11}]}])");
    auto with = [&](const char* reenter) {
        std::string s = json;
        s.replace(s.find("REENTER"), 7, reenter);
        return s;
    };
    dw::Animator& once = make(with("false"));
    dw::Animator& again = make(with("true"));
    once.setInteger("n", 11);
    again.setInteger("n", 11);
    engine.run(12);
    EXPECT_EQ(once.currentStateName(0), "next");
    EXPECT_EQ(again.currentStateName(0), "next");
    // Twelve frames in without a restart, against a restart in every frame.
    EXPECT_NEAR(once.normalizedTime(0), 12.0 / 60.0 / 0.4, 1e-6);
    // Re-entering resets the time before the step's own 1/60 s is added, which leaves 1/24 of a
    // pass. The other animator reaches 0.2 s of 0.4 s, or 0.5.
    EXPECT_NEAR(again.normalizedTime(0), 1.0 / 60.0 / 0.4, 1e-6);
}

TEST_F(AnimatorTransitions, ExitTimeWaitsForTheNormalizedTime) {
    // "short" plays 0.4 s once; then it leaves on its own, and from "idle" only after half a pass.
    dw::Animator& a = make(twoStates(R"([{"from": "idle", "to": "short",
                                          "when": [{"param": "n", "equals": 1}]},
                                         {"from": "short", "to": "next", "exitTime": 1},
                                         {"from": "next", "to": "idle", "exitTime": 0.5,
                                          "when": [{"param": "n", "equals": 2}]}])"));
    a.setInteger("n", 1);
    engine.step();
    ASSERT_EQ(a.currentStateName(0), "short");
    // With the first step this makes 22 steps, or 0.367 s, short of the clip's 0.4 s; four more
    // carry it past the end.
    engine.run(21);
    EXPECT_EQ(a.currentStateName(0), "short");
    engine.run(4);
    EXPECT_EQ(a.currentStateName(0), "next");

    // The exit time is half of 0.4 s, or twelve steps, and both it and the condition must hold.
    // The state has played for about two steps by now, so ten more are not enough and fourteen
    // are. With n at 2, idle does not leave again.
    a.setInteger("n", 2);
    engine.run(10);
    EXPECT_EQ(a.currentStateName(0), "next");
    engine.run(4);
    EXPECT_EQ(a.currentStateName(0), "idle");
}

} // namespace
