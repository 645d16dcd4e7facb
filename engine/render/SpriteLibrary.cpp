/*
 * Reads atlas JSON on demand into one store for the whole program and hands out references to the
 * sprites in it. get splits the name, has loadAtlas fill the store if that atlas is new under the
 * current root, then looks up the full name. The codec does the same for scene data and keeps the
 * sprite's address.
 */
#include "engine/platform/AssetFiles.h"
#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>

namespace dw {
namespace {

struct Library {
    std::filesystem::path root = defaultAssetRoot();
    // Keyed by root too, so tests that point at fixtures never see game sprites.
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
    std::map<std::string, bool> loadedAtlases;
};

Library& library() {
    static Library lib;
    return lib;
}

std::string keyOf(const std::string& name) {
    return library().root.string() + "|" + name;
}

void loadAtlas(const std::string& atlas) {
    Library& lib = library();
    const std::string file = "Sprites/" + atlas + ".atlas.json";
    // Asking about an unknown atlas adds it as false. The early return also keeps earlier
    // references valid, as a second load would replace the Sprite objects they point to.
    if (lib.loadedAtlases[lib.root.string() + "|" + atlas]) {
        return;
    }
    const std::optional<std::string> text = tryReadAsset(lib.root, file);
    if (!text) {
        throw DataError(file + ": no such atlas");
    }
    Json doc;
    try {
        doc = Json::parse(*text);
        const std::string texture = "Sprites/" + doc.at("texture").get<std::string>();
        if (!assetExists(lib.root, texture)) {
            throw DataError("no texture " + texture);
        }
        const float ppu = doc.value("pixelsPerUnit", 1.0f);
        // worldSize divides by this value, so zero is refused. At 2 pixels per unit, a sprite 64
        // pixels wide is 32 units wide.
        if (ppu <= 0.0f) {
            throw DataError("pixelsPerUnit must be positive");
        }
        for (const auto& [key, entry] : doc.at("sprites").items()) {
            auto sprite = std::make_unique<Sprite>();
            sprite->name = atlas + "/" + key;
            sprite->texturePath = texture;
            const Json& rect = entry.at("rect");
            sprite->x = rect.at(0).get<int>();
            sprite->y = rect.at(1).get<int>();
            sprite->w = rect.at(2).get<int>();
            sprite->h = rect.at(3).get<int>();
            if (entry.contains("pivot")) {
                sprite->pivot = {entry["pivot"].at(0).get<float>(),
                                 entry["pivot"].at(1).get<float>()};
            }
            sprite->pixelsPerUnit = ppu;
            lib.sprites[keyOf(sprite->name)] = std::move(sprite);
        }
    } catch (const Json::exception& e) {
        throw DataError(file + ": " + e.what());
    } catch (const DataError& e) {
        throw DataError(file + ": " + e.what());
    }
    // Set last, so a load that throws partway stays unmarked and is tried again. get does not
    // reach its lookup in that case, so the sprites already stored are not handed out.
    lib.loadedAtlases[lib.root.string() + "|" + atlas] = true;
}

} // namespace

const Sprite& SpriteLibrary::get(const std::string& name) {
    // The first slash splits the name: in "yuri/idle_r_0" it is at 4, which gives the atlas
    // "yuri". A slash at 0 would leave the atlas without a name.
    const auto slash = name.find('/');
    if (slash == std::string::npos || slash == 0) {
        throw DataError("sprite \"" + name + "\" is not written as \"atlas/sprite\"");
    }
    loadAtlas(name.substr(0, slash));
    const auto it = library().sprites.find(keyOf(name));
    if (it == library().sprites.end()) {
        throw DataError("no sprite \"" + name + "\" in Sprites/" + name.substr(0, slash) +
                        ".atlas.json");
    }
    return *it->second;
}

void SpriteLibrary::setAssetRoot(const std::string& root) {
    // Sprites loaded under the old root stay in the store, so references to them remain valid.
    library().root = root;
}

std::filesystem::path SpriteLibrary::assetRoot() {
    return library().root;
}

void Codec<SpriteRef>::read(const Json& v, SpriteRef& out, const FieldContext& ctx) {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
        out = SpriteRef();
        return;
    }
    if (!v.is_string()) {
        ctx.fail("expected a sprite name \"atlas/sprite\"");
    }
    try {
        out = SpriteRef(&SpriteLibrary::get(v.get<std::string>()));
    } catch (const DataError& e) {
        ctx.fail(e.what());
    }
}

} // namespace dw
