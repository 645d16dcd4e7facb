#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/CompactLayout.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace menus {

/// What `text` needs in `label` when it does not fit (one line across its width where it does
/// not wrap, its lines within its height where it does), or "" when it fits.
inline std::string misfit(const dw::TextLabel& label, const std::string& text) {
    const dw::Vec2 scale = label.transform().lossyScale();
    const dw::Vec2 size{label.size.x * std::fabs(scale.x), label.size.y * std::fabs(scale.y)};
    const dw::TextLayout layout = dw::layoutText(text, label.fontSize * std::fabs(scale.y), size,
                                                 label.wrap, label.align, label.verticalAlign);
    float widest = 0.0f;
    for (const dw::TextLine& line : layout.lines) {
        widest = std::max(widest, line.box.w);
    }
    const float tall = layout.lineHeight * static_cast<float>(layout.lines.size());
    if (widest <= size.x && tall <= size.y * 1.05f) {
        return "";
    }
    return "\"" + text + "\" needs " + std::to_string(static_cast<int>(widest)) + " x " +
           std::to_string(static_cast<int>(tall)) + " (" + std::to_string(layout.lines.size()) +
           " lines), has " + std::to_string(static_cast<int>(size.x)) + " x " +
           std::to_string(static_cast<int>(size.y)) + "\n";
}

/// Lays the scene out as a short screen would (CompactLayout, docs/ui.md) or as a large one,
/// inactive objects included.
inline void layOut(dw::Scene& scene, bool compact) {
    scene.forEach([compact](dw::Object& o) {
        if (auto* layout = o.getComponent<dw::CompactLayout>()) {
            layout->apply(compact);
        }
    });
}

/// The layouts a scene is checked in, by name.
inline constexpr std::pair<bool, const char*> kLayouts[] = {{false, "large"}, {true, "compact"}};

} // namespace menus
