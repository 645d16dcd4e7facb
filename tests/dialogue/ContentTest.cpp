/*
 * Runs the game's real scenes, prefabs, string tables and animations through the dialogue code,
 * driven by frames and queued input. "Darkness" is built from its own scene data, while the level
 * tests enter an empty scene and put the prefabs they need into it. Expected texts come mostly
 * from the same tables, so rewording a line breaks little, but renaming an object, a tag or a key
 * does. The asset roots are static and outlive a test, so the fixture sets them before anything
 * loads.
 */
#include "DialogStarter.h"
#include "DialogueFixture.h"
#include "GameTypes.h"
#include "SpeechTrigger.h"
#include "SpeechbubbleBehavior.h"
#include "TutorialTrigger.h"

#include "engine/Modules.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Physics.h"
#include "engine/platform/DataFiles.h"
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include <set>

namespace {

using DS = DefaultNamespace::Score;

// The loader, the asset roots and keys() share this one path, so the expected texts and the shown
// ones come from the same files.
const std::filesystem::path kAssets = DW_SOURCE_ASSETS;

// The game's own data: scenes, prefabs, animations and tables, with every type registered.
// Scenes other than "Darkness" load empty.
class Content : public DialogueTest {
protected:
    // The base constructor has already chosen the test tables and a builder that leaves scenes
    // empty. This body runs after it, so its roots and its builder are the ones that hold.
    Content() {
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
        engine.addSystem(std::make_unique<dw::AudioSystem>(engine));
        engine.addSystem(std::make_unique<dw::Physics>());
        dw::StringTables::setAssetRoot(kAssets);
        dw::AnimationLibrary::setAssetRoot(kAssets);
        dw::SpriteLibrary::setAssetRoot(kAssets.string());
        dw::AudioClips::setAssetRoot(kAssets);
        loader.install();
        // The builder reaches the loader through this fixture, so no scene may load once the
        // fixture's own members are destroyed.
        engine.scenes().setBuilder([this](dw::Scene& s, const dw::SceneInfo& info) {
            if (info.name == "Darkness") {
                loader.build(s, info.path);
            }
        });
    }
    // Runs before the base destructor, which selects English again and so does that with the test
    // tables back in place.
    ~Content() override { dw::StringTables::setAssetRoot(DW_TEST_FIXTURES "/dialogue"); }

    /// The level UI in an otherwise empty scene.
    dw::Object& levelUi(const std::string& sceneName) {
        enter(sceneName);
        dw::Object& ui = loader.instantiate("LevelUi", *scene);
        // The manager comes with the prefab here, not from buildDialogUi(), so the inherited
        // pointer has to be set by hand: typeOut() reads it.
        manager = DialogManager::Instance.get();
        return ui;
    }
    dw::TextLabel& labelAt(const std::string& path) {
        dw::Object* o = scene->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<dw::TextLabel>();
    }
    /// Every key of a table, from the English file.
    static std::vector<std::string> keys(const std::string& table) {
        const auto en = nlohmann::json::parse(dw::readWholeFile(kAssets / "Localization/en.json"));
        std::vector<std::string> out;
        // nlohmann::json keeps object keys sorted, so they come out in alphabetical and not in
        // file order: "d2" would follow "d11". Tests that compare whole dialogues need keys whose
        // sorted order is the spoken order.
        for (auto it = en.at(table).begin(); it != en.at(table).end(); ++it) {
            out.push_back(it.key());
        }
        return out;
    }

    // Takes a reference to the base class's engine, which is built before this member and
    // destroyed after it.
    dw::SceneLoader loader{engine, kAssets};
};

TEST_F(Content, DarknessPlaysItsDialogueAndMovesOnToLevelOne) {
    dw::Scene& darkness = engine.scenes().loadNow("Darkness");
    // The place in kScenes, counted from 0. The same number is what the finished dialogue is
    // recorded under below.
    ASSERT_EQ(darkness.buildIndex(), 2);
    step();
    manager = DialogManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->dialogActive);
    EXPECT_TRUE(darkness.find("Dialog Box") != nullptr);
    // The music goes on into Level 1, so it lives outside the scene.
    dw::Object* music = engine.scenes().find("darkness bg music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->getComponent<dw::AudioSource>()->isPlaying());

    std::vector<std::string> shownLines;
    // Each pass either steps one frame of typing or notes a finished line and presses a key. The
    // limit turns a stuck dialogue into a failure instead of a hang. The scene's name is tested
    // before the manager is used again, because the last press unloads both.
    for (int frame = 0; frame < 20000 && engine.scenes().active().name() == "Darkness"; ++frame) {
        if (manager->isWriting()) {
            step();
            continue;
        }
        shownLines.push_back(manager->dialogText->text);
        // The parity of the pass depends on how long the line took to type, so both keys get used
        // but need not strictly alternate.
        press(frame % 2 ? "space" : "return");
        step(2);
    }
    EXPECT_EQ(engine.scenes().active().name(), "Level 1");
    std::vector<std::string> expected;
    for (const std::string& k : keys("Darkness")) {
        expected.push_back(dw::Localization::text("Darkness", k));
    }
    EXPECT_EQ(shownLines, expected);
    EXPECT_TRUE(DS::FinishedDialogues.contains(2));
    const auto saved =
        nlohmann::json::parse(dw::readWholeFile(dw::persistentDataPath() / "SaveData.json"));
    EXPECT_EQ(saved["FinishedDialogues"], nlohmann::json::array({2}));
}

TEST_F(Content, DarknessAlreadyFinishedMovesOnAtOnce) {
    // Must come before the load, as an earlier visit would have left it: 2 is the build index of
    // "Darkness".
    DS::FinishedDialogues.insert(2);
    engine.scenes().loadNow("Darkness");
    step();
    EXPECT_EQ(engine.scenes().active().name(), "Level 1");
}

TEST_F(Content, LevelUiHoldsTheBubbleWhereItsCallersLookAndAnOpenQuickMenu) {
    levelUi("Level 1");
    dw::Object* lever = engine.scenes().findWithTag("Lever button");
    ASSERT_NE(lever, nullptr);
    // The bubble is reached by position, as the second child of the tagged lever and then the
    // first child of that. Reordering children in the prefab breaks this path even if all names
    // stay.
    ASSERT_GE(lever->childCount(), 2);
    dw::Object* container = lever->child(1);
    ASSERT_GE(container->childCount(), 1);
    Speechbubble* bubble = container->child(0)->getComponent<Speechbubble>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(container->activeSelf());
    ASSERT_TRUE(bubble->text);
    dw::Object* quick = engine.scenes().findWithTag("quick menu (idk)");
    ASSERT_NE(quick, nullptr);
    ASSERT_NE(quick->getComponent<dw::Button>(), nullptr);
    // In a level the dialogue does not advance while this button is not interactable, so a prefab
    // with the button off would hold the first line.
    EXPECT_TRUE(quick->getComponent<dw::Button>()->interactable());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(&manager->object(), engine.scenes().find("dialog area"));
    EXPECT_NE(manager->getComponent<ManageData>(), nullptr);
    EXPECT_FALSE(scene->findPath("Level UI/Tutorial")->activeSelf());
}

TEST_F(Content, LevelAreasTakeTheirLinesFromTheLevel) {
    enter("Level 1");
    // "set" overrides component fields for one instance of a prefab, and a text such as
    // "Speech/level1_spiders" means table "Speech", key "level1_spiders".
    loader.buildFromText(*scene, R"({"objects": [
        {"prefab": "LevelUi"},
        {"prefab": "Level1Dialogue"},
        {"prefab": "SpeechArea", "name": "spiders",
         "set": {"SpeechTrigger": {"text": "Speech/level1_spiders"}}},
        {"prefab": "DoubleSpeechArea"},
        {"prefab": "TutorialArea", "name": "jump hint",
         "set": {"TutorialTrigger": {"tutorial": "Level UI/Tutorial", "tutorialText": "Tutorial/jump"}}}
    ]})",
                         "Level 1 test");
    step();
    // The areas are entered by calling reportTriggerEnter directly, so this object needs the tag
    // but no collider.
    dw::Object& yuri = scene->createObject("Yuri");
    yuri.setTag("Player");
    // Nothing pressed yet reads as touch: the hint speaks of the buttons, and of the keys once a
    // key went down.
    TutorialTrigger* hint = engine.scenes().find("jump hint")->getComponent<TutorialTrigger>();
    hint->reportTriggerEnter(yuri);
    EXPECT_EQ(labelAt("Level UI/Tutorial").text, dw::Localization::text("Tutorial", "jump_touch"));
    hint->reportTriggerExit(yuri);
    // Any key will do to switch the hint from touch to keyboard. The area was left first, so the
    // next entry sets the text anew.
    press("d");
    step(2);
    hint->reportTriggerEnter(yuri);
    // The keys named are the bound ones, here the defaults.
    EXPECT_EQ(labelAt("Level UI/Tutorial").text,
              "Jump with W or the up arrow (A on a gamepad). Hold it to jump higher.");
    engine.scenes().find("spiders")->getComponent<SpeechTrigger>()->reportTriggerEnter(yuri);
    EXPECT_EQ(
        labelAt("Level UI/Lever Button/Speech Bubble Container/Speech Bubble/Speech Text").text,
        dw::Localization::text("Speech", "level1_spiders"));
    EXPECT_TRUE(engine.scenes().find("double speech area")->compareTag("double bubble"));
    engine.scenes()
        .find("Level 1 dialogue")
        ->getComponent<DialogStarter>()
        ->reportTriggerEnter(yuri);
    EXPECT_TRUE(DialogManager::Instance->dialogActive);
}

TEST_F(Content, LevelSevenFadeAnimationBringsTheSpecialTextAndEnds) {
    levelUi("Level 7");
    // A line from another table, so that it cannot be mistaken for the dialogue's own "l01".
    manager->thatOneLocalisedStringThatIsSpecialInLevelSeven = {"Darkness", "d11"};
    dw::Object* fadeObject = scene->findPath("Level UI/Dialog UI/Fade");
    dw::Animator* fade = fadeObject->getComponent<dw::Animator>();
    const dw::Image* black = fadeObject->getComponent<dw::Image>();
    step();
    EXPECT_EQ(black->color.a, 0.0f) << "the fade hides nothing until it runs";
    // Six blocks of one line: the first press leads to block 1, the fifth from the end (6 - 5 =
    // 1), and that is where the fade begins.
    manager->ShowDialog(std::vector<Dialog>(6, Dialog("You", "hottie yes", {{"Level1", "l01"}})));
    typeOut();
    press("space");
    step(2);
    EXPECT_TRUE(fade->getBool(DialogManager::Fade1));
    EXPECT_EQ(manager->dialogText->text, "");
    // Nothing here calls SetTextAfterFade() or clears the flag: the animation has to do both by
    // itself within these 300 frames.
    step(5 * 60);
    EXPECT_EQ(manager->dialogText->text, dw::Localization::text("Darkness", "d11"));
    EXPECT_FALSE(fade->getBool(DialogManager::Fade1));
    EXPECT_EQ(fade->currentStateName(0), "clear");
    EXPECT_EQ(black->color.a, 0.0f);
    press("space");
    step(2);
    // The fade's text took the place of block 1's only line, so one press goes straight on to
    // block 2.
    EXPECT_EQ(manager->currentDialog, 2);
    EXPECT_TRUE(manager->isWriting());
}

TEST_F(Content, YuriFigureFadesOutWhenTheLastBlockBeginsInLevelOne) {
    levelUi("Level 1");
    const dw::Image* figure =
        scene->findPath("Level UI/Dialog UI/Yuri Figure")->getComponent<dw::Image>();
    step();
    manager->ShowDialog({Dialog("You", "hottie oh", {{"Level1", "l01"}}),
                         Dialog("Yuri", "yuri yay", {{"Level1", "l06"}})});
    step(30);
    EXPECT_EQ(figure->color.a, 1.0f);
    typeOut();
    press("space");
    step(60);
    EXPECT_EQ(figure->color.a, 0.0f);
    // The figure is gone while the last block still shows, so the fade came with the block's start
    // and not with the end.
    EXPECT_TRUE(manager->dialogActive);
}

TEST_F(Content, DialogueDataNamesKnownSpeakersAndFaces) {
    engine.scenes().loadNow("Darkness");
    // Copied out of the component, because entering the next scene removes the object that holds
    // it.
    std::vector<std::vector<Dialog>> dialogues{
        engine.scenes().find("Darkness Dialogue")->getComponent<DialogStarter>()->dialogs};
    levelUi("Level 1");
    dialogues.push_back(
        loader.instantiate("Level1Dialogue", *scene).getComponent<DialogStarter>()->dialogs);
    for (const std::vector<Dialog>& dialogue : dialogues) {
        ASSERT_FALSE(dialogue.empty());
        for (const Dialog& d : dialogue) {
            EXPECT_FALSE(d.Lines().empty());
            // Names must match exactly, since "Yuri " with a trailing space gets no portrait. A
            // face of the other speaker would leave Yuri's previous one showing, hence the prefix
            // checks.
            if (d.Name() == "Yuri") {
                EXPECT_TRUE(d.Expression().starts_with("yuri ")) << d.Expression();
            } else {
                EXPECT_EQ(d.Name(), "You");
                EXPECT_TRUE(d.Expression().starts_with("hottie ")) << d.Expression();
            }
        }
    }
}

// A keyboard hint is shown only while the keys are in use, when the on-screen controls are
// hidden: it names the keys and the gamepad's button, never a touch control.
TEST_F(Content, KeyboardHintsNameTheGamepadButtonInEveryLocale) {
    for (const dw::LocaleInfo& locale : dw::Localization::locales()) {
        for (const std::string action : {"jump", "attack", "lever"}) {
            const std::string* line = dw::StringTables::find(locale.id.code, "Tutorial", action);
            ASSERT_NE(line, nullptr) << locale.id.code << " " << action;
            // The table holds the raw text with its placeholders, so for "jump" the search is for
            // "{jump.pad}".
            EXPECT_NE(line->find("{" + action + ".pad}"), std::string::npos)
                << locale.id.code << " " << action << ": " << *line;
        }
    }
}

TEST_F(Content, StringTablesAreCompleteInEveryLocale) {
    // Compared with an empty list instead of tested for emptiness, so that a failure prints the
    // missing keys.
    EXPECT_EQ(dw::StringTables::missingKeys(kAssets), std::vector<std::string>{});
}

} // namespace
