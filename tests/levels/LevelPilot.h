#pragma once

#include "Data/Score.h"
#include "DialogManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSource.h"

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace levels {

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
        : engine_(engine), level_(std::move(level)), jumpAt_(std::move(jumpAt)),
          swingAlways_(swingAlways), hunt_(hunt) {}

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
        const bool walk = !enemyAhead && !talking && !turn && !wait;
        if (walk && !webAhead && std::abs(p.x - lastX_) < 1.0f) {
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
    bool swingAlways_;
    bool hunt_;
    std::map<std::string, bool> down_;
    std::vector<std::string> lines_;
    std::uint64_t nextSwing_ = 0;
    std::uint64_t jumpUntil_ = 0;
    std::uint64_t stallSince_ = 0;
    std::uint64_t waitSince_ = 0;
    std::uint64_t changedAt_ = 0;
    std::uint64_t quitFrame_ = 0;
    float lastX_ = -1e9f;
    std::size_t nextJump_ = 0;
};

} // namespace levels
