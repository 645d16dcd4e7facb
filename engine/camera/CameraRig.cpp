#include "engine/camera/CameraRig.h"

#include "engine/camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dw {

Vec2 Impulse::offsetAt(double age) const {
    if (age < 0.0 || age >= decay) {
        return {};
    }
    const double fade = 1.0 - age / decay;
    const double amplitude = strength * fade * fade;
    // Two waves a little out of step, so the screen wobbles rather than swinging on a line.
    const double w = 2.0 * std::numbers::pi * frequency * age;
    return {static_cast<float>(amplitude * std::sin(w + 0.5)),
            static_cast<float>(amplitude * std::sin(1.37 * w + 2.0))};
}

void CameraRig::add(FollowCamera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
        cameras_.push_back(&camera);
    }
}

void CameraRig::remove(FollowCamera& camera) {
    std::erase(cameras_, &camera);
}

void CameraRig::step(Engine& engine) {
    // A copy: a camera's move must not change the list being walked.
    const std::vector<FollowCamera*> cameras = cameras_;
    for (FollowCamera* c : cameras) {
        if (std::find(cameras_.begin(), cameras_.end(), c) != cameras_.end()) {
            c->track(engine.time().deltaTime());
        }
    }
    const double now = engine.time().time();
    std::erase_if(impulses_, [now](const Impulse& i) { return now - i.start >= i.decay; });
    shake_ = {};
    // With shake off the impulses still run their course, so switching it on mid-shake is
    // seamless; only the offset is left out.
    if (!engine.settings().screenShake) {
        return;
    }
    for (const Impulse& i : impulses_) {
        shake_ += i.offsetAt(now - i.start);
    }
    if (Camera* main = Camera::main()) {
        main->shake = shake_;
    }
}

CameraRig& cameraRig() {
    Engine& e = engine();
    if (CameraRig* rig = e.findSystem<CameraRig>()) {
        return *rig;
    }
    return e.addSystem(std::make_unique<CameraRig>());
}

Vec2 cameraShakeOffset() {
    return cameraRig().shakeOffset();
}

} // namespace dw
