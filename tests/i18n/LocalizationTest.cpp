/*
 * Covers the path from string tables and sprites to what is shown on screen in the selected
 * locale. `LocalizedText` and `LocalizedSprite` sit beside a label, image or renderer and rewrite
 * it when the locale changes or when they are switched on. Scenes are built from JSON text given
 * in the test, so errors in the data can be compared word for word. The asset roots and the
 * selected locale are static, so the fixture sets them before each test and puts them back
 * afterwards.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/i18n/I18nTypes.h"
#include "engine/i18n/LocalizedSprite.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/i18n/StringTables.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Returns the message of a `DataError`, or a fixed text when nothing was thrown, so both outcomes
// can be compared as strings. An exception of another type passes through and fails the test.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const dw::DataError& e) {
        return e.what();
    }
    return "(no error)";
}

// The fixture tables: Menu/start and Menu/quit, Dialogue/hello; Georgian lacks Menu/quit.
class Localisation : public ::testing::Test {
protected:
    Localisation() {
        dw::StringTables::setAssetRoot(DW_TEST_FIXTURES);
        dw::SpriteLibrary::setAssetRoot(DW_TEST_FIXTURES);
        // Set explicitly, because the selection outlives a test and would otherwise depend on
        // which one ran before.
        dw::Localization::setSelectedLocale({"en"});
        dw::registerI18nTypes(engine.types());
        engine.types().addPlain<dw::TextLabel>("TextLabel");
        scene = &engine.scenes().createEmpty("Test");
    }
    // The body runs before the members are destroyed, so the engine and its objects still exist
    // while the locale is switched back.
    ~Localisation() override {
        dw::Localization::setSelectedLocale({"en"});
        dw::StringTables::setAssetRoot(dw::defaultAssetRoot());
        dw::SpriteLibrary::setAssetRoot(dw::defaultAssetRoot().string());
    }
    // Wraps a JSON list of objects into a scene document and loads it as scene 0 through the
    // engine's usual scene path. The path in the scene list names no real file; the builder passes
    // it on, and it turns up at the front of error messages. An error in the data leaves this
    // function as a `DataError`.
    dw::Scene& load(const std::string& objects) {
        // Kept in a member because the builder reads it through `this` when `loadNow` calls it.
        text = R"({"objects": )" + objects + "}";
        engine.scenes().setSceneList({{"S", "Scenes/S.scene.json"}});
        engine.scenes().setBuilder([this](dw::Scene& s, const dw::SceneInfo& info) {
            loader.buildFromText(s, text, info.path);
        });
        return engine.scenes().loadNow(0);
    }

    dw::Engine engine;
    // Declared after the engine, which it takes in its constructor, since members are initialised
    // in the order of declaration.
    dw::SceneLoader loader{engine, DW_TEST_FIXTURES};
    dw::Scene* scene = nullptr;
    std::string text;
};

TEST_F(Localisation, TheFiveLocalesWithTheirOwnNames) {
    const std::pair<const char*, const char*> expected[] = {{"en", "English"},
                                                            {"ka", "ქართული"},
                                                            {"tok", "toki pona"},
                                                            {"ru", "Русский"},
                                                            {"de", "Deutsch"}};
    // Stops the test on a wrong size, so the loop cannot index past the end.
    ASSERT_EQ(dw::Localization::locales().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(dw::Localization::locales()[i].id.code, expected[i].first);
        EXPECT_EQ(dw::Localization::locales()[i].displayName, expected[i].second);
    }
    EXPECT_THROW(dw::Localization::setSelectedLocale({"fr"}), std::invalid_argument);
    // The refused "fr" must leave the earlier selection in place.
    EXPECT_EQ(dw::Localization::selectedLocale().code, "en");
}

TEST_F(Localisation, SwitchingTheLocaleUpdatesShownTextsAtOnceAndHiddenOnesWhenShown) {
    dw::Object& title = scene->createObject("title");
    auto& label = title.addComponent<dw::TextLabel>();
    // `setText` fills the label at once, without a frame having run. Assigning the `text` field,
    // as done for the hidden object below, leaves its label empty.
    title.addComponent<dw::LocalizedText>().setText({"Dialogue", "hello"});
    dw::Object& hidden = scene->createObject("hidden");
    auto& hiddenLabel = hidden.addComponent<dw::TextLabel>();
    hidden.addComponent<dw::LocalizedText>().text = {"Menu", "start"};
    hidden.setActive(false);
    EXPECT_EQ(label.text, "Hello, Yuri.");

    dw::Localization::setSelectedLocale({"ka"});
    EXPECT_EQ(label.text, "გამარჯობა, იური.");
    dw::Localization::setSelectedLocale({"ru"});
    EXPECT_EQ(label.text, "Привет, Юри.");
    EXPECT_EQ(hiddenLabel.text, "");
    // Becoming active looks the string up in the locale selected by now, Russian, and the Georgian
    // chosen in between never reaches this label.
    hidden.setActive(true);
    EXPECT_EQ(hiddenLabel.text, "Начать");

    // No choice made yet reads as English.
    dw::Localization::setSelectedLocale({});
    EXPECT_EQ(label.text, "Hello, Yuri.");
}

TEST_F(Localisation, AKeyMissingInALocaleFallsBackToEnglish) {
    dw::Localization::setSelectedLocale({"ka"});
    EXPECT_EQ((dw::LocalizedString{"Menu", "quit"}.resolve()), "Quit");
    EXPECT_EQ((dw::LocalizedString{"Menu", "start"}.resolve()), "დაწყება");
    // When English lacks the key as well there is nothing left to fall back to, and the message
    // names the English table.
    EXPECT_EQ(errorOf([] {
                  dw::LocalizedString{"Menu", "nope"}.resolve();
              }),
              "Localization/en.json: table 'Menu' has no key 'nope'");
}

// A string can be named as "Menu/quit" or as an object with table and key; both give the same
// `LocalizedString`. An unknown key is found while the scene loads and not when the text is first
// shown, so the message can say which object, component and field it came from.
TEST_F(Localisation, SceneDataNamesStringsBothWaysAndUnknownKeysFailTheLoad) {
    dw::Scene& s = load(R"([
        {"name": "a", "components": [{"type": "TextLabel"}, {"type": "LocalizedText", "text": "Menu/quit"}]},
        {"name": "b", "components": [{"type": "TextLabel"},
                                     {"type": "LocalizedText", "text": {"table": "Menu", "key": "start"}}]}])");
    EXPECT_EQ((s.find("a")->getComponent<dw::LocalizedText>()->text),
              (dw::LocalizedString{"Menu", "quit"}));
    EXPECT_EQ((s.find("b")->getComponent<dw::LocalizedText>()->text),
              (dw::LocalizedString{"Menu", "start"}));

    EXPECT_EQ(errorOf([&] {
                  load(R"([{"name": "c", "components": [{"type": "TextLabel"},
                                                       {"type": "LocalizedText", "text": "Menu/stat"}]}])");
              }),
              "Scenes/S.scene.json: object 'c', component 'LocalizedText', field 'text': "
              "Localization/en.json has no key 'stat' in table 'Menu'");
}

TEST_F(Localisation, ALocaleBoundSpriteSwapsThePictureWithTheLocale) {
    // Loaded disabled because the button has no `Image` yet; the test adds one before enabling the
    // component.
    dw::Scene& s = load(R"([{"name": "button", "components": [
        {"type": "LocalizedSprite", "enabled": false, "sprites": {"en": "test/a", "ka": "test/b"}}]}])");
    dw::Object& button = *s.find("button");
    auto& image = button.addComponent<dw::Image>();
    auto* localized = button.getComponent<dw::LocalizedSprite>();
    dw::Localization::setSelectedLocale({"ka"});
    // A disabled component ignores the switch to Georgian, so the image is still without a sprite.
    EXPECT_FALSE(image.sprite);

    localized->setEnabled(true);
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->name, "test/b");
    // No German picture is given, so the English one, test/a, is shown.
    dw::Localization::setSelectedLocale({"de"});
    EXPECT_EQ(image.sprite->name, "test/a");

    dw::Object& sign = s.createObject("sign");
    auto& renderer = sign.addComponent<dw::SpriteRenderer>();
    // The same component also serves a `SpriteRenderer`. Its sprites are filled in after it was
    // added, and the locale switch below brings them to the screen.
    sign.addComponent<dw::LocalizedSprite>().sprites = localized->sprites;
    dw::Localization::setSelectedLocale({"ka"});
    ASSERT_TRUE(renderer.sprite);
    EXPECT_EQ(renderer.sprite->name, "test/b");
    EXPECT_EQ(image.sprite->name, "test/b");

    dw::Object& bare = s.createObject("bare");
    bare.addComponent<dw::LocalizedSprite>().sprites.en = image.sprite;
    // With nothing to show the sprite on, adding the component still succeeds; the error comes
    // with the first frame.
    EXPECT_EQ(errorOf([&] { engine.step(); }),
              "object 'bare', component 'LocalizedSprite': the object has no Image or "
              "SpriteRenderer to show the sprite");
    // The fixture selects a locale once more on its way out, and an inactive object takes no part
    // in that.
    bare.setActive(false);
}

TEST(StringTableCheck, FindsEveryKeyALocaleLacks) {
    EXPECT_EQ(dw::StringTables::missingKeys(DW_TEST_FIXTURES),
              (std::vector<std::string>{"Localization/ka.json: table 'Menu' lacks key 'quit'"}));
}

// The game's own tables: every key in all five locales.
TEST(StringTableCheck, TheGamesTablesAreComplete) {
    // Looks at the real assets and not the fixtures. A key missing there would not fail in play,
    // as the text quietly falls back to English, so this is where the gap shows.
    const std::filesystem::path root = dw::defaultAssetRoot();
    if (!std::filesystem::is_directory(root / "Localization")) {
        GTEST_SKIP() << "no " << root / "Localization";
    }
    EXPECT_EQ(dw::StringTables::missingKeys(root), std::vector<std::string>{});
}

} // namespace
