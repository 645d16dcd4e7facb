#include "LevelFixture.h"

#include "DialogManager.h"
#include "SpeechTrigger.h"

#include "engine/physics/BoxCollider2D.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr int kLevel1 = 3;

/// The world box of an object's first box collider.
dw::Bounds boxOf(const dw::Object& o) {
    return o.getComponent<dw::BoxCollider2D>()->bounds();
}

// The recorded walk: from the start she runs, talks with the voice (Space through the lines),
// jumps the steps and the dip, drops into the lower hall and walks past the last line to the
// level end in the tunnel, which takes her on to "Level 2".
TEST(Level1Walkthrough, ReachesTheTunnelPastEveryLineWithTheDialogueFinished) {
    const auto data = levels::freshFolder("walk");
    levels::GameRun game(
        std::filesystem::path(DW_TEST_FIXTURES) / "levels" / "level1_walkthrough.input", data);
    dw::Scene& scene = game.engine.scenes().loadNow("Level 1");
    ASSERT_EQ(scene.buildIndex(), kLevel1);

    // Held by reference: a fall that starts the level over reloads it, and these objects go.
    const dw::ObjectRef yuri =
        scene.findWithTag("Player") ? scene.findWithTag("Player")->ref() : dw::ObjectRef();
    ASSERT_TRUE(yuri.exists());
    dw::Object* objects = scene.findPath("Level/objects");
    ASSERT_NE(objects, nullptr);
    std::vector<dw::ComponentRef<SpeechTrigger>> speech;
    for (int i = 0; i < objects->childCount(); ++i) {
        if (auto* s = objects->child(i)->getComponent<SpeechTrigger>()) {
            speech.emplace_back(s);
        }
    }
    ASSERT_EQ(speech.size(), 4u);
    const dw::Object* lastLine = scene.findPath("Level/objects/speech draft");
    const dw::Object* end = scene.findPath("Level/objects/level end");
    ASSERT_NE(lastLine, nullptr);
    ASSERT_NE(end, nullptr);
    const float pastLastLine = boxOf(*lastLine).max().x;
    const float endX = end->transform().position().x;

    // Where she was every half second, for a failure to show where the walk went wrong.
    std::string trace;
    bool dialogueShown = false;
    // While the voice talks she stands still: the farthest she got from where the talk began.
    std::optional<float> talkStart;
    float slidWhileTalking = 0.0f;
    // Level 1 as she left it: the level end loads the next scene, and its objects go with it.
    struct Line {
        std::string name;
        bool active, barrier, areaOn, doubleDone;
    };
    std::vector<Line> lines;
    dw::Vec3 at;
    bool left = false;
    // The frame Level 1 started over in, when it did.
    std::uint64_t startedOver = 0;
    const std::uint64_t frames = game.runToQuit(60 * 120, [&](std::uint64_t n) {
        if (left || startedOver != 0) {
            return;
        }
        if (game.engine.scenes().active().buildIndex() != kLevel1) {
            left = true;
            return;
        }
        if (!yuri.exists() ||
            std::any_of(speech.begin(), speech.end(), [](const auto& r) { return !r; })) {
            startedOver = n;
            return;
        }
        at = yuri->transform().position();
        lines.clear();
        for (const auto& ref : speech) {
            const SpeechTrigger* s = ref.get();
            lines.push_back(
                {s->object().name(), s->active, s->barrier,
                 s->object().getComponent<dw::BoxCollider2D>()->enabled(),
                 !s->object().compareTag("double bubble") || s->text == s->doublebubblept2});
        }
        const DialogManager* dm = DialogManager::Instance.get();
        const bool talking = dm != nullptr && dm->dialogActive;
        dialogueShown = dialogueShown || talking;
        if (talking) {
            // A quarter of a second to come to a stop.
            if (!talkStart && n % 15 == 0) {
                talkStart = yuri->transform().position().x;
            } else if (talkStart) {
                slidWhileTalking = std::max(slidWhileTalking,
                                            std::abs(yuri->transform().position().x - *talkStart));
            }
        }
        if (n % 30 == 0) {
            const dw::Vec3 p = yuri->transform().position();
            trace += "frame " + std::to_string(n) + ": (" + std::to_string(static_cast<int>(p.x)) +
                     ", " + std::to_string(static_cast<int>(p.y)) + ")" +
                     (dm != nullptr && dm->dialogActive ? " talking" : "") + "\n";
        }
    });
    ASSERT_EQ(startedOver, 0u) << "Level 1 started over in frame " << startedOver
                               << ": she fell, or the walk no longer fits the level\n"
                               << trace;
    ASSERT_TRUE(game.engine.quitRequested())
        << "the script never quit after " << frames << " frames\n"
        << trace;

    // Through the level end, opened by the fragment she took, on to the next scene.
    EXPECT_TRUE(left) << "she never left through the level end\n" << trace;
    EXPECT_EQ(game.engine.scenes().active().name(), "Level 2");
    EXPECT_GT(at.x, pastLastLine) << trace;
    // Last seen in the level end, on the floor of the tunnel (row 16: its top is at 480; her
    // centre 87.5 above).
    EXPECT_NEAR(at.x, endX, 200.0f) << trace;
    EXPECT_NEAR(at.y, 480.0f + 87.5f, 8.0f) << trace;

    EXPECT_TRUE(dialogueShown);
    EXPECT_LT(slidWhileTalking, 40.0f) << trace;
    EXPECT_EQ(DefaultNamespace::Score::FinishedDialogues, std::unordered_set<int>{kLevel1});
    const dw::Json saved = levels::readJson(data / "SaveData.json");
    EXPECT_EQ(saved.at("FinishedDialogues"), dw::Json::array({kLevel1})) << saved.dump();

    // Every line was shown: the one-shot triggers have switched their area off once their time
    // was up (the last may still show as she leaves), the double bubble showed its second part,
    // the barrier keeps its area.
    ASSERT_EQ(lines.size(), 4u);
    for (const Line& l : lines) {
        if (l.barrier) {
            EXPECT_FALSE(l.active) << l.name;
            EXPECT_TRUE(l.areaOn) << l.name;
        } else {
            EXPECT_TRUE(l.active || !l.areaOn) << l.name << " never showed its line\n" << trace;
            EXPECT_TRUE(!l.active || l.name == "speech draft") << l.name;
        }
        EXPECT_TRUE(l.doubleDone) << l.name;
    }
    std::filesystem::remove_all(data);
}

} // namespace
