#include "engine/physics/World.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace dw::detail {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D cannot build shapes thinner than this; smaller cores (a zero scale, a box thinner than
// the contact skin) keep this half size, metres.
constexpr float kMinCore = 0.1f * b2_linearSlop;
// A one-way platform holds what touches it from within this cone around its up axis (cosine)...
constexpr float kOneWayCone = 0.7f;
// ...unless it moves up faster than this, metres per second...
constexpr float kOneWayRising = 0.05f;
// ...and catches a body passing through once it is less than this deep, metres.
constexpr float kOneWayCatch = 0.05f;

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

int depth(const Object& o) {
    int d = 0;
    for (const Object* p = o.parent(); p != nullptr; p = p->parent()) {
        ++d;
    }
    return d;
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
    circle.m_radius = std::max(p.radius / kUnitsPerMetre, kMinCore);
    return circle;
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
        def.linearDamping = rb->linearDrag_.value;
        def.fixedRotation = (rb->constraints & kFreezeRotation) != 0;
        def.allowSleep = rb->canSleep_;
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
    wanted.mass = b.rigidbody->mass_.value;
    wanted.center = shape.center;
    wanted.I = 0.0f;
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
        touch(*p.first, *p.second, -1);
        return true;
    });
    b.body->SetType(type);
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
    if (rb.body_ == nullptr) {
        return;
    }
    b2Body* body = rb.body_->body;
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
            const b2PolygonShape box = boxShape(p);
            def.shape = &box;
            rec.fixtures.push_back(rec.body->body->CreateFixture(&def));
        } else {
            const b2CircleShape circle = circleShape(p);
            def.shape = &circle;
            rec.fixtures.push_back(rec.body->body->CreateFixture(&def));
        }
    }
    applyMass(*rec.body);
}

void World::destroyFixtures(ColliderRec& rec) {
    for (b2Fixture* f : rec.fixtures) {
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
    for (auto& b : bodies_) {
        applyConstraints(*b);
        holdFrozenAxes(*b, false);
    }
    world_.Step(seconds, kVelocityIterations, kPositionIterations);

    std::vector<BodyRec*>& moved = moved_;
    moved.clear();
    bool nested = false;
    for (auto& b : bodies_) {
        holdFrozenAxes(*b, true);
        const b2Body& body = *b->body;
        const bool moving =
            body.GetType() == b2_dynamicBody ||
            (body.GetType() == b2_kinematicBody &&
             (body.GetLinearVelocity() != b2Vec2_zero || body.GetAngularVelocity() != 0.0f));
        if (b->rigidbody != nullptr && body.IsEnabled() && body.IsAwake() && moving) {
            moved.push_back(b.get());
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
    senseWithoutDynamics();
    deliverReports();
}

// ---- contacts ----

bool World::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    return settings_.collides(recOf(*a).layer, recOf(*b).layer);
}

bool World::passesThrough(b2Contact& contact, bool checkDepth) {
    b2Fixture* platform = contact.GetFixtureA();
    b2Fixture* other = contact.GetFixtureB();
    b2WorldManifold m;
    contact.GetWorldManifold(&m);
    b2Vec2 normal = m.normal;
    if (!recOf(*platform).oneWay) {
        std::swap(platform, other);
        normal = -normal;
    }
    const int points = contact.GetManifold()->pointCount;
    if (points == 0) {
        return true;
    }
    const b2Body& pb = *platform->GetBody();
    const b2Body& ob = *other->GetBody();
    const b2Vec2 up = pb.GetWorldVector({0.0f, 1.0f});
    if (b2Dot(normal, up) < kOneWayCone) {
        return true;
    }
    const b2Vec2 rel = ob.GetLinearVelocityFromWorldPoint(m.points[0]) -
                       pb.GetLinearVelocityFromWorldPoint(m.points[0]);
    if (b2Dot(rel, up) > kOneWayRising) {
        return true;
    }
    if (checkDepth) {
        for (int i = 0; i < points; ++i) {
            if (m.separations[i] < -kOneWayCatch) {
                return true;
            }
        }
    }
    return false;
}

void World::BeginContact(b2Contact* contact) {
    const b2Fixture& a = *contact->GetFixtureA();
    const b2Fixture& b = *contact->GetFixtureB();
    // Whatever first meets a one-way platform other than from above goes through it; checked
    // again each step, so a body that rose through lands on it on the way down.
    if (!a.IsSensor() && !b.IsSensor() && (recOf(a).oneWay || recOf(b).oneWay) &&
        passesThrough(*contact, false)) {
        passing_.insert(contact);
        return;
    }
    touch(a, b, 1);
}

void World::EndContact(b2Contact* contact) {
    if (passing_.erase(contact) > 0) {
        return;
    }
    touch(*contact->GetFixtureA(), *contact->GetFixtureB(), -1);
}

void World::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
    if (passing_.empty() || !passing_.contains(contact)) {
        return;
    }
    if (passesThrough(*contact, true)) {
        contact->SetEnabled(false);
        return;
    }
    passing_.erase(contact);
    touch(*contact->GetFixtureA(), *contact->GetFixtureB(), 1);
}

void World::touch(const b2Fixture& fa, const b2Fixture& fb, int delta) {
    const ColliderRec& a = recOf(fa);
    const ColliderRec& b = recOf(fb);
    const PairKey key{std::min(a.id, b.id), std::max(a.id, b.id), fa.IsSensor() || fb.IsSensor()};
    PairState& p = pairs_[key];
    p.contacts += delta;
    if (!p.queued) {
        p.queued = true;
        dirty_.push_back(key);
    }
}

void World::senseWithoutDynamics() {
    // Box2D pairs nothing without a dynamic body; a kinematic or static Rigidbody2D still
    // reports the trigger areas it overlaps, and the areas report it.
    class Overlaps final : public b2QueryCallback {
    public:
        Overlaps(const World& world, b2Fixture& f, std::vector<FixturePair>& out)
            : world_(world), f_(f), out_(out) {}
        bool ReportFixture(b2Fixture* g) override {
            const b2Body* gb = g->GetBody();
            if (gb == f_.GetBody() || gb->GetType() == b2_dynamicBody ||
                (!f_.IsSensor() && !g->IsSensor()) ||
                !world_.settings_.collides(recOf(f_).layer, recOf(*g).layer) ||
                !b2TestOverlap(f_.GetShape(), 0, g->GetShape(), 0, f_.GetBody()->GetTransform(),
                               gb->GetTransform())) {
                return true;
            }
            out_.push_back(&f_ < g ? FixturePair{&f_, g} : FixturePair{g, &f_});
            return true;
        }

    private:
        const World& world_;
        b2Fixture& f_;
        std::vector<FixturePair>& out_;
    };

    std::vector<FixturePair> now;
    for (const auto& b : bodies_) {
        b2Body& body = *b->body;
        if (b->rigidbody == nullptr || body.GetType() == b2_dynamicBody || !body.IsEnabled()) {
            continue;
        }
        for (b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
            Overlaps overlaps(*this, *f, now);
            world_.QueryAABB(&overlaps, f->GetAABB(0));
        }
    }
    if (now.empty() && sensed_.empty()) {
        return;
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    std::vector<FixturePair> ended;
    std::set_difference(sensed_.begin(), sensed_.end(), now.begin(), now.end(),
                        std::back_inserter(ended));
    std::vector<FixturePair> begun;
    std::set_difference(now.begin(), now.end(), sensed_.begin(), sensed_.end(),
                        std::back_inserter(begun));
    for (const FixturePair& p : ended) {
        touch(*p.first, *p.second, -1);
    }
    for (const FixturePair& p : begun) {
        touch(*p.first, *p.second, 1);
    }
    sensed_ = std::move(now);
}

bool World::live(const ColliderRec& rec) {
    return rec.body != nullptr && rec.collider->isActiveAndEnabled() &&
           (rec.body->rigidbody == nullptr || rec.body->rigidbody->isActiveAndEnabled());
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
    // Reports may switch colliders off, which queues more; they go out in the same pass.
    while (!dirty_.empty()) {
        std::vector<PairKey> batch;
        batch.swap(dirty_);
        // Older colliders first, whatever order Box2D found the contacts in.
        std::sort(batch.begin(), batch.end());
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
            if (changed) {
                report(key, p, touching);
            }
            if (!touching) {
                // Reports may have touched the map; look the pair up again.
                if (auto again = pairs_.find(key);
                    again != pairs_.end() && again->second.contacts <= 0) {
                    pairs_.erase(again);
                }
            }
        }
    }
}

void World::report(const PairKey& key, PairState& pair, bool enter) {
    ColliderRec* a = findCollider(key.a);
    ColliderRec* b = findCollider(key.b);
    if (enter && (a == nullptr || b == nullptr)) {
        return;
    }
    // Both objects outlive the reports (removal waits for the end of the frame), but the first
    // side's report may switch the second collider off.
    Object* objectA = a != nullptr ? &a->collider->object() : pair.heardBy[0][0].get();
    Object* objectB = b != nullptr ? &b->collider->object() : pair.heardBy[1][0].get();
    ObjectRef heardA[2] = {pair.heardBy[0][0], pair.heardBy[0][1]};
    ObjectRef heardB[2] = {pair.heardBy[1][0], pair.heardBy[1][1]};
    send(a, heardA, objectB, key.trigger, enter);
    b = findCollider(key.b);
    send(b, heardB, objectA, key.trigger, enter);
    // The map may have grown during the reports; write back through a fresh look-up.
    if (auto it = pairs_.find(key); it != pairs_.end()) {
        for (int i = 0; i < 2; ++i) {
            it->second.heardBy[0][i] = heardA[i];
            it->second.heardBy[1][i] = heardB[i];
        }
    }
}

bool World::hears(Object& receiver, Object& other, bool trigger, bool enter) {
    const ObjectRef r = receiver.ref();
    const ObjectRef o = other.ref();
    auto it = std::find_if(heard_.begin(), heard_.end(), [&](const Heard& h) {
        return h.trigger == trigger && h.receiver == r && h.other == o;
    });
    if (enter) {
        if (it != heard_.end()) {
            return ++it->pairs == 1;
        }
        // Entries of objects gone with their scene are dropped on the way.
        std::erase_if(heard_, [](const Heard& h) { return !h.receiver || !h.other; });
        heard_.push_back({r, o, trigger, 1});
        return true;
    }
    if (it == heard_.end()) {
        return false;
    }
    if (--it->pairs > 0) {
        return false;
    }
    heard_.erase(it);
    return true;
}

void World::send(ColliderRec* side, ObjectRef (&receivers)[2], Object* other, bool trigger,
                 bool enter) {
    if (enter) {
        // Counted even while the side cannot hear, so enters and exits stay paired.
        Object& own = side->collider->object();
        Object* bodyObject = side->body != nullptr && side->body->rigidbody != nullptr
                                 ? &side->body->rigidbody->object()
                                 : nullptr;
        receivers[0] = own.ref();
        receivers[1] =
            bodyObject != nullptr && bodyObject != &own ? bodyObject->ref() : ObjectRef();
    }
    const bool canHear = side != nullptr && live(*side);
    for (ObjectRef& receiver : receivers) {
        Object* to = receiver.get();
        if (to == nullptr || other == nullptr) {
            continue;
        }
        if (!hears(*to, *other, trigger, enter) || !canHear || (!trigger && !enter)) {
            continue;
        }
        for (std::size_t i = 0; i < to->components().size(); ++i) {
            Component& c = *to->components()[i];
            if (!trigger) {
                c.reportCollisionEnter(*other);
            } else if (enter) {
                c.reportTriggerEnter(*other);
            } else {
                c.reportTriggerExit(*other);
            }
        }
    }
    if (!enter) {
        receivers[0] = receivers[1] = ObjectRef();
    }
}

} // namespace dw::detail
