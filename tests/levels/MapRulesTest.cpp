// What a new player must be able to rely on in every level: a harm met alone, a patch of
// brambles as one harm, falls that restart the level only near its start, and checkpoints close
// enough that a death never replays much. Every violation is reported with its map, its objects
// and their columns.
#include "LevelFixture.h"

#include "BossSidekick.h"
#include "BossSpiderMovement.h"
#include "Checkpoint.h"
#include "DialogStarter.h"
#include "Doors.h"
#include "EndLevel.h"
#include "EnemyMovement.h"
#include "FallingRock.h"
#include "FountainMovement.h"
#include "NestSpider.h"
#include "RespawnPlayer.h"
#include "RockfallTrigger.h"
#include "WaypointFollower.h"
#include "lever.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A map cell in world units.
constexpr float kTile = 80.0f;
// Two tiles: more than she is wide (90), so she never stands in two at once, and more than a hit
// carries her (it takes the controls from her for its moment), so a spider walking or dropping
// near a web cannot reach her while she is held by the web's hit.
constexpr float kStepApart = 160.0f;
// Brambles and tar are jumped at a run, and her jump covers five tiles: the next harm lies a
// jump beyond them, so the jump over one never lands on another.
constexpr float kJumpReach = 400.0f;
// Harms whose hurt areas lie less than this apart in height are on the same way: her height
// (175) and the height of her jump.
constexpr float kSameWay = 320.0f;
// Her width: brambles closer than this are one patch underfoot.
constexpr float kHerWidth = 90.0f;

// A new player's pace: 40 % of her run along the way (she stops, looks, turns back), a few
// seconds at each harm (tearing a web, watching a spider go by, lining up a jump), a wait at
// each ride or mechanism (a lift, a jet, a platform, a door, a lever) and a reading pace for
// every line of a conversation.
constexpr float kNewPlayerPace = 200.0f;
constexpr float kSecondsPerHarm = 4.0f;
constexpr float kSecondsPerRide = 10.0f;
constexpr float kSecondsPerLine = 3.0f;
// Checkpoints no more than about a minute of that play apart.
constexpr float kMostBetweenCheckpoints = 60.0f;

int column(float x) {
    return static_cast<int>(std::floor(x / kTile));
}

/// A rectangle in world units.
struct Area {
    float x0, y0, x1, y1;

    void take(dw::Vec2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    void take(const Area& a) {
        take(dw::Vec2{a.x0, a.y0});
        take(dw::Vec2{a.x1, a.y1});
    }
    float centreX() const { return (x0 + x1) / 2.0f; }
};

float gapX(const Area& a, const Area& b) {
    return std::max(a.x0 - b.x1, b.x0 - a.x1);
}
float gapY(const Area& a, const Area& b) {
    return std::max(a.y0 - b.y1, b.y0 - a.y1);
}

/// Something that hurts her, and everywhere it can: a spider's collider over its whole walk or
/// thread, a rockfall's stones from where they wait to where they land.
struct Harm {
    std::string name;
    Area area;
    bool brambles = false;
    // On the floor, jumped rather than torn or dodged: brambles and tar.
    bool jumped = false;
    bool instant = false;

    std::string where() const {
        std::ostringstream s;
        s << "'" << name << "' (columns " << column(area.x0) << "-" << column(area.x1 - 1.0f)
          << ")";
        return s.str();
    }
};

Area boundsOf(const dw::Object& o) {
    const dw::Bounds b = o.getComponent<dw::Collider2D>()->bounds();
    return {b.min().x, b.min().y, b.max().x, b.max().y};
}

/// Widens a moving harm's area by its route, taken relative to where it starts.
void alongRoute(Area& area, const dw::Object& o, const std::vector<dw::ObjectRef>& route) {
    const dw::Vec2 start = o.transform().position().xy();
    const Area here = area;
    for (const dw::ObjectRef& point : route) {
        if (const dw::Object* p = point.get()) {
            const dw::Vec2 d = p->transform().position().xy() - start;
            area.take(Area{here.x0 + d.x, here.y0 + d.y, here.x1 + d.x, here.y1 + d.y});
        }
    }
}

/// The boss, its sidekicks and the stones it brings down are the fight itself, not harms on
/// her way.
bool partOfTheFight(const dw::Object& o, const std::set<const dw::Object*>& bossRocks) {
    return o.getComponent<EmmaMovement>() != nullptr || o.getComponent<BossSidekick>() != nullptr ||
           bossRocks.count(&o) > 0;
}

std::vector<Harm> harmsOf(const dw::Scene& scene) {
    std::set<const dw::Object*> bossRocks;
    std::vector<std::pair<std::string, std::vector<const dw::Object*>>> rockfalls;
    scene.forEach([&](dw::Object& o) {
        if (const auto* boss = o.getComponent<EmmaMovement>()) {
            for (const dw::ObjectRef& r : boss->rocks) {
                bossRocks.insert(r.get());
            }
        }
        if (const auto* trigger = o.getComponent<RockfallTrigger>()) {
            std::vector<const dw::Object*> rocks;
            for (const dw::ObjectRef& r : trigger->rocks) {
                rocks.push_back(r.get());
            }
            rockfalls.emplace_back(o.name(), rocks);
        }
    });
    // The stones of one rockfall fall together, each down before she gets there: one harm.
    std::set<const dw::Object*> inRockfall;
    std::vector<Harm> harms;
    for (const auto& [name, rocks] : rockfalls) {
        Harm h{name, {1e9f, 1e9f, -1e9f, -1e9f}};
        for (const dw::Object* rock : rocks) {
            if (rock == nullptr) {
                continue;
            }
            inRockfall.insert(rock);
            Area a = boundsOf(*rock);
            if (const auto* fall = rock->getComponent<FallingRock>()) {
                alongRoute(a, *rock, {fall->targetposition});
            }
            h.area.take(a);
        }
        harms.push_back(h);
    }
    const int ground = dw::Physics::layerIndex("Ground");
    scene.forEach([&](dw::Object& o) {
        const bool harmful = o.compareTag("Death") || o.compareTag("InstantDeath");
        if (!harmful || o.getComponent<dw::Collider2D>() == nullptr || inRockfall.count(&o) ||
            partOfTheFight(o, bossRocks)) {
            return;
        }
        Harm h{o.name(), boundsOf(o)};
        if (o.name() == "web sprite" && o.parent() != nullptr) {
            h.name = o.parent()->name();
        }
        if (const auto* e = o.getComponent<EnemyMovement>()) {
            alongRoute(h.area, o, e->waypoints);
        } else if (const auto* n = o.getComponent<NestSpider>()) {
            alongRoute(h.area, o, n->waypoints);
        } else if (const auto* fall = o.getComponent<FallingRock>()) {
            alongRoute(h.area, o, {fall->targetposition});
        }
        // Brambles are the solid harms that hurt (tar, also solid, ends her at once).
        h.brambles = o.compareTag("Death") && o.layer() == ground;
        h.instant = o.compareTag("InstantDeath");
        h.jumped = h.brambles || (h.instant && o.layer() == ground);
        harms.push_back(h);
    });
    // Tar side by side is one pool: it ends her at once, however many objects it is made of.
    std::sort(harms.begin(), harms.end(),
              [](const Harm& a, const Harm& b) { return a.area.x0 < b.area.x0; });
    std::vector<Harm> pooled;
    for (const Harm& h : harms) {
        Harm* last = pooled.empty() ? nullptr : &pooled.back();
        if (last != nullptr && last->instant && h.instant && gapX(last->area, h.area) <= 0.0f &&
            gapY(last->area, h.area) <= 0.0f) {
            last->area.take(h.area);
        } else {
            pooled.push_back(h);
        }
    }
    harms = pooled;
    return harms;
}

// No single step, jump or landing meets two harms: any two on the same way lie two tiles apart,
// a jump's reach beyond brambles or tar, and brambles side by side are one patch, one harm.
TEST(MapRules, HarmsComeOneAtATime) {
    for (const std::string& file : levels::assetFiles("Levels", ".tmj")) {
        levels::GameData data;
        const std::vector<Harm> harms = harmsOf(data.buildLevelShell(file));
        for (std::size_t i = 0; i < harms.size(); ++i) {
            for (std::size_t j = i + 1; j < harms.size(); ++j) {
                const Harm& a = harms[i];
                const Harm& b = harms[j];
                if (gapY(a.area, b.area) >= kSameWay) {
                    continue;
                }
                const float gap = gapX(a.area, b.area);
                const float least = a.jumped || b.jumped ? kJumpReach : kStepApart;
                if (a.brambles && b.brambles && gap < kHerWidth) {
                    ADD_FAILURE() << file << ": brambles " << a.where() << " and " << b.where()
                                  << " are one patch in two objects: make it one";
                } else if (gap < least) {
                    ADD_FAILURE() << file << ": " << a.where() << " and " << b.where() << " are "
                                  << gap << " units apart, less than " << least << ": one "
                                  << (least == kJumpReach ? "jump" : "step") << " meets both";
                }
            }
        }
    }
}

// Her longest jump: held from a run, it carries her front 570 units (seven tiles) from where
// she leaves the floor; a little more for a jump from a step.
constexpr float kFullJump = 600.0f;

// In the first cave, where she learns to jump, a full jump over brambles or tar taken at their
// very edge lands her on clear floor: the next harm on her way, either way she goes, lies beyond
// it, with a tile to land on.
TEST(MapRules, AFullJumpInTheFirstCaveLandsClear) {
    levels::GameData data;
    const std::vector<Harm> harms = harmsOf(data.buildLevelShell("Levels/level1.tmj"));
    for (const Harm& jumped : harms) {
        if (!jumped.jumped) {
            continue;
        }
        for (const Harm& next : harms) {
            if (&next == &jumped || gapY(jumped.area, next.area) >= kSameWay) {
                continue;
            }
            const float reach = next.area.x0 >= jumped.area.x0 ? next.area.x0 - jumped.area.x0
                                                               : jumped.area.x1 - next.area.x1;
            EXPECT_GE(reach, kFullJump + kTile)
                << jumped.where() << ": a full jump from its edge lands on " << next.where();
        }
    }
}

std::vector<const dw::Object*> checkpointsOf(const dw::Scene& scene) {
    std::vector<const dw::Object*> out;
    scene.forEach([&](dw::Object& o) {
        if (o.getComponent<Checkpoint>() != nullptr) {
            out.push_back(&o);
        }
    });
    std::sort(out.begin(), out.end(), [](const dw::Object* a, const dw::Object* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    return out;
}

// A fall that starts the level over costs little only near its start: before the second
// checkpoint. Past it, a fall ends in tar or a bog, which costs the way from the last one.
TEST(MapRules, FallsRestartTheLevelOnlyBeforeItsSecondCheckpoint) {
    for (const std::string& file : levels::assetFiles("Levels", ".tmj")) {
        levels::GameData data;
        const dw::Scene& scene = data.buildLevelShell(file);
        const auto checkpoints = checkpointsOf(scene);
        ASSERT_FALSE(checkpoints.empty()) << file;
        const float second =
            checkpoints.size() > 1 ? checkpoints[1]->transform().position().x : 1e9f;
        scene.forEach([&](dw::Object& o) {
            if (o.getComponent<RespawnPlayer>() == nullptr) {
                return;
            }
            const Area a = boundsOf(o);
            EXPECT_LT(a.x1, second)
                << file << ": the shaft '" << o.name() << "' (column " << column(a.x0)
                << ") starts the level over past its second checkpoint (column " << column(second)
                << "): end that fall in tar";
        });
    }
}

/// How long a new player takes from `from` to `to` (world x) along the way.
float newPlayerSeconds(const dw::Scene& scene, const std::vector<Harm>& harms, dw::Vec2 from,
                       dw::Vec2 to) {
    auto within = [&](float x) { return x >= from.x && x < to.x; };
    float seconds = (std::abs(to.x - from.x) + std::abs(to.y - from.y)) / kNewPlayerPace;
    for (const Harm& h : harms) {
        seconds += within(h.area.centreX()) ? kSecondsPerHarm : 0.0f;
    }
    scene.forEach([&](dw::Object& o) {
        if (!within(o.transform().position().x)) {
            return;
        }
        // A door that leads back is not on her way.
        const auto* door = o.getComponent<Doors>();
        const bool ride = o.getComponent<WaypointFollower>() != nullptr ||
                          o.getComponent<FountainMovement>() != nullptr ||
                          (door != nullptr && door->x > o.transform().position().x) ||
                          o.getComponent<Lever>() != nullptr;
        seconds += ride ? kSecondsPerRide : 0.0f;
        if (const auto* talk = o.getComponent<DialogStarter>()) {
            for (const Dialog& block : talk->dialogs) {
                seconds += kSecondsPerLine * static_cast<float>(block.Lines().size());
            }
        }
    });
    return seconds;
}

// A death never replays more than about a minute of a new player's play: from where she starts,
// checkpoint to checkpoint, and from the last one to the level's end.
TEST(MapRules, CheckpointsLieAboutAMinuteOfPlayApart) {
    for (const std::string& file : levels::assetFiles("Levels", ".tmj")) {
        levels::GameData data;
        const dw::Scene& scene = data.buildLevelShell(file);
        const std::vector<Harm> harms = harmsOf(scene);
        std::vector<std::pair<std::string, dw::Vec2>> stops;
        for (const dw::Object* c : checkpointsOf(scene)) {
            stops.emplace_back(c->name(), c->transform().position().xy());
        }
        scene.forEach([&](dw::Object& o) {
            if (o.getComponent<EndLevel>() != nullptr) {
                stops.emplace_back(o.name(), o.transform().position().xy());
            }
        });
        const dw::Object* yuri = scene.findWithTag("Player");
        ASSERT_NE(yuri, nullptr) << file;
        stops.emplace_back("where she starts", yuri->transform().position().xy());
        std::sort(stops.begin(), stops.end(),
                  [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
        ASSERT_GT(stops.size(), 2u) << file;
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            const float s = newPlayerSeconds(scene, harms, stops[i].second, stops[i + 1].second);
            EXPECT_LE(s, kMostBetweenCheckpoints)
                << file << ": from '" << stops[i].first << "' (column " << column(stops[i].second.x)
                << ") to '" << stops[i + 1].first << "' (column " << column(stops[i + 1].second.x)
                << ") is about " << static_cast<int>(s) << " s of a new player's play";
        }
    }
}

} // namespace
