/*
 * Decides whether the heroine can be put back at a saved point, and finds the point where a level
 * starts. canResumeAt lifts the point by kAbove, then tests that it is finite, inside the area
 * from levelArea and within kFarthest before insideSolid asks the physics, so the query sees only
 * points in range. Nothing is kept between calls. The global physics switches the query needs are
 * changed by a scoped object and put back when it ends.
 */
#include "Continuing/ResumePoint.h"

#include "Checkpoint.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/TileLayer.h"

#include <algorithm>
#include <cmath>

namespace ResumePoint {

namespace {
// Outside any map: no level reaches this far, and Box2D must never see such a number.
constexpr float kFarthest = 1.0e6f;
// Her box is shrunk by this all round, so that standing on the floor or against a wall is not
// standing in it.
constexpr float kSkin = 3.0f;

// The casts' switches as the query needs them, and back as they were afterwards.
class SolidQuery {
public:
    SolidQuery()
        : _triggers(dw::Physics::queriesHitTriggers()),
          _startIn(dw::Physics::queriesStartInColliders()) {
        // The cast has no length, so it starts inside whatever it is meant to find, and such hits
        // have to count. Triggers do not block her, so they must not.
        dw::Physics::setQueriesHitTriggers(false);
        dw::Physics::setQueriesStartInColliders(true);
    }
    ~SolidQuery() {
        dw::Physics::setQueriesHitTriggers(_triggers);
        dw::Physics::setQueriesStartInColliders(_startIn);
    }
    // A copy would put the switches back a second time, at the end of its own life.
    SolidQuery(const SolidQuery&) = delete;
    SolidQuery& operator=(const SolidQuery&) = delete;

private:
    bool _triggers;
    bool _startIn;
};

dw::LayerMask solidLayers(int ownLayer) {
    dw::LayerMask mask;
    for (const char* name : {"Default", "Ground"}) {
        const int layer = dw::Physics::layerIndex(name);
        // A negative index is skipped because shifting by it is undefined. Her own layer is left
        // out so that the query does not find her own collider.
        if (layer >= 0 && layer != ownLayer) {
            mask.bits |= 1u << layer;
        }
    }
    return mask;
}

bool finite(dw::Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
} // namespace

bool isUnset(dw::Vec2 at) {
    return at.x == 0.0f && at.y == 0.0f;
}

std::optional<Area> levelArea(const dw::Scene& scene) {
    std::optional<Area> area;
    scene.forEach([&](dw::Object& o) {
        const auto* layer = o.getComponent<dw::TileLayer>();
        if (layer == nullptr) {
            return;
        }
        const dw::Vec2 scale = o.transform().lossyScale();
        const dw::Vec2 topLeft = o.transform().position().xy() +
                                 dw::Vec2{layer->origin.x * scale.x, layer->origin.y * scale.y};
        const dw::Vec2 size{static_cast<float>(layer->columns) * layer->tileSize.x * scale.x,
                            static_cast<float>(layer->rows) * layer->tileSize.y * scale.y};
        const dw::Vec2 a{topLeft.x, topLeft.y - size.y};
        const dw::Vec2 b{topLeft.x + size.x, topLeft.y};
        // A negative scale swaps the corners, so each axis is sorted: 10 columns of 32 units at
        // scale -1 from x = 0 run from -320 to 0.
        const Area here{{std::min(a.x, b.x), std::min(a.y, b.y)},
                        {std::max(a.x, b.x), std::max(a.y, b.y)}};
        if (!area) {
            area = here;
        } else {
            area->min = {std::min(area->min.x, here.min.x), std::min(area->min.y, here.min.y)};
            area->max = {std::max(area->max.x, here.max.x), std::max(area->max.y, here.max.y)};
        }
    });
    return area;
}

bool insideSolid(const dw::BoxCollider2D& box, dw::Vec2 at) {
    const dw::Bounds b = box.bounds();
    // The bounds are those of where she stands now, so the centre moves by the same step as she
    // does. This keeps the collider's offset: centre y 60 with her at y 50 becomes 210 for `at` y
    // 200.
    const dw::Vec2 centre = b.center + (at - box.object().transform().position().xy());
    const dw::Vec2 size{std::max(b.size.x - 2.0f * kSkin, kSkin),
                        std::max(b.size.y - 2.0f * kSkin, kSkin)};
    const SolidQuery query;
    return dw::Physics::boxCast(centre, size, 0.0f, {0.0f, -1.0f}, 0.0f,
                                solidLayers(box.object().layer()))
        .has_value();
}

bool canResumeAt(const dw::Object& heroine, dw::Vec2 at) {
    const dw::Vec2 placed{at.x, at.y + kAbove};
    if (!finite(placed)) {
        return false;
    }
    if (const std::optional<Area> area = levelArea(heroine.scene())) {
        // Written as a negated inside test, so a bound that is not a number refuses the point too.
        // The edges count as inside.
        if (!(placed.x >= area->min.x && placed.x <= area->max.x && placed.y >= area->min.y &&
              placed.y <= area->max.y)) {
            return false;
        }
    }
    if (!(std::abs(placed.x) <= kFarthest && std::abs(placed.y) <= kFarthest)) {
        return false;
    }
    const auto* box = heroine.getComponent<dw::BoxCollider2D>();
    return box == nullptr || !insideSolid(*box, placed);
}

dw::Vec2 levelStart(const dw::Object& heroine) {
    std::optional<dw::Vec2> first;
    heroine.scene().forEach([&](dw::Object& o) {
        const auto* checkpoint = o.getComponent<Checkpoint>();
        if (!first && checkpoint != nullptr && checkpoint->firstCheckpointOfLevel) {
            first = o.transform().position().xy();
        }
    });
    if (first) {
        return *first;
    }
    const dw::Vec2 placed = heroine.transform().position().xy();
    // Lowered by kAbove because the result is a saved point: placed at y 120 she gives 100, and
    // the lift brings her back to 120.
    return {placed.x, placed.y - kAbove};
}

} // namespace ResumePoint
