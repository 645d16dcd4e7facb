#pragma once

#include "engine/core/Component.h"

namespace dw {
class Animator;
class Transform;
class AudioSource;
class Rigidbody2D;
} // namespace dw

class JoystickBehaviour;
class JumpButton;

/// The small reads every control component of the heroine makes each frame.
namespace ControlInput {

/// A dialogue holds the controls while it shows.
bool dialogShowing();

/// Either of two keys went down, is held or went up in this frame.
bool keyDown(const char* a, const char* b);
bool keyHeld(const char* a, const char* b);
bool keyUp(const char* a, const char* b);

/// Game time, seconds.
double gameTime();

/// Plays the source from the start when the scene set one.
void play(const dw::ComponentRef<dw::AudioSource>& source);
/// One of the two jump sounds, or of the three footsteps, at random.
void playOneOf(const dw::ComponentRef<dw::AudioSource>& a,
               const dw::ComponentRef<dw::AudioSource>& b);
void playOneOf(const dw::ComponentRef<dw::AudioSource>& a,
               const dw::ComponentRef<dw::AudioSource>& b,
               const dw::ComponentRef<dw::AudioSource>& c);

/// Constraint bits that free both axes and hold only the rotation.
inline constexpr int kFreeBody = -4;

/// The body free while something holds her; otherwise "x frozen" and then "rotation frozen",
/// the second replacing the first, so x is never left frozen.
void holdOrFree(dw::Rigidbody2D& body, bool held);

/// The device used last drives her (the engine's `touchInUse`). A key or pad button after a
/// touch gives her back to the keys at once: `usingKeyboard` set again.
void keysTakeBack(bool& usingKeyboard);
/// A finger on the screen, when a touch came after the last key, hands a keyboard-mode movement
/// to the touch controls (`usingKeyboard` cleared, the body freed). True when it did.
bool touchTakesOver(bool& usingKeyboard, dw::Rigidbody2D& body);

/// The touch controls as they stand: the joystick's offset and the jump button, read as at rest
/// when the scene gives none (no touch controls on screen).
struct TouchReading {
    float x = 0.0f;
    float y = 0.0f;
    bool jumpHeld = false;
};
TouchReading readTouchControls(const dw::ComponentRef<JoystickBehaviour>& joystick,
                               const dw::ComponentRef<JumpButton>& jumpButton);

/// The left-handed touch layout is on (Settings.json's "leftHanded").
bool leftHanded();
/// The canvas is 1920 units wide whatever the screen (see CanvasMapping).
inline constexpr float kCanvasWidth = 1920.0f;
/// A control's side differs from the layout's (`mirrored` says on which it stands): true, and
/// `mirrored` follows the layout.
bool layoutChanged(bool& mirrored);
/// Puts a control across the canvas's middle, at the same height.
void mirror(dw::Transform& control);

/// The landing animation's event: the land timer off and "land NOW" cleared.
void undoLanding(float& landTimer, dw::Animator* anim);

} // namespace ControlInput
