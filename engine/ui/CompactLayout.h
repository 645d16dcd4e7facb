#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeRegistry.h"

#include <optional>

namespace dw {

/// Where an object of the canvas goes on a short screen (CanvasMapping::compact): while the
/// canvas is compact the object takes each value given here in place of its own, and gets its
/// own back when the canvas is not. Menus re-flow for thumbs this way, in their data, and the
/// layout of a large screen is left exactly as written.
class CompactLayout : public Component {
public:
    CompactLayout() { trackWhileOn(shownSet()); }

    /// The object's local position (x, y; z stays).
    std::optional<Vec2> position;
    /// The object's local scale: its elements' sizes and its labels' fonts with it, children too.
    std::optional<Vec2> scale;
    /// The size of the object's Image.
    std::optional<Vec2> size;
    /// The size and the font size of the object's TextLabel.
    std::optional<Vec2> textSize;
    std::optional<float> fontSize;

    /// Every layout switched on, of any engine's scenes.
    static const ActiveSet& shown() { return shownSet(); }

    /// Takes the compact values (saving the object's own the first time) or gives the own back.
    void apply(bool compact);
    bool applied() const { return compact_; }

    /// Takes the layout the canvas has now (compactLayout()).
    void OnEnable() override;

    static void reflect(TypeBuilder<CompactLayout>& t);

private:
    static ActiveSet& shownSet();
    /// Insists on positive sizes and font size.
    void checkValues() const;

    struct Own {
        Vec2 position;
        Vec2 scale{1.0f, 1.0f};
        Vec2 size;
        Vec2 textSize;
        float fontSize = 0.0f;
    };
    bool compact_ = false;
    Own own_;
};

/// For components: the canvas is laid out compact now (false without a UI system).
bool compactLayout();

} // namespace dw
