// The world's step: bodies follow the transforms code moved, Box2D steps, dynamic bodies write
// their motion back and carry the still bodies below them.
#include "engine/physics/World.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace dw::detail {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

int depth(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p != nullptr; p = p->parent()) {
        ++d;
    }
    return d;
}

bool stillBody(const b2Body& body) {
    return body.GetType() == b2_staticBody ||
           (body.GetType() == b2_kinematicBody && body.GetLinearVelocity() == b2Vec2_zero &&
            body.GetAngularVelocity() == 0.0f);
}
} // namespace

void World::followTransform(BodyRec& b) {
    const Transform& t = b.object->transform();
    const std::uint64_t stamp = t.moveStamp();
    if (stamp == b.stamp) {
        carry(b);
        return;
    }
    b.stamp = stamp;
    teleport(b, detail::toB2(t.position().xy()), toRadians(t.rotation()));
}

void World::carry(BodyRec& b) {
    // Only a Rigidbody2D can sit below a body physics moves; an implicit body has none above.
    // A kinematic body with a velocity of its own goes its own way in the world.
    if (b.rigidbody == nullptr || b.object->parent() == nullptr || !stillBody(*b.body)) {
        return;
    }
    const Transform& t = b.object->transform();
    const b2Vec2 at = toB2(t.position().xy());
    const float angle = toRadians(t.rotation());
    if (at == b.body->GetPosition() && angle == b.body->GetAngle()) {
        return;
    }
    teleport(b, at, angle);
}

void World::teleport(BodyRec& b, b2Vec2 at, float angle) {
    b.held = at;
    b.body->SetTransform(at, angle);
    if (b.body->GetType() != b2_staticBody) {
        b.body->SetAwake(true);
        return;
    }
    // Box2D wakes nothing for a moved static body: what rests on it would hang in the air.
    for (b2ContactEdge* e = b.body->GetContactList(); e != nullptr; e = e->next) {
        e->other->SetAwake(true);
    }
}

void World::followTransform(ColliderRec& rec) {
    if (rec.body == nullptr) {
        return;
    }
    Object& o = rec.collider->object();
    if (o.layer() != rec.layer) {
        rec.layer = o.layer();
        for (b2Fixture* f : rec.fixtures) {
            f->Refilter();
        }
    }
    const std::uint64_t stamp = o.transform().moveStamp();
    if (stamp == rec.stamp && !rec.dirty) {
        return;
    }
    rec.stamp = stamp;
    // Finding the body walks up the parents looking at every component: only worth it once
    // objects, components or parents changed.
    if (rec.resolvedAt != Object::treeRevision()) {
        BodyRec& want = resolve(*rec.collider, nullptr);
        rec.resolvedAt = Object::treeRevision();
        if (&want != rec.body) {
            detach(rec);
            attach(rec, want);
            return;
        }
    }
    if (rec.dirty || piecesChanged(rec)) {
        destroyFixtures(rec);
        buildFixtures(rec);
    }
}

void World::applyConstraints(BodyRec& b) {
    if (b.rigidbody == nullptr || b.rigidbody->constraints == b.constraints) {
        return;
    }
    const int now = b.rigidbody->constraints;
    const int newlyFrozen = now & ~b.constraints;
    b.constraints = now;
    if (newlyFrozen & kFreezePositionX) {
        b.held.x = b.body->GetPosition().x;
    }
    if (newlyFrozen & kFreezePositionY) {
        b.held.y = b.body->GetPosition().y;
    }
    const bool fixed = (now & kFreezeRotation) != 0;
    if (fixed != b.body->IsFixedRotation()) {
        b.body->SetFixedRotation(fixed);
        applyMass(b);
    }
}

void World::holdFrozenAxes(BodyRec& b, bool afterStep) {
    if (b.rigidbody == nullptr || b.body->GetType() != b2_dynamicBody) {
        return;
    }
    const int frozen = b.constraints & (kFreezePositionX | kFreezePositionY);
    if (frozen == 0) {
        return;
    }
    b2Vec2 v = b.body->GetLinearVelocity();
    b2Vec2 p = b.body->GetPosition();
    if (frozen & kFreezePositionX) {
        v.x = 0.0f;
        p.x = b.held.x;
    }
    if (frozen & kFreezePositionY) {
        v.y = 0.0f;
        p.y = b.held.y;
    }
    b.body->SetLinearVelocity(v);
    if (afterStep && !(p == b.body->GetPosition())) {
        b.body->SetTransform(p, b.body->GetAngle());
    }
}

void World::writeBack(BodyRec& b) {
    Transform& t = b.object->transform();
    const Vec2 p = fromB2(b.body->GetPosition());
    t.setPositionSilently({p.x, p.y, t.position().z});
    if (!b.body->IsFixedRotation()) {
        t.setRotationSilently(toDegrees(b.body->GetAngle()));
    }
}

void World::step(float seconds) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        followTransform(*bodies_[i]);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        followTransform(*colliders_[i]);
    }
    for (BodyRec* b : ruled_) {
        applyConstraints(*b);
        holdFrozenAxes(*b, false);
    }
    world_.Step(seconds, kVelocityIterations, kPositionIterations);

    std::vector<BodyRec*>& moved = moved_;
    moved.clear();
    bool nested = false;
    for (BodyRec* b : ruled_) {
        holdFrozenAxes(*b, true);
        const b2Body& body = *b->body;
        if (body.IsEnabled() && body.IsAwake() && !stillBody(body)) {
            moved.push_back(b);
            nested = nested || b->object->parent() != nullptr;
        }
    }
    // A body below another writes its world pose after the one above has moved.
    if (nested) {
        std::stable_sort(moved.begin(), moved.end(), [](const BodyRec* a, const BodyRec* b) {
            return depth(*a->object) < depth(*b->object);
        });
    }
    for (BodyRec* b : moved) {
        writeBack(*b);
    }
    // Still bodies below the moved ones go with them now, so casts and the sensing below see
    // a hit circle where the heroine carried it, not where she was a step ago.
    if (!moved.empty()) {
        for (BodyRec* b : ruled_) {
            carry(*b);
        }
    }
    senseWithoutDynamics();
    deliverReports();
}

} // namespace dw::detail
