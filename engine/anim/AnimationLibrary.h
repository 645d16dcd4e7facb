#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/reflect/Codec.h"

#include <filesystem>
#include <memory>
#include <string>

namespace dw {

/// Loads animator controllers from Animations/ under the asset root, once each; they live for the
/// program.
class AnimationLibrary {
public:
    /// The controller "Yuri" (or "Yuri.json") from Animations/Yuri.json. Throws DataError naming
    /// the file and the field when it is missing or wrong.
    static const AnimatorController& get(const std::string& name);
    /// Reads a controller from JSON text; `file` names it in errors.
    static std::unique_ptr<AnimatorController> parse(const std::string& text,
                                                     const std::string& file);
    /// Where files are read from; defaults to the game data folder.
    static void setAssetRoot(const std::filesystem::path& root);
    /// The file path, relative to the asset root, that `get(name)` reads.
    static std::string fileFor(const std::string& name);
};

/// Scene data names a controller by its file in Animations/ ("Yuri").
template <> struct Codec<const AnimatorController*> {
    static void read(const Json& v, const AnimatorController*& out, const FieldContext& ctx);
};

} // namespace dw
