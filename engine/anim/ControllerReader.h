#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/reflect/Codec.h"

#include <memory>
#include <string>

namespace dw {

/// Builds a controller from a parsed Animations/ file, checking every clip, sprite, parameter and
/// state it names. Throws DataError "file: layer 'x', state 'y', field 'z': what is wrong".
std::unique_ptr<AnimatorController> readController(const Json& doc, const std::string& file);

} // namespace dw
