#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>
#include <vector>

class SpiderFall;

/// A spider that comes out of its nest: walks its route, and at the end of each lap (or when it
/// has fallen from a hit) it is back at the nest and sets off again.
class NestSpider : public dw::Component {
public:
    /// The route out of the nest.
    std::vector<dw::ObjectRef> waypoints;
    /// World units per second.
    float speed = 50.0f;
    /// The object that is moved: the spider itself or an object that carries it.
    dw::ObjectRef _transform;
    /// The nest, world units.
    dw::Vec2 resetPos;
    dw::ComponentRef<SpiderFall> _spiderFall;

    void Update() override;
    /// Puts the spider back at its nest, at the start of its route.
    void SendBack();

    std::int32_t currentWaypointIndex() const { return _currentWaypointIndex; }

    static void reflect(dw::TypeBuilder<NestSpider>& t);

private:
    void checkData() const;

    std::int32_t _currentWaypointIndex = 0;
};
