/*
 * Turns the heroine's state after a frame into one line of text. heroineLine finds her in the
 * active scene by tag and reads position and hearts, while footing asks the physics what is under
 * or around her box, using the ground layers that groundOf takes from her movement component.
 * Nothing is kept between calls; the frame number and load count come from the caller.
 */
#include "HeroineLog.h"

#include "Continuing/ResumePoint.h"
#include "GroundChecks.h"
#include "PlayerLife.h"
#include "PlayerMovement.h"
#include "PlayerMovementNew.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"

#include <cmath>
#include <cstdio>

namespace dewfall {

namespace {
// As far below her feet as her movement looks for ground.
constexpr float kStandDistance = 10.0f;
constexpr float kFar = 1.0e6f;

// The first movement component found supplies the layers, so the log judges ground by the same
// mask as her movement; the "Ground" layer serves only when she has neither.
dw::LayerMask groundOf(const dw::Object& heroine) {
    if (const auto* m = heroine.getComponent<PlayerMovement>()) {
        return m->jumpableGround;
    }
    if (const auto* m = heroine.getComponent<PlayerMovementNew>()) {
        return m->jumpableGround;
    }
    return dw::Physics::layerMask({"Ground"});
}

// The distance test is a negated "less than", so a position that is not a number also counts as
// air. Solid rock is tested before ground, or a box stuck in it could be logged as standing.
const char* footing(const dw::Object& heroine) {
    const auto* box = heroine.getComponent<dw::BoxCollider2D>();
    const dw::Vec2 at = heroine.transform().position().xy();
    // Far outside any map the physics must not be asked: she is falling through nothing.
    if (box == nullptr || !(std::abs(at.x) < kFar && std::abs(at.y) < kFar)) {
        return "air";
    }
    if (ResumePoint::insideSolid(*box, at)) {
        return "inside";
    }
    return GroundChecks::boxBelow(*box, kStandDistance, groundOf(heroine)) ? "ground" : "air";
}
} // namespace

std::string heroineLine(dw::Engine& engine, std::uint64_t frame, int loads) {
    const dw::Scene& scene = engine.scenes().active();
    char line[160];
    const dw::Object* heroine = scene.findWithTag("Player");
    if (heroine == nullptr) {
        std::snprintf(line, sizeof line, "%llu %d %d -\n", static_cast<unsigned long long>(frame),
                      scene.buildIndex(), loads);
        return line;
    }
    const dw::Vec2 at = heroine->transform().position().xy();
    const auto* life = heroine->getComponent<PlayerLife>();
    // %g keeps six significant digits, so 12345.678 is logged as 12345.7. Without a PlayerLife she
    // is logged with 0 hearts and as alive.
    std::snprintf(line, sizeof line, "%llu %d %d %g %g %d %s %s\n",
                  static_cast<unsigned long long>(frame), scene.buildIndex(), loads,
                  static_cast<double>(at.x), static_cast<double>(at.y),
                  life != nullptr ? life->Heartamount : 0, footing(*heroine),
                  life != nullptr && life->dying() ? "dying" : "alive");
    return line;
}

} // namespace dewfall
