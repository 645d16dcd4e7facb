#include "engine/Modules.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A designer's slip in a map is reported with the map, the layer and the object it is in.
TEST(MapErrors, NameTheMapTheLayerAndTheObject) {
    const struct {
        const char* object;
        const char* expected;
    } cases[] = {
        {R"({"id": 1, "name": "hint", "type": "NoSuchZone", "x": 0, "y": 0})",
         "Levels/bad.tmj: layer 'objects': object 'hint': no prefab 'NoSuchZone'"},
        {R"({"id": 2, "name": "start", "type": "Spot", "x": 0, "y": 0,
             "properties": [{"name": "speed", "type": "float", "value": 3}]})",
         "Levels/bad.tmj: layer 'objects': object 'start': property 'speed' must be written "
         "Type.field"},
    };
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / "dewfall-map-errors";
    std::filesystem::create_directories(root / "Levels");
    std::filesystem::create_directories(root / "Prefabs");
    std::ofstream(root / "Prefabs/Spot.prefab.json") << R"({"name": "Spot"})";
    for (const auto& c : cases) {
        std::ofstream(root / "Levels/bad.tmj") << R"({
            "type": "map", "orientation": "orthogonal", "infinite": false, "width": 2, "height": 2,
            "tilewidth": 16, "tileheight": 16, "tilesets": [],
            "layers": [{"type": "objectgroup", "name": "objects", "objects": [)"
                                               << c.object << "]}]}";
        dw::Engine engine;
        dw::registerEngineTypes(engine.types());
        dw::SceneLoader loader(engine, root);
        dw::installTiledMaps(loader);
        dw::Scene& scene = engine.scenes().createEmpty("Level");
        try {
            loader.buildFromText(scene,
                                 R"({"objects": [{"name": "level", "map": "Levels/bad.tmj"}]})",
                                 "level.scene.json");
            ADD_FAILURE() << "no error for " << c.object;
        } catch (const dw::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove_all(root);
}

} // namespace
