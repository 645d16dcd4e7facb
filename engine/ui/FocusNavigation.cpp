/*
 * Moves a focus among the navigable buttons on show and presses the focused one from the keyboard
 * or gamepad. Each step gathers the candidates, honours a pending request, repairs a focus whose
 * button is no longer a candidate, and then handles at most one direction and one press. The
 * centre of the last focus is remembered between steps, so that a lost focus can continue nearby.
 * Keys acted on are swallowed in the input.
 */
#include "engine/ui/FocusNavigation.h"

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiOrder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace dw {

namespace {

struct Direction {
    const char* key;
    Vec2 along;
};

constexpr std::array<Direction, 4> kDirections{{
    {"up", {0.0f, 1.0f}},
    {"down", {0.0f, -1.0f}},
    {"left", {-1.0f, 0.0f}},
    {"right", {1.0f, 0.0f}},
}};

constexpr std::array<const char*, 3> kPressKeys{"return", "keypad enter", "space"};
// The pad's A presses "w" with "space": a click must not also make the heroine jump.
constexpr std::array<const char*, 4> kPressSwallows{"return", "keypad enter", "space", "w"};

float distanceSquared(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

std::vector<FocusNavigation::Candidate> FocusNavigation::candidates(SceneManager& scenes,
                                                                    bool paused) {
    // The walk over all shown elements is repeated only when the tree revision, the shown set's
    // revision or the active scene differs from the last gathering. The kept list holds plain
    // pointers, so it must not be used past such a change.
    if (gatheredAtTree_ != Object::treeRevision() ||
        gatheredAtShown_ != UiElement::shown().revision() || gatheredFor_ != &scenes.active()) {
        withButton_ = shownUiElements(scenes);
        std::erase_if(withButton_,
                      [](const UiElement* element) { return !element->getComponent<Button>(); });
        gatheredAtTree_ = Object::treeRevision();
        gatheredAtShown_ = UiElement::shown().revision();
        gatheredFor_ = &scenes.active();
    }
    // Only the few elements of navigable buttons are put in draw order.
    std::vector<UiElement*> elements = withButton_;
    // Whether a button is navigable, interactable or under a pausing canvas is tested on every
    // call, not kept with the list, because these can change while both revisions stay the same.
    std::erase_if(elements, [paused](const UiElement* element) {
        const Button* b = element->getComponent<Button>();
        return b == nullptr || !b->navigable || !b->interactable() || !b->isActiveAndEnabled() ||
               (paused && !underPausingCanvas(b->object()));
    });
    sortInDrawOrder(scenes, elements);
    std::vector<Candidate> out;
    for (UiElement* element : elements) {
        Button* b = element->getComponent<Button>();
        // An object with several UI elements would list its button once for each; the first in
        // draw order supplies the centre.
        const bool seen =
            std::any_of(out.begin(), out.end(), [b](const Candidate& c) { return c.button == b; });
        if (!seen) {
            out.push_back({b, element->canvasPosition()});
        }
    }
    return out;
}

// The old button is unmarked before the new one is marked, so the two are never both shown as
// focused. Focusing the same button again only refreshes the centre.
void FocusNavigation::focus(Button* button, Vec2 centre) {
    if (Button* old = focused_.get(); old != nullptr && old != button) {
        old->setFocused(false);
    }
    focused_ = ComponentRef<Button>(button);
    lastCentre_ = centre;
    hadFocus_ = true;
    if (button != nullptr) {
        button->setFocused(true);
    }
}

// Held until the next step, which drops it even when the button is not among the candidates then.
// A later request replaces an earlier one.
void FocusNavigation::request(Button* button) {
    requested_ = ComponentRef<Button>(button);
}

void FocusNavigation::step(Input& input, SceneManager& scenes, bool paused) {
    const std::vector<Candidate> shown = candidates(scenes, paused);
    if (Button* wanted = requested_.get()) {
        auto asked = std::find_if(shown.begin(), shown.end(),
                                  [wanted](const Candidate& c) { return c.button == wanted; });
        if (asked != shown.end()) {
            focus(asked->button, asked->centre);
        }
    }
    requested_ = {};
    auto current = std::find_if(shown.begin(), shown.end(),
                                [this](const Candidate& c) { return c.button == focused_.get(); });
    if (current == shown.end()) {
        // A removed button went with its scene: the next scene's menu starts afresh.
        const bool removed = focused_.isDestroyed();
        if (Button* old = focused_.get()) {
            old->setFocused(false);
        }
        focused_ = {};
        if (shown.empty()) {
            // With nothing to focus the remembered place is given up, so the next menu to appear
            // starts at its first button.
            hadFocus_ = false;
            return;
        }
        // A focus that went away (its button was pressed into a disabled state) moves to the
        // button nearest to where it was; a menu that just appeared starts at its first button.
        current = shown.begin();
        if (hadFocus_ && !removed) {
            current = std::min_element(shown.begin(), shown.end(),
                                       [this](const Candidate& a, const Candidate& b) {
                                           return distanceSquared(a.centre, lastCentre_) <
                                                  distanceSquared(b.centre, lastCentre_);
                                       });
        }
        focus(current->button, current->centre);
    }
    // Refreshed in every step, so the remembered place follows a button that moves.
    lastCentre_ = current->centre;

    for (const Direction& d : kDirections) {
        if (!input.getKeyDown(d.key)) {
            continue;
        }
        input.swallow(d.key);
        const Candidate* best = nullptr;
        float bestScore = std::numeric_limits<float>::max();
        for (const Candidate& c : shown) {
            const Vec2 v{c.centre.x - current->centre.x, c.centre.y - current->centre.y};
            const float along = v.x * d.along.x + v.y * d.along.y;
            // Leaves out the current button itself, at distance 0, and those behind it or level
            // with it to within one canvas unit.
            if (along <= 1.0f) {
                continue;
            }
            // Straight on is preferred over the same distance sideways.
            const float across = std::fabs(v.x * d.along.y - v.y * d.along.x);
            // A button 100 units straight ahead scores 100, while one 60 ahead and 30 to the side
            // scores 60 + 2 * 30 = 120 and loses, although it is nearer. On equal scores the
            // earlier in draw order wins.
            const float score = along + 2.0f * across;
            if (score < bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        if (best != nullptr) {
            focus(best->button, best->centre);
        }
        // One direction per step: when two go down together, the first in kDirections is taken and
        // the other is not swallowed.
        break;
    }
    for (const char* key : kPressKeys) {
        if (input.getKeyDown(key)) {
            for (const char* k : kPressSwallows) {
                input.swallow(k);
            }
            // Read afresh, so a press in the same step as a move goes to the newly focused button.
            // It cannot be null: the code above has either focused a candidate or returned.
            Button* b = focused_.get();
            b->pointerDown();
            b->pointerUp(true);
            return;
        }
    }
}

} // namespace dw
