// Tiled maps: any bytes as a level map placed by a scene build the level or are refused with
// DataError. The map lies beside the game's own prefabs, tilesets and atlases.
#include "GameTypes.h"

#include "engine/Modules.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

// A data root of symlinks to the game's folders, with a Levels folder of its own.
std::filesystem::path makeRoot() {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("dewfall-fuzz-map-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Levels");
    for (const auto& entry : std::filesystem::directory_iterator(DW_SOURCE_ASSETS)) {
        if (entry.is_directory() && entry.path().filename() != "Levels") {
            std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
    }
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path root = makeRoot();
    static dw::Engine* engine = [] {
        auto* e = new dw::Engine(dw::EngineConfig{true, root});
        dw::registerEngineTypes(e->types());
        registerGameTypes(e->types());
        return e;
    }();
    std::ofstream(root / "Levels/fuzz.tmj", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    dw::SceneLoader loader(*engine, root);
    dw::installTiledMaps(loader);
    dw::Scene& scene = engine->scenes().createEmpty("Fuzz");
    scene.setLoading(true);
    try {
        loader.buildFromText(scene, R"({"objects": [{"name": "Level", "map": "Levels/fuzz.tmj"}]})",
                             "fuzz.scene.json");
    } catch (const dw::DataError&) {
    }
    return 0;
}
