/*
 * Turns the layer file into an ordered list of names and a layer name into its position in that
 * list. parse checks the text, load keeps one parsed list per asset root, and project chooses the
 * root from the current engine. SortingLayerName asks project for the position when it is built
 * and stores it, so reading the order later needs no search.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Engine.h"
#include "engine/platform/AssetFiles.h"
#include "engine/reflect/Codec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>

namespace dw {

namespace {
constexpr const char* kFile = "Settings/SortingLayers.json";
} // namespace

SortingLayers SortingLayers::parse(const std::string& text, const std::string& file) {
    // The false argument turns parse exceptions off: malformed text comes back as a discarded
    // value and gets the same message as a wrong shape.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("layers") ||
        !doc["layers"].is_array()) {
        throw DataError(file + ": expected {\"layers\": [names, back to front]}");
    }
    SortingLayers layers;
    for (const Json& n : doc["layers"]) {
        if (!n.is_string() || n.get<std::string>().empty()) {
            throw DataError(file + ": a sorting layer name must be a non-empty string, got " +
                            n.dump());
        }
        const std::string name = n.get<std::string>();
        // order searches the names accepted so far, so a hit means a duplicate. A second entry
        // could never be reached, since order returns the first match.
        if (layers.order(name)) {
            throw DataError(file + ": sorting layer \"" + name + "\" is listed twice");
        }
        layers.names_.push_back(name);
    }
    // defaultOrder dereferences the position of this name unchecked, so no list may leave here
    // without it.
    if (!layers.order("Default")) {
        throw DataError(file + ": the sorting layers must include \"Default\"");
    }
    return layers;
}

const SortingLayers& SortingLayers::load(const std::filesystem::path& assetRoot) {
    static std::map<std::string, std::unique_ptr<SortingLayers>> byRoot;
    // A throw below leaves the slot null, so the next call tries the file again. A filled slot is
    // not replaced, which keeps returned references valid.
    auto& slot = byRoot[assetRoot.string()];
    if (!slot) {
        const std::optional<std::string> text = tryReadAsset(assetRoot, kFile);
        if (!text) {
            throw DataError((assetRoot / kFile).string() + ": no sorting layers file");
        }
        slot = std::make_unique<SortingLayers>(parse(*text, kFile));
    }
    return *slot;
}

const SortingLayers& SortingLayers::project() {
    const Engine* engine = Engine::tryCurrent();
    const std::filesystem::path root =
        engine != nullptr ? engine->config().assetRoot : std::filesystem::path();
    // Every renderer asks when it is made: look at each root's files once.
    static std::map<std::string, const SortingLayers*> byRoot;
    // With no engine the root is the empty path, which gets an entry of its own and uses the
    // default root's layers.
    const SortingLayers*& layers = byRoot[root.string()];
    if (layers == nullptr) {
        // Tests often point the engine at a fixture folder without project settings.
        layers =
            !root.empty() && assetExists(root, kFile) ? &load(root) : &load(defaultAssetRoot());
    }
    return *layers;
}

std::optional<int> SortingLayers::order(std::string_view name) const {
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) {
        return std::nullopt;
    }
    // For the list Background, Default this gives 0 and 1.
    return static_cast<int>(it - names_.begin());
}

SortingLayerName::SortingLayerName(std::string name) : name_(std::move(name)) {
    const SortingLayers& layers = SortingLayers::project();
    const std::optional<int> order = layers.order(name_);
    if (!order) {
        throw std::invalid_argument("no sorting layer \"" + name_ + "\" (the layers are " +
                                    layers.list() + ")");
    }
    order_ = *order;
}

int SortingLayerName::defaultOrder() {
    return *SortingLayers::project().order("Default");
}

void Codec<SortingLayerName>::read(const Json& v, SortingLayerName& out, const FieldContext& ctx) {
    if (!v.is_string()) {
        ctx.fail("expected a sorting layer name, got " + v.dump());
    }
    try {
        out = SortingLayerName(v.get<std::string>());
    } catch (const std::exception& e) {
        ctx.fail(e.what());
    }
}

std::string SortingLayers::list() const {
    std::string s;
    for (const std::string& n : names_) {
        s += (s.empty() ? "" : ", ") + n;
    }
    return s;
}

} // namespace dw
