#include "engine/physics/World.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dw::detail {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D cannot build shapes thinner than its contact slop; smaller pieces (a zero scale) keep
// this size, world units.
constexpr float kMinExtent = b2_linearSlop * kUnitsPerMetre;

b2BodyType toB2(BodyType type) {
    switch (type) {
    case BodyType::Dynamic:
        return b2_dynamicBody;
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    }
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

World::World(const PhysicsSettings& settings)
    : settings_(settings), world_(detail::toB2(settings.gravity)) {
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
}

World::~World() = default;

void World::setGravity(Vec2 gravity) {
    world_.SetGravity(detail::toB2(gravity));
    for (auto& b : bodies_) {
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
        def.linearDamping = rb->linearDrag_;
        def.fixedRotation = (rb->constraints_ & kFreezeRotation) != 0;
        def.allowSleep = rb->canSleep_;
        def.enabled = rb->enabled();
    } else {
        def.type = b2_kinematicBody;
    }
    auto rec = std::make_unique<BodyRec>();
    rec->body = world_.CreateBody(&def);
    rec->rigidbody = rb;
    rec->object = &object;
    rec->stamp = t.moveStamp();
    rec->held = def.position;
    bodies_.push_back(std::move(rec));
    BodyRec& b = *bodies_.back();
    if (rb != nullptr) {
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

void World::removeBody(BodyRec& body) {
    if (body.rigidbody == nullptr) {
        implicit_.erase(body.object);
    } else {
        body.rigidbody->body_ = nullptr;
    }
    world_.DestroyBody(body.body);
    std::erase_if(bodies_, [&](const std::unique_ptr<BodyRec>& b) { return b.get() == &body; });
}

void World::applyMass(BodyRec& b) {
    if (b.rigidbody == nullptr || b.body->GetType() != b2_dynamicBody) {
        return;
    }
    b.body->ResetMassData();
    b2MassData shape;
    b.body->GetMassData(&shape);
    b2MassData wanted;
    wanted.mass = b.rigidbody->mass_;
    wanted.center = shape.center;
    wanted.I = 0.0f;
    if (shape.mass > 0.0f) {
        const float arm = b2Dot(shape.center, shape.center);
        const float aboutCenter = shape.I - shape.mass * arm;
        wanted.I = aboutCenter * (wanted.mass / shape.mass) + wanted.mass * arm;
    }
    b.body->SetMassData(&wanted);
}

void World::enableBody(Rigidbody2D& rb) {
    BodyRec& b = ensureBody(rb);
    b.body->SetEnabled(true);
    // Colliders below that were placed before this body existed move onto it.
    std::vector<Object*> stack{&rb.object()};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        if (o != &rb.object() && o->getComponent<Rigidbody2D>() != nullptr) {
            continue;
        }
        for (const auto& comp : o->components()) {
            auto* c = dynamic_cast<Collider2D*>(comp.get());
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
    if (rb.body_ != nullptr) {
        rb.body_->body->SetEnabled(false);
    }
}

void World::destroyBody(Rigidbody2D& rb, bool rehome) {
    if (rb.body_ == nullptr) {
        return;
    }
    BodyRec& b = *rb.body_;
    for (auto& rec : colliders_) {
        if (rec->body == &b) {
            detach(*rec);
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
        if (rb != nullptr && rb != skip) {
            return ensureBody(*rb);
        }
    }
    return implicitBody(c.object());
}

void World::enableCollider(Collider2D& c) {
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
    destroyFixtures(rec);
    rec.body = nullptr;
    --body.colliders;
    if (body.rigidbody == nullptr && body.colliders == 0) {
        removeBody(body);
    } else {
        applyMass(body);
    }
}

std::vector<ShapePiece> World::piecesInBody(const ColliderRec& rec, const BodyRec& body) const {
    const Transform& ct = rec.collider->transform();
    const Transform& bt = body.object->transform();
    std::vector<ShapePiece> pieces;
    rec.collider->pieces(ct.lossyScale(), pieces);
    if (&ct == &bt) {
        return pieces;
    }
    // The collider's origin and turn in the body's frame, through the transforms in between.
    Vec2 origin;
    float angle = 0.0f;
    for (const Transform* t = &ct; t != &bt && t != nullptr; t = t->parent()) {
        origin =
            t->localPosition().xy() + rotated(scaled(origin, t->localScale()), t->localRotation());
        angle += t->localRotation();
    }
    origin = scaled(origin, bt.lossyScale());
    for (ShapePiece& p : pieces) {
        p.center = origin + rotated(p.center, angle);
        p.angle += angle;
    }
    return pieces;
}

void World::buildFixtures(ColliderRec& rec) {
    Collider2D& c = *rec.collider;
    rec.pieces = piecesInBody(rec, *rec.body);
    rec.layer = c.object().layer();
    rec.stamp = c.transform().moveStamp();
    rec.dirty = false;
    b2FixtureDef def;
    def.friction = c.friction_;
    def.restitution = 0.0f;
    def.isSensor = c.trigger_;
    // Triggers weigh nothing; solid pieces share the body's mass by area.
    def.density = c.trigger_ ? 0.0f : 1.0f;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rec);
    for (const ShapePiece& p : rec.pieces) {
        if (p.kind == ShapePiece::Kind::Box) {
            b2PolygonShape box;
            box.SetAsBox(std::max(p.halfSize.x, kMinExtent) / kUnitsPerMetre,
                         std::max(p.halfSize.y, kMinExtent) / kUnitsPerMetre,
                         detail::toB2(p.center), toRadians(p.angle));
            def.shape = &box;
            rec.fixtures.push_back(rec.body->body->CreateFixture(&def));
        } else {
            b2CircleShape circle;
            circle.m_p = detail::toB2(p.center);
            circle.m_radius = std::max(p.radius, kMinExtent) / kUnitsPerMetre;
            def.shape = &circle;
            rec.fixtures.push_back(rec.body->body->CreateFixture(&def));
        }
    }
    applyMass(*rec.body);
}

void World::destroyFixtures(ColliderRec& rec) {
    for (b2Fixture* f : rec.fixtures) {
        rec.body->body->DestroyFixture(f);
    }
    rec.fixtures.clear();
}

// ---- the step ----

void World::followTransform(BodyRec& b) {
    const Transform& t = b.object->transform();
    const std::uint64_t stamp = t.moveStamp();
    if (stamp == b.stamp) {
        return;
    }
    b.stamp = stamp;
    b.held = detail::toB2(t.position().xy());
    b.body->SetTransform(b.held, toRadians(t.rotation()));
    if (b.body->GetType() != b2_staticBody) {
        b.body->SetAwake(true);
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
    BodyRec& want = resolve(*rec.collider, nullptr);
    if (&want != rec.body) {
        detach(rec);
        attach(rec, want);
        return;
    }
    if (rec.dirty || piecesInBody(rec, want) != rec.pieces) {
        destroyFixtures(rec);
        buildFixtures(rec);
    }
}

void World::holdFrozenAxes(BodyRec& b, bool afterStep) {
    if (b.rigidbody == nullptr || b.body->GetType() != b2_dynamicBody) {
        return;
    }
    const int frozen = b.rigidbody->constraints_ & (kFreezePositionX | kFreezePositionY);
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
    if (afterStep) {
        b.body->SetTransform(p, b.body->GetAngle());
    }
}

void World::writeBack(BodyRec& b) {
    if (b.rigidbody == nullptr || !b.body->IsEnabled() || !b.body->IsAwake()) {
        return;
    }
    const b2BodyType type = b.body->GetType();
    if (type == b2_staticBody) {
        return;
    }
    if (type == b2_kinematicBody && b.body->GetLinearVelocity() == b2Vec2_zero &&
        b.body->GetAngularVelocity() == 0.0f) {
        return;
    }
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
    for (auto& b : bodies_) {
        holdFrozenAxes(*b, false);
    }
    world_.Step(seconds, kVelocityIterations, kPositionIterations);
    for (auto& b : bodies_) {
        holdFrozenAxes(*b, true);
        writeBack(*b);
    }
    deliverReports();
}

// ---- contacts ----

bool World::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return settings_.collides(recOf(*a).layer, recOf(*b).layer);
}

void World::BeginContact(b2Contact* contact) {
    touch(*contact, 1);
}

void World::EndContact(b2Contact* contact) {
    touch(*contact, -1);
}

void World::touch(b2Contact& contact, int delta) {
    const ColliderRec& a = recOf(*contact.GetFixtureA());
    const ColliderRec& b = recOf(*contact.GetFixtureB());
    const PairKey key{std::min(a.id, b.id), std::max(a.id, b.id),
                      contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor()};
    PairState& p = pairs_[key];
    p.contacts += delta;
    if (!p.queued) {
        p.queued = true;
        dirty_.push_back(key);
    }
}

bool World::live(const ColliderRec& rec) {
    return rec.body != nullptr && rec.collider->isActiveAndEnabled() &&
           (rec.body->rigidbody == nullptr || rec.body->rigidbody->enabled());
}

void World::deliverReports() {
    if (delivering_) {
        return;
    }
    delivering_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{delivering_};
    // Reports may disable colliders, which queues more; they go out in the same pass.
    while (!dirty_.empty()) {
        std::vector<PairKey> batch;
        batch.swap(dirty_);
        for (const PairKey& key : batch) {
            auto it = pairs_.find(key);
            if (it == pairs_.end()) {
                continue;
            }
            PairState& p = it->second;
            p.queued = false;
            const bool touching = p.contacts > 0;
            const bool changed = touching != p.reported;
            p.reported = touching;
            if (!touching) {
                pairs_.erase(it);
            }
            if (changed) {
                report(key, touching);
            }
        }
    }
}

void World::report(const PairKey& key, bool enter) {
    ColliderRec* a = findCollider(key.a);
    ColliderRec* b = findCollider(key.b);
    if (a == nullptr || b == nullptr) {
        return;
    }
    Object& objectA = a->collider->object();
    Object& objectB = b->collider->object();
    if (live(*a)) {
        send(*a, objectB, key.trigger, enter);
    }
    b = findCollider(key.b);
    if (b != nullptr && live(*b)) {
        send(*b, objectA, key.trigger, enter);
    }
}

void World::send(ColliderRec& side, Object& other, bool trigger, bool enter) {
    if (!trigger && !enter) {
        return;
    }
    Object& own = side.collider->object();
    Object* bodyObject =
        side.body->rigidbody != nullptr ? &side.body->rigidbody->object() : nullptr;
    auto deliver = [&](Object& to) {
        if (!to.activeInHierarchy()) {
            return;
        }
        for (std::size_t i = 0; i < to.components().size(); ++i) {
            Component& c = *to.components()[i];
            if (!c.isActiveAndEnabled()) {
                continue;
            }
            if (!trigger) {
                c.OnCollisionEnter(other);
            } else if (enter) {
                c.OnTriggerEnter(other);
            } else {
                c.OnTriggerExit(other);
            }
        }
    };
    deliver(own);
    if (bodyObject != nullptr && bodyObject != &own) {
        deliver(*bodyObject);
    }
}

} // namespace dw::detail
