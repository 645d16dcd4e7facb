/*
 * Builds and tears down the Box2D bodies and fixtures behind scene objects, converting units to
 * metres and degrees to radians on the way. A collider lands on the body of the nearest
 * Rigidbody2D at or above its object, or on a static implicit body when there is none; bodies are
 * made on demand, so either may be enabled first. Attaching builds fixtures, detaching destroys
 * them, and a body that remains has its mass worked out again. Box2D refuses such changes during a
 * step, so they belong between steps.
 */
#include "engine/physics/World.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace dw::detail {

namespace {
// Box2D cannot build shapes thinner than this; smaller cores (a zero scale, a box thinner than
// the contact skin) keep this half size, metres.
constexpr float kMinCore = 0.1f * b2_linearSlop;

b2BodyType toB2(BodyType type) {
    switch (type) {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    }
    // Reached only by a value outside the enum, which then counts as dynamic.
    return b2_dynamicBody;
}

Vec2 scaled(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
} // namespace

float toRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

float toDegrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

Vec2 rotated(Vec2 v, float degrees) {
    if (degrees == 0.0f) {
        return v;
    }
    const float r = toRadians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A half size of 50 units is 0.5 m, so with Box2D's default skin of 0.01 m the core gets 0.49 m;
// at 1 unit or less nothing is left and kMinCore takes over.
b2PolygonShape boxShape(const ShapePiece& p) {
    const float hx = p.halfSize.x / kUnitsPerMetre;
    const float hy = p.halfSize.y / kUnitsPerMetre;
    b2PolygonShape box;
    box.SetAsBox(std::max(hx - b2_polygonRadius, kMinCore),
                 std::max(hy - b2_polygonRadius, kMinCore), toB2(p.center), toRadians(p.angle));
    return box;
}

b2CircleShape circleShape(const ShapePiece& p) {
    b2CircleShape circle;
    circle.m_p = toB2(p.center);
    // A circle's radius is its skin, so nothing is taken off.
    circle.m_radius = std::max(p.radius / kUnitsPerMetre, kMinCore);
    return circle;
}

// Only a reference to the settings is kept, so they must outlive the world.
World::World(const PhysicsSettings& settings)
    : settings_(settings), world_(detail::toB2(settings.gravity)) {
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
}

World::~World() = default;

void World::setGravity(Vec2 gravity) {
    world_.SetGravity(detail::toB2(gravity));
    for (auto& b : bodies_) {
        // Box2D does not move sleeping bodies, so one at rest under the old gravity would ignore
        // the new one until something else woke it.
        if (b->body->GetType() == b2_dynamicBody) {
            b->body->SetAwake(true);
        }
    }
}

// ---- bodies ----

BodyRec& World::createBody(Object& object, Rigidbody2D* rb) {
    const Transform& t = object.transform();
    b2BodyDef def;
    def.position = detail::toB2(t.position().xy());
    def.angle = toRadians(t.rotation());
    if (rb != nullptr) {
        def.type = toB2(rb->type_);
        def.linearVelocity = detail::toB2(rb->velocity_);
        def.gravityScale = rb->gravityScale_;
        def.linearDamping = rb->linearDrag_.value;
        def.fixedRotation = (rb->constraints & kFreezeRotation) != 0;
        def.allowSleep = rb->canSleep_;
        // A collider can bring this body into being before enableBody runs, so the component's own
        // state decides.
        def.enabled = rb->enabled();
    } else {
        // Static rather than kinematic, so that everything resting on the level is not one
        // island that an always-awake heroine keeps from sleeping.
        def.type = b2_staticBody;
    }
    auto rec = std::make_unique<BodyRec>();
    rec->body = world_.CreateBody(&def);
    rec->rigidbody = rb;
    rec->object = &object;
    rec->stamp = t.moveStamp();
    rec->held = def.position;
    rec->constraints = rb != nullptr ? rb->constraints : 0;
    // The rigidbody, the colliders, ruled_ and implicit_ hold plain pointers to the record;
    // unique_ptr keeps its address fixed while the list grows.
    bodies_.push_back(std::move(rec));
    BodyRec& b = *bodies_.back();
    if (rb != nullptr) {
        ruled_.push_back(&b);
        rb->body_ = &b;
        rb->world_ = this;
        applyMass(b);
    }
    return b;
}

BodyRec& World::ensureBody(Rigidbody2D& rb) {
    return rb.body_ != nullptr ? *rb.body_ : createBody(rb.object(), &rb);
}

BodyRec& World::implicitBody(Object& object) {
    if (auto it = implicit_.find(&object); it != implicit_.end()) {
        return *it->second;
    }
    BodyRec& b = createBody(object, nullptr);
    implicit_[&object] = &b;
    return b;
}

// Expects the colliders to be detached already. The plain pointers go first, because the last line
// frees the record and leaves `body` dangling.
void World::removeBody(BodyRec& body) {
    if (body.rigidbody == nullptr) {
        implicit_.erase(body.object);
    } else {
        body.rigidbody->body_ = nullptr;
        std::erase(ruled_, &body);
    }
    world_.DestroyBody(body.body);
    std::erase_if(bodies_, [&](const std::unique_ptr<BodyRec>& b) { return b.get() == &body; });
}

// Box2D derives mass from density again when fixtures or the type change, so this has to follow
// such a change. The fixtures give the centre and the spread, the Rigidbody2D the total.
void World::applyMass(BodyRec& b) {
    if (b.rigidbody == nullptr || b.body->GetType() != b2_dynamicBody) {
        return;
    }
    b.body->ResetMassData();
    b2MassData shape;
    b.body->GetMassData(&shape);
    b2MassData wanted;
    wanted.mass = b.rigidbody->mass_.value;
    wanted.center = shape.center;
    wanted.I = 0.0f;
    // Box2D takes inertia about the body's origin, so the centre's offset is removed, the rest
    // scaled, and the offset put back. Fixture mass 2, inertia 10 and arm 1 leave 8 about the
    // centre; a wanted mass of 6 gives 8 * 3 + 6 * 1 = 30. Without solid fixtures there is no mass
    // to divide by and inertia stays 0.
    if (shape.mass > 0.0f) {
        const float arm = b2Dot(shape.center, shape.center);
        const float aboutCenter = shape.I - shape.mass * arm;
        wanted.I = aboutCenter * (wanted.mass / shape.mass) + wanted.mass * arm;
    }
    b.body->SetMassData(&wanted);
}

void World::applyType(BodyRec& b) {
    const b2BodyType type = toB2(b.rigidbody->type_);
    if (type == b.body->GetType()) {
        return;
    }
    // From here on Box2D pairs the body itself, or no longer does.
    std::erase_if(sensed_, [&](const FixturePair& p) {
        if (p.first->GetBody() != b.body && p.second->GetBody() != b.body) {
            return false;
        }
        // Gives back the pair's one count, which would otherwise add to the contact Box2D may now
        // find for the same overlap.
        touch(*p.first, *p.second, -1);
        return true;
    });
    b.body->SetType(type);
    // SetType has just reset the mass from the densities.
    applyMass(b);
}

void World::enableBody(Rigidbody2D& rb) {
    BodyRec& b = ensureBody(rb);
    b.body->SetEnabled(true);
    // Colliders below that were placed before this body existed move onto it.
    std::vector<Object*> stack{&rb.object()};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        // Another Rigidbody2D keeps its own colliders and all below it, so its children are not
        // walked either.
        if (o != &rb.object() && o->getComponent<Rigidbody2D>() != nullptr) {
            continue;
        }
        for (const auto& comp : o->components()) {
            auto* c = dynamic_cast<Collider2D*>(comp.get());
            // Colliders that are switched off have no body and wait for enableCollider. Others may
            // come from an implicit body or from a Rigidbody2D further up.
            if (c != nullptr && c->rec_ != nullptr && c->rec_->body != nullptr &&
                c->rec_->body != &b) {
                detach(*c->rec_);
                attach(*c->rec_, b);
            }
        }
        for (Transform* child : o->transform().children()) {
            stack.push_back(&child->object());
        }
    }
}

void World::disableBody(Rigidbody2D& rb) {
    if (rb.body_ == nullptr) {
        return;
    }
    b2Body* body = rb.body_->body;
    // Box2D ends its own contacts when the body is disabled, but sensed_ pairs are not contacts
    // and must be ended by hand.
    std::erase_if(sensed_, [&](const FixturePair& p) {
        if (p.first->GetBody() != body && p.second->GetBody() != body) {
            return false;
        }
        touch(*p.first, *p.second, -1);
        return true;
    });
    body->SetEnabled(false);
}

void World::destroyBody(Rigidbody2D& rb, bool rehome) {
    if (rb.body_ == nullptr) {
        return;
    }
    BodyRec& b = *rb.body_;
    for (auto& rec : colliders_) {
        if (rec->body == &b) {
            detach(*rec);
            // The skip keeps resolve from handing back the body about to go. Inactive colliders
            // stay without a body until they are enabled.
            if (rehome && rec->collider->isActiveAndEnabled()) {
                attach(*rec, resolve(*rec->collider, &rb));
            }
        }
    }
    removeBody(b);
}

// ---- colliders ----

ColliderRec* World::findCollider(std::uint32_t id) const {
    auto it = std::lower_bound(
        colliders_.begin(), colliders_.end(), id,
        [](const std::unique_ptr<ColliderRec>& r, std::uint32_t v) { return r->id < v; });
    return it != colliders_.end() && (*it)->id == id ? it->get() : nullptr;
}

BodyRec& World::resolve(Collider2D& c, const Rigidbody2D* skip) {
    for (Object* o = &c.object(); o != nullptr; o = o->parent()) {
        Rigidbody2D* rb = o->getComponent<Rigidbody2D>();
        // A disabled Rigidbody2D still claims its colliders; they do not fall back to a static
        // body.
        if (rb != nullptr && rb != skip) {
            return ensureBody(*rb);
        }
    }
    return implicitBody(c.object());
}

void World::enableCollider(Collider2D& c) {
    // The record and its id outlast switching off, so a collider keeps its place in the report
    // order.
    if (c.rec_ == nullptr) {
        auto rec = std::make_unique<ColliderRec>();
        rec->collider = &c;
        rec->id = nextId_++;
        c.rec_ = rec.get();
        colliders_.push_back(std::move(rec));
    }
    if (c.rec_->body == nullptr) {
        attach(*c.rec_, resolve(c, nullptr));
    }
}

void World::disableCollider(Collider2D& c) {
    if (c.rec_ != nullptr && c.rec_->body != nullptr) {
        detach(*c.rec_);
    }
}

void World::destroyCollider(Collider2D& c) {
    if (c.rec_ == nullptr) {
        return;
    }
    // Fixtures point back at the record, so they must go before it is freed.
    disableCollider(c);
    const std::uint32_t id = c.rec_->id;
    auto it = std::lower_bound(
        colliders_.begin(), colliders_.end(), id,
        [](const std::unique_ptr<ColliderRec>& r, std::uint32_t v) { return r->id < v; });
    colliders_.erase(it);
    c.rec_ = nullptr;
}

void World::attach(ColliderRec& rec, BodyRec& body) {
    rec.body = &body;
    ++body.colliders;
    buildFixtures(rec);
}

void World::detach(ColliderRec& rec) {
    BodyRec& body = *rec.body;
    // Needs rec.body, hence before it is cleared.
    destroyFixtures(rec);
    rec.body = nullptr;
    --body.colliders;
    // An implicit body goes with its last collider, and `body` must not be used after that.
    if (body.rigidbody == nullptr && body.colliders == 0) {
        removeBody(body);
    } else {
        applyMass(body);
    }
}

void World::piecesInBody(const ColliderRec& rec, const BodyRec& body,
                         std::vector<ShapePiece>& out) const {
    const Transform& ct = rec.collider->transform();
    const Transform& bt = body.object->transform();
    out.clear();
    rec.collider->pieces(ct.lossyScale(), out);
    if (&ct == &bt) {
        return;
    }
    // The collider's origin and turn in the body's frame, through the transforms in between.
    Vec2 origin;
    float angle = 0.0f;
    for (const Transform* t = &ct; t != &bt && t != nullptr; t = t->parent()) {
        origin =
            t->localPosition().xy() + rotated(scaled(origin, t->localScale()), t->localRotation());
        angle += t->localRotation();
    }
    // Box2D bodies have no scale, so the body's goes into the offset. A collider at (10, 0) under
    // a parent at (5, 0) turned 90 degrees sits at (5, 10); a body scale of 2 makes that (10, 20).
    origin = scaled(origin, bt.lossyScale());
    for (ShapePiece& p : out) {
        p.center = origin + rotated(p.center, angle);
        p.angle += angle;
    }
}

bool World::piecesChanged(const ColliderRec& rec) {
    piecesInBody(rec, *rec.body, pieceScratch_);
    return pieceScratch_ != rec.pieces;
}

// Expects rec.fixtures to be empty, since new ones are appended.
void World::buildFixtures(ColliderRec& rec) {
    Collider2D& c = *rec.collider;
    piecesInBody(rec, *rec.body, rec.pieces);
    rec.layer = c.object().layer();
    rec.oneWay = c.oneWay_;
    rec.stamp = c.transform().moveStamp();
    rec.dirty = false;
    b2FixtureDef def;
    def.friction = c.friction_.value;
    def.restitution = 0.0f;
    def.isSensor = c.trigger_;
    // Triggers weigh nothing; solid pieces share the body's mass by area.
    def.density = c.trigger_ ? 0.0f : 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rec);
    for (const ShapePiece& p : rec.pieces) {
        if (p.kind == ShapePiece::Kind::Box) {
            // CreateFixture clones the shape, so a local is enough.
            const b2PolygonShape box = boxShape(p);
            def.shape = &box;
            rec.fixtures.push_back(rec.body->body->CreateFixture(&def));
        } else {
            const b2CircleShape circle = circleShape(p);
            def.shape = &circle;
            rec.fixtures.push_back(rec.body->body->CreateFixture(&def));
        }
    }
    // Once all pieces are on, the total is shared by area: solid pieces of area 1 and 3 under a
    // mass of 8 weigh 2 and 6.
    applyMass(*rec.body);
}

void World::destroyFixtures(ColliderRec& rec) {
    for (b2Fixture* f : rec.fixtures) {
        // touch reads both fixtures' user data, so sensed pairs end while the fixtures exist;
        // DestroyFixture ends real contacts through EndContact.
        std::erase_if(sensed_, [&](const FixturePair& p) {
            if (p.first != f && p.second != f) {
                return false;
            }
            touch(*p.first, *p.second, -1);
            return true;
        });
        rec.body->body->DestroyFixture(f);
    }
    rec.fixtures.clear();
}

} // namespace dw::detail
