/*
 * Checks that faulty data surfaces as a dw::DataError whose text leads to the mistake. The first
 * test sends a table of small scenes through the fixture's errorOf and looks for a piece of the
 * message. The second spoils a copy of a level map in a temporary asset folder and loads it with
 * an engine of its own, since the fixture's engine is tied to the default asset root.
 */
#include "EnemyFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include <unistd.h>

namespace enemies {
namespace {

// Bad scene data fails when the scene is read, naming the file, the object and what is wrong,
// rather than in the middle of a level.
TEST_F(EnemyFixture, BadEnemyDataIsALoadErrorNamingTheObject) {
    // Each message is only a fragment of the expected text. The duplicate id case stops at "web
    // 'w" so that it matches whether the error names w1 or w2.
    const struct {
        const char* objects;
        const char* message;
    } cases[] = {
        {R"([{"prefab": "Spider", "name": "spider 7", "set": {"SpiderId": {"id": 2007}}}])",
         "test.scene.json: object 'spider 7', component 'EnemyMovement': waypoints needs at least "
         "1"},
        {R"([{"name": "p"}, {"prefab": "Spider", "set": {"EnemyMovement": {"waypoints": ["p"]}}}])",
         "object 'spider', component 'SpiderId': id must be a positive identifier, got 0"},
        {R"([{"prefab": "Web", "name": "w1", "set": {"SpiderWebId": {"id": 2001}}},
             {"prefab": "Web", "name": "w2", "set": {"SpiderWebId": {"id": 2001}}}])",
         "component 'SpiderWebId': id 2001 is also the id of web 'w"},
        {R"([{"prefab": "Rock", "name": "rock 1"}])",
         "object 'rock 1', component 'FallingRock': targetposition must be set"},
        {R"([{"name": "p"}, {"prefab": "Spider", "set": {"EnemyMovement": {"waypoints": ["p"]},
              "SpiderId": {"id": 2001}, "SpiderFall": {"waypoints": ["p"]}}}])",
         "component 'SpiderFall': waypoints needs at least 2 waypoints, got 1"},
        {R"([{"prefab": "RockfallTrigger", "name": "fall 1"}])",
         "object 'fall 1', component 'RockfallTrigger': rocks needs at least 1"},
        {R"([{"name": "p"}, {"prefab": "RockfallTrigger", "set": {"RockfallTrigger": {"rocks": ["p"]}}}])",
         "rocks[0] ('p') has no FallingRock"},
        {R"([{"name": "p"}, {"prefab": "BossSpider", "set": {"EnemyMovement": {"waypoints": ["p"]},
              "EmmaMovement": {"waypoints": ["p", "p", "p"]}}}])",
         "component 'EmmaMovement': waypoints needs at least 4 waypoints, got 3"},
        {R"([{"name": "p"}, {"prefab": "NestSpider", "set": {"NestSpider": {"waypoints": ["p"], "_transform": null}}}])",
         "component 'NestSpider': _transform must be set"},
    };
    // errorOf returns "" when the scene loads, and no fragment is found in that, so a missing
    // error fails too. EXPECT rather than ASSERT lets the remaining cases run.
    for (const auto& c : cases) {
        const std::string message = errorOf(c.objects);
        EXPECT_NE(message.find(c.message), std::string::npos)
            << "expected: " << c.message << "\ngot: " << message;
    }
}

} // namespace
} // namespace enemies

namespace enemies {
namespace {

// In a level map the error names the map, not the prefab: the map is where the fault is.
TEST(MapData, ASpiderWithoutItsRouteInAMapIsALoadErrorNamingTheMapAndTheObject) {
    // The process id keeps test processes running side by side out of each other's folder; the
    // removal below clears what an earlier run with the same id may have left.
    const auto root = std::filesystem::temp_directory_path() /
                      ("dewfall-enemies-map-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Levels");
    const std::filesystem::path assets = DW_SOURCE_ASSETS;
    for (const char* dir :
         {"Prefabs", "Sprites", "Animations", "Audio", "Settings", "Localization"}) {
        // The other asset folders are only linked. Levels is a real directory, so the spoiled map
        // is written there and not among the source assets.
        std::filesystem::create_directory_symlink(assets / dir, root / dir);
    }
    dw::Json map = dw::Json::parse(std::ifstream(assets / "Levels" / "level2.tmj"));
    // The references are not const, so the changes below land in `map` itself.
    for (dw::Json& layer : map["layers"]) {
        if (!layer.contains("objects")) {
            continue;
        }
        for (dw::Json& o : layer["objects"]) {
            if (o.value("type", "") == "Spider") {
                // Copies every property but the route into a new array, which avoids erasing from
                // the one being iterated.
                dw::Json kept = dw::Json::array();
                for (const dw::Json& p : o["properties"]) {
                    if (p["name"] != "EnemyMovement.waypoints") {
                        kept.push_back(p);
                    }
                }
                o["properties"] = kept;
                // Leaves only the loop over this layer's objects, so the first spider of each
                // object layer loses its route.
                break;
            }
        }
    }
    // The temporary stream closes at the end of this statement, so the map is completely written
    // before the loader reads it.
    std::ofstream(root / "Levels" / "broken.tmj") << map.dump();

    dw::Engine engine(dw::EngineConfig{true, root});
    dw::registerEngineTypes(engine.types());
    registerGameTypes(engine.types());
    dw::SceneLoader loader(engine, root);
    dw::installTiledMaps(loader);
    std::string message;
    try {
        loader.buildFromText(engine.scenes().createEmpty("T"),
                             R"({"objects": [{"prefab": "PlayerCamera"}, {"prefab": "LevelUi"},
                                             {"prefab": "TouchControls"},
                                             {"name": "Level", "map": "Levels/broken.tmj"}]})",
                             "Scenes/T.scene.json");
    } catch (const dw::DataError& e) {
        message = e.what();
    }
    // If nothing was thrown, `message` is still empty and this fails.
    EXPECT_NE(message.find("Levels/broken.tmj: object 'Level/objects/spider', component "
                           "'EnemyMovement': waypoints needs at least 1 waypoint"),
              std::string::npos)
        << message;
    // Removes the links themselves, not the asset folders they point to.
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace enemies
