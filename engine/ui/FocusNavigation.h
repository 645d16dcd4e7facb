#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace dw {

class Button;
class Input;
class Scene;
class SceneManager;
class UiElement;

/// Keyboard and gamepad focus over the navigable buttons on the screen. While any is shown, one of
/// them holds the focus (the first in draw order, or the one nearest where the focus was): the
/// arrow keys (the d-pad) move it to the nearest button that way, and "return", "keypad enter" or
/// "space" (the pad's A) clicks it. The keys it acts on are swallowed, so the game does not also
/// see them. Without navigable buttons it does nothing and takes no key.
class FocusNavigation {
public:
    /// `paused`: the game is paused, and only the buttons of a pausing canvas take part.
    void step(Input& input, SceneManager& scenes, bool paused);

    /// The focused button, or nullptr.
    Button* focused() const { return focused_.get(); }
    /// Focuses `button` in the next step if it takes part then (a menu that opens where the
    /// player left it); otherwise the request is dropped.
    void request(Button* button);

private:
    struct Candidate {
        Button* button;
        Vec2 centre;
    };
    std::vector<Candidate> candidates(SceneManager& scenes, bool paused);
    void focus(Button* button, Vec2 centre);

    /// The shown elements on objects with a button, as they were when the tree
    /// (Object::treeRevision) and the shown elements last changed: looking for the buttons
    /// among every element each frame cost more than the rest of the focus.
    std::vector<UiElement*> withButton_;
    std::uint64_t gatheredAtTree_ = ~std::uint64_t{0};
    unsigned long long gatheredAtShown_ = ~0ull;
    const Scene* gatheredFor_ = nullptr;

    ComponentRef<Button> focused_;
    ComponentRef<Button> requested_;
    Vec2 lastCentre_{0.0f, 0.0f};
    /// Something was focused since navigable buttons last appeared.
    bool hadFocus_ = false;
};

} // namespace dw
