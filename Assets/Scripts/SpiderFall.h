#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <vector>

namespace dw {
class BoxCollider2D;
class CapsuleCollider2D;
} // namespace dw

class BossSidekick;
class NestSpider;
class SpiderId;

/// The fall of a spider the heroine's attack has hit: harmless, it drops from waypoint 0 to
/// waypoint 1, which the hit moves up onto the floor below (a spider lands, it never sinks
/// through the rock), lies there a moment, and then what happens depends on its name. An ordinary
/// "spider" is gone for good (its kill recorded), a "nest spider" and a "sidekick" come back
/// harmful, and the "boss spider" takes its web and its small spiders with it. Off in the scene
/// until a hit.
class SpiderFall : public dw::Component {
public:
    /// Where the fall starts and where it ends; children of `spider` until the hit.
    std::vector<dw::ObjectRef> waypoints;
    /// The falling spider.
    dw::ObjectRef spider;
    /// World units per second.
    float speed = 700.0f;
    /// The boss's web and its two groups of small spiders, removed at the end of its fall.
    dw::ObjectRef web;
    dw::ObjectRef leftSpidies;
    dw::ObjectRef rightSpidies;
    /// An ordinary spider's or the boss's thread, removed at the hit: it snaps.
    dw::ObjectRef line;
    /// Seconds it lies on the floor before it is gone or comes back.
    float lieSeconds = 1.2f;

    void Start() override;
    void Update() override;

    /// Prepares the fall; the attack calls it right after enabling this component.
    void ParentParent();

    std::int32_t currentWaypointIndex() const { return _currentWaypointIndex; }

    static void reflect(dw::TypeBuilder<SpiderFall>& t);

private:
    void checkData() const;
    void EndOfFall();
    /// Moves the end of the fall up onto the first floor under the spider, if there is one.
    void LandOnTheFloor(const dw::Object& s);
    void RecordKill(dw::Object& spider);

    std::int32_t _currentWaypointIndex = 0;
    dw::ComponentRef<NestSpider> _nestSpider;
    dw::ComponentRef<BossSidekick> _bossSidekick;
    dw::ComponentRef<SpiderId> _spiderId;
    dw::ComponentRef<dw::BoxCollider2D> _boxCollider;
    dw::ComponentRef<dw::CapsuleCollider2D> _capsuleCollider;
    bool _fallingWaypointsReady = false;
    /// Down on the floor in this fall.
    bool _landed = false;
    /// Seconds lain on the floor so far.
    float _lain = 0.0f;
    /// How far below it the scene set the end of its fall; below 0 until the first hit.
    float _reach = -1.0f;
};
