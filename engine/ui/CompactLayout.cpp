/*
 * Switches an object between its own layout values and the compact ones given in its data. Going
 * compact first saves the object's own values, then overwrites those that have a compact
 * counterpart; going back restores the same ones. Enabling a component applies the state the UI
 * system reports at that moment, and later changes come through further calls to apply.
 */
#include "engine/ui/CompactLayout.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

#include <stdexcept>

namespace dw {

ActiveSet& CompactLayout::shownSet() {
    // Never freed: components may outlive any static that is torn down at exit.
    static ActiveSet* set = new ActiveSet;
    return *set;
}

void CompactLayout::OnEnable() {
    apply(compactLayout());
}

void CompactLayout::apply(bool compact) {
    // Repeated calls must stop here: a second compact pass would save the compact values as the
    // object's own and lose the originals.
    if (compact == compact_) {
        return;
    }
    Transform& t = transform();
    Image* image = getComponent<Image>();
    TextLabel* label = getComponent<TextLabel>();
    if (compact) {
        own_.position = t.localPosition().xy();
        own_.scale = t.localScale();
        own_.size = image != nullptr ? image->size : Vec2{};
        own_.textSize = label != nullptr ? label->size : Vec2{};
        own_.fontSize = label != nullptr ? label->fontSize : 0.0f;
    }
    // Only x and y are swapped. With a compact position of (10, 20), an object at (300, 40, 5)
    // goes to (10, 20, 5) and later back to (300, 40, 5).
    const Vec3 at = t.localPosition();
    if (position) {
        const Vec2 p = compact ? *position : own_.position;
        t.setLocalPosition({p.x, p.y, at.z});
    }
    if (scale) {
        t.setLocalScale(compact ? *scale : own_.scale);
    }
    if (size && image != nullptr) {
        image->size = compact ? *size : own_.size;
    }
    if (label != nullptr) {
        if (textSize) {
            label->size = compact ? *textSize : own_.textSize;
        }
        if (fontSize) {
            label->fontSize = compact ? *fontSize : own_.fontSize;
        }
    }
    compact_ = compact;
}

// A value that is not given passes, since it leaves the object's own in place. The comparisons are
// written so that NaN is refused along with zero and negatives.
void CompactLayout::checkValues() const {
    const auto positive = [](const std::optional<Vec2>& v) { return !v || (v->x > 0 && v->y > 0); };
    if (!positive(size) || !positive(textSize)) {
        throw std::invalid_argument("compact sizes must be above 0");
    }
    if (fontSize && !(*fontSize > 0.0f)) {
        throw std::invalid_argument("compact fontSize must be above 0");
    }
}

void CompactLayout::reflect(TypeBuilder<CompactLayout>& t) {
    t.field("position", &CompactLayout::position)
        .field("scale", &CompactLayout::scale)
        .field("size", &CompactLayout::size)
        .field("textSize", &CompactLayout::textSize)
        .field("fontSize", &CompactLayout::fontSize)
        .check(&CompactLayout::checkValues);
}

// Without a current engine or a UI system the answer is false, so objects keep their own layout.
bool compactLayout() {
    Engine* engine = Engine::tryCurrent();
    const UiSystem* ui = engine ? engine->findSystem<UiSystem>() : nullptr;
    return ui != nullptr && ui->compact();
}

} // namespace dw
