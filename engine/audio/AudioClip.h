#pragma once

#include <string>

namespace dw {

/// A sound loaded from Audio/ (WAV or OGG); clips live as long as the program.
class AudioClip;

} // namespace dw
