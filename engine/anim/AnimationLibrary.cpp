/*
 * Turns controller names into parsed controllers and keeps them in one process-wide cache. A name
 * from scene data passes through the codec to get(), which builds the path, looks in the cache
 * and, on a miss, reads and parses the file. Unreadable files and bad JSON come out as DataError,
 * which the codec reports through its field context.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/anim/ControllerReader.h"
#include "engine/platform/AssetFiles.h"

#include <nlohmann/json.hpp>

#include <map>

namespace dw {

namespace {
struct Cache {
    std::filesystem::path root = defaultAssetRoot();
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> controllers;
};

Cache& cache() {
    static Cache c;
    return c;
}
} // namespace

std::string AnimationLibrary::fileFor(const std::string& name) {
    std::string file = "Animations/" + name;
    // "Yuri" and "Yuri.json" both give "Animations/Yuri.json", so they share one cache entry.
    if (!file.ends_with(".json")) {
        file += ".json";
    }
    return file;
}

const AnimatorController& AnimationLibrary::get(const std::string& name) {
    Cache& c = cache();
    const std::string file = fileFor(name);
    // Keyed by the full path, so controllers already handed out stay valid when the root moves.
    const std::string key = (c.root / file).string();
    if (auto it = c.controllers.find(key); it != c.controllers.end()) {
        return *it->second;
    }
    std::string text;
    try {
        text = readAsset(c.root, file);
    } catch (const AssetError& e) {
        // The codec catches DataError, so a failed read is converted to reach it the same way as a
        // parse error.
        throw DataError(file + ": " + e.what());
    }
    // Parsing comes before the insert: a file that throws leaves no entry, and the next get()
    // reads it again.
    auto controller = parse(text, file);
    return *c.controllers.emplace(key, std::move(controller)).first->second;
}

std::unique_ptr<AnimatorController> AnimationLibrary::parse(const std::string& text,
                                                            const std::string& file) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        throw DataError(file + ": not valid JSON");
    }
    return readController(doc, file);
}

void AnimationLibrary::setAssetRoot(const std::filesystem::path& root) {
    cache().root = root;
}

void Codec<const AnimatorController*>::read(const Json& v, const AnimatorController*& out,
                                            const FieldContext& ctx) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_string()) {
        ctx.fail("expected the name of a controller file in Animations/, got " + v.dump());
    }
    try {
        out = &AnimationLibrary::get(v.get<std::string>());
    } catch (const DataError& e) {
        ctx.fail(e.what());
    }
}

} // namespace dw
