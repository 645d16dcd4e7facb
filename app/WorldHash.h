#pragma once

#include <cstdint>

namespace dw {
class Engine;
}

namespace dewfall {

/// A hash of what a frame leaves behind: every object of the running scenes in scene order
/// (name, active flag, world position, rotation and scale, a body's velocity) and the game
/// state record. Floats count by their bits, so two runs agree only if they are identical.
/// `--world-hash FILE` writes one per frame; the determinism test compares them across runs
/// and builds.
std::uint64_t worldHash(dw::Engine& engine);

} // namespace dewfall
