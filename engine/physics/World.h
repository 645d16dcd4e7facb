#pragma once

// Private to engine/physics: the Box2D side of the module. Nothing outside engine/physics
// includes this header.

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace dw::detail {

/// World units in one Box2D metre.
inline constexpr float kUnitsPerMetre = 100.0f;

inline b2Vec2 toB2(Vec2 v) {
    return {v.x / kUnitsPerMetre, v.y / kUnitsPerMetre};
}
inline Vec2 fromB2(const b2Vec2& v) {
    return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
}
float toRadians(float degrees);
float toDegrees(float radians);
/// `v` turned `degrees` counter-clockwise.
Vec2 rotated(Vec2 v, float degrees);

/// A box piece as Box2D keeps it: the core shrunk by Box2D's contact skin, so that core and
/// skin together fill exactly the box the data gives (metres, in the piece's frame).
b2PolygonShape boxShape(const ShapePiece& piece);
b2CircleShape circleShape(const ShapePiece& piece);

/// A Box2D body and what it follows: a Rigidbody2D's object, or, for an implicit body, the
/// object of the colliders that have no Rigidbody2D above them.
struct BodyRec {
    b2Body* body = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Object* object = nullptr;
    /// The object's move stamp when the body last took its pose.
    std::uint64_t stamp = 0;
    int colliders = 0;
    /// The constraint bits the body was last given.
    int constraints = 0;
    /// Where frozen axes hold the body, metres.
    b2Vec2 held{0.0f, 0.0f};
};

/// A collider's fixtures on its body; `body` is null while the collider is switched off.
struct ColliderRec {
    Collider2D* collider = nullptr;
    std::uint32_t id = 0;
    BodyRec* body = nullptr;
    std::vector<b2Fixture*> fixtures;
    /// The pieces as built, in the body's frame; one per fixture.
    std::vector<ShapePiece> pieces;
    std::uint64_t stamp = 0;
    /// The tree's revision (Object::treeRevision) when `body` was last found to be the body the
    /// collider belongs to: while the tree is as it was, a move keeps it on that body.
    std::uint64_t resolvedAt = ~std::uint64_t{0};
    int layer = 0;
    bool oneWay = false;
    bool dirty = false;
};

/// Two colliders in touch. Trigger pairs and solid pairs are counted apart, so a collider that
/// turns into a trigger leaves one kind of touch and starts the other.
struct PairKey {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    bool trigger = false;
    bool operator==(const PairKey&) const = default;
    auto operator<=>(const PairKey&) const = default;
};

struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        return std::hash<std::uint64_t>()((std::uint64_t(k.a) << 32) ^ (std::uint64_t(k.b) << 1) ^
                                          std::uint64_t(k.trigger));
    }
};

/// Box2D contacts between two colliders (a capsule has three fixtures), and what the two
/// sides were last told.
struct PairState {
    int contacts = 0;
    bool reported = false;
    bool queued = false;
    /// Who was counted as hearing the touch, per side (its object and its body's object), so
    /// the end is counted for the same objects even after a collider left its body.
    ObjectRef heardBy[2][2];
};

/// What one object has been told about another: an object with several colliders on one body
/// (the heroine's box and her soles) hears of a touch once, when the first of its colliders
/// meets the other object, and of its end when the last lets go.
struct Heard {
    ObjectRef receiver;
    ObjectRef other;
    bool trigger = false;
    int pairs = 0;
};

/// Owns the Box2D world: bodies for rigidbodies and implicit ones, fixtures for colliders, the
/// sync with transforms around each step and the queue of contact reports.
class World final : private b2ContactListener, private b2ContactFilter {
public:
    explicit World(const PhysicsSettings& settings);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void setGravity(Vec2 gravity);
    /// Transforms to bodies, one Box2D step, bodies to transforms, reports.
    void step(float seconds);

    void enableBody(Rigidbody2D& rb);
    void disableBody(Rigidbody2D& rb);
    /// Removes the body; colliders still on it move to the next body up unless `rehome` is off.
    void destroyBody(Rigidbody2D& rb, bool rehome = true);
    /// Mass from the Rigidbody2D's mass spread like the solid fixtures' areas.
    void applyMass(BodyRec& body);
    /// The Rigidbody2D's body type onto its Box2D body.
    void applyType(BodyRec& body);

    void enableCollider(Collider2D& c);
    void disableCollider(Collider2D& c);
    void destroyCollider(Collider2D& c);

    /// Delivers the queued trigger and collision reports, ordered by the colliders' ages.
    void deliverReports();

    const b2World& box2d() const { return world_; }
    static ColliderRec& recOf(const b2Fixture& f) {
        // Box2D 2.4 offers no const access to user data.
        return *reinterpret_cast<ColliderRec*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
    }

private:
    using FixturePair = std::pair<b2Fixture*, b2Fixture*>;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void touch(const b2Fixture& a, const b2Fixture& b, int delta);
    /// A one-way platform lets this contact through (for now).
    static bool passesThrough(b2Contact& contact, bool checkDepth);
    /// The contact's friction: the best of the body's colliders on the same surface.
    static void shareGrip(b2Contact& contact);
    void senseWithoutDynamics();

    BodyRec& ensureBody(Rigidbody2D& rb);
    BodyRec& implicitBody(Object& object);
    BodyRec& createBody(Object& object, Rigidbody2D* rb);
    void removeBody(BodyRec& body);
    BodyRec& resolve(Collider2D& c, const Rigidbody2D* skip);
    ColliderRec* findCollider(std::uint32_t id) const;
    void attach(ColliderRec& rec, BodyRec& body);
    void detach(ColliderRec& rec);
    void buildFixtures(ColliderRec& rec);
    void destroyFixtures(ColliderRec& rec);
    /// Fills `out` with the collider's pieces in the frame of `body`.
    void piecesInBody(const ColliderRec& rec, const BodyRec& body,
                      std::vector<ShapePiece>& out) const;
    /// Whether the pieces the collider has now differ from those it was built with.
    bool piecesChanged(const ColliderRec& rec);

    void followTransform(BodyRec& body);
    void followTransform(ColliderRec& rec);
    /// A still body below another takes its object's pose when a parent's silent write-back
    /// (or `Rigidbody2D::setPosition`) moved it.
    void carry(BodyRec& body);
    /// Puts the body there and wakes what its move concerns.
    void teleport(BodyRec& body, b2Vec2 at, float angle);
    void applyConstraints(BodyRec& body);
    void holdFrozenAxes(BodyRec& body, bool afterStep);
    void writeBack(BodyRec& body);

    void report(const PairKey& key, PairState& pair, bool enter);
    void send(ColliderRec* side, ObjectRef (&receivers)[2], Object* other, bool trigger,
              bool enter);
    /// Counts the pair for `receiver`; true when this is its first touch of `other` (enter) or
    /// its last ending (exit), the two moments it is told of.
    bool hears(Object& receiver, Object& other, bool trigger, bool enter);
    static bool live(const ColliderRec& rec);

    const PhysicsSettings& settings_;
    b2World world_;
    std::vector<std::unique_ptr<BodyRec>> bodies_;
    /// The bodies of a Rigidbody2D, in the order of `bodies_`: only they have constraints,
    /// move in the step or carry what is below them, so the step's other walks skip the level's
    /// implicit bodies.
    std::vector<BodyRec*> ruled_;
    /// Where a moved collider's pieces are worked out to be compared, kept between frames.
    std::vector<ShapePiece> pieceScratch_;
    std::unordered_map<const Object*, BodyRec*> implicit_;
    /// In id order, which is creation order.
    std::vector<std::unique_ptr<ColliderRec>> colliders_;
    std::uint32_t nextId_ = 1;
    std::unordered_map<PairKey, PairState, PairKeyHash> pairs_;
    std::vector<PairKey> dirty_;
    /// Contacts a one-way platform lets through until they end.
    std::unordered_set<b2Contact*> passing_;
    /// Trigger overlaps between bodies that Box2D never pairs (no dynamic body on either side),
    /// as of the last step; sorted.
    std::vector<FixturePair> sensed_;
    /// Bodies to write back after the current step (kept to spare an allocation per step).
    std::vector<BodyRec*> moved_;
    /// Touches being heard, few at a time.
    std::vector<Heard> heard_;
    bool delivering_ = false;
};

} // namespace dw::detail
