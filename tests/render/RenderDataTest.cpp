/*
 * Loads scenes from JSON text written in the tests and checks what the loader makes of them: the
 * values that reach cameras, sprite renderers and tile layers, and the messages for bad data.
 * load() wraps a list of objects into a scene and returns it, while errorOf() runs the same path
 * and returns the error's text. Messages are matched by a part of their wording, so changing an
 * error text in the engine can fail tests here. The Tiled map comes from the fixtures folder.
 */
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RenderData : public ::testing::Test {
protected:
    // The render types have to be registered before a scene is built, as the JSON names components
    // by type. Installing the Tiled support lets an object take its contents from a "map" entry.
    RenderData() : loader(engine, DW_TEST_FIXTURES) {
        dw::registerRenderTypes(engine.types());
        dw::installTiledMaps(loader);
    }

    // `objects` is a JSON array and is pasted in as it stands. `file` is the name that error
    // messages give for the text.
    dw::Scene& load(const std::string& objects, const std::string& file = "Scenes/T.scene.json") {
        dw::Scene& s = engine.scenes().createEmpty("T");
        loader.buildFromText(s, R"({"objects": )" + objects + "}", file);
        return s;
    }

    // Only a DataError is turned into text; any other exception escapes and fails the test. If
    // nothing is thrown, "no error" matches none of the expected messages and is printed in the
    // failure.
    std::string errorOf(const std::string& objects) {
        try {
            load(objects, "Scenes/Bad.scene.json");
        } catch (const dw::DataError& e) {
            return e.what();
        }
        return "no error";
    }

    // Must stay above the loader, which is constructed with it.
    dw::Engine engine;
    dw::SceneLoader loader;
};

TEST_F(RenderData, ComponentsReadTheirFields) {
    dw::Scene& s = load(R"([
        {"name": "cam", "tag": "MainCamera", "components": [{"type": "Camera",
          "orthographicSize": 400, "viewport": [0, 0.125, 1, 0.75], "background": "#10203080"}]},
        {"name": "yuri", "components": [{"type": "SpriteRenderer", "sprite": "yuri/idle_r_0",
          "flipX": true, "color": [1, 0.5, 0.25], "sortingLayer": "Rohre", "orderInLayer": 7}]}])");
    const auto* cam = s.find("cam")->getComponent<dw::Camera>();
    EXPECT_EQ(cam->orthographicSize, 400.0f);
    EXPECT_EQ(cam->viewport, (dw::Rect{0.0f, 0.125f, 1.0f, 0.75f}));
    // The hex digits go in pairs as red, green, blue and alpha: 10 is 16 and the last pair, 80, is
    // 128.
    EXPECT_NEAR(cam->background.r, 16 / 255.0f, 1e-6f);
    EXPECT_NEAR(cam->background.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(dw::Camera::main(), cam);

    const auto* r = s.find("yuri")->getComponent<dw::SpriteRenderer>();
    EXPECT_EQ(r->sprite->name, "yuri/idle_r_0");
    EXPECT_TRUE(r->flipX);
    // The JSON gives three channels; the alpha left out becomes 1.
    EXPECT_EQ(r->color, (dw::Color{1.0f, 0.5f, 0.25f, 1.0f}));
    EXPECT_EQ(r->sortingLayer, "Rohre");
    EXPECT_GT(r->sortingLayer.order(), dw::SortingLayerName().order());
    EXPECT_EQ(r->orderInLayer, 7);
}

// Each camera fails a different condition: the first has no tag, the second is disabled, and the
// third stops counting once its object is inactive. None of the others then steps in, so the
// result is null, and callers must expect that.
TEST_F(RenderData, MainCameraIsTheFirstEnabledOneTaggedSo) {
    dw::Scene& s = engine.scenes().createEmpty("T");
    EXPECT_EQ(dw::Camera::main(), nullptr);
    dw::Object& untagged = s.createObject("untagged");
    untagged.addComponent<dw::Camera>();
    dw::Object& off = s.createObject("off");
    off.setTag("MainCamera");
    off.addComponent<dw::Camera>().setEnabled(false);
    dw::Object& on = s.createObject("on");
    on.setTag("MainCamera");
    auto& cam = on.addComponent<dw::Camera>();
    EXPECT_EQ(dw::Camera::main(), &cam);
    on.setActive(false);
    EXPECT_EQ(dw::Camera::main(), nullptr);
}

// One faulty scene: the JSON array of objects and a piece of the message it must cause.
struct BadField {
    const char* objects;
    const char* expected;
};

class RenderDataErrors : public RenderData, public ::testing::WithParamInterface<BadField> {};

// Searching for a part lets one case check the whole prefix with file, object and component while
// the others give only the piece that matters to them.
TEST_P(RenderDataErrors, NameFileObjectAndField) {
    const std::string message = errorOf(GetParam().objects);
    EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderDataErrors,
    ::testing::Values(
        BadField{R"([{"name": "c", "components": [{"type": "Camera", "background": "#12345"}]}])",
                 "Scenes/Bad.scene.json: object 'c', component 'Camera', field 'background': "
                 "colour \"#12345\""},
        BadField{R"([{"name": "c", "components": [{"type": "Camera", "background": [1, 2, 0]}]}])",
                 "field 'background': colour channel g must lie in 0..1"},
        BadField{R"([{"name": "c", "components": [{"type": "Camera", "viewport": [0, 0, 1]}]}])",
                 "object 'c', component 'Camera', field 'viewport': expected a rectangle"},
        BadField{
            R"([{"name": "c", "components": [{"type": "Camera", "viewport": [0, 0, -1, 1]}]}])",
            "field 'viewport': a rectangle's size must not be negative"},
        BadField{R"([{"name": "s", "components": [{"type": "SpriteRenderer",
                    "sortingLayer": "Pipes"}]}])",
                 "object 's', component 'SpriteRenderer', field 'sortingLayer': no sorting layer "
                 "\"Pipes\" (the layers are Background, Middleground, Default, Rohre, "
                 "Foreground)"},
        BadField{R"([{"name": "s", "components": [{"type": "SpriteRenderer",
                    "sprite": "yuri/nothing"}]}])",
                 "field 'sprite': no sprite \"yuri/nothing\""}));

// These rules involve several fields or the sprite library, so they are checked once the layer is
// complete. 2 x 2 cells need four ids and get three; -1 is the one negative id allowed. The id of
// two thousand million still fits a 32-bit int, so it must be turned down by the sprite lookup,
// like 99.
TEST_F(RenderData, TileLayerChecksItsGridAtWakeUp) {
    const char* cases[][2] = {
        {R"({"type": "TileLayer", "tileset": "cave", "columns": 2, "rows": 2, "tiles": [0, 1, 2]})",
         "object 't', component 'TileLayer', field 'tiles': holds 3 ids for 2 x 2 cells"},
        {R"({"type": "TileLayer", "tileset": "cave", "columns": 1, "rows": 1, "tiles": [99]})",
         "field 'tiles[0]': no sprite \"cave/tile_99\""},
        {R"({"type": "TileLayer", "tileset": "cave", "columns": 1, "rows": 1,
              "tiles": [2000000000]})",
         "field 'tiles[0]': no sprite \"cave/tile_2000000000\""},
        {R"({"type": "TileLayer", "tileset": "cave", "columns": 1, "rows": 1, "tiles": [-2]})",
         "field 'tiles[0]': a tile id is -1 (empty) or 0 and up"},
        {R"({"type": "TileLayer", "tileset": "cave", "tileSize": [0, 80]})",
         "field 'tileSize': both sides must be above 0"},
    };
    // Each row holds the component's JSON first and the expected text second.
    for (const auto& [component, expected] : cases) {
        const std::string message =
            errorOf(std::string(R"([{"name": "t", "components": [)") + component + "]}]");
        EXPECT_NE(message.find(expected), std::string::npos) << message;
    }
}

TEST_F(RenderData, TiledMapBecomesATileLayer) {
    dw::Scene& s = load(R"([{"name": "level", "map": "Levels/mini.tmj"}])");
    // The map's layer becomes a child of the object that names the map, found under the layer's
    // own name.
    dw::Object* ground = s.findPath("level/ground");
    ASSERT_NE(ground, nullptr);
    const auto* layer = ground->getComponent<dw::TileLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->tileset, "cave");
    EXPECT_EQ(layer->columns, 4);
    EXPECT_EQ(layer->rows, 3);
    EXPECT_EQ(layer->tileSize, (dw::Vec2{80.0f, 80.0f}));
    // The grid hangs from its top-left corner; the map's bottom-left is the origin.
    EXPECT_EQ(layer->origin, (dw::Vec2{0.0f, 240.0f}));
    // tileAt takes the column, then the row counted from the top. Tiled writes 0 for an empty
    // cell, but here empty is -1 and 0 is a real tile, as in the last cell (3, 2).
    EXPECT_EQ(layer->tileAt(0, 0), -1);
    EXPECT_EQ(layer->tileAt(3, 0), 17);
    EXPECT_EQ(layer->tileAt(0, 1), 1);
    EXPECT_EQ(layer->tileAt(3, 2), 0);
    // Column 4 is one past the last of four: outside the grid the answer is empty, not an error.
    EXPECT_EQ(layer->tileAt(4, 2), -1);
    EXPECT_EQ(layer->tileSprite(17).name, "cave/tile_17");
    // The scene text sets neither the layer nor the order, so both have to arrive through the map.
    EXPECT_EQ(layer->sortingLayer, "Rohre");
    EXPECT_EQ(layer->orderInLayer, 3);
}

} // namespace
