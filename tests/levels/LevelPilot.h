#pragma once

#include "Data/Score.h"
#include "DialogManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSource.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace levels {

/// What the pilot cannot see for itself: a lever to throw, a ride to wait for. Where her x first
/// passes `x` (world units) it lets go of the run until the object at `watch` (a path in the
/// scene, or "Player" for herself; none: at once) stands inside the box from `from` to `to`,
/// then presses `key` ("up" jumps, "" presses nothing) and runs on. Cues are met in their order.
struct Cue {
    float x;
    std::string key;
    std::string watch{};
    dw::Vec2 from{};
    dw::Vec2 to{};
};

/// Where a level asks more of the pilot than running right: jumps at x positions (a fragment up
/// high, a crate), cues in their order, and stretches of x where it never jumps because it
/// stalls (standing on a ride against a wall).
struct Course {
    std::vector<float> jumpAt;
    std::vector<Cue> cues{};
    std::vector<std::pair<float, float>> calm{};
};

/// Plays a level the way a steady player would, looking at the scene, and writes down what it
/// pressed as an input script (docs/input.md): it runs right, swings at every web and at every
/// spider in reach (stopping for a spider just ahead), jumps where it stalls and at the given
/// x positions (a fragment up high), reads a dialogue through, and lets go of everything 20
/// frames after the level has moved on. The engine is deterministic, so replaying the script is
/// the same run. The walk-through tests replay committed scripts recorded by it; set
/// DEWFALL_RECORD_WALKS=1 to record them again after a level changes.
class LevelPilot : public dw::InputSource {
public:
    /// With `hunt` it also turns round for a spider close behind her and waits for a spider up
    /// on its thread just ahead to come down.
    LevelPilot(dw::Engine& engine, std::string level, std::vector<float> jumpAt, bool swingAlways,
               bool hunt = false)
        : LevelPilot(engine, std::move(level), Course{std::move(jumpAt)}, swingAlways, hunt) {}
    LevelPilot(dw::Engine& engine, std::string level, Course course, bool swingAlways, bool hunt)
        : engine_(engine), level_(std::move(level)), jumpAt_(std::move(course.jumpAt)),
          cues_(std::move(course.cues)), calm_(std::move(course.calm)), swingAlways_(swingAlways),
          hunt_(hunt) {}

    bool done() const { return quitFrame_ != 0; }

    void poll(const dw::PollContext& c, std::vector<dw::InputEvent>& out) override {
        const std::uint64_t f = c.frame;
        if (done() || f < 10) {
            return;
        }
        dw::Scene& scene = engine_.scenes().active();
        if (scene.name() != level_) {
            changedAt_ = changedAt_ == 0 ? f : changedAt_;
            if (f >= changedAt_ + 20) {
                for (auto& [key, isDown] : down_) {
                    set(f, key, false, out);
                }
                quitFrame_ = f + 1;
            }
            return;
        }
        const dw::Object* me = scene.findWithTag("Player");
        if (me == nullptr) {
            return;
        }
        const dw::Vec2 p = me->transform().position().xy();
        if (p.x < lastX_ - 400.0f) {
            rewindTo(p.x);
        }
        const DialogManager* dm = DialogManager::Instance.get();
        const bool talking = dm != nullptr && dm->dialogActive;
        bool enemyAhead = false;
        bool enemyNear = false;
        bool webAhead = false;
        bool enemyBehind = false;
        bool hangingAhead = false;
        scene.forEach([&](dw::Object& o) {
            if (!o.compareTag("Death") || !o.activeInHierarchy() || o.pendingDestroy()) {
                return;
            }
            const dw::Vec2 q = o.transform().position().xy();
            const float dx = q.x - p.x;
            const float dy = std::abs(q.y - p.y);
            if ((o.name() == "spider" || o.name() == "nest spider") && dx > -40 && dx < 230 &&
                dy < 160) {
                enemyNear = true;
                enemyAhead = enemyAhead || (dx < 170 && dy < 100);
            }
            // A spider up on its thread just ahead: wait for it to come down.
            hangingAhead = hangingAhead || (o.name() == "spider" && dx > 40 && dx < 260 &&
                                            q.y - p.y > 100 && q.y - p.y < 800);
            enemyBehind =
                enemyBehind || (o.name() == "spider" && dx < -40 && dx > -220 && dy < 100);
            webAhead = webAhead || (o.name() == "web sprite" && dx > 0 && dx < 220 && dy < 200);
        });
        const bool turn = hunt_ && enemyBehind && !enemyAhead && !talking;
        waitSince_ = hunt_ && hangingAhead ? (waitSince_ == 0 ? f : waitSince_) : 0;
        const bool wait = waitSince_ != 0 && f < waitSince_ + 700;
        const bool cued = cueWaits(scene, p, f);
        const bool walk = !enemyAhead && !talking && !turn && !wait && !cued;
        const bool calm = std::any_of(calm_.begin(), calm_.end(), [&](const auto& zone) {
            return p.x >= zone.first && p.x <= zone.second;
        });
        if (walk && !webAhead && !calm && std::abs(p.x - lastX_) < 1.0f) {
            stallSince_ = stallSince_ == 0 ? f : stallSince_;
        } else {
            stallSince_ = 0;
        }
        lastX_ = p.x;
        if (stallSince_ != 0 && f - stallSince_ > 8 && f >= jumpUntil_ + 10) {
            jumpUntil_ = f + 14;
            stallSince_ = 0;
        }
        if (nextJump_ < jumpAt_.size() && p.x >= jumpAt_[nextJump_] && f >= jumpUntil_ + 10) {
            jumpUntil_ = f + 14;
            ++nextJump_;
        }
        set(f, "right", walk, out);
        set(f, "left", turn && !DefaultNamespace::Score::LookingL, out);
        set(f, "up", f < jumpUntil_, out);
        // A swing needs a fresh press and lasts 25 frames.
        const bool wantSwing = !talking && (swingAlways_ || enemyNear || webAhead ||
                                            (turn && DefaultNamespace::Score::LookingL));
        const bool swing = wantSwing && !down_["x"] && f >= nextSwing_;
        if (swing) {
            nextSwing_ = f + 26;
        }
        set(f, "x", swing, out);
        set(f, "space", talking && !down_["space"] && f % 20 == 0, out);
        set(f, "c", f < pressUntil_, out);
    }

    /// The script of everything pressed, its first line naming how it was made.
    void write(const std::string& path, const std::string& title) const {
        std::ofstream file(path);
        file << "# " << title << "\n";
        for (const std::string& line : lines_) {
            file << line << "\n";
        }
        file << quitFrame_ << " quit\n";
    }

private:
    /// Back at a checkpoint behind her (after a fall or the last heart): the jumps and cues
    /// from there on are ahead again.
    void rewindTo(float x) {
        nextJump_ = static_cast<std::size_t>(
            std::find_if(jumpAt_.begin(), jumpAt_.end(), [x](float j) { return j >= x; }) -
            jumpAt_.begin());
        nextCue_ = static_cast<std::size_t>(
            std::find_if(cues_.begin(), cues_.end(), [x](const Cue& c) { return c.x >= x; }) -
            cues_.begin());
    }

    /// Whether a cue holds her where she is this frame; a cue that lets go presses its key, and
    /// the next one is looked at in the same frame.
    bool cueWaits(dw::Scene& scene, dw::Vec2 p, std::uint64_t f) {
        while (nextCue_ < cues_.size() && p.x >= cues_[nextCue_].x) {
            const Cue& cue = cues_[nextCue_];
            if (!cue.watch.empty()) {
                const dw::Object* o =
                    cue.watch == "Player" ? scene.findWithTag("Player") : scene.findPath(cue.watch);
                const dw::Vec2 q = o != nullptr ? o->transform().position().xy() : dw::Vec2{};
                if (o == nullptr || q.x < cue.from.x || q.x > cue.to.x || q.y < cue.from.y ||
                    q.y > cue.to.y) {
                    return true;
                }
            }
            if (cue.key == "up") {
                jumpUntil_ = f + 14;
            } else if (cue.key == "c") {
                pressUntil_ = f + 2;
            }
            ++nextCue_;
        }
        return false;
    }

    void set(std::uint64_t f, const std::string& key, bool isDown,
             std::vector<dw::InputEvent>& out) {
        if (down_[key] == isDown) {
            return;
        }
        down_[key] = isDown;
        out.push_back(isDown ? dw::InputEvent::keyDown(key) : dw::InputEvent::keyUp(key));
        lines_.push_back(std::to_string(f) + (isDown ? " down " : " up ") + key);
    }

    dw::Engine& engine_;
    std::string level_;
    std::vector<float> jumpAt_;
    std::vector<Cue> cues_;
    std::vector<std::pair<float, float>> calm_;
    bool swingAlways_;
    bool hunt_;
    std::map<std::string, bool> down_;
    std::vector<std::string> lines_;
    std::uint64_t nextSwing_ = 0;
    std::uint64_t jumpUntil_ = 0;
    std::uint64_t pressUntil_ = 0;
    std::uint64_t stallSince_ = 0;
    std::uint64_t waitSince_ = 0;
    std::uint64_t changedAt_ = 0;
    std::uint64_t quitFrame_ = 0;
    float lastX_ = -1e9f;
    std::size_t nextJump_ = 0;
    std::size_t nextCue_ = 0;
};

} // namespace levels
