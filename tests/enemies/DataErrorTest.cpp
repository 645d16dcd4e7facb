/*
 * Feeds broken data to the scene loader and checks that the error text says where the fault is and
 * what it is. The first test passes small inline object lists to the fixture's errorOf and looks
 * for an expected fragment in the message. The second takes shipped level maps, breaks one field
 * in the parsed JSON, writes the result to a temporary asset folder and loads it with a new
 * engine. The helpers between them find and edit the map's objects in place, through pointers into
 * the parsed document, so that document has to outlive them.
 */
#include "EnemyFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace enemies {
namespace {

// Bad scene data fails when the scene is read, naming the file, the object and what is wrong,
// rather than in the middle of a level.
TEST_F(EnemyFixture, BadSceneDataIsALoadErrorNamingTheFileAndTheObject) {
    // Each message is only a fragment, found anywhere in the error, so a case spells out just the
    // part it cares about. The duplicate web case stops at "web 'w" on purpose: the test accepts
    // either w1 or w2 as the one named.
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
        {R"([{"prefab": "Spider", "name": "s1", "set": {"EnemyMovement": {"waypoints": ["s1"]}, "SpiderId": {"id": 2001}}},
             {"prefab": "Spider", "name": "s2", "set": {"EnemyMovement": {"waypoints": ["s2"]}, "SpiderId": {"id": 2001}}}])",
         "test.scene.json: object 's1', component 'SpiderId': id 2001 is also the id of spider "
         "'s2'"},
        {R"([{"prefab": "Collectible", "name": "d1", "set": {"CollectibleId": {"id": 2001}}},
             {"prefab": "Collectible", "name": "d2", "set": {"CollectibleId": {"id": 2001}}}])",
         "test.scene.json: object 'd1', component 'CollectibleId': id 2001 is also the id of "
         "collectible 'd2'"},
        {R"([{"prefab": "Collectible", "name": "d1", "set": {"CollectibleId": {"id": -2001}}}])",
         "test.scene.json: object 'd1', component 'CollectibleId': id must not be negative"},
        {R"([{"name": "talk", "components": [{"type": "DialogStarter", "dialogs": [
               {"name": "Yuri", "expression": "yuri hm", "lines": ["Level1/l01"]},
               {"name": "You", "expression": "hottie oh", "lines": []}]}]}])",
         "test.scene.json: object 'talk', component 'DialogStarter': dialogs[1] ('You', 'hottie "
         "oh') has no lines"},
        {R"([{"name": "talk", "components": [{"type": "DialogStarter", "dialogs": [
               {"name": "Yuri", "expression": "yuri hm"}]}]}])",
         "object 'talk', component 'DialogStarter': dialogs[0] ('Yuri', 'yuri hm') has no lines"},
        {R"([{"name": "talk", "components": [{"type": "DialogStarter", "dialogs": []}]}])",
         "object 'talk', component 'DialogStarter': dialogs is empty"},
        {R"([{"prefab": "Checkpoint"}])",
         "test.scene.json: object 'checkpoint', component 'Checkpoint': manageData must be set"},
    };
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

/// The objects of a map's layers that place `prefab`, in the map's order.
std::vector<dw::Json*> placed(dw::Json& layers, const std::string& prefab) {
    // The pointers lead into the caller's JSON, so writing through them edits the map itself. They
    // dangle once the map is destroyed or its layer arrays are rebuilt. A group layer is searched
    // to its full depth before its own objects are looked at.
    std::vector<dw::Json*> out;
    for (dw::Json& layer : layers) {
        if (layer.contains("layers")) {
            for (dw::Json* o : placed(layer["layers"], prefab)) {
                out.push_back(o);
            }
        }
        // Testing with contains first matters because operator[] on a non-const JSON object
        // inserts a null member for a missing key, and the map is written out again afterwards.
        if (!layer.contains("objects")) {
            continue;
        }
        for (dw::Json& o : layer["objects"]) {
            // An object without a type yields an empty string here instead of throwing, so it
            // simply does not match.
            if (o.value("type", "") == prefab) {
                out.push_back(&o);
            }
        }
    }
    return out;
}

// Returns a reference to the value inside the map, so assigning to the result changes the map. A
// missing property throws, which stops a case whose field is no longer in the level instead of
// letting it run on an unbroken map.
dw::Json& property(dw::Json& object, const std::string& name) {
    for (dw::Json& p : object["properties"]) {
        if (p["name"] == name) {
            return p["value"];
        }
    }
    throw std::runtime_error("no property " + name);
}

// Builds a new list without the named entry and puts it in place of the old one, so references got
// earlier from property() for the same object are invalid afterwards. Unlike property(), it says
// nothing when the name is not there.
void removeProperty(dw::Json& object, const std::string& name) {
    dw::Json kept = dw::Json::array();
    for (const dw::Json& p : object["properties"]) {
        if (p["name"] != name) {
            kept.push_back(p);
        }
    }
    object["properties"] = kept;
}

// A real level map broken in one field: the error names the map, not the prefab (the map is
// where the fault is), and the object by the id Tiled shows, as names repeat ("spider").
TEST(MapData, ALevelMapBrokenInOneFieldIsALoadErrorNamingTheMapAndTheObjectsTiledId) {
    // The indices in the cases count from zero in the order placed() returns, so each case relies
    // on the map holding enough such objects in that order. Reordering or renumbering objects in a
    // level can therefore call for changes here.
    const struct {
        const char* map;
        const char* prefab;
        // Breaks the objects placing `prefab`; returns the one the error is about.
        std::function<dw::Json*(std::vector<dw::Json*>&)> breakIt;
        const char* expected;
    } cases[] = {
        {"level2", "Spider",
         [](auto& os) {
             removeProperty(*os[0], "EnemyMovement.waypoints");
             return os[0];
         },
         "object 'Level/objects/spider', component 'EnemyMovement': waypoints needs at least 1 "
         "waypoint"},
        {"level1", "Spider",
         [](auto& os) {
             // The third spider takes the id of the first, 1001. The error is expected on the
             // first of the pair, and since both are called "spider" only the Tiled id in the
             // message tells which one is meant.
             property(*os[2], "SpiderId.id") = property(*os[0], "SpiderId.id");
             return os[0];
         },
         "object 'Level/objects/spider', component 'SpiderId': id 1001 is also the id of spider "
         "'spider'"},
        {"level1", "Collectible",
         [](auto& os) {
             // The sixth collectible takes the second one's id, 1002. The second is reported, and
             // the sixth appears in the text as 'drop 6'.
             property(*os[5], "CollectibleId.id") = property(*os[1], "CollectibleId.id");
             return os[1];
         },
         "component 'CollectibleId': id 1002 is also the id of collectible 'drop 6'"},
        {"level1", "Collectible",
         [](auto& os) {
             property(*os[3], "CollectibleId.id") = -4;
             return os[3];
         },
         "component 'CollectibleId': id must not be negative, got -4"},
        {"level1", "Checkpoint",
         [](auto& os) {
             removeProperty(*os[1], "Checkpoint.manageData");
             return os[1];
         },
         "component 'Checkpoint': manageData must be set"},
    };
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    const auto root = std::filesystem::temp_directory_path() /
                      ("dewfall-enemies-map-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Levels");
    const std::filesystem::path assets = DW_SOURCE_ASSETS;
    // The other asset folders are linked, not copied. Levels is a real directory because
    // broken.tmj is written into it; were it a link too, the file would land in the source assets.
    for (const char* dir :
         {"Prefabs", "Sprites", "Animations", "Audio", "Settings", "Localization"}) {
        std::filesystem::create_directory_symlink(assets / dir, root / dir);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " " + c.prefab);
        // The map is parsed afresh for each case, so one case's damage does not carry over into
        // the next.
        dw::Json map =
            dw::Json::parse(std::ifstream(assets / "Levels" / (std::string(c.map) + ".tmj")));
        std::vector<dw::Json*> objects = placed(map["layers"], c.prefab);
        const dw::Json* broken = c.breakIt(objects);
        const std::string name = (*broken)["name"];
        const int tiledId = (*broken)["id"];
        // The stream is a temporary, closed at the end of this statement, so the whole file is on
        // disk before the loader opens it. Opening it also truncates the previous case's map.
        std::ofstream(root / "Levels" / "broken.tmj") << map.dump();

        // Each case gets its own engine, so nothing from a load that failed halfway is left for
        // the next. Types and map support are registered before buildFromText, whose scene needs
        // both.
        dw::Engine engine(dw::EngineConfig{true, root});
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
        dw::SceneLoader loader(engine, root);
        dw::installTiledMaps(loader);
        std::string message;
        // If the load succeeds, message stays empty and both checks below fail, so a fault that
        // goes unnoticed is caught as well.
        try {
            loader.buildFromText(engine.scenes().createEmpty("T"),
                                 R"({"objects": [{"prefab": "PlayerCamera"}, {"prefab": "LevelUi"},
                                                 {"prefab": "TouchControls"},
                                                 {"name": "Level", "map": "Levels/broken.tmj"}]})",
                                 "Scenes/T.scene.json");
        } catch (const dw::DataError& e) {
            message = e.what();
        }
        // The message must start with this text, which rules out the scene's own name,
        // Scenes/T.scene.json, as the place. For a spider with Tiled id 12 it would be
        // "Levels/broken.tmj (Tiled id 12): object 'Level/objects/spider'". The "objects" part of
        // the path is fixed, so the broken object has to be one that loads under that path.
        const std::string place = "Levels/broken.tmj (Tiled id " + std::to_string(tiledId) +
                                  "): object 'Level/objects/" + name + "'";
        EXPECT_EQ(message.find(place), 0u) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
    // remove_all deletes the symbolic links themselves and does not follow them, so the source
    // assets stay untouched.
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace enemies
