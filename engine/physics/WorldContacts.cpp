// Contacts: which fixtures collide, one-way platforms, and the trigger and collision reports
// delivered to both sides after the step.
#include "engine/physics/World.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace dw::detail {

namespace {
// A one-way platform holds what touches it from within this cone around its up axis (cosine)...
constexpr float kOneWayCone = 0.7f;
// ...unless it moves up faster than this, metres per second...
constexpr float kOneWayRising = 0.05f;
// ...and catches a body passing through once it is less than this deep, metres.
constexpr float kOneWayCatch = 0.05f;
} // namespace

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
    if (!passing_.empty() && passing_.contains(contact)) {
        if (passesThrough(*contact, true)) {
            contact->SetEnabled(false);
            return;
        }
        passing_.erase(contact);
        touch(*contact->GetFixtureA(), *contact->GetFixtureB(), 1);
    }
    shareGrip(*contact);
}

void World::shareGrip(b2Contact& contact) {
    // Two colliders of one body resting on one surface split its weight as the solver's history
    // has it: after a landing the slippery box may carry all of it, and the grippy soles none,
    // so she would glide on for ever. A body grips a surface with the best of its colliders
    // that touch it; a surface touched by only one of them (a wall by her side) keeps its own.
    b2Fixture* a = contact.GetFixtureA();
    b2Fixture* b = contact.GetFixtureB();
    float best = b2MixFriction(a->GetFriction(), b->GetFriction());
    auto scan = [&](const b2Fixture* own, const b2Fixture* surface) {
        // Only a moving body of several colliders has any to share; this keeps the scan off
        // the ground's long contact list.
        const b2Body* body = own->GetBody();
        if (body->GetType() == b2_staticBody || body->GetFixtureList()->GetNext() == nullptr) {
            return;
        }
        for (const b2ContactEdge* e = body->GetContactList(); e != nullptr; e = e->next) {
            const b2Contact* other = e->contact;
            if (other == &contact || !other->IsTouching() || !other->IsEnabled()) {
                continue;
            }
            const b2Fixture* oa = other->GetFixtureA();
            const b2Fixture* ob = other->GetFixtureB();
            const bool sameSurface = (oa == surface && ob->GetBody() == own->GetBody()) ||
                                     (ob == surface && oa->GetBody() == own->GetBody());
            if (sameSurface && !oa->IsSensor() && !ob->IsSensor()) {
                best = std::max(best, b2MixFriction(oa->GetFriction(), ob->GetFriction()));
            }
        }
    };
    scan(a, b);
    scan(b, a);
    contact.SetFriction(best);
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
    for (const BodyRec* b : ruled_) {
        b2Body& body = *b->body;
        if (body.GetType() == b2_dynamicBody || !body.IsEnabled()) {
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
