#include "LevelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every scene file and every level map of the game builds; the first error names the file, the
// object and the field.
TEST(LevelData, EverySceneBuilds) {
    const auto scenes = levels::assetFiles("Scenes", ".scene.json");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& file : scenes) {
        levels::GameData data;
        try {
            data.build(file);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(LevelData, EveryMapBuilds) {
    const auto maps = levels::assetFiles("Levels", ".tmj");
    ASSERT_FALSE(maps.empty());
    for (const std::string& file : maps) {
        levels::GameData data;
        try {
            // A map lives in a level: the heroine needs its camera, the triggers its interface.
            data.buildObjects(R"([{"name": "Main Camera", "tag": "MainCamera",
                                   "components": [{"type": "FollowCamera"}]},
                                  {"prefab": "LevelUi"}, {"prefab": "TouchControls"},
                                  {"name": "Level", "map": ")" +
                                  file + R"("}])",
                              "Scenes/" + file);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

} // namespace
