#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {

/// Groups UI elements: the elements below a canvas object draw, and take presses, by the canvas's
/// sorting order first (higher on top), then in scene order (later on top). Elements outside any
/// canvas count as sorting order 0.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    /// The on-screen touch controls: the player's touch size setting scales the elements below
    /// it about their centres (hit areas included) and the opacity setting fades their images.
    bool touchControls = false;
    /// A menu over the game: while the canvas is shown the game is paused (see Time), and only
    /// the buttons below a pausing canvas take presses.
    bool pausesGame = false;

    void OnEnable() override;
    void OnDisable() override;

    static void reflect(TypeBuilder<Canvas>& t);
};

/// The button's object lies below a shown canvas that pauses the game.
bool underPausingCanvas(const Object& object);

} // namespace dw
