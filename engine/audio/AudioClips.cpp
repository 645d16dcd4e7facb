/*
 * Hands out audio clips by path, reading a file on its first request and returning the same object
 * afterwards. Scene fields go through the same lookup, so they hold pointers to cached clips.
 */
#include "engine/audio/AudioClip.h"

#include "engine/platform/AssetFiles.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace dw {

namespace {
struct Cache {
    std::filesystem::path root = defaultAssetRoot();
    // Keyed by the full path, so clips already handed out stay valid when the root moves.
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
};

Cache& cache() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static Cache c;
    return c;
}
} // namespace

const AudioClip& AudioClips::get(const std::string& path) {
    Cache& c = cache();
    const std::string file = path.starts_with("Audio/") ? path : "Audio/" + path;
    const std::string key = (c.root / file).string();
    if (auto it = c.clips.find(key); it != c.clips.end()) {
        return *it->second;
    }
    std::string bytes;
    try {
        bytes = readAsset(c.root, file);
    } catch (const AssetError& e) {
        throw DataError(file + ": " + e.what());
    }
    // The clip is inspected before it is stored, so a file that fails leaves no entry and is read
    // again on the next request.
    auto clip = std::make_unique<AudioClip>(inspect(std::move(bytes), file));
    return *c.clips.emplace(key, std::move(clip)).first->second;
}

void AudioClips::setAssetRoot(const std::filesystem::path& root) {
    cache().root = root;
}

void Codec<const AudioClip*>::read(const Json& v, const AudioClip*& out, const FieldContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) {
        ctx.fail("expected the path of a clip under Audio/, got " + v.dump());
    }
    try {
        out = &AudioClips::get(v.get<std::string>());
    } catch (const DataError& e) {
        // Reports the loading error through the field's context.
        ctx.fail(e.what());
    }
}

} // namespace dw
