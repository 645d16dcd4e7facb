#pragma once

/// Feedback in the hands, through the engine's input (pads that can rumble, phones that can
/// vibrate; nothing elsewhere, nothing when the settings turn it off): short on a blow, longer
/// on a death and when the cave shakes.
namespace Rumble {

inline constexpr float kInjuryStrength = 0.5f;
inline constexpr int kInjuryMs = 150;
inline constexpr float kDeathStrength = 0.9f;
inline constexpr int kDeathMs = 500;
inline constexpr float kShakeStrength = 0.7f;
inline constexpr int kShakeMs = 400;

void injury();
void death();
/// A rockfall's or the boss's shake of the screen.
void shake();

} // namespace Rumble
