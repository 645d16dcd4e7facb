#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/render/FrameOverlay.h"
#include "engine/render/Rect.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/FocusNavigation.h"

#include <vector>

namespace dw {

class Button;
class Input;
class UiElement;

/// Delivers presses to buttons. Each frame, in the Ui phase right after Input, it
/// hit-tests the touches that began (the mouse acts as the touch kMouseFingerId) against the
/// topmost element under them, in canvas space through the current mapping. A press that lands
/// on an element of a button is that button's until the finger lifts; presses on other elements
/// are stopped there. While the game is paused only the buttons of a canvas that pauses it (the
/// menu over the game) take presses and focus. It also draws the canvas over the world in each
/// rendered frame.
class UiSystem : public System, public FrameOverlay {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    FramePhase phase() const override { return FramePhase::Ui; }
    bool runsWhilePaused() const override { return true; }
    void step(Engine& engine) override;
    void drawOverlay(Engine& engine, DrawList& out, const Rect& canvas) override;

    /// Where the canvas lies on the screen, refreshed each frame before the presses: the 16:9
    /// rectangle centred in the main camera's viewport (or the whole screen without a camera),
    /// on the screen size Input has from the window.
    const CanvasMapping& mapping() const { return mapping_; }
    /// The canvas is laid out compact (CanvasMapping::compact, as of the last step): the shown
    /// CompactLayouts of this engine's scenes switch in the step the mapping changes over, and
    /// each one switched on later takes the layout at once.
    bool compact() const { return compact_; }

    /// The topmost element taking presses at a screen point, or nullptr.
    UiElement* elementAt(Vec2 screen) const;
    /// Some element taking presses lies under the screen point.
    bool isOverUi(Vec2 screen) const { return elementAt(screen) != nullptr; }
    /// The finger (or kMouseFingerId) holds a button it pressed.
    bool holdsButton(int fingerId) const;
    /// The keyboard and gamepad focus over the navigable buttons (see FocusNavigation).
    const FocusNavigation& focus() const { return focus_; }
    /// Moves the focus to `button` in this frame's step (or the next one's, once this frame's
    /// has run), if it takes part then.
    void requestFocus(Button& button) { focus_.request(&button); }

private:
    struct Press {
        int finger;
        ComponentRef<Button> button;
        bool over;
    };
    void begin(int finger, Vec2 screen);
    void move(Press& press, Vec2 screen);
    void end(int finger, Vec2 screen, bool cancelled);
    void mouseWithoutTouch(const Input& input);
    Button* buttonAt(Vec2 screen) const;
    void layOut(bool compact);

    Press* find(int finger);

    Engine& engine_;
    CanvasMapping mapping_;
    bool compact_ = false;
    std::vector<Press> presses_;
    FocusNavigation focus_;
};

/// For components: a screen point (pixels from the bottom-left) lies over an element that takes
/// presses. False when the engine runs without a UI system.
bool isPointerOverUi(Vec2 screen);

/// For components: asks the UI system to focus `button` (see UiSystem::requestFocus). Does
/// nothing when the engine runs without a UI system.
void requestFocus(Button& button);

/// For components: the button holding the keyboard and gamepad focus, or nullptr.
Button* focusedButton();

} // namespace dw
