#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {
class AudioSource;
}

class Lever;
class WaypointFollower;

/// A platform that runs, with its sound, exactly while its lever is on. Thrown back, the lever
/// stops it where it is; thrown on again, it goes on towards the same waypoint.
class Sleep : public dw::Component {
public:
    dw::ComponentRef<Lever> leverScript;
    /// Mirrors the lever's state.
    bool sleep = true;
    dw::ComponentRef<WaypointFollower> scriptToDeactivate;
    dw::ComponentRef<dw::AudioSource> audioSource;

    void Update() override;

    static void reflect(dw::TypeBuilder<Sleep>& t);

private:
    void checkData() const;
};
