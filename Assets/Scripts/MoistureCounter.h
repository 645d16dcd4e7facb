#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"

/// A label with the moisture collected over the whole game, out of all the game's drops.
class MoistureCounter : public dw::Component {
public:
    dw::ComponentRef<dw::TextLabel> text;

    /// Drops in the whole game: the levels' counts together (Levels 1 to 6; Level 7 has none).
    static constexpr int kGameTotal = 121;

    void Start() override;

    static void reflect(dw::TypeBuilder<MoistureCounter>& t);
};
