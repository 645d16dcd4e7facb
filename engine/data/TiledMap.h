#pragma once

#include "engine/data/SceneLoader.h"

#include <filesystem>
#include <string>

namespace dw {

/// Turns a Tiled map (JSON .tmj, Tiled 1.8) into the object description a scene file would give:
/// tile layers become TileLayer objects, with box colliders merged from the tiles whose tileset
/// property "collider" is "solid" (or "oneway"); object layers place prefab instances (the
/// object's type names the prefab; properties "[child/path:]Type.field" set fields); polylines
/// become route objects whose children are the points. Errors name the map, layer and object.
///
/// One map pixel is `unitsPerPixel` world units (map property, default 5); y grows upwards and
/// the map's bottom-left corner is the origin.
Json tiledMapToObjects(SceneLoader& loader, const std::string& mapFile);
/// The same from files read through `document`, prefabs looked for under `assetRoot`; it touches
/// nothing else, so a worker thread may run it.
Json tiledMapToObjects(const DocumentReader& document, const std::filesystem::path& assetRoot,
                       const std::string& mapFile);

/// Lets scene objects say {"map": "Levels/level1.tmj"}: the map's objects become their children.
/// Each map is converted once and kept (the loader's derived data "map"), and ahead of its
/// scene when the scene is prepared.
void installTiledMaps(SceneLoader& loader);

} // namespace dw
