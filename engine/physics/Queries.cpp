#include "engine/physics/Physics.h"

#include "engine/physics/World.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace dw {

using detail::ColliderRec;
using detail::fromB2;
using detail::kUnitsPerMetre;
using detail::toB2;
using detail::World;

namespace {
// Casts stop advancing when the gap left is this small, metres.
constexpr float kContactTolerance = 1.0e-4f;
// A shape overlapping a collider by less than this touches it rather than starting inside it:
// a body resting on the ground sinks into it by about Box2D's slop (half a world unit), metres.
constexpr float kTouchSlop = 0.01f;
constexpr int kMaxCastIterations = 32;
// Cores closer than this overlap: GJK leaves a point inside a box a hair off its edges, metres.
constexpr float kCoreOverlap = 1.0e-5f;
// A cast only reports a collider its path comes this close to: far more than the tolerances
// above and their rounding, metres.
constexpr float kReachMargin = 0.01f;

Vec2 unitDirection(Vec2 d, const char* query) {
    const float length = d.magnitude();
    if (!(length > 0.0f) || !std::isfinite(length)) {
        throw std::invalid_argument(std::string(query) +
                                    ": the direction must be a non-zero vector");
    }
    return d / length;
}

float checkedDistance(float distance, const char* query) {
    if (std::isnan(distance) || distance < 0.0f) {
        throw std::invalid_argument(std::string(query) +
                                    ": the distance must not be negative, got " +
                                    std::to_string(distance));
    }
    return std::min(distance, kMaxCastDistance);
}

/// A shape moving from `start` along `dir` for `length` metres, and what it may hit.
struct Cast {
    const b2Shape& shape;
    b2Transform start;
    b2Vec2 dir;
    float length = 0.0f;
    LayerMask mask;
    bool triggers = true;
    bool startIn = true;

    bool accepts(const b2Fixture& f) const {
        return (triggers || !f.IsSensor()) &&
               mask.contains(World::recOf(f).collider->object().layer());
    }
};

/// The closest hit so far; equal distances go to the older collider.
class Closest {
public:
    void offer(const ColliderRec& rec, float distance, Vec2 point, Vec2 normal) {
        if (found_ && (distance > hit_.distance || (distance == hit_.distance && rec.id > id_))) {
            return;
        }
        found_ = true;
        id_ = rec.id;
        hit_ = {rec.collider, &rec.collider->object(), point, normal, distance};
    }
    bool found() const { return found_; }
    float distance() const { return hit_.distance; }
    std::optional<RaycastHit> result() const {
        return found_ ? std::optional<RaycastHit>(hit_) : std::nullopt;
    }

private:
    bool found_ = false;
    std::uint32_t id_ = 0;
    RaycastHit hit_;
};

b2DistanceOutput coreDistance(const b2Shape& a, const b2Transform& xa, const b2Fixture& f) {
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(f.GetShape(), 0);
    in.transformA = xa;
    in.transformB = f.GetBody()->GetTransform();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

/// The box the cast sweeps, skins included.
b2AABB sweptBox(const Cast& cast) {
    b2Transform end = cast.start;
    end.p += cast.length * cast.dir;
    b2AABB from;
    b2AABB to;
    cast.shape.ComputeAABB(&from, cast.start, 0);
    cast.shape.ComputeAABB(&to, end, 0);
    b2AABB swept;
    swept.Combine(from, to);
    return swept;
}

/// The swept box widened by `kReachMargin`: what the cast can meet.
b2AABB reachOf(const b2AABB& swept) {
    const b2Vec2 margin(kReachMargin, kReachMargin);
    b2AABB reach = swept;
    reach.lowerBound -= margin;
    reach.upperBound += margin;
    return reach;
}

/// Offers `f` to `closest` when the cast reaches it. Shapes are their cores plus their radii
/// (skins included), so distances are to the surfaces the data gives. The broad phase hands
/// over colliders whose padded boxes the cast crosses; one whose own box (skin included) lies
/// outside `reach` cannot be met, and is passed over without measuring.
void castAgainst(const Cast& cast, const b2AABB& within, const b2Fixture& f, Closest& closest) {
    if (!cast.accepts(f) || !b2TestOverlap(within, f.GetAABB(0))) {
        return;
    }
    const ColliderRec& rec = World::recOf(f);
    const float skin = f.GetShape()->m_radius;
    const float reach = cast.shape.m_radius + skin;
    b2DistanceOutput out = coreDistance(cast.shape, cast.start, f);
    float gap = out.distance - reach;
    if (out.distance < kCoreOverlap || gap < -kTouchSlop) {
        if (cast.startIn) {
            const Vec2 back{-cast.dir.x, -cast.dir.y};
            closest.offer(rec, 0.0f, fromB2(cast.start.p), back);
        }
        return;
    }
    // Advance to the plane that separates the two shapes at their closest points: both being
    // convex, the cast cannot touch before it, so this never steps past the first contact.
    float t = 0.0f;
    for (int i = 0; i < kMaxCastIterations; ++i) {
        const b2Vec2 n = (1.0f / out.distance) * (out.pointA - out.pointB);
        const float closing = -b2Dot(cast.dir, n);
        if (gap <= kContactTolerance) {
            // Touching: a hit only when the cast moves into the surface, not along or off it.
            if (closing > 0.0f) {
                closest.offer(rec, t * kUnitsPerMetre, fromB2(out.pointB + skin * n), {n.x, n.y});
            }
            return;
        }
        if (closing <= b2_epsilon) {
            return;
        }
        t += gap / closing;
        if (t > cast.length) {
            return;
        }
        b2Transform at = cast.start;
        at.p += t * cast.dir;
        out = coreDistance(cast.shape, at, f);
        if (out.distance < kCoreOverlap) {
            // Only rounding gets the cores to meet; the previous normal still holds.
            closest.offer(rec, t * kUnitsPerMetre, fromB2(out.pointB), {n.x, n.y});
            return;
        }
        gap = out.distance - reach;
    }
}

class AabbCandidates final : public b2QueryCallback {
public:
    AabbCandidates(const Cast& cast, const b2AABB& reach, Closest& closest)
        : cast_(cast), reach_(reach), closest_(closest) {}
    bool ReportFixture(b2Fixture* f) override {
        castAgainst(cast_, reach_, *f, closest_);
        return true;
    }

private:
    const Cast& cast_;
    const b2AABB& reach_;
    Closest& closest_;
};

/// Walks the broad phase along a ray, shortening it to the closest hit found.
class RayCandidates {
public:
    RayCandidates(const b2BroadPhase& broadPhase, const Cast& cast, const b2AABB& reach,
                  Closest& closest)
        : broadPhase_(broadPhase), cast_(cast), reach_(reach), closest_(closest) {}
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        castAgainst(cast_, reach_, *proxy->fixture, closest_);
        if (!closest_.found()) {
            return input.maxFraction;
        }
        // Not 0, which would end the walk before other colliders at the same distance.
        const float fraction = closest_.distance() / kUnitsPerMetre / cast_.length;
        return std::clamp(fraction, 1.0e-6f, input.maxFraction);
    }

private:
    const b2BroadPhase& broadPhase_;
    const Cast& cast_;
    const b2AABB& reach_;
    Closest& closest_;
};

std::optional<RaycastHit> castShape(const b2World& world, const Cast& cast) {
    const b2AABB swept = sweptBox(cast);
    const b2AABB reach = reachOf(swept);
    Closest closest;
    AabbCandidates candidates(cast, reach, closest);
    world.QueryAABB(&candidates, swept);
    return closest.result();
}
} // namespace

std::optional<RaycastHit> Physics::raycast(Vec2 origin, Vec2 direction, float distance,
                                           LayerMask mask) {
    Physics& p = get();
    const Vec2 dir = unitDirection(direction, "raycast");
    const float length = checkedDistance(distance, "raycast") / kUnitsPerMetre;
    b2CircleShape point;
    point.m_radius = 0.0f;
    const Cast cast{point,
                    b2Transform(toB2(origin), b2Rot(0.0f)),
                    {dir.x, dir.y},
                    length,
                    mask,
                    p.hitTriggers_,
                    p.startInColliders_};
    if (length <= 0.0f) {
        return castShape(p.world().box2d(), cast);
    }
    Closest closest;
    const b2BroadPhase& broadPhase = p.world().box2d().GetContactManager().m_broadPhase;
    const b2AABB reach = reachOf(sweptBox(cast));
    RayCandidates candidates(broadPhase, cast, reach, closest);
    b2RayCastInput input;
    input.p1 = cast.start.p;
    input.p2 = cast.start.p + length * cast.dir;
    input.maxFraction = 1.0f;
    broadPhase.RayCast(&candidates, input);
    return closest.result();
}

std::optional<RaycastHit> Physics::boxCast(Vec2 center, Vec2 size, float angle, Vec2 direction,
                                           float distance, LayerMask mask) {
    Physics& p = get();
    const Vec2 dir = unitDirection(direction, "boxCast");
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        throw std::invalid_argument("boxCast: the box size must be positive, got " +
                                    std::to_string(size.x) + " x " + std::to_string(size.y));
    }
    ShapePiece piece;
    piece.halfSize = size / 2.0f;
    const b2PolygonShape box = detail::boxShape(piece);
    const Cast cast{box,
                    b2Transform(toB2(center), b2Rot(detail::toRadians(angle))),
                    {dir.x, dir.y},
                    checkedDistance(distance, "boxCast") / kUnitsPerMetre,
                    mask,
                    p.hitTriggers_,
                    p.startInColliders_};
    return castShape(p.world().box2d(), cast);
}

std::optional<RaycastHit> Physics::circleCast(Vec2 center, float radius, Vec2 direction,
                                              float distance, LayerMask mask) {
    Physics& p = get();
    const Vec2 dir = unitDirection(direction, "circleCast");
    if (!(radius > 0.0f)) {
        throw std::invalid_argument("circleCast: the radius must be positive, got " +
                                    std::to_string(radius));
    }
    ShapePiece piece;
    piece.kind = ShapePiece::Kind::Circle;
    piece.radius = radius;
    const b2CircleShape circle = detail::circleShape(piece);
    const Cast cast{circle,
                    b2Transform(toB2(center), b2Rot(0.0f)),
                    {dir.x, dir.y},
                    checkedDistance(distance, "circleCast") / kUnitsPerMetre,
                    mask,
                    p.hitTriggers_,
                    p.startInColliders_};
    return castShape(p.world().box2d(), cast);
}

} // namespace dw
