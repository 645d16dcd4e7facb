#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasMapping.h"

#include <unordered_set>

class PlayerMovement;

/// The on-screen joystick's knob. A finger in the lower left of the screen places the joystick's
/// base where it lands; the knob then follows the finger, at most `speed` pixels a second and no
/// further than 80 pixels from that point on either axis, and publishes its offset from it.
/// The rules work in screen pixels from the bottom-left corner, as touches come; the three
/// objects stand on the canvas, so their positions are mapped to and from canvas units.
/// A finger that went down while a dialogue showed belongs to the dialogue box (which lies inside
/// the joystick's region) until it lifts, also after the dialogue has closed.
class JoystickBehaviour : public dw::Component {
public:
    /// A probe moved towards the finger ahead of the knob, to find where the square stops it.
    dw::ObjectRef lookAheadTransform;
    /// Pixels per second.
    float speed = 0.0f;
    /// The joystick's base.
    dw::ObjectRef confines;
    dw::ComponentRef<PlayerMovement> playerMovement;
    /// Knob minus the point where the touch began, pixels.
    float joystickPositionDeltaX = 0.0f;
    float joystickPositionDeltaY = 0.0f;

    /// Touches at or beyond these pixels belong to the rest of the screen.
    static constexpr float kRegionEdge = 800.0f;
    /// Farthest the knob goes from the touch's start on each axis, pixels.
    static constexpr float kReach = 80.0f;

    void Start() override;
    void Update() override;

    static void reflect(dw::TypeBuilder<JoystickBehaviour>& t);

private:
    dw::CanvasMapping mapping() const;
    /// Where an object of the joystick shows, in screen pixels; and placing it there.
    dw::Vec2 pixels(const dw::Transform& t) const;
    void place(dw::Transform& t, dw::Vec2 screen) const;

    dw::Vec2 _startingPosition;
    dw::ObjectRef _touchTransform;
    /// Fingers that went down on a showing dialogue.
    std::unordered_set<int> _dialogFingers;
    /// A dialogue showed at the end of the last frame step: the tap that closes it may reach the
    /// manager first, in its own frame step.
    bool _dialogShowed = false;
};
