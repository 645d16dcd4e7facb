/*
 * Checks that a recorded run can be replayed exactly. MonkeySource makes up random input,
 * RecordingSource writes it to a file while playWorld runs a small scene on it, and ScriptedSource
 * then feeds that file to two fresh worlds. Runner and Chaser turn keys, touches and the mouse
 * into movement, random draws and camera shake, so a lost, added or late event shows up in the
 * state. playWorld boils each frame's state down to one hash, and the test compares the hash
 * lists.
 */
#include "engine/camera/CameraRig.h"
#include "engine/camera/FollowCamera.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/RecordingSource.h"
#include "engine/input/ScriptedSource.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <random>
#include <set>

#include <unistd.h>

namespace {

/// Runs and jumps by keys, with a random jump height drawn from the engine.
class Runner : public dw::Component {
public:
    // Moves 5 units a frame along the axis. A random number is drawn only when "w" goes down, so a
    // replay that gains or loses a press also shifts the later draws. Needs a dw::ImpulseSource on
    // the same object, which playWorld adds.
    void Update() override {
        dw::Input& in = dw::input();
        dw::Vec3 p = transform().position();
        p.x += in.getAxisRaw("Horizontal") * 5.0f;
        if (in.getKeyDown("w")) {
            p.y += static_cast<float>(dw::engine().random().range(40, 60));
        }
        if (in.getKeyUp("w")) {
            p.y = 0.0f;
        }
        transform().setPosition(p);
        if (in.getKeyDown("x")) {
            getComponent<dw::ImpulseSource>()->GenerateImpulse();
        }
    }
};

/// Chases the first touch, and jumps onto the mouse's last position on a right click.
class Chaser : public dw::Component {
public:
    void Update() override {
        dw::Input& in = dw::input();
        // getTouch throws for an index that has no touch, so the count is checked first.
        if (in.touchCount() > 0) {
            const dw::Touch& t = in.getTouch(0);
            transform().setPosition(dw::moveTowards(transform().position().xy(), t.position, 7.0f));
        }
        if (in.getKeyDown("mouse 1")) {
            transform().setPosition(dw::Vec3(in.mousePosition()));
        }
    }
};

/// Presses keys, fingers and the mouse at random, always in a valid order, like a player would.
class MonkeySource : public dw::InputSource {
public:
    explicit MonkeySource(unsigned seed) : rng_(seed) {}

    // Keeps track of what is down, because the script parser refuses a recording in which a key
    // goes down twice or a finger moves before it began. Each key and each finger gives at most
    // one event per poll.
    void poll(const dw::PollContext&, std::vector<dw::InputEvent>& out) override {
        for (const char* k : {"w", "a", "d", "x", "left", "right"}) {
            if (chance(0.08)) {
                // insert reports whether the key was new to the set: true means it was up and goes
                // down now, false means it was held, so it is erased and goes up.
                const bool down = held_.insert(k).second;
                if (!down) {
                    held_.erase(k);
                }
                out.push_back(down ? dw::InputEvent::keyDown(k) : dw::InputEvent::keyUp(k));
            }
        }
        for (int f = 0; f < 3; ++f) {
            if (!chance(0.1)) {
                continue;
            }
            const dw::Vec2 at{coordinate(), coordinate()};
            const bool down = fingers_.insert(f).second;
            // A finger that is not down can only begin. One that is down moves or ends with equal
            // chance, and ending frees its number for a later Began.
            dw::TouchPhase phase = dw::TouchPhase::Began;
            if (!down) {
                phase = chance(0.5) ? dw::TouchPhase::Moved : dw::TouchPhase::Ended;
                if (phase == dw::TouchPhase::Ended) {
                    fingers_.erase(f);
                }
            }
            out.push_back(dw::InputEvent::touch(f, phase, at));
        }
        if (chance(0.05)) {
            mouseDown_ = !mouseDown_;
            const dw::Vec2 at{coordinate(), coordinate()};
            out.push_back(mouseDown_ ? dw::InputEvent::mouseDown(1, at)
                                     : dw::InputEvent::mouseUp(1, at));
        }
        if (chance(0.2)) {
            out.push_back(dw::InputEvent::mouseMove({coordinate(), coordinate()}));
        }
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    float coordinate() { return std::uniform_real_distribution<float>(0, 1000)(rng_); }

    std::mt19937 rng_;
    std::set<std::string> held_;
    std::set<int> fingers_;
    bool mouseDown_ = false;
};

// Folds in the bits of the float, not its value, so even the smallest rounding difference changes
// the hash. Multiplying after the xor makes the order of the values count; the product wraps,
// which is well defined for unsigned types.
std::uint64_t mix(std::uint64_t h, float v) {
    h ^= std::bit_cast<std::uint32_t>(v);
    return h * 0x100000001b3ull;
}

/// A small world moved by input; returns a hash of its state after every frame, until the input
/// quits or `frames` have run.
std::vector<std::uint64_t> playWorld(std::unique_ptr<dw::InputSource> source, int frames) {
    dw::Engine engine;
    dw::Input& in = engine.addSystem(std::make_unique<dw::Input>());
    in.setSource(std::move(source));
    dw::Scene& scene = engine.scenes().createEmpty("Replay");
    dw::Object& runner = scene.createObject("runner");
    runner.addComponent<dw::ImpulseSource>();
    runner.addComponent<Runner>();
    scene.createObject("chaser").addComponent<Chaser>();
    dw::Object& cam = scene.createObject("camera");
    cam.addComponent<dw::FollowCamera>().setFollow(&runner);

    std::vector<std::uint64_t> hashes;
    // The quit is looked at before the step, so the frame in which it arrives is still run and
    // hashed.
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        engine.step();
        // The hash starts afresh in each frame, so the first entry that differs between two runs
        // names the frame where their states parted.
        std::uint64_t h = 0xcbf29ce484222325ull;
        scene.forEach([&](dw::Object& o) {
            const dw::Vec3 p = o.transform().position();
            h = mix(mix(h, p.x), p.y);
        });
        const dw::Vec2 shake = dw::cameraShakeOffset();
        h = mix(mix(mix(h, shake.x), shake.y), static_cast<float>(in.touchCount()));
        hashes.push_back(h);
    }
    return hashes;
}

TEST(Replay, ARecordingReplaysTheLiveRunAndAgain) {
    // The process id keeps test processes that run at the same time from sharing one file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("dewfall-replay-" + std::to_string(::getpid()) + ".txt");
    // The engine is destroyed when playWorld returns, and the source it was handed goes with it,
    // so the recording is closed before the next line reads it.
    const auto live = playWorld(
        std::make_unique<dw::RecordingSource>(std::make_unique<MonkeySource>(7), file), 300);
    // 10000 is just an upper bound: the recorded quit should end the replay after 300 frames, and
    // a missing quit would show as a longer list.
    const auto first = playWorld(dw::ScriptedSource::fromFile(file), 10000);
    const auto second = playWorld(dw::ScriptedSource::fromFile(file), 10000);
    std::filesystem::remove(file);

    // The closing quit ends the replays in the frame the recording ended.
    ASSERT_EQ(live.size(), 300u);
    EXPECT_EQ(first, live);
    EXPECT_EQ(second, first);
    // The input did move the world.
    EXPECT_GT(std::set<std::uint64_t>(live.begin(), live.end()).size(), 100u);
}

} // namespace
