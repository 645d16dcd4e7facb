#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {

/// Shakes the screen on demand: each `GenerateImpulse` starts a shake that adds to those still
/// running and fades out on its own (CameraRig sums them).
class ImpulseSource : public Component {
public:
    /// Largest offset of the screen at the shake's start, world units.
    float strength = 20.0f;
    /// Seconds until a shake has faded out.
    float decay = 0.5f;
    /// Shakes per second.
    float frequency = 12.0f;

    /// Starts a shake now.
    void GenerateImpulse();

    void Awake() override;

    static void reflect(TypeBuilder<ImpulseSource>& t);

private:
    void checkFields() const;
};

} // namespace dw
