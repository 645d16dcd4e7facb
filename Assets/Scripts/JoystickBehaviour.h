#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasMapping.h"

#include <optional>
#include <unordered_set>

class PlayerMovement;

/// The on-screen joystick's knob. A finger in the joystick's corner of the screen (lower left, or
/// lower right in the left-handed layout) places the joystick's base where it lands; the knob
/// then follows the finger, at most `speed` pixels a second and no further than 80 pixels from
/// that point on either axis, and publishes its offset from it.
/// The rules work in screen pixels from the bottom-left corner, as touches come; the three
/// objects stand on the canvas, so their positions are mapped to and from canvas units.
/// A finger that went down on another control (a button, the dialogue box) or while a dialogue
/// showed belongs to that until it lifts, also after the dialogue has closed. A tap (a finger
/// lifted within a double tap's time) leaves the base where it rested before.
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

    /// The region reaches this far from its corner, in the display's physical pixels (the rule
    /// was made for a phone's screen).
    static constexpr float kRegionEdge = 800.0f;
    /// Farthest the knob goes from the touch's start on each axis, pixels.
    static constexpr float kReach = 80.0f;
    /// A touch lifted sooner than this is a tap (the attack's double tap is two of them).
    static constexpr double kTapTime = 0.3;

    /// A screen point lies in the joystick's region: within 800 physical pixels of the bottom
    /// edge and of the left edge, or of the right edge when `leftHanded`.
    static bool inRegion(dw::Vec2 screen, const dw::Input& input, bool leftHanded);

    void Start() override;
    void Update() override;

    static void reflect(dw::TypeBuilder<JoystickBehaviour>& t);

private:
    /// Where the base stood and the offsets were measured from before a touch moved them.
    struct Rest {
        dw::Vec2 base;
        dw::Vec2 start;
        double began = 0.0;
    };

    /// One touch of the frame; `dialogShows` says whether a dialogue shows now.
    void follow(const dw::Touch& touch, bool dialogShows);
    void followLayout();
    dw::CanvasMapping mapping() const;
    /// Where an object of the joystick shows, in screen pixels; and placing it there.
    dw::Vec2 pixels(const dw::Transform& t) const;
    dw::Vec2 screen(dw::Vec2 canvas) const;
    void place(dw::Transform& t, dw::Vec2 screen) const;
    /// Draws the base at `_baseAt` and the knob at `_knobAt`, kept inside the view.
    void show();

    /// Where the finger has put the base and the knob, canvas units; the knob is drawn inside
    /// the view (show).
    dw::Vec2 _baseAt;
    dw::Vec2 _knobAt;

    dw::Vec2 _startingPosition;
    /// Fingers that went down on another control or on a showing dialogue.
    std::unordered_set<int> _otherFingers;
    /// A dialogue showed at the end of the last frame step: the tap that closes it may reach the
    /// manager first, in its own frame step.
    bool _dialogShowed = false;
    /// The finger that placed the base last, while it is down, and where the base rested before.
    std::optional<int> _baseFinger;
    Rest _rest;
    /// The joystick stands on the left-handed side.
    bool _mirrored = false;
};
