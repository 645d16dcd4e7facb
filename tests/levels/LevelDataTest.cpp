#include "LevelFixture.h"

#include "EnemyMovement.h"
#include "NestSpider.h"
#include "PlayerMovement.h"
#include "RockfallTrigger.h"
#include "SpeechTrigger.h"
#include "SpiderWebId.h"
#include "TutorialTrigger.h"
#include "WaypointFollower.h"

#include "engine/camera/FollowCamera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Every scene file and every level map of the game builds; the first error names the file, the
// object and the field.
TEST(LevelData, EverySceneBuilds) {
    const auto scenes = levels::assetFiles("Scenes", ".scene.json");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& file : scenes) {
        levels::GameData data;
        try {
            data.build(file);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(LevelData, EveryMapBuilds) {
    const auto maps = levels::assetFiles("Levels", ".tmj");
    ASSERT_FALSE(maps.empty());
    for (const std::string& file : maps) {
        levels::GameData data;
        try {
            data.buildLevelShell(file);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Leaving a tutorial zone hides its hint even while she already stands in the next one, so
// zones side by side need a gap wider than she is, or the second hint never shows.
TEST(LevelData, TutorialZonesLeaveRoomBetweenThem) {
    constexpr float kHerWidth = 90.0f;
    for (const std::string& file : levels::assetFiles("Levels", ".tmj")) {
        levels::GameData data;
        dw::Scene& scene = data.buildLevelShell(file);
        const dw::Object* objects = scene.findPath("Level/objects");
        ASSERT_NE(objects, nullptr) << file;
        std::vector<const dw::Object*> zones;
        for (int i = 0; i < objects->childCount(); ++i) {
            if (objects->child(i)->getComponent<TutorialTrigger>() != nullptr) {
                zones.push_back(objects->child(i));
            }
        }
        for (std::size_t i = 0; i < zones.size(); ++i) {
            for (std::size_t j = i + 1; j < zones.size(); ++j) {
                const dw::Bounds a = zones[i]->getComponent<dw::BoxCollider2D>()->bounds();
                const dw::Bounds b = zones[j]->getComponent<dw::BoxCollider2D>()->bounds();
                const float gapX = std::max(a.min().x - b.max().x, b.min().x - a.max().x);
                const float gapY = std::max(a.min().y - b.max().y, b.min().y - a.max().y);
                EXPECT_TRUE(gapX > kHerWidth || gapY > 0.0f)
                    << file << ": '" << zones[i]->name() << "' and '" << zones[j]->name()
                    << "' are " << gapX << " units apart";
            }
        }
    }
}

// Ducking changes only what the camera shows (it looks down), so the hint that teaches it
// stands at an edge: the floor just past the zone lies more than her height below the floor in
// it (both found from just over the zone's floor), and ducking there shows where she will land.
// A hint over flat floor teaches nothing.
TEST(LevelData, TheDuckHintStandsAtAnEdgeOverADrop) {
    constexpr float kHerHeight = 180.0f;
    int hints = 0;
    for (const std::string& file : levels::assetFiles("Levels", ".tmj")) {
        levels::GameData data;
        dw::Scene& scene = data.buildLevelShell(file);
        const dw::LayerMask ground = dw::Physics::layerMask({"Ground"});
        scene.forEach([&](dw::Object& o) {
            const auto* hint = o.getComponent<TutorialTrigger>();
            if (hint == nullptr || hint->tutorialText.key != "duck") {
                return;
            }
            ++hints;
            const dw::Bounds b = o.getComponent<dw::BoxCollider2D>()->bounds();
            const auto floorAt = [&](float x) {
                const auto hit =
                    dw::Physics::raycast({x, b.min().y + 100.0f}, {0.0f, -1.0f}, 5000.0f, ground);
                return hit ? hit->point.y : -1e9f;
            };
            const float in = floorAt(b.min().x + 45.0f);
            const float past = floorAt(b.max().x + 80.0f);
            EXPECT_GT(in - past, kHerHeight)
                << file << ": '" << o.name() << "' teaches ducking over flat floor (floor at " << in
                << " in it, " << past << " past it)";
        });
    }
    EXPECT_GT(hints, 0);
}

// The bubble shows one line at a time and a trigger whose time is up hides it, whoever's line
// it holds: the next line along the way must start only after the last one is over, even when
// she runs all the way at full speed.
TEST(LevelData, SpeechLinesDoNotCutEachOtherShort) {
    for (const std::string& file : levels::assetFiles("Levels", ".tmj")) {
        levels::GameData data;
        dw::Scene& scene = data.buildLevelShell(file);
        const dw::Object* heroine = scene.findWithTag("Player");
        ASSERT_NE(heroine, nullptr) << file;
        const float speed = heroine->getComponent<PlayerMovement>()->movespeed;
        const dw::Object* objects = scene.findPath("Level/objects");
        std::vector<const SpeechTrigger*> lines;
        for (int i = 0; i < objects->childCount(); ++i) {
            const auto* s = objects->child(i)->getComponent<SpeechTrigger>();
            // A barrier line repeats where she turns back; it is not on the way.
            if (s != nullptr && !s->barrier) {
                lines.push_back(s);
            }
        }
        auto left = [](const SpeechTrigger* s) {
            return s->object().getComponent<dw::BoxCollider2D>()->bounds().min().x;
        };
        std::sort(lines.begin(), lines.end(), [&](const SpeechTrigger* a, const SpeechTrigger* b) {
            return left(a) < left(b);
        });
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            const bool twoParts = lines[i]->object().compareTag("double bubble");
            const float shows = lines[i]->timeActive * (twoParts ? 2.0f : 1.0f);
            EXPECT_GE(left(lines[i + 1]) - left(lines[i]), shows * speed)
                << file << ": '" << lines[i + 1]->object().name() << "' starts while '"
                << lines[i]->object().name() << "' still shows";
        }
    }
}

// A web counted in the statistics closes her way: rock stands less than her height over it
// (a doorway's lintel, a tunnel's roof), so she can neither jump over it nor leave it hanging out
// of reach; she tears it to go on.
TEST(LevelData, EveryWebWithAnIdentifierClosesHerWay) {
    constexpr float kHerHeight = 180.0f;
    for (const std::string& file : levels::assetFiles("Levels", ".tmj")) {
        levels::GameData data;
        dw::Scene& scene = data.buildLevelShell(file);
        const dw::LayerMask ground = dw::Physics::layerMask({"Ground"});
        scene.forEach([&](dw::Object& web) {
            if (web.getComponent<SpiderWebId>() == nullptr) {
                return;
            }
            const dw::Object* body = nullptr;
            for (int i = 0; i < web.childCount(); ++i) {
                body = web.child(i)->name() == "web sprite" ? web.child(i) : body;
            }
            ASSERT_NE(body, nullptr) << file << ": " << web.name();
            const dw::Bounds b = body->getComponent<dw::BoxCollider2D>()->bounds();
            const auto rock = dw::Physics::raycast({b.center.x, b.max().y + 1.0f}, {0.0f, 1.0f},
                                                   kHerHeight, ground);
            EXPECT_TRUE(rock.has_value()) << file << ": '" << web.name() << "' at x " << b.center.x
                                          << " has room over it to jump it";
        });
    }
}

// A nest spider, at the end of its walk or knocked down, comes back at its nest. Its walk runs
// from the nest towards where she comes from, so it comes back ahead of her, never onto her as
// she follows it.
TEST(LevelData, NestSpidersComeBackAheadOfHer) {
    int nests = 0;
    for (const std::string& file : levels::assetFiles("Levels", ".tmj")) {
        levels::GameData data;
        dw::Scene& scene = data.buildLevelShell(file);
        scene.forEach([&](dw::Object& o) {
            const NestSpider* spider = o.getComponent<NestSpider>();
            if (spider == nullptr) {
                return;
            }
            ++nests;
            for (const dw::ObjectRef& point : spider->waypoints) {
                ASSERT_NE(point.get(), nullptr) << file;
                EXPECT_LE(point.get()->transform().position().x, spider->resetPos.x + 1.0f)
                    << file << ": a nest spider walks away from her from its nest at x "
                    << spider->resetPos.x;
            }
        });
    }
    EXPECT_GT(nests, 0);
}

// A rockfall's trigger fires on any body that enters it, so it lies where she alone goes: no
// spider's walk or thread and no moving platform's way comes near it.
TEST(LevelData, RockfallTriggersLieWhereSheAloneGoes) {
    // Wider than half the widest of them (a lift's deck is 240 units).
    constexpr float kReach = 130.0f;
    int triggers = 0;
    for (const std::string& file : levels::assetFiles("Levels", ".tmj")) {
        levels::GameData data;
        dw::Scene& scene = data.buildLevelShell(file);
        std::vector<std::pair<std::string, dw::Bounds>> areas;
        scene.forEach([&](dw::Object& o) {
            if (o.getComponent<RockfallTrigger>() != nullptr) {
                areas.emplace_back(o.name(), o.getComponent<dw::BoxCollider2D>()->bounds());
            }
        });
        triggers += static_cast<int>(areas.size());
        scene.forEach([&](dw::Object& o) {
            const std::vector<dw::ObjectRef>* route = nullptr;
            if (const auto* e = o.getComponent<EnemyMovement>()) {
                route = &e->waypoints;
            } else if (const auto* n = o.getComponent<NestSpider>()) {
                route = &n->waypoints;
            } else if (const auto* w = o.getComponent<WaypointFollower>()) {
                route = &w->waypoints;
            }
            if (route == nullptr) {
                return;
            }
            dw::Vec2 lo = o.transform().position().xy();
            dw::Vec2 hi = lo;
            for (const dw::ObjectRef& point : *route) {
                ASSERT_NE(point.get(), nullptr) << file << ": " << o.name();
                const dw::Vec2 p = point.get()->transform().position().xy();
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            for (const auto& [name, area] : areas) {
                const bool apart = hi.x + kReach < area.min().x || lo.x - kReach > area.max().x ||
                                   hi.y + kReach < area.min().y || lo.y - kReach > area.max().y;
                EXPECT_TRUE(apart) << file << ": '" << o.name() << "' from x " << lo.x << " to "
                                   << hi.x << " comes near '" << name << "'";
            }
        });
    }
    EXPECT_GT(triggers, 0);
}

// The level camera keeps about a quarter of the view under her feet wherever she comes to rest:
// after a drop into a low gallery, the dead zone must not park her at the foot of the screen
// with only rock above in view.
TEST(LevelData, TheLevelCameraShowsTheFloorUnderHerAfterADropOrAClimb) {
    levels::GameData game;
    dw::Scene& scene = game.buildObjects(
        R"([{"name": "her", "position": [0, 1000]},
            {"prefab": "PlayerCamera", "set": {"FollowCamera": {"follow": "her"}}}])",
        "camera test");
    dw::Object& her = *scene.find("her");
    const dw::Object& camera = *scene.find("Main Camera");
    const float half = camera.getComponent<dw::FollowCamera>()->orthographicSize;
    // Her feet lie 90 below her centre; the share of the view from the top down to them.
    auto feet = [&] {
        return 0.5f + (camera.transform().position().y - (her.transform().position().y - 90.0f)) /
                          (2.0f * half);
    };
    for (const float move : {-480.0f, 480.0f, -160.0f, 320.0f}) {
        // A fall or a climb over half a second, then a rest.
        for (int f = 0; f < 180; ++f) {
            if (f < 30) {
                her.transform().setPosition(her.transform().position() +
                                            dw::Vec3{0.0f, move / 30.0f, 0.0f});
            }
            game.engine.step();
        }
        EXPECT_LE(feet(), 0.78f) << "after a move of " << move;
        EXPECT_GE(feet(), 0.62f) << "after a move of " << move;
    }
}

} // namespace
