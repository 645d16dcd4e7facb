/*
 * Checks how physics data gets from JSON into the engine: component fields in scene text, collider
 * tiles in a map, and the project's layer and query settings. Scene tests build objects through a
 * loader into the fixture's scene and read the components back, then in one case run the
 * simulation on them. Broken input is fed in by parameter tables, and the error must name the file
 * and the offending field or key. Tests that need real files write them to a temporary folder
 * named after the process and remove it at the end.
 */
#include "PhysicsFixture.h"

#include "engine/Modules.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"
#include "engine/physics/PhysicsTypes.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace phys {
namespace {

/// Stands in for a game component that keeps a layer mask from data.
class Feet : public dw::Component {
public:
    dw::LayerMask ground;
    // The name given here is the key scene data uses for the mask, and the one load errors quote.
    static void reflect(dw::TypeBuilder<Feet>& t) { t.field("ground", &Feet::ground); }
};

// Adds a scene loader to the physics fixture, so that objects described as text end up in the
// scene the fixture steps.
class SceneData : public PhysicsFixture {
protected:
    // The types are registered before any test body loads text, because the loader has to find
    // component names such as "Feet" among the engine's types.
    SceneData() : loader(engine, ".") {
        dw::registerPhysicsTypes(engine.types());
        engine.types().add<Feet>("Feet");
    }

    // Takes one or more JSON objects separated by commas, without the surrounding array. The file
    // name is not opened; it is what error messages report.
    void load(const std::string& objects) {
        loader.buildFromText(scene, "{\"objects\": [" + objects + "]}", "test.scene.json");
    }

    /// The message of the load error `objects` gives, or "" when they load.
    std::string loadError(const std::string& objects) {
        // Only data errors become text. Any other exception passes through and fails the test.
        try {
            load(objects);
        } catch (const dw::DataError& e) {
            return e.what();
        }
        return "";
    }

    dw::SceneLoader loader;
};

TEST_F(SceneData, BodiesAndCollidersComeFromTheirFields) {
    // The whole set is loaded at once so that the relations are covered too: child colliders under
    // the heroine's body, and two colliders of one type on the terrain.
    load(R"({"name": "heroine", "layer": 6, "position": [0, 300],
             "components": [
               {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 2, "gravityScale": 1.5,
                "linearDrag": 0.5, "constraints": -4, "canSleep": false},
               {"type": "BoxCollider2D", "size": [100, 180], "offset": [0, 90], "friction": 0},
               {"type": "Feet", "ground": ["Ground", "Default"]}],
             "children": [
               {"name": "attack", "position": [80, 90],
                "components": [{"type": "CircleCollider2D", "radius": 30, "isTrigger": true,
                                "enabled": false}]},
               {"name": "tail", "position": [-40, 90], "components": [
                 {"type": "CapsuleCollider2D", "size": [60, 20], "direction": "Horizontal"}]}]},
           {"name": "terrain", "layer": 3, "components": [
             {"type": "BoxCollider2D", "offset": [0, -50], "size": [2000, 100]},
             {"type": "BoxCollider2D", "offset": [0, 600], "size": [400, 40], "oneWay": true}]})");
    Object& heroine = *scene.find("heroine");
    const auto& rb = *heroine.getComponent<dw::Rigidbody2D>();
    EXPECT_EQ(rb.bodyType(), BodyType::Dynamic);
    EXPECT_EQ(rb.mass(), 2.0f);
    EXPECT_EQ(rb.gravityScale(), 1.5f);
    EXPECT_EQ(rb.linearDrag(), 0.5f);
    // A negative value must come through unchanged; -4 has the rotation bit set and both position
    // bits clear.
    EXPECT_EQ(rb.constraints, -4);
    EXPECT_FALSE(rb.canSleep());
    const auto& box = *heroine.getComponent<dw::BoxCollider2D>();
    EXPECT_EQ(box.size(), (Vec2{100.0f, 180.0f}));
    EXPECT_EQ(box.offset(), (Vec2{0.0f, 90.0f}));
    EXPECT_EQ(box.friction(), 0.0f);
    // Layer names turn into bits by their index: "Ground" is layer 3 and "Default" layer 0, so the
    // mask is 8 + 1 = 9.
    EXPECT_EQ(heroine.getComponent<Feet>()->ground.bits, (1u << 3) | 1u);
    const auto& hit = *scene.find("attack")->getComponent<dw::CircleCollider2D>();
    EXPECT_EQ(hit.radius(), 30.0f);
    EXPECT_TRUE(hit.isTrigger());
    EXPECT_FALSE(hit.enabled());
    // The trigger has no body of its own and belongs to the one on its parent, even while it is
    // disabled.
    EXPECT_EQ(hit.attachedRigidbody(), &rb);
    const auto& tail = *scene.find("tail")->getComponent<dw::CapsuleCollider2D>();
    EXPECT_EQ(tail.direction(), dw::CapsuleDirection::Horizontal);
    const auto terrain = scene.find("terrain")->getComponents<dw::BoxCollider2D>();
    // Asserted, because the next lines index into the list. The colliders keep the order they have
    // in the data, the ground first and the platform second.
    ASSERT_EQ(terrain.size(), 2u);
    EXPECT_FALSE(terrain[0]->oneWay());
    EXPECT_TRUE(terrain[1]->oneWay());

    // Up through the one-way platform and back onto it, with the scene's gravity scale.
    heroine.getComponent<dw::Rigidbody2D>()->setVelocity({0.0f, 1500.0f});
    frames(180);
    // The platform is centred at 600 and 40 high, so its top is at 620. The heroine's box has
    // offset 90 and height 180, which puts its bottom edge at the object's own position, 300 at
    // the start.
    EXPECT_NEAR(box.bounds().min().y, 620.0f, 1.0f);
}

// One rejected component: its full JSON text, and the part of the message that must name the field
// and the reason.
struct BadField {
    const char* name;
    const char* component;
    const char* expected;
};

class BadFields : public SceneData, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFields, NameTheFileObjectAndField) {
    const std::string message =
        loadError(std::string(R"({"name": "rock", "components": [)") + GetParam().component + "]}");
    EXPECT_NE(message.find("test.scene.json: object 'rock'"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    // A failed load must not leave the half-built object behind in the scene.
    EXPECT_EQ(scene.find("rock"), nullptr);
}

// Sizes, radius and mass must be above 0, and one zero side is enough to reject a box. Friction
// may be 0, as the heroine's is, and fails only below that.
INSTANTIATE_TEST_SUITE_P(
    Physics, BadFields,
    ::testing::Values(
        BadField{"ZeroSize", R"({"type": "BoxCollider2D", "size": [0, 10]})",
                 "field 'size': must be above 0"},
        BadField{"NegativeRadius", R"({"type": "CircleCollider2D", "radius": -1})",
                 "field 'radius': must be above 0"},
        BadField{"Direction", R"({"type": "CapsuleCollider2D", "direction": "Diagonal"})",
                 "field 'direction': expected \"Vertical\" or \"Horizontal\""},
        BadField{"BodyType", R"({"type": "Rigidbody2D", "bodyType": "Floating"})",
                 "field 'bodyType': expected \"Dynamic\", \"Kinematic\" or \"Static\""},
        BadField{"Mass", R"({"type": "Rigidbody2D", "mass": 0})", "field 'mass': must be above 0"},
        BadField{"Friction", R"({"type": "BoxCollider2D", "friction": -0.5})",
                 "field 'friction': must not be negative"},
        BadField{"Constraints", R"({"type": "Rigidbody2D", "constraints": "x"})",
                 "component 'Rigidbody2D', field 'constraints'"},
        BadField{"LayerName", R"({"type": "Feet", "ground": ["Lava"]})",
                 "field 'ground': no layer named 'Lava'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Tile numbers count from firstgid 1, so 1 is the solid tile with id 0, 2 is the one-way tile with
// id 1, and 0 is empty. The data lists the top row first: two ledge tiles and two gaps, then four
// ground tiles.
TEST(LevelMaps, OneWayTilesBecomeOneWayColliders) {
    // Two ledge tiles over a row of ground: the ground merges into one box, the ledge into another.
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("dewfall-physics-map-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Levels");
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before the loader reads it.
    std::ofstream(root / "Levels/ledge.tmj") << R"({
        "type": "map", "orientation": "orthogonal", "infinite": false, "width": 4, "height": 2,
        "tilewidth": 16, "tileheight": 16,
        "tilesets": [{"firstgid": 1, "name": "cave", "tilecount": 2, "tiles": [
            {"id": 0, "properties": [{"name": "collider", "type": "string", "value": "solid"}]},
            {"id": 1, "properties": [{"name": "collider", "type": "string", "value": "oneway"}]}]}],
        "layers": [{"type": "tilelayer", "name": "ground", "width": 4, "height": 2,
                    "data": [2, 2, 0, 0, 1, 1, 1, 1]}]})";
    dw::Engine engine;
    dw::registerEngineTypes(engine.types());
    dw::SceneLoader loader(engine, root);
    // Map support has to be in the loader before a scene object with a "map" key is built.
    dw::installTiledMaps(loader);
    dw::Scene& scene = engine.scenes().createEmpty("Level");
    loader.buildFromText(scene, R"({"objects": [{"name": "level", "map": "Levels/ledge.tmj"}]})",
                         "level.scene.json");
    // The tile layer becomes a child of the object that names the map, under the layer's own name,
    // and carries the merged colliders.
    const auto boxes = scene.findPath("level/ground")->getComponents<dw::BoxCollider2D>();
    ASSERT_EQ(boxes.size(), 2u);
    // 16 pixels at 5 units each.
    EXPECT_EQ(boxes[0]->size(), (Vec2{160.0f, 80.0f}));
    EXPECT_TRUE(boxes[0]->oneWay());
    // The map's lower left corner is the origin. The ledge covers 0 to 160 across and, as the
    // upper of two rows, 80 to 160 up, which puts its centre at (80, 120).
    EXPECT_EQ(boxes[0]->offset(), (Vec2{80.0f, 120.0f}));
    EXPECT_EQ(boxes[1]->size(), (Vec2{320.0f, 80.0f}));
    EXPECT_FALSE(boxes[1]->oneWay());
    std::filesystem::remove_all(root);
}

// Parses settings without touching the disk; the name passed along is the prefix that error
// messages carry.
dw::PhysicsSettings settingsFrom(const std::string& text) {
    return dw::PhysicsSettings::fromJson(dw::Json::parse(text), "Physics.json");
}

TEST(PhysicsSettings, ReadLayersMatrixGravityAndQueryDefaults) {
    // A layer's place in the list is its number: "Player" is 4 and "Enemy" 5. Pairs may use names
    // or numbers, and a layer may be paired with itself.
    const dw::PhysicsSettings s = settingsFrom(R"({
        "gravity": [0, -1500],
        "layers": ["Default", "", "Ignore Raycast", "Ground", "Player", "Enemy"],
        "ignoreCollisions": [["Player", "Enemy"], [5, 5]],
        "queriesHitTriggers": false,
        "queriesStartInColliders": false})");
    EXPECT_EQ(s.gravity, (Vec2{0.0f, -1500.0f}));
    EXPECT_EQ(s.layerIndex("Enemy"), 5);
    // An empty name marks an unused slot, so looking it up finds nothing although slot 1 holds
    // exactly that text.
    EXPECT_EQ(s.layerIndex(""), -1);
    EXPECT_EQ(s.layerIndex("Water"), -1);
    EXPECT_FALSE(s.collides(4, 5));
    // A pair listed once counts in both directions.
    EXPECT_FALSE(s.collides(5, 4));
    EXPECT_FALSE(s.collides(5, 5));
    EXPECT_TRUE(s.collides(4, 4));
    // Layers collide unless a pair says otherwise, and that includes numbers without a name, such
    // as 31.
    EXPECT_TRUE(s.collides(3, 31));
    EXPECT_FALSE(s.queriesHitTriggers);
    EXPECT_FALSE(s.queriesStartInColliders);
}

struct BadSettings {
    const char* name;
    const char* json;
    const char* expected;
};

class BadSettingsFiles : public ::testing::TestWithParam<BadSettings> {};

TEST_P(BadSettingsFiles, NameTheFileAndKey) {
    try {
        settingsFrom(GetParam().json);
        // Reached when the settings were accepted without an exception, which is the failure this
        // test looks for.
        FAIL() << "accepted";
    } catch (const dw::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
}

// Each text has a single thing wrong. The "Twice" case, for example, puts "Ignore Raycast" in slot
// 2, since another name there would be rejected for that reason instead. 32 is the first number
// past the last layer, 31.
INSTANTIATE_TEST_SUITE_P(
    Physics, BadSettingsFiles,
    ::testing::Values(
        BadSettings{"UnknownKey", R"({"gravty": [0, 1]})", "Physics.json: gravty: unknown key"},
        BadSettings{"Gravity", R"({"gravity": 9.81})", "Physics.json: gravity: expected [x, y]"},
        BadSettings{"Layer2", R"({"layers": ["Default", "", "Water"]})",
                    "Physics.json: layers[2]: layer 2 is the layer queries skip"},
        BadSettings{"Twice", R"({"layers": ["Default", "Default", "Ignore Raycast"]})",
                    "layers[1]: layer name 'Default' is used twice"},
        BadSettings{"PairName", R"({"ignoreCollisions": [["Default", "Lava"]]})",
                    "ignoreCollisions[0]: no layer named \"Lava\""},
        BadSettings{"PairNumber", R"({"ignoreCollisions": [[0, 32]]})",
                    "ignoreCollisions[0]: expected a layer name or a number 0 to 31"},
        BadSettings{"Option", R"({"queriesHitTriggers": "no"})",
                    "queriesHitTriggers: expected true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsSettings, TheProjectsFileNamesTheGamesLayers) {
    // The static Physics functions below answer from the settings under this engine's asset
    // folder, so it has to exist before they are called.
    dw::Engine engine(dw::EngineConfig{true, DW_SOURCE_ASSETS});
    const dw::PhysicsSettings& s = dw::Physics::settings();
    EXPECT_EQ(s.layerIndex("Default"), 0);
    EXPECT_EQ(s.layerIndex("Ignore Raycast"), 2);
    // These layers must exist, but their numbers are left free; "Default" and "Ignore Raycast" are
    // tied to 0 and 2.
    for (const char* layer : {"Ground", "Player", "Enemy"}) {
        EXPECT_GE(s.layerIndex(layer), 0) << layer;
    }
    EXPECT_TRUE(dw::Physics::queriesHitTriggers());
    EXPECT_TRUE(dw::Physics::queriesStartInColliders());
}

// The good file comes first to show that this path is really the one read; otherwise the later
// failure could have some other cause.
TEST(PhysicsSettings, InstallingFromABrokenFileFailsNamingIt) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("dewfall-physics-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Settings");
    std::ofstream(root / "Settings/Physics.json") << R"({"queriesStartInColliders": false})";
    {
        // The inner block ends this engine before the file is rewritten, so the second engine
        // starts from the new contents.
        dw::Engine engine(dw::EngineConfig{true, root});
        EXPECT_FALSE(dw::Physics::queriesStartInColliders());
    }
    // Opening the stream again empties the file first, so nothing of the valid text remains.
    std::ofstream(root / "Settings/Physics.json") << "{ not json";
    // Built outside the try block: a broken settings file must not stop the engine from being
    // created. The error is expected from the request for physics that follows.
    dw::Engine engine(dw::EngineConfig{true, root});
    try {
        dw::Physics::get();
        FAIL() << "accepted";
    } catch (const dw::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("Settings/Physics.json"), std::string::npos)
            << e.what();
    }
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace phys
