#pragma once

#include "BossSpiderMovement.h"
#include "PlayerMovement.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace enemies {

/// What a player would do this frame: move left (-1), stand (0) or right (+1), swing, jump.
struct Intent {
    int move = 0;
    bool swing = false;
    bool jump = false;
};

/// Plays the game by looking at it, the way a careful player would, and writes down what it
/// pressed as an input script (docs/input.md), so the run can be committed and replayed. The
/// engine is deterministic, so the replay of that script is exactly the run the pilot played.
class Autopilot : public dw::InputSource {
public:
    using Brain = std::function<Intent(std::uint64_t frame)>;

    /// The arrow keys, "x" and "w"; or the touch screen: a finger held on the joystick and
    /// double taps of another to swing.
    enum class Hands { Keyboard, Touch };

    Autopilot(Brain brain, std::uint64_t startFrame, Hands hands = Hands::Keyboard)
        : brain_(std::move(brain)), start_(startFrame), hands_(hands) {}

    void poll(const dw::PollContext& context, std::vector<dw::InputEvent>& out) override {
        if (context.frame < start_) {
            return;
        }
        Intent want = brain_(context.frame);
        if (hands_ == Hands::Touch) {
            touch(context.frame, want, out);
            return;
        }
        // A swing needs a new key press: the key goes up between swings.
        const bool swing = want.swing && !held("x") && context.frame >= nextSwing_;
        if (swing) {
            nextSwing_ = context.frame + kSwingFrames;
        }
        set(context.frame, "left", want.move < 0, out);
        set(context.frame, "right", want.move > 0, out);
        set(context.frame, "x", swing, out);
        set(context.frame, "w", want.jump, out);
    }

    /// The script of everything pressed so far, ended by a quit at `quitFrame`.
    void write(const std::string& path, const std::string& title, std::uint64_t quitFrame) const {
        std::ofstream f(path);
        f << "# " << title << "\n";
        for (const std::string& l : lines_) {
            f << l << "\n";
        }
        f << quitFrame << " quit\n";
    }

    /// A swing lasts 25 frames; the next starts one later.
    static constexpr std::uint64_t kSwingFrames = 26;

private:
    /// Where the joystick finger first goes down, and how far it is pulled to run (pixels).
    static constexpr float kStickX = 300.0f, kStickY = 300.0f, kPull = 150.0f;
    /// Where the other finger taps, well away from the joystick and the buttons.
    static constexpr float kTapX = 1400.0f, kTapY = 700.0f;

    void finger(std::uint64_t frame, int id, dw::TouchPhase phase, dw::Vec2 at,
                std::vector<dw::InputEvent>& out) {
        out.push_back(dw::InputEvent::touch(id, phase, at));
        const char* name = phase == dw::TouchPhase::Began   ? "began"
                           : phase == dw::TouchPhase::Moved ? "moved"
                                                            : "ended";
        lines_.push_back(std::to_string(frame) + " touch " + std::to_string(id) + " " + name + " " +
                         std::to_string(static_cast<int>(at.x)) + " " +
                         std::to_string(static_cast<int>(at.y)));
    }

    void touch(std::uint64_t frame, const Intent& want, std::vector<dw::InputEvent>& out) {
        const float x = kStickX + kPull * static_cast<float>(want.move);
        if (!stickDown_) {
            // Down at rest; the pull follows in the next frames.
            stickDown_ = true;
            stickX_ = kStickX;
            finger(frame, 0, dw::TouchPhase::Began, {kStickX, kStickY}, out);
        } else if (x != stickX_) {
            stickX_ = x;
            finger(frame, 0, dw::TouchPhase::Moved, {x, kStickY}, out);
        }
        // A double tap: down, up, down again five frames on, up.
        const std::uint64_t since = frame - tapStart_;
        if (tapping_) {
            if (since == 1 || since == 6) {
                finger(frame, 1, dw::TouchPhase::Ended, {kTapX, kTapY}, out);
            } else if (since == 5) {
                finger(frame, 1, dw::TouchPhase::Began, {kTapX, kTapY}, out);
            } else if (since > 6) {
                tapping_ = false;
            }
        } else if (want.swing && frame >= nextSwing_) {
            tapping_ = true;
            tapStart_ = frame;
            nextSwing_ = frame + kSwingFrames + 6;
            finger(frame, 1, dw::TouchPhase::Began, {kTapX, kTapY}, out);
        }
    }

    bool held(const std::string& key) const {
        auto it = down_.find(key);
        return it != down_.end() && it->second;
    }
    void set(std::uint64_t frame, const std::string& key, bool down,
             std::vector<dw::InputEvent>& out) {
        if (held(key) == down) {
            return;
        }
        down_[key] = down;
        out.push_back(down ? dw::InputEvent::keyDown(key) : dw::InputEvent::keyUp(key));
        lines_.push_back(std::to_string(frame) + (down ? " down " : " up ") + key);
    }

    Brain brain_;
    std::uint64_t start_;
    Hands hands_;
    bool stickDown_ = false;
    float stickX_ = 0.0f;
    bool tapping_ = false;
    std::uint64_t tapStart_ = 0;
    std::uint64_t nextSwing_ = 0;
    std::map<std::string, bool> down_;
    std::vector<std::string> lines_;
};

/// Looks at the scene for the pilots.
struct Sight {
    dw::Scene& scene;

    dw::Object* me() const { return scene.findWithTag("Player"); }
    /// Every live object named `name` that still hurts (tag "Death").
    std::vector<dw::Object*> harmful(const std::string& name) const {
        std::vector<dw::Object*> out;
        scene.forEach([&](dw::Object& o) {
            if (o.name() == name && o.compareTag("Death") && o.activeInHierarchy() &&
                !o.pendingDestroy()) {
                out.push_back(&o);
            }
        });
        return out;
    }
    /// Falling rocks: the ones that show.
    std::vector<dw::Object*> fallingRocks() const {
        std::vector<dw::Object*> out;
        for (dw::Object* r : harmful("rock")) {
            if (auto* sprite = r->getComponent<dw::SpriteRenderer>(); sprite && sprite->enabled()) {
                out.push_back(r);
            }
        }
        return out;
    }
    static dw::Vec2 at(const dw::Object& o) { return o.transform().position().xy(); }
};

/// The fight: while the boss is up on its web, keep clear of the floor below it; once it is
/// down on a strike spot, keep just within reach of it and swing, never touch it, step away
/// from a falling rock, turn on a sidekick that comes close, and once the boss is down for
/// good, walk out. A `novice` goes for the boss only once it has landed and rears up, and
/// steps away from a rock only when it is about to hit her.
inline Autopilot::Brain fightBrain(float exitX, bool novice = false) {
    return [exitX, novice, facing = 1](std::uint64_t) mutable {
        Intent i;
        dw::Scene& scene = dw::engine().scenes().active();
        if (scene.name() != "Fight") {
            return i;
        }
        Sight sight{scene};
        dw::Object* me = sight.me();
        if (me == nullptr) {
            return i;
        }
        const dw::Vec2 p = Sight::at(*me);
        for (dw::Object* rock : sight.fallingRocks()) {
            const float dx = Sight::at(*rock).x - p.x;
            const bool seen = !novice || Sight::at(*rock).y - p.y < 300.0f;
            if (seen && std::abs(dx) < 170.0f) {
                i.move = dx > 0 ? -1 : 1;
                facing = i.move;
                return i;
            }
        }
        for (dw::Object* s : sight.harmful("sidekick")) {
            const dw::Vec2 q = Sight::at(*s);
            const float dx = q.x - p.x;
            if (std::abs(q.y - p.y) < 150.0f && std::abs(dx) < 260.0f) {
                const int side = dx > 0 ? 1 : -1;
                if (std::abs(dx) < 120.0f) {
                    i.move = -side;
                } else if (facing != side) {
                    i.move = side;
                } else {
                    i.swing = true;
                }
                if (i.move != 0) {
                    facing = i.move;
                }
                return i;
            }
        }
        dw::Object* boss = scene.findPath("Level/objects/boss spider");
        if (boss == nullptr || !boss->compareTag("Death")) {
            i.move = p.x < exitX ? 1 : 0;
            return i;
        }
        // The gap between her front and the boss's body: her swing reaches about 110 beyond
        // her front.
        const dw::Bounds body = boss->getComponent<dw::BoxCollider2D>()->bounds();
        const int side = body.center.x > p.x ? 1 : -1;
        const float gap = side > 0 ? body.min().x - (p.x + 45.0f) : (p.x - 45.0f) - body.max().x;
        // Her swing reaches about 115 above her centre.
        const bool landed =
            boss->getComponent<EmmaMovement>()->enabled() &&
            boss->getComponent<EmmaMovement>()->currentState == EmmaMovement::State::threaten;
        if (body.min().y > p.y + 100.0f || (novice && !landed && gap > 20.0f)) {
            // Out of reach up on its web: wait in the middle of its strike spots, where any of
            // them is a short run away, but never below it.
            const auto& spots = boss->getComponent<EmmaMovement>()->waypoints;
            float home = 0.0f;
            for (const dw::ObjectRef& spot : spots) {
                home += Sight::at(*spot.get()).x / static_cast<float>(spots.size());
            }
            if (std::abs(body.center.x - p.x) < 350.0f) {
                i.move = -side;
            } else if (std::abs(home - p.x) > 300.0f) {
                i.move = home > p.x ? 1 : -1;
            }
        } else if (gap < 20.0f) {
            i.move = -side;
        } else if (gap > 90.0f) {
            i.move = side;
        } else if (facing != side) {
            i.move = side;
        } else {
            i.swing = true;
        }
        if (i.move != 0) {
            facing = i.move;
        }
        return i;
    };
}

} // namespace enemies

namespace enemies {

/// A level from left to right: run; stop and swing at a web or spider ahead; wait under a
/// hanging spider that is low; jump when something blocks the way.
inline Autopilot::Brain walkBrain(std::string sceneName, float goalX) {
    return [sceneName, goalX, lastX = 0.0f, stuck = 0, jumping = 0](std::uint64_t) mutable {
        Intent i;
        dw::Scene& scene = dw::engine().scenes().active();
        if (scene.name() != sceneName) {
            return i;
        }
        Sight sight{scene};
        dw::Object* me = sight.me();
        if (me == nullptr) {
            return i;
        }
        const dw::Vec2 p = Sight::at(*me);
        if (p.x >= goalX) {
            return i;
        }
        i.move = 1;
        for (const char* name : {"web sprite", "spider"}) {
            for (dw::Object* o : sight.harmful(name)) {
                const dw::Vec2 q = Sight::at(*o);
                const float dx = q.x - p.x;
                const float dy = q.y - p.y;
                if (dx < -60.0f || dx > 400.0f || std::abs(dy) > 260.0f) {
                    continue;
                }
                // A hanging spider high above is passed under; low, it is struck or waited for.
                if (dy > 150.0f) {
                    if (dx < 200.0f) {
                        i.move = 0;
                    }
                    continue;
                }
                i.swing = true;
                // She slides about 100 units after letting go: she stops within reach
                // (about 230 from a web's centre) and short of touching (120).
                if (dx < 300.0f) {
                    // Stopped short of reach: one more nudge.
                    const bool still = std::abs(p.x - lastX) < 0.5f;
                    i.move = dx > 215.0f && still && i.move != 0 ? 1 : 0;
                }
            }
        }
        // Hurt, she cannot move: that is no step to jump.
        auto* legs = me->getComponent<PlayerMovement>();
        const bool canMove = legs == nullptr || legs->enabled();
        if (jumping > 0) {
            --jumping;
            i.jump = true;
        } else if (i.move == 1 && canMove && std::abs(p.x - lastX) < 0.5f && ++stuck > 6) {
            stuck = 0;
            jumping = 20;
        } else if (i.move != 1 || std::abs(p.x - lastX) >= 0.5f) {
            stuck = 0;
        }
        lastX = p.x;
        return i;
    };
}

} // namespace enemies
