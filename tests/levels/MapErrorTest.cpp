/*
 * Feeds deliberately faulty Tiled maps through the scene loader and compares the error text with
 * what is expected. Each case supplies a fragment of JSON, mapOf wraps it into a whole map, and
 * mapError writes that map to a temporary folder, loads a scene that places it and returns the
 * error's message. The first test pins how a message begins, and so which file and object get the
 * blame; the second looks for its text anywhere in the message. A map that loads without a
 * DataError yields an empty message, which fails either check.
 */
#include "engine/Modules.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The message of the DataError that loading a scene placing `map` as Levels/bad.tmj throws.
std::string mapError(const std::string& map) {
    // Per process: ctest runs the cases of this file side by side.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("dewfall-map-errors-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Levels");
    std::filesystem::create_directories(root / "Prefabs");
    // Spot is a bare prefab that objects can place, so that their own properties are what fails;
    // Broken names a component type that is not registered. Each stream is a temporary, closed at
    // the end of its statement, so the files are complete on disk before the loader reads them.
    std::ofstream(root / "Prefabs/Spot.prefab.json") << R"({"name": "Spot"})";
    std::ofstream(root / "Prefabs/Broken.prefab.json")
        << R"({"name": "Broken", "components": [{"type": "NoSuchType"}]})";
    std::ofstream(root / "Levels/bad.tmj") << map;
    dw::Engine engine;
    dw::registerEngineTypes(engine.types());
    dw::SceneLoader loader(engine, root);
    dw::installTiledMaps(loader);
    dw::Scene& scene = engine.scenes().createEmpty("Level");
    std::string message;
    try {
        loader.buildFromText(scene, R"({"objects": [{"name": "level", "map": "Levels/bad.tmj"}]})",
                             "level.scene.json");
    } catch (const dw::DataError& e) {
        message = e.what();
    }
    // Reached with or without a DataError, so the next case in this process starts from an empty
    // folder under the same name.
    std::filesystem::remove_all(root);
    return message;
}

// The size text is spliced between two members, so it must be bare members without braces or outer
// commas, such as "width": 2, "height": 1. The layer text goes inside the array's brackets and
// must be a complete object.
std::string mapOf(const std::string& size, const std::string& layer) {
    return R"({"type": "map", "orientation": "orthogonal", "infinite": false, )" + size +
           R"(, "tilesets": [], "layers": [)" + layer + "]}";
}

// A designer's slip in a map is reported with the map, the layer and the object it is in.
TEST(MapErrors, NameTheMapTheLayerAndTheObject) {
    const struct {
        const char* object;
        const char* expected;
    } cases[] = {
        {R"({"id": 1, "name": "hint", "type": "NoSuchZone", "x": 0, "y": 0})",
         "Levels/bad.tmj (Tiled id 1): layer 'objects': object 'hint': no prefab 'NoSuchZone'"},
        {R"({"id": 2, "name": "start", "type": "Spot", "x": 0, "y": 0,
             "properties": [{"name": "speed", "type": "float", "value": 3}]})",
         "Levels/bad.tmj (Tiled id 2): layer 'objects': object 'start': property 'speed' must be "
         "written Type.field"},
        // Found while the scene is built from the map, once the map reader is done.
        {R"({"id": 3, "name": "spot", "type": "Spot", "x": 0, "y": 0,
             "properties": [{"name": "Nope.field", "type": "int", "value": 3}]})",
         "Levels/bad.tmj (Tiled id 3): object 'level/objects/spot': \"set\" names component "
         "'Nope'"},
        {R"({"id": 4, "name": "deep", "type": "Spot", "x": 0, "y": 0,
             "properties": [{"name": "layer", "type": "int", "value": 40}]})",
         "Levels/bad.tmj (Tiled id 4): object 'level/objects/deep', field 'layer': layer must be "
         "0 to 31"},
        // The prefab's own fault: the map object that placed it is beside the point.
        {R"({"id": 5, "name": "thing", "type": "Broken", "x": 0, "y": 0})",
         "Prefabs/Broken.prefab.json: object 'level/objects/Broken': unknown component type "
         "'NoSuchType'"},
    };
    for (const auto& c : cases) {
        // Wrapping the object in a layer named objects gives the names the cases expect: layer
        // 'objects' while the map is read, and 'level/objects/spot' once the scene is built, where
        // level is the scene object from mapError.
        const std::string message = mapError(
            mapOf(R"("width": 2, "height": 2, "tilewidth": 16, "tileheight": 16)",
                  std::string(R"({"type": "objectgroup", "name": "objects", "objects": [)") +
                      c.object + "]}"));
        // Position 0 means the message starts with the expected text; what follows it is left
        // open.
        EXPECT_EQ(message.find(c.expected), 0u)
            << "expected: " << c.expected << "\ngot: " << message;
    }
}

// Sizes are checked before anything is sized by them: products that overflow an int once
// passed the check with empty data and read past the end of the tiles.
TEST(MapErrors, SizesBeyondSaneLimitsAreRefusedNamingTheMap) {
    // A sound layer whose two tiles match 2 x 1, so the cases that use it fail on the map's own
    // sizes.
    const std::string ground =
        R"({"type": "tilelayer", "name": "ground", "width": 2, "height": 1, "data": [0, 0]})";
    const std::string normal = R"("width": 2, "height": 1, "tilewidth": 16, "tileheight": 16)";
    // 65536 x 65536 is 2 to the 32nd, which wraps to 0 in 32 bits and would equal the length of
    // empty data. 4000 x 4000 keeps each side within 16384 but makes 16000000 tiles, four times
    // the most allowed.
    const struct {
        std::string size;
        std::string layer;
        const char* expected;
    } cases[] = {
        {R"("width": 65536, "height": 65536, "tilewidth": 16, "tileheight": 16)",
         R"({"type": "tilelayer", "name": "ground", "width": 65536, "height": 65536, "data": []})",
         "Levels/bad.tmj: 'width' is 65536, not from 1 to 16384"},
        {R"("width": 2, "height": 1000, "tilewidth": 16, "tileheight": 4194304)", ground,
         "Levels/bad.tmj: 'tileheight' is 4194304, not from 1 to 4096"},
        {R"("width": 2.5, "height": 1, "tilewidth": 16, "tileheight": 16)", ground,
         "Levels/bad.tmj: 'width' must be a whole number"},
        {normal,
         R"({"type": "tilelayer", "name": "ground", "width": 65536, "height": 65536, "data": []})",
         "Levels/bad.tmj: layer 'ground': 'width' is 65536, not from 1 to 16384"},
        {normal,
         R"({"type": "tilelayer", "name": "ground", "width": 4000, "height": 4000, "data": []})",
         "Levels/bad.tmj: layer 'ground': 4000 x 4000 tiles is more than the 4000000"},
        {normal, R"({"type": "tilelayer", "name": "ground", "width": 2, "height": 1,
                     "data": [0, "x"]})",
         "Levels/bad.tmj: layer 'ground': tile data holds \"x\", not a tile number"},
        {normal, R"({"type": "objectgroup", "name": "objects", "objects": [
                     {"id": 1, "name": "far", "type": "Spot", "x": 1e300, "y": 0}]})",
         "Levels/bad.tmj (Tiled id 1): layer 'objects': object 'far': 'x' is 1e+300, out of range"},
        {normal, R"({"type": 3})", "Levels/bad.tmj: [json.exception.type_error.302]"},
    };
    for (const auto& c : cases) {
        const std::string message = mapError(mapOf(c.size, c.layer));
        EXPECT_NE(message.find(c.expected), std::string::npos)
            << "expected: " << c.expected << "\ngot: " << message;
    }
}

} // namespace
