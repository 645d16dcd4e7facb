// Scene and prefab JSON: any bytes build a scene or are refused with DataError, with every
// engine and game component type known and the game's own prefabs at hand.
#include "GameTypes.h"

#include "engine/Modules.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static dw::Engine* engine = [] {
        auto* e = new dw::Engine(dw::EngineConfig{true, DW_SOURCE_ASSETS});
        dw::registerEngineTypes(e->types());
        registerGameTypes(e->types());
        return e;
    }();
    dw::SceneLoader loader(*engine, DW_SOURCE_ASSETS);
    dw::installTiledMaps(loader);
    dw::Scene& scene = engine->scenes().createEmpty("Fuzz");
    scene.setLoading(true);
    try {
        loader.buildFromText(scene, std::string(reinterpret_cast<const char*>(data), size),
                             "fuzz.scene.json");
    } catch (const dw::DataError&) {
    }
    return 0;
}
