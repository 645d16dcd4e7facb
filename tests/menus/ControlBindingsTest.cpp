#include "ControlBindings.h"
#include "BoundKey.h"
#include "levels/LevelFixture.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedSource.h"
#include "engine/platform/SettingsFile.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using ControlBindings::Device;
using ControlBindings::Outcome;
constexpr Device K = Device::Keyboard;
constexpr Device P = Device::Gamepad;

int action(const char* id) {
    return ControlBindings::actionIndex(id);
}

struct BindCase {
    const char* what;
    Device device;
    const char* action;
    const char* key;
    bool swap;
    Outcome outcome;
    const char* other;
    /// The bindings afterwards that differ from the defaults.
    std::map<std::string, std::string> changed;
};

TEST(ControlBindings, BindRefuseSwap) {
    const BindCase cases[] = {
        {"a free key", K, "jump", "j", false, Outcome::Bound, "", {{"jump", "j"}}},
        {"its own key", K, "jump", "w", false, Outcome::Bound, "", {}},
        {"another's key", K, "jump", "x", false, Outcome::Taken, "attack", {}},
        {"another's key, swapped",
         K,
         "jump",
         "x",
         true,
         Outcome::Swapped,
         "attack",
         {{"jump", "x"}, {"attack", "w"}}},
        {"escape stays save-and-quit", K, "quickMenu", "escape", true, Outcome::NotAllowed, "", {}},
        {"arrows stay the menus'", K, "attack", "up", false, Outcome::NotAllowed, "", {}},
        {"a pad button on the keyboard", K, "jump", "pad a", false, Outcome::NotAllowed, "", {}},
        {"a key on the pad", P, "jump", "j", false, Outcome::NotAllowed, "", {}},
        {"a free button",
         P,
         "attack",
         "pad rightshoulder",
         false,
         Outcome::Bound,
         "",
         {{"attack", "pad rightshoulder"}}},
        {"another's button, swapped",
         P,
         "lever",
         "pad start",
         true,
         Outcome::Swapped,
         "quickMenu",
         {{"lever", "pad start"}, {"quickMenu", "pad y"}}},
        // Save-and-menu has no button: taking one from the quick menu would leave it none.
        {"a swap that leaves none",
         P,
         "saveToMenu",
         "pad start",
         true,
         Outcome::Taken,
         "quickMenu",
         {}},
        {"jump and next line share A", P, "nextLine", "pad a", false, Outcome::Bound, "", {}},
    };
    for (const BindCase& c : cases) {
        dw::Settings s;
        const ControlBindings::BindResult r =
            ControlBindings::bind(s, c.device, action(c.action), c.key, c.swap);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.other, *c.other ? action(c.other) : -1) << c.what;
        EXPECT_EQ(c.device == K ? s.keys : s.buttons, c.changed) << c.what;
        EXPECT_EQ(c.device == K ? s.buttons : s.keys, (std::map<std::string, std::string>{}))
            << c.what;
    }
}

TEST(ControlBindings, ResetBringsBackEveryDefault) {
    dw::Settings s;
    ControlBindings::bind(s, K, action("jump"), "j", false);
    ControlBindings::bind(s, P, action("attack"), "pad leftshoulder", false);
    ControlBindings::reset(s);
    EXPECT_EQ(s, dw::Settings{});
    EXPECT_EQ(ControlBindings::bound(s, K, action("jump")), "w");
    EXPECT_EQ(ControlBindings::bound(s, P, action("attack")), "pad x");
}

// A file is read as far as it is sound: the good binding stays, the rest take their defaults
// and one line says what was set back.
TEST(ControlBindings, UnsoundBindingsInTheFileTakeTheirDefaults) {
    dw::Settings s = dw::settingsFromJson(R"({
        "keys": {"jump": "j", "attack": "hyperkey", "fly": "f", "lever": "j", "duck": "escape"},
        "buttons": {"quickMenu": "pad nothing", "lever": "pad rightshoulder"}
    })",
                                          "Settings.json");
    const std::string note = ControlBindings::checked(s);
    EXPECT_EQ(s.keys, (std::map<std::string, std::string>{{"jump", "j"}}));
    EXPECT_EQ(s.buttons, (std::map<std::string, std::string>{{"lever", "pad rightshoulder"}}));
    for (const char* named : {"hyperkey", "'fly'", "lever", "escape", "pad nothing"}) {
        EXPECT_NE(note.find(named), std::string::npos) << named << " in: " << note;
    }
    EXPECT_EQ(ControlBindings::checked(s), "") << "said once: what is left is sound";
}

TEST(ControlBindings, HintsNameTheBoundKeys) {
    dw::Settings s;
    ControlBindings::bind(s, K, action("jump"), "left shift", false);
    ControlBindings::bind(s, P, action("jump"), "pad leftshoulder", false);
    EXPECT_EQ(ControlBindings::filled("{jump} ({jump.pad}), {attack} ({attack.pad}), {jump}", s),
              "L Shift (LB), X (X), L Shift");
}

/// Runs `script` through Input with the bindings of `settings` and says, for each frame, which
/// of the game's keys went down.
std::vector<std::string> downs(const dw::Settings& settings, const char* script, int frames) {
    dw::Engine engine(dw::EngineConfig{true, {}});
    dw::setKeyTableMaker(&ControlBindings::tableOf);
    engine.changeSettings(settings);
    dw::Input& in = engine.addSystem(std::make_unique<dw::Input>());
    in.setSource(dw::ScriptedSource::fromText(script));
    std::vector<std::string> out;
    for (int f = 0; f < frames; ++f) {
        engine.step();
        std::string line;
        for (const char* k : {"w", "x", "j", "space", "left", "tab", "c"}) {
            if (in.getKeyDown(k)) {
                line += std::string(k) + " ";
            }
        }
        out.push_back(line);
    }
    dw::setKeyTableMaker(nullptr);
    return out;
}

// The replay keeps the physical key; played with jump on "j", "j" does what "w" did by default
// and "w" does nothing. On the pad, the button bound to lever presses "c" and Y no longer does.
TEST(ControlBindings, AReplayWithARemappedKeyDoesWhatTheDefaultKeyDid) {
    dw::Settings remapped;
    ControlBindings::bind(remapped, K, action("jump"), "j", false);
    ControlBindings::bind(remapped, P, action("lever"), "pad leftshoulder", false);
    const char* physical = "1 down j\n2 up j\n3 down w\n4 up w\n5 down pad leftshoulder\n"
                           "6 up pad leftshoulder\n7 down pad y\n8 up pad y\n9 down pad a\n"
                           "10 up pad a\n11 quit\n";
    const char* defaults = "1 down w\n2 up w\n5 down pad y\n6 up pad y\n9 down pad a\n"
                           "10 up pad a\n11 quit\n";
    EXPECT_EQ(downs(remapped, physical, 12), downs(dw::Settings{}, defaults, 12));
    const std::vector<std::string> d = downs(dw::Settings{}, defaults, 12);
    EXPECT_EQ(d[1], "w ");
    EXPECT_EQ(d[5], "c ");
    EXPECT_EQ(d[9], "w space ");
}

// The Controls screen's pad caps for the attack: X follows attack's button, and B, which
// attacks only while no other action holds it, says so once another action takes it.
TEST(ControlBindings, TheControlsScreensAttackCapsFollowTheBindings) {
    struct Case {
        const char* what;
        const char* action;
        const char* button;
        const char* capB;
        const char* capX;
    };
    for (const Case& c : {Case{"defaults", nullptr, nullptr, "B", "X"},
                          Case{"attack on RB", "attack", "pad rightshoulder", "B", "RB"},
                          Case{"jump on B", "jump", "pad b", "-", "X"},
                          Case{"attack on B", "attack", "pad b", "B", "B"}}) {
        levels::GameData game;
        dw::Settings s;
        if (c.action != nullptr) {
            ControlBindings::bind(s, P, action(c.action), c.button, true);
        }
        game.engine.changeSettings(s);
        dw::Scene& scene = game.build("Scenes/Controls.scene.json", "Controls");
        game.engine.step();
        // The pad's attack caps: B's knows its button as a spare one.
        auto cap = [&](bool spare) {
            std::string text;
            scene.forEach([&](dw::Object& o) {
                const auto* key = o.getComponent<BoundKey>();
                if (key != nullptr && key->device == "gamepad" &&
                    key->actions == std::vector<std::string>{"attack"} &&
                    key->spare.empty() != spare) {
                    text = o.getComponent<dw::TextLabel>()->text;
                }
            });
            return text;
        };
        EXPECT_EQ(cap(true), c.capB) << c.what;
        EXPECT_EQ(cap(false), c.capX) << c.what;
    }
}

} // namespace
