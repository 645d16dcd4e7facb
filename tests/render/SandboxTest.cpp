/*
 * Loads the real sandbox scene and plays it without a window, to check that assets, types and
 * systems work together. The fixture registers types, adds systems and loads the scene before each
 * test; the tests then step the engine and look up objects by name. Renaming an object in the
 * scene therefore breaks them.
 */
#include "GameTypes.h"

#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/i18n/Localization.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The sandbox scene as the game loads it, headless.
class Sandbox : public ::testing::Test {
protected:
    // config() is static because it runs before any member exists. The loader reads its root from
    // the finished engine, so the engine must be declared before it.
    Sandbox() : engine(config()), loader(engine, engine.config().assetRoot) {
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
        engine.addSystem(std::make_unique<dw::AnimationSystem>());
        engine.addSystem(std::make_unique<dw::AudioSystem>(engine));
        loader.install();
        scene = &engine.scenes().loadNow("Sandbox");
    }
    // The chosen language is shared beyond this engine, so a test that switched it would otherwise
    // hand it on to the next one.
    ~Sandbox() override { dw::Localization::setSelectedLocale({"en"}); }

    static dw::EngineConfig config() {
        dw::EngineConfig c;
        c.assetRoot = dw::defaultAssetRoot();
        return c;
    }

    dw::Engine engine;
    dw::SceneLoader loader;
    dw::Scene* scene = nullptr;
};

TEST_F(Sandbox, TheRockFallsOntoTheGroundAndYuriRuns) {
    dw::Object* rock = scene->find("rock");
    ASSERT_NE(rock, nullptr);
    const auto* yuri = scene->find("Yuri")->getComponent<dw::SpriteRenderer>();
    // A set counts different pictures, so it grows only if the animation really changes the
    // sprite.
    std::set<std::string> frames;
    for (int i = 0; i < 120; ++i) {
        engine.step();
        frames.insert(yuri->sprite->name);
    }
    // The ground's top is at -260 and the rock's radius 40.
    EXPECT_NEAR(rock->transform().position().y, -220.0f, 3.0f);
    EXPECT_NEAR(rock->transform().position().x, 300.0f, 1.0f);
    EXPECT_GE(frames.size(), 6u);
}

TEST_F(Sandbox, TheButtonSwitchesTheLanguageWithAClick) {
    dw::Object* button = scene->findPath("Canvas/language button");
    ASSERT_NE(button, nullptr);
    const auto* caption =
        scene->findPath("Canvas/language button/caption")->getComponent<dw::TextLabel>();
    // The caption is read only after a first frame has run.
    engine.step();
    EXPECT_EQ(caption->text, "English");
    // Five clicks go once round the languages and end at English, where they began. The caption is
    // checked before the next step, so the switch has to take effect within the click itself.
    const char* expected[] = {"ქართული", "toki pona", "Русский", "Deutsch", "English"};
    for (const char* name : expected) {
        button->getComponent<dw::Button>()->pointerDown();
        button->getComponent<dw::Button>()->pointerUp(true);
        EXPECT_EQ(caption->text, name);
        EXPECT_TRUE(button->getComponent<dw::AudioSource>()->isPlaying());
        engine.step();
    }
}

} // namespace
