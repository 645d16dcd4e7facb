#pragma once

#include "engine/core/Component.h"

namespace dw {
class AudioSource;
} // namespace dw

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

/// Constraint bits that free both axes and hold only the rotation.
inline constexpr int kFreeBody = -4;

} // namespace ControlInput
