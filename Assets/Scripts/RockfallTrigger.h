#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <vector>

namespace dw {
class ImpulseSource;
} // namespace dw

/// A trigger area that drops its whole set of rocks at once, with a screen shake, the first
/// time anything but the heroine's swing enters it in a visit. Any other collider counts:
/// place it where only the heroine goes.
class RockfallTrigger : public dw::Component {
public:
    /// The rocks it drops; each carries a FallingRock.
    std::vector<dw::ObjectRef> rocks;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(dw::Object& other) override;

    static void reflect(dw::TypeBuilder<RockfallTrigger>& t);

private:
    void checkData() const;

    dw::ComponentRef<dw::ImpulseSource> _impulseSource;
};
