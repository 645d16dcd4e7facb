/*
 * Checks that faulty animation data is refused with a message naming the place of the mistake, at
 * three stages: parsing controller JSON, running an animator or setting its parameters, and
 * loading a scene that names a controller. The tests turn a thrown DataError into its text and
 * compare that. The libraries keep their asset roots for the whole process, so tests that switch
 * to the fixtures restore the default, under which the last test loads the game's own files.
 */
#include "AnimFixture.h"

#include "engine/anim/AnimTypes.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/Sprite.h"

#include <filesystem>

namespace {

// Only DataError becomes text; another exception type passes through and fails the test. The
// fallback phrase matches no expected message, so a mistake that goes unreported fails the
// comparison.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const dw::DataError& e) {
        return e.what();
    }
    return "(no error)";
}

// The message is a fragment the error must contain, not the whole text; the what field only labels
// failures.
struct BadFile {
    const char* what;
    const char* json;
    const char* message;
};

TEST(AnimationData, EveryMistakeInAControllerIsReportedWithItsPlace) {
    dw::SpriteLibrary::setAssetRoot(DW_TEST_FIXTURES);
    // A layer without a name is reported by its index, as Layer 0. For the late event, a clip of
    // length 2 accepts frames 0, 1 and 2, where 2 is the clip's end, so 3 is the first one
    // refused.
    const BadFile cases[] = {
        {"unknown clip",
         R"({"layers": [{"defaultState": "s", "states": {"s": {"clip": "nope"}}}]})",
         "Animations/Bad.json: layer 'Layer 0', state 's', field 'clip': unknown clip 'nope'"},
        {"unknown sprite",
         R"({"clips": {"c": {"frameRate": 8, "frames": ["test/a", "test/zzz"]}},
             "layers": [{"defaultState": "s", "states": {"s": {"clip": "c"}}}]})",
         "Animations/Bad.json: clip 'c', field 'frames': unknown sprite 'test/zzz'"},
        {"unknown parameter",
         R"({"layers": [{"name": "Base", "defaultState": "s", "states": {"s": {}, "t": {}},
                         "transitions": [{"from": "s", "to": "t",
                                          "when": [{"param": "stat", "equals": 1}]}]}]})",
         "layer 'Base', transition 0, condition 0, field 'param': unknown parameter 'stat'"},
        {"bool tested as an int",
         R"({"parameters": {"on": {"type": "bool"}},
             "layers": [{"defaultState": "s", "states": {"s": {}, "t": {}},
                         "transitions": [{"from": "any", "to": "t",
                                          "when": [{"param": "on", "equals": 1}]}]}]})",
         "bool 'on' is tested with \"is\": true or false"},
        {"unknown target state",
         R"({"layers": [{"defaultState": "s", "states": {"s": {}},
                         "transitions": [{"from": "s", "to": "u", "exitTime": 1}]}]})",
         "transition 0, field 'to': unknown state 'u'"},
        {"transition that always fires",
         R"({"layers": [{"defaultState": "s", "states": {"s": {}, "t": {}},
                         "transitions": [{"from": "s", "to": "t"}]}]})",
         "transition 0: needs conditions ('when') or an 'exitTime'"},
        {"event past the end",
         R"({"clips": {"c": {"frameRate": 8, "length": 2, "events": [{"frame": 3, "call": "X"}]}},
             "layers": [{"defaultState": "s", "states": {"s": {"clip": "c"}}}]})",
         "clip 'c', field 'events', event 0, field 'frame': frame 3 is outside the clip's 0 to 2"},
        {"misspelt field", R"({"clips": {"c": {"framerate": 8, "length": 2}}, "layers": []})",
         "clip 'c': unknown field 'framerate'"},
        {"weighted base layer",
         R"({"layers": [{"weight": 50, "defaultState": "s", "states": {"s": {}}}]})",
         "field 'weight': the base layer is always fully on (100)"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message =
            errorOf([&] { dw::AnimationLibrary::parse(c.json, "Animations/Bad.json"); });
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    dw::SpriteLibrary::setAssetRoot(dw::defaultAssetRoot().string());
}

using AnimatorErrors = AnimFixture;

// Parsing accepts this clip, since the text alone cannot tell which components will sit beside the
// animator. Frame 1 at 8 frames a second is due after 0.125 s, but one step lasts 1/60 s, so the
// error comes from a check made ahead of time, not from the event firing.
TEST_F(AnimatorErrors, AnEventWithoutAReceiverStopsTheFirstStep) {
    make(
        R"({"clips": {"c": {"frameRate": 8, "length": 2, "events": [{"frame": 1, "call": "Nope"}]}},
             "layers": [{"defaultState": "s", "states": {"s": {"clip": "c"}}}]})");
    EXPECT_EQ(errorOf([&] { engine.step(); }),
              "Animations/Test.json: object 'thing', component 'Animator': clip 'c', event at "
              "frame 1: no component has an operation 'Nope'");
}

TEST_F(AnimatorErrors, AnEventArgumentMustMatchTheOperation) {
    make(
        R"({"clips": {"c": {"frameRate": 8, "length": 2, "events": [{"frame": 1, "call": "Count"}]}},
             "layers": [{"defaultState": "s", "states": {"s": {"clip": "c"}}}]})");
    EXPECT_NE(
        errorOf([&] { engine.step(); }).find("operation 'Count' of 'Recorder' takes an integer"),
        std::string::npos);
}

// Lookups work as soon as the controller is assigned, before a step has run. An unknown hash can
// only be reported as an id, because the name cannot be recovered from it.
TEST_F(AnimatorErrors, UnknownOrMistypedParametersAreNamed) {
    dw::Animator& a = make(R"({"parameters": {"state": {"type": "int"}},
                               "layers": [{"defaultState": "s", "states": {"s": {}}}]})");
    EXPECT_NE(errorOf([&] { a.setInteger("stat", 1); }).find("no parameter 'stat'"),
              std::string::npos);
    EXPECT_NE(
        errorOf([&] { a.setBool("state", true); }).find("parameter 'state' is an int, not a bool"),
        std::string::npos);
    EXPECT_NE(errorOf([&] {
                  a.setTrigger(dw::Animator::stringToHash("jump"));
              }).find("no parameter with id"),
              std::string::npos);
    // The controller's one layer has index 0, so 1 is just past the end.
    EXPECT_THROW(a.setLayerWeight(1, 100), std::out_of_range);
}

TEST(AnimationScene, AScenesAnimatorNamesItsControllerFile) {
    dw::Engine engine;
    // The loader makes components from type names in the scene text, so Animator must be
    // registered before the scene is built.
    dw::registerAnimTypes(engine.types());
    engine.addSystem(std::make_unique<dw::AnimationSystem>());
    dw::AnimationLibrary::setAssetRoot(DW_TEST_FIXTURES);
    dw::SpriteLibrary::setAssetRoot(DW_TEST_FIXTURES);
    dw::SceneLoader loader(engine, DW_TEST_FIXTURES);

    dw::Scene& good = engine.scenes().createEmpty("Good");
    loader.buildFromText(
        good,
        R"({"objects": [{"name": "w", "components": [{"type": "Animator", "controller": "Walker"}]}]})",
        "Scenes/Good.scene.json");
    // Equal addresses show that the scene uses the library's shared controller, not a parsed copy.
    EXPECT_EQ(good.find("w")->getComponent<dw::Animator>()->controller,
              &dw::AnimationLibrary::get("Walker"));

    dw::Scene& bad = engine.scenes().createEmpty("Bad");
    const std::string message = errorOf([&] {
        loader.buildFromText(
            bad,
            R"({"objects": [{"name": "w", "components": [{"type": "Animator", "controller": "Runner"}]}]})",
            "Scenes/Bad.scene.json");
    });
    EXPECT_NE(message.find("Scenes/Bad.scene.json: object 'w', component 'Animator', field "
                           "'controller': Animations/Runner.json"),
              std::string::npos)
        << message;
    dw::AnimationLibrary::setAssetRoot(dw::defaultAssetRoot());
    dw::SpriteLibrary::setAssetRoot(dw::defaultAssetRoot().string());
}

// The game's own animation files, whatever there are of them, all load.
TEST(AnimationScene, EveryGameAnimationFileLoads) {
    const std::filesystem::path dir = dw::defaultAssetRoot() / "Animations";
    if (!std::filesystem::is_directory(dir)) {
        GTEST_SKIP() << "no " << dir;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".json") {
            SCOPED_TRACE(entry.path().string());
            // The name carries its extension here, while the scene asks for plain Walker; get()
            // accepts both forms.
            EXPECT_NO_THROW(dw::AnimationLibrary::get(entry.path().filename().string()));
        }
    }
}

} // namespace
