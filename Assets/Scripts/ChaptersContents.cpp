/*
 * Counts what a level holds by walking the JSON of its scene file and of the maps that file names,
 * gathering identifiers in sets so that one met twice counts once. Prepare may start a count on a
 * worker and Of collects it, moving it from the table of pending counts to the table of finished
 * ones; without a pending count, Of does the work itself. The worker gets its own copies of the
 * paths and hands its result back through a future. The two tables have no lock, so Prepare and Of
 * must be called from one thread.
 */
#include "ChaptersContents.h"

#include "engine/core/Engine.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/OffThread.h"

#include <nlohmann/json.hpp>

#include <future>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

using Json = nlohmann::json;

// Parsing with exceptions off gives a discarded value for bad syntax, so the error thrown here can
// name the file.
Json parse(const std::filesystem::path& root, const std::string& file) {
    Json j = Json::parse(dw::readAsset(root, file), nullptr, false);
    if (j.is_discarded()) {
        throw std::runtime_error(file + ": not JSON");
    }
    return j;
}

/// The maps a scene names (`"map": "Levels/level1.tmj"`), anywhere in its tree.
void mapsIn(const Json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        if (auto m = j.find("map"); m != j.end() && m->is_string()) {
            out.push_back(m->get<std::string>());
        }
        // The search goes on below an object that names a map, since its members may name more.
        // Strings and numbers end the recursion.
        for (const auto& [key, value] : j.items()) {
            mapsIn(value, out);
        }
    } else if (j.is_array()) {
        for (const Json& e : j) {
            mapsIn(e, out);
        }
    }
}

/// A map property sets a field as "[child/path:]Type.field"; the identifiers are "Type.id".
bool namesId(std::string_view property, std::string_view type) {
    // The type must be the whole name before ".id": for "SpiderId", both "SpiderId.id" and
    // "body:SpiderId.id" match, while "BigSpiderId.id" does not, because the character before the
    // match is "g" and not ":".
    const std::string field = std::string(type) + ".id";
    if (property.size() < field.size() ||
        property.substr(property.size() - field.size()) != field) {
        return false;
    }
    return property.size() == field.size() || property[property.size() - field.size() - 1] == ':';
}

// Layers may nest: a group's children are under its own "layers", and a layer without that member
// yields an empty array, which ends the recursion.
void countLayers(const Json& layers, const std::string& map, ChaptersContents& out) {
    for (const Json& layer : layers) {
        countLayers(layer.value("layers", Json::array()), map, out);
        for (const Json& object : layer.value("objects", Json::array())) {
            if (object.value("type", std::string()) == "Fragment") {
                out.fragment = true;
            }
            for (const Json& p : object.value("properties", Json::array())) {
                const std::string name = p.value("name", std::string());
                // Called only once a name has matched, so properties that are no identifiers may
                // hold a value of another kind without an error.
                const auto value = [&] {
                    if (!p.contains("value") || !p["value"].is_number_integer()) {
                        throw std::runtime_error(map + ": object " +
                                                 std::to_string(object.value("id", 0)) + ": '" +
                                                 name + "' must be a whole number");
                    }
                    return p["value"].get<std::int64_t>();
                };
                if (namesId(name, "CollectibleId")) {
                    out.drops.insert(value());
                } else if (namesId(name, "SpiderWebId")) {
                    out.webs.insert(value());
                } else if (namesId(name, "SpiderId")) {
                    out.spiders.insert(value());
                }
            }
        }
    }
}

} // namespace

// Works on local data and its arguments alone, leaving the tables below to its callers; this is
// what lets Prepare run it on a worker.
ChaptersContents ChaptersLevels::Count(const std::filesystem::path& assetRoot,
                                       const std::string& sceneFile) {
    std::vector<std::string> maps;
    mapsIn(parse(assetRoot, sceneFile), maps);
    ChaptersContents out;
    for (const std::string& map : maps) {
        countLayers(parse(assetRoot, map).value("layers", Json::array()), map, out);
    }
    return out;
}

namespace {

// By data folder and file: tests run the game on other data than the game's own.
std::map<std::string, ChaptersContents>& counted() {
    static std::map<std::string, ChaptersContents> c;
    return c;
}

// Counts started by Prepare and not yet asked for. An entry leaves when Of takes its future.
std::map<std::string, std::future<ChaptersContents>>& counting() {
    static std::map<std::string, std::future<ChaptersContents>> c;
    return c;
}

struct SceneFile {
    std::filesystem::path root;
    std::string file;
    std::string key;
};

// Empty for a scene outside the list, which Of turns into an error and Prepare passes over.
std::optional<SceneFile> fileOf(const std::string& scene) {
    dw::Engine& engine = dw::engine();
    const int index = engine.scenes().buildIndexOf(scene);
    if (index < 0) {
        return std::nullopt;
    }
    SceneFile f{engine.config().assetRoot,
                engine.scenes().sceneList()[static_cast<std::size_t>(index)].path, ""};
    f.key = (f.root / f.file).string();
    return f;
}

} // namespace

// The reference stays valid for the rest of the run: entries of the finished table are not erased,
// and a std::map does not move its elements when others are added.
const ChaptersContents& ChaptersLevels::Of(const std::string& scene) {
    const std::optional<SceneFile> f = fileOf(scene);
    if (!f) {
        throw std::runtime_error("the chapter \"" + scene + "\" is not in the scene list");
    }
    if (auto it = counted().find(f->key); it != counted().end()) {
        return it->second;
    }
    if (auto it = counting().find(f->key); it != counting().end()) {
        // The future is taken out of the table before it is waited on, because get() can be used
        // once: if it throws, no spent future stays behind and the next call counts afresh.
        std::future<ChaptersContents> pending = std::move(it->second);
        counting().erase(it);
        // A count that failed throws here, as counting now would.
        return counted().emplace(f->key, pending.get()).first->second;
    }
    // A count that throws adds no entry, so a later call tries again.
    return counted().emplace(f->key, Count(f->root, f->file)).first->second;
}

void ChaptersLevels::Prepare(const std::string& scene) {
#ifdef __EMSCRIPTEN__
    static_cast<void>(scene);
#else
    const std::optional<SceneFile> f = fileOf(scene);
    if (!f || counted().contains(f->key) || counting().contains(f->key)) {
        return;
    }
    // The paths are captured by value, since f is gone when this function returns and the worker
    // may still be running.
    counting().emplace(
        f->key, dw::runOffThread([root = f->root, file = f->file] { return Count(root, file); }));
#endif
}
