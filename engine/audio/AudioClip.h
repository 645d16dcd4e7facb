#pragma once

#include "engine/reflect/Codec.h"

#include <filesystem>
#include <string>

namespace dw {

/// A sound loaded from Audio/ (WAV or OGG); clips live as long as the program.
class AudioClip {
public:
    enum class Format { Wav, Ogg };

    /// Path relative to the asset root ("Audio/click.wav").
    std::string path;
    Format format = Format::Wav;
    /// Length of one play, seconds, read from the file's header (no audio device needed).
    double duration = 0.0;
    /// Samples per second.
    int sampleRate = 0;
    int channels = 0;
    /// The encoded file, decoded by the audio backend when it is played.
    std::string bytes;
};

/// Loads clips once and keeps them for the life of the program.
class AudioClips {
public:
    /// The clip at `path` under Audio/ ("click.wav" or "Audio/click.wav"). Throws DataError naming
    /// the file when it is missing, not WAV or OGG, or damaged.
    static const AudioClip& get(const std::string& path);
    /// Reads a clip's format and length from its bytes; `path` names it in errors.
    static AudioClip inspect(std::string bytes, const std::string& path);
    /// Where clips are read from; defaults to the game data folder.
    static void setAssetRoot(const std::filesystem::path& root);
};

/// Scene data names a clip by its path under Audio/; null for none.
template <> struct Codec<const AudioClip*> {
    static void read(const Json& v, const AudioClip*& out, const FieldContext& ctx);
};

} // namespace dw
