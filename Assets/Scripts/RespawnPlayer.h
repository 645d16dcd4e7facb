#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

/// A trigger area (under a fall) that reloads the level when the heroine enters it. The game
/// state record is left as it is: collected drops and killed spiders stay gone.
class RespawnPlayer : public dw::Component {
public:
    void OnTriggerEnter(dw::Object& other) override;
    static void reflect(dw::TypeBuilder<RespawnPlayer>&) {}
};
