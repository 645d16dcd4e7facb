#pragma once

#include <cstdint>
#include <string>

namespace dw {
class Engine;
}

namespace dewfall {

/// One line of `--heroine-log`, after a frame: the frame, the active scene's build index, how
/// many scenes have loaded so far (a level started over counts anew), then, when the scene has
/// a heroine, her position, her hearts, her footing ("ground" when the ground is under her
/// feet, "air", or "inside" when her box stands in rock) and "dying" or "alive":
///
///     118 4 2 1240.5 560 3 ground alive
///
/// A scene without her ends after the load count with "-".
std::string heroineLine(dw::Engine& engine, std::uint64_t frame, int loads);

} // namespace dewfall
