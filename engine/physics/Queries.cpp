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
// Shape casts stop when the gap left is this small, metres.
constexpr float kContactTolerance = 1.0e-4f;
constexpr int kMaxCastIterations = 32;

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
    return std::min(distance, kMaxQueryDistance);
}

Vec2 checkedSize(Vec2 size, const char* query) {
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        throw std::invalid_argument(std::string(query) + ": the box size must be positive, got " +
                                    std::to_string(size.x) + " x " + std::to_string(size.y));
    }
    return size;
}

struct Filter {
    LayerMask mask;
    bool triggers = true;
    bool accepts(const b2Fixture& f) const {
        return (triggers || !f.IsSensor()) &&
               mask.contains(World::recOf(f).collider->object().layer());
    }
};

class Collect final : public b2QueryCallback {
public:
    Collect(const Filter& filter, std::vector<b2Fixture*>& out) : filter_(filter), out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        if (filter_.accepts(*f)) {
            out_.push_back(f);
        }
        return true;
    }

private:
    const Filter& filter_;
    std::vector<b2Fixture*>& out_;
};

std::vector<b2Fixture*> fixturesIn(const b2World& world, const b2AABB& box, const Filter& filter) {
    std::vector<b2Fixture*> out;
    Collect collect(filter, out);
    world.QueryAABB(&collect, box);
    return out;
}

std::vector<Collider2D*> sortedColliders(std::vector<const ColliderRec*> recs) {
    std::sort(recs.begin(), recs.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
    recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
    std::vector<Collider2D*> out;
    for (const ColliderRec* r : recs) {
        out.push_back(r->collider);
    }
    return out;
}

bool contains(const std::vector<const ColliderRec*>& recs, const ColliderRec* r) {
    return std::find(recs.begin(), recs.end(), r) != recs.end();
}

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
    std::optional<RaycastHit> result() const {
        return found_ ? std::optional<RaycastHit>(hit_) : std::nullopt;
    }

private:
    bool found_ = false;
    std::uint32_t id_ = 0;
    RaycastHit hit_;
};

RaycastHit startHit(const ColliderRec& rec, Vec2 origin, Vec2 dir) {
    return {rec.collider, &rec.collider->object(), origin, dir * -1.0f, 0.0f};
}

/// Colliders whose nominal shape contains `p`, oldest first.
std::vector<const ColliderRec*> containing(const b2World& world, b2Vec2 p, const Filter& filter) {
    const b2Vec2 e{b2_epsilon, b2_epsilon};
    std::vector<const ColliderRec*> out;
    for (b2Fixture* f : fixturesIn(world, {p - e, p + e}, filter)) {
        if (f->TestPoint(p)) {
            out.push_back(&World::recOf(*f));
        }
    }
    std::sort(out.begin(), out.end(),
              [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
    return out;
}

class RayCallback final : public b2RayCastCallback {
public:
    RayCallback(const Filter& filter, const std::vector<const ColliderRec*>& skip, float length,
                Closest& closest)
        : filter_(filter), skip_(skip), length_(length), closest_(closest) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        const ColliderRec& rec = World::recOf(*f);
        if (!filter_.accepts(*f) || contains(skip_, &rec)) {
            return -1.0f;
        }
        closest_.offer(rec, fraction * length_, fromB2(point), {normal.x, normal.y});
        return fraction;
    }

private:
    const Filter& filter_;
    const std::vector<const ColliderRec*>& skip_;
    float length_;
    Closest& closest_;
};

// Circles' nominal surface is their radius; polygons' is their core, the radius being Box2D's
// contact skin.
float nominalRadius(const b2Shape& s) {
    return s.GetType() == b2Shape::e_circle ? s.m_radius : 0.0f;
}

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

/// Nominal shapes overlap (or touch).
bool overlaps(const b2Shape& a, const b2Transform& xa, const b2Fixture& f) {
    return coreDistance(a, xa, f).distance - nominalRadius(a) - nominalRadius(*f.GetShape()) <=
           0.0f;
}

/// Moves `a` from `start` along `dir` until it comes within contact reach of `f` (the shapes'
/// radii, skins included): conservative advancement, never past the first touch.
bool timeOfContact(const b2Shape& a, b2Transform start, b2Vec2 dir, float length,
                   const b2Fixture& f, float& t, b2Vec2& point, b2Vec2& normal) {
    const float reach = a.m_radius + f.GetShape()->m_radius;
    t = 0.0f;
    b2Transform xa = start;
    for (int i = 0; i < kMaxCastIterations; ++i) {
        xa.p = start.p + t * dir;
        const b2DistanceOutput out = coreDistance(a, xa, f);
        const float gap = out.distance - reach;
        if (gap <= kContactTolerance) {
            normal = out.distance > 0.0f ? (1.0f / out.distance) * (out.pointA - out.pointB) : -dir;
            point = out.pointB + f.GetShape()->m_radius * normal;
            return true;
        }
        const b2Vec2 n = (1.0f / out.distance) * (out.pointA - out.pointB);
        const float closing = -b2Dot(dir, n);
        if (closing <= b2_epsilon) {
            return false;
        }
        t += gap / closing;
        if (t > length) {
            return false;
        }
    }
    return false;
}

std::optional<RaycastHit> castShape(const b2World& world, const b2Shape& shape,
                                    const b2Transform& start, Vec2 dir, float distance,
                                    const Filter& filter, bool startInColliders) {
    const b2Vec2 d{dir.x, dir.y};
    const float length = distance / kUnitsPerMetre;
    b2Transform end = start;
    end.p += length * d;
    b2AABB from;
    b2AABB to;
    shape.ComputeAABB(&from, start, 0);
    shape.ComputeAABB(&to, end, 0);
    b2AABB swept;
    swept.Combine(from, to);
    const std::vector<b2Fixture*> candidates = fixturesIn(world, swept, filter);

    std::vector<const ColliderRec*> inside;
    for (b2Fixture* f : candidates) {
        if (overlaps(shape, start, *f)) {
            inside.push_back(&World::recOf(*f));
        }
    }
    const Vec2 origin = fromB2(start.p);
    if (!inside.empty() && startInColliders) {
        const auto first = std::min_element(
            inside.begin(), inside.end(),
            [](const ColliderRec* a, const ColliderRec* b) { return a->id < b->id; });
        return startHit(**first, origin, dir);
    }
    Closest closest;
    for (b2Fixture* f : candidates) {
        const ColliderRec& rec = World::recOf(*f);
        float t = 0.0f;
        b2Vec2 point;
        b2Vec2 normal;
        if (!contains(inside, &rec) &&
            timeOfContact(shape, start, d, length, *f, t, point, normal)) {
            closest.offer(rec, t * kUnitsPerMetre, fromB2(point), {normal.x, normal.y});
        }
    }
    return closest.result();
}

b2PolygonShape boxShape(Vec2 size) {
    b2PolygonShape box;
    box.SetAsBox(size.x / 2.0f / kUnitsPerMetre, size.y / 2.0f / kUnitsPerMetre);
    return box;
}
} // namespace

std::optional<RaycastHit> Physics::raycast(Vec2 origin, Vec2 direction, float distance,
                                           LayerMask mask) const {
    const Vec2 dir = unitDirection(direction, "raycast");
    const float length = checkedDistance(distance, "raycast");
    const Filter filter{mask, queriesHitTriggers};
    const b2World& world = world_->box2d();
    const std::vector<const ColliderRec*> inside = containing(world, toB2(origin), filter);
    if (!inside.empty() && queriesStartInColliders) {
        return startHit(*inside.front(), origin, dir);
    }
    Closest closest;
    if (length > 0.0f) {
        RayCallback callback(filter, inside, length, closest);
        world.RayCast(&callback, toB2(origin), toB2(origin + dir * length));
    }
    return closest.result();
}

std::optional<RaycastHit> Physics::boxcast(Vec2 center, Vec2 size, float angle, Vec2 direction,
                                           float distance, LayerMask mask) const {
    const Vec2 dir = unitDirection(direction, "boxcast");
    const b2PolygonShape box = boxShape(checkedSize(size, "boxcast"));
    const b2Transform start(toB2(center), b2Rot(detail::toRadians(angle)));
    return castShape(world_->box2d(), box, start, dir, checkedDistance(distance, "boxcast"),
                     {mask, queriesHitTriggers}, queriesStartInColliders);
}

std::optional<RaycastHit> Physics::circlecast(Vec2 center, float radius, Vec2 direction,
                                              float distance, LayerMask mask) const {
    const Vec2 dir = unitDirection(direction, "circlecast");
    if (!(radius > 0.0f)) {
        throw std::invalid_argument("circlecast: the radius must be positive, got " +
                                    std::to_string(radius));
    }
    b2CircleShape circle;
    circle.m_radius = radius / kUnitsPerMetre;
    const b2Transform start(toB2(center), b2Rot(0.0f));
    return castShape(world_->box2d(), circle, start, dir, checkedDistance(distance, "circlecast"),
                     {mask, queriesHitTriggers}, queriesStartInColliders);
}

std::vector<Collider2D*> Physics::overlapBox(Vec2 center, Vec2 size, float angle,
                                             LayerMask mask) const {
    const b2PolygonShape box = boxShape(checkedSize(size, "overlapBox"));
    const b2Transform xf(toB2(center), b2Rot(detail::toRadians(angle)));
    b2AABB aabb;
    box.ComputeAABB(&aabb, xf, 0);
    std::vector<const ColliderRec*> hits;
    for (b2Fixture* f : fixturesIn(world_->box2d(), aabb, {mask, queriesHitTriggers})) {
        if (overlaps(box, xf, *f)) {
            hits.push_back(&World::recOf(*f));
        }
    }
    return sortedColliders(std::move(hits));
}

std::vector<Collider2D*> Physics::overlapPoint(Vec2 point, LayerMask mask) const {
    return sortedColliders(containing(world_->box2d(), toB2(point), {mask, queriesHitTriggers}));
}

} // namespace dw
