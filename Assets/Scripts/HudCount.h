#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"

#include <vector>

namespace dw {
class Image;
}

/// A count on the HUD (the moisture counter): its icon and backing show only while its label
/// has something to say, so a scene that counts nothing (the fight, Level 7) shows no bare icon.
class HudCount : public dw::Component {
public:
    dw::ComponentRef<dw::TextLabel> label;
    /// The pictures that go with the count.
    std::vector<dw::ComponentRef<dw::Image>> parts;

    void Update() override;

    static void reflect(dw::TypeBuilder<HudCount>& t);
};
