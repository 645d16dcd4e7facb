/*
 * Builds the project's physics settings from built-in defaults overlaid with a JSON document. load
 * reads and parses the text, then fromJson checks it key by key and throws DataError at the first
 * problem, so a caller gets complete settings or none. Keys that are absent keep their defaults.
 * Layer names are applied before the ignored pairs, because those pairs may refer to layers by
 * name.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/platform/AssetFiles.h"

#include <nlohmann/json.hpp>

namespace dw {

// Layers 8 to 31 start unnamed, and the full masks make every pair of layers collide until
// setCollides clears one.
PhysicsSettings::PhysicsSettings() {
    layerNames[0] = "Default";
    layerNames[1] = "TransparentFX";
    layerNames[kIgnoreRaycastLayer] = "Ignore Raycast";
    layerNames[3] = "Ground";
    layerNames[4] = "Water";
    layerNames[5] = "UI";
    layerNames[6] = "Player";
    layerNames[7] = "Enemy";
    collisionMasks.fill(~0u);
}

int PhysicsSettings::layerIndex(std::string_view name) const {
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them.
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        if (layerNames[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

// Writes both directions to keep the table symmetric: turning off 6 and 7 clears bit 7 in mask 6
// and bit 6 in mask 7. Passing the same layer twice changes its one bit twice, to the same value.
// Both numbers must be 0 to 31, as they serve unchecked as index and shift.
void PhysicsSettings::setCollides(int a, int b, bool collide) {
    auto set = [collide](std::uint32_t& mask, int bit) {
        mask = collide ? (mask | (1u << bit)) : (mask & ~(1u << bit));
    };
    set(collisionMasks[static_cast<std::size_t>(a)], b);
    set(collisionMasks[static_cast<std::size_t>(b)], a);
}

namespace {
[[noreturn]] void fail(const std::string& file, const std::string& key, const std::string& what) {
    throw DataError(file + ": " + key + ": " + what);
}

// Turns a JSON layer reference into its number. Names are looked up in `s` as filled so far, while
// a number in range is accepted even when that layer has no name.
int layerOf(const PhysicsSettings& s, const Json& v, const std::string& file,
            const std::string& key) {
    if (v.is_string()) {
        const int layer = s.layerIndex(v.get<std::string>());
        if (layer < 0) {
            fail(file, key, "no layer named " + v.dump());
        }
        return layer;
    }
    // The range is tested on 64 bits before narrowing to int; otherwise 4294967296 could wrap
    // round to layer 0.
    if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() < 32) {
        return v.get<int>();
    }
    fail(file, key, "expected a layer name or a number 0 to 31, got " + v.dump());
}
} // namespace

PhysicsSettings PhysicsSettings::fromJson(const Json& doc, const std::string& file) {
    if (!doc.is_object()) {
        throw DataError(file + ": expected an object with \"gravity\", \"layers\", "
                               "\"ignoreCollisions\" and the query options");
    }
    PhysicsSettings s;
    // Rejecting unknown keys turns a misspelt option into an error instead of a silently kept
    // default.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& k = it.key();
        if (k != "gravity" && k != "layers" && k != "ignoreCollisions" &&
            k != "queriesHitTriggers" && k != "queriesStartInColliders") {
            fail(file, k, "unknown key");
        }
    }
    // Each key is paired with the address of the member it fills, so both options share one check.
    for (auto [key, option] : {std::pair{"queriesHitTriggers", &s.queriesHitTriggers},
                               std::pair{"queriesStartInColliders", &s.queriesStartInColliders}}) {
        if (doc.contains(key)) {
            if (!doc[key].is_boolean()) {
                fail(file, key, "expected true or false, got " + doc[key].dump());
            }
            *option = doc[key].get<bool>();
        }
    }
    if (doc.contains("gravity")) {
        const Json& g = doc["gravity"];
        if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number()) {
            fail(file, "gravity",
                 "expected [x, y] in world units per second squared, got " + g.dump());
        }
        s.gravity = {g[0].get<float>(), g[1].get<float>()};
    }
    if (doc.contains("layers")) {
        const Json& layers = doc["layers"];
        if (!layers.is_array() || layers.size() > kLayerCount) {
            fail(file, "layers", "expected a list of at most 32 layer names");
        }
        // A given list replaces the built-in names entirely. If they stayed, naming layer 1
        // "Ground" would be refused as a duplicate of the built-in layer 3.
        s.layerNames = {};
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const std::string key = "layers[" + std::to_string(i) + "]";
            if (!layers[i].is_string()) {
                fail(file, key, "expected a name, got " + layers[i].dump());
            }
            const std::string name = layers[i].get<std::string>();
            // Only earlier entries are filled in at this point, so a match is a true repeat. Blank
            // names may repeat, since they mark unnamed layers.
            if (!name.empty() && s.layerIndex(name) >= 0) {
                fail(file, key, "layer name '" + name + "' is used twice");
            }
            s.layerNames[i] = name;
        }
        // A list of fewer than three names leaves layer 2 blank and fails here too.
        if (s.layerNames[kIgnoreRaycastLayer] != "Ignore Raycast") {
            fail(file, "layers[2]",
                 "layer 2 is the layer queries skip and must be named \"Ignore Raycast\"");
        }
    }
    if (doc.contains("ignoreCollisions")) {
        const Json& pairs = doc["ignoreCollisions"];
        if (!pairs.is_array()) {
            fail(file, "ignoreCollisions", "expected a list of [layer, layer] pairs");
        }
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const std::string key = "ignoreCollisions[" + std::to_string(i) + "]";
            if (!pairs[i].is_array() || pairs[i].size() != 2) {
                fail(file, key, "expected a [layer, layer] pair, got " + pairs[i].dump());
            }
            s.setCollides(layerOf(s, pairs[i][0], file, key), layerOf(s, pairs[i][1], file, key),
                          false);
        }
    }
    return s;
}

PhysicsSettings PhysicsSettings::load(const std::filesystem::path& assetRoot,
                                      const std::string& file) {
    std::string text;
    // Rethrown as DataError so that callers handle an unreadable file and bad contents alike.
    try {
        text = readAsset(assetRoot, file);
    } catch (const AssetError& e) {
        throw DataError(file + ": " + e.what());
    }
    // The false argument turns off parse exceptions; bad text gives a discarded value, which is
    // tested next.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        throw DataError(file + ": not valid JSON");
    }
    return fromJson(doc, file);
}

} // namespace dw
