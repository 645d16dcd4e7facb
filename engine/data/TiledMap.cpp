/*
 * Converts a Tiled map, given as JSON, into a JSON array of object descriptions that a scene
 * loader can build. A reader object made for one conversion checks the map header, then takes in
 * scale and tilesets, then walks the layers, because cells and objects are translated with that
 * earlier state. Tile layers become one object with a tile component and merged box colliders,
 * object layers become groups of prefab placements and routes, and group layers recurse. Problems
 * found on the way are thrown as DataError with the place in the map. The last function hooks the
 * conversion into the loader as derived data and as the "map" key of scene objects.
 */
#include "engine/data/TiledMap.h"

#include "engine/data/SceneLoader.h"
#include "engine/platform/AssetFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <vector>

namespace dw {

namespace {

// Tiled keeps flip flags in the top bits of a tile's global id.
constexpr std::uint32_t kGidMask = 0x1fffffffu;

struct TileInfo {
    std::string sprite;   // "atlas/tile_<n>"
    std::string collider; // "solid", "oneway" or ""
};

// One tileset as this map uses it. A cell's global id minus firstGid is the tile's local id, which
// counts from 0 and is the key of `colliders`. A tile with no entry there gets no collider.
struct Tileset {
    std::uint32_t firstGid = 0;
    std::uint32_t count = 0;
    std::string atlas;
    std::map<std::uint32_t, std::string> colliders;
};

// Far beyond any level, well inside what the sizes multiply to without overflowing.
constexpr int kMaxTiles = 16384;
// With kMaxTiles this bounds the map's pixel height at 16384 * 4096 = 67,108,864, which still fits
// an int where world() multiplies.
constexpr int kMaxTilePixels = 4096;
// Needed besides kMaxTiles: a layer with both sides at that limit would hold 268,435,456 cells.
constexpr std::int64_t kMaxCells = 4'000'000;
// Map pixels; anything larger is a slip, and would lose all precision as a float.
constexpr double kMaxCoordinate = 1e8;

// Holds the state of a single conversion: scale, map size, tilesets and the object being read.
// readMap fills these in order, and the layer methods depend on them.
class MapReader {
public:
    MapReader(const DocumentReader& document, std::filesystem::path root, std::string file)
        : document_(document), root_(std::move(root)), file_(std::move(file)) {}

    // Wrongly typed values make the JSON library throw its own exceptions; they are turned into a
    // DataError naming the map file. No return is needed after the catch, since fail never
    // returns.
    Json read() {
        try {
            return readMap();
        } catch (const Json::exception& e) {
            fail("", "", e.what());
        }
    }

private:
    // The reference to the map is used to the end of this method while readTileset asks the reader
    // for more documents, so the reader must keep earlier documents in place.
    Json readMap() {
        const Json& map = document_(file_);
        expect(map.is_object() && map.value("type", "") == "map", "", "", "not a Tiled map");
        expect(map.value("orientation", "") == "orthogonal", "", "", "only orthogonal maps");
        expect(!map.value("infinite", false), "", "", "infinite maps are not supported");
        width_ = size(map, "width", "", kMaxTiles);
        height_ = size(map, "height", "", kMaxTiles);
        tileW_ = size(map, "tilewidth", "", kMaxTilePixels);
        tileH_ = size(map, "tileheight", "", kMaxTilePixels);
        unitsPerPixel_ = 5.0f;
        // Must come before the layers, whose positions and sizes are scaled as they are read.
        // Other map properties are ignored here, unlike unknown ones on a tile layer.
        readProperties(map, "", "", [&](const std::string& name, const Json& value) {
            if (name == "unitsPerPixel") {
                expect(value.is_number(), "", "", "unitsPerPixel must be a number");
                unitsPerPixel_ = value.get<float>();
            }
        });
        // Tilesets go in before any layer, since each filled cell is looked up among them.
        if (map.contains("tilesets")) {
            for (const Json& ts : map["tilesets"]) {
                readTileset(ts);
            }
        }
        Json children = Json::array();
        expect(map.contains("layers") && map["layers"].is_array(), "", "", "no layers");
        // Counts layers of every type, so a tile layer after two object layers gets order 2.
        // Earlier layers in the map get lower numbers.
        int order = 0;
        for (const Json& layer : map["layers"]) {
            readLayer(layer, children, order++);
        }
        return children;
    }

    // Builds "file: layer 'x': object 'y': message", leaving out the parts that are empty.
    [[noreturn]] void fail(const std::string& layer, const std::string& object,
                           const std::string& message) const {
        std::string where = file_;
        // The id counts only when the error is about an object; a layer or map error names the
        // plain file.
        if (!object.empty() && objectId_ > 0) {
            where = withTiledId(file_, objectId_);
        }
        if (!layer.empty()) {
            where += ": layer '" + layer + "'";
        }
        if (!object.empty()) {
            where += ": object '" + object + "'";
        }
        throw DataError(where + ": " + message);
    }
    // The message is built by the caller even when `ok` is true, so its expression must be valid
    // to evaluate whether or not the check holds.
    void expect(bool ok, const std::string& layer, const std::string& object,
                const std::string& message) const {
        if (!ok) {
            fail(layer, object, message);
        }
    }
    template <class T>
    T number(const Json& j, const char* key, const std::string& layer,
             const std::string& object) const {
        // `contains` has to come first: indexing a const JSON object with a missing key is
        // undefined behaviour in this library.
        expect(j.contains(key) && j[key].is_number(), layer, object,
               std::string("missing number '") + key + "'");
        const Json& v = j[key];
        if constexpr (std::is_integral_v<T>) {
            // Integer fields refuse fractions, even 3.0, and values outside T. For a 32-bit
            // unsigned field, -1 and 4294967296 both fail instead of wrapping round in the cast.
            const bool whole = v.is_number_integer() &&
                               v.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                               v.get<std::int64_t>() <= std::numeric_limits<T>::max();
            expect(whole, layer, object,
                   std::string("'") + key + "' is " + v.dump() + ", not a whole number in range");
            return static_cast<T>(v.get<std::int64_t>());
        } else {
            // Range is tested as a double, before narrowing to float loses digits.
            const double d = v.get<double>();
            expect(std::abs(d) <= kMaxCoordinate, layer, object,
                   std::string("'") + key + "' is " + v.dump() + ", out of range");
            return static_cast<T>(d);
        }
    }
    // A size in tiles or pixels: a whole number from 1 to `limit`, so no product of sizes the
    // map makes (cells, pixels, world units) can overflow.
    int size(const Json& j, const char* key, const std::string& layer, int limit) const {
        expect(j.contains(key) && j[key].is_number_integer(), layer, "",
               std::string("'") + key + "' must be a whole number");
        // Read as 64 bits so that a huge number reaches the range check intact rather than being
        // cut down to a plausible int.
        const std::int64_t v = j[key].get<std::int64_t>();
        expect(v >= 1 && v <= limit, layer, "",
               std::string("'") + key + "' is " + std::to_string(v) + ", not from 1 to " +
                   std::to_string(limit));
        return static_cast<int>(v);
    }
    template <class Fn>
    void readProperties(const Json& j, const std::string& layer, const std::string& object,
                        Fn fn) const {
        // Having no properties is normal. Otherwise `fn` gets each name and value in list order,
        // so where it assigns, the last of two equal names wins.
        if (!j.contains("properties")) {
            return;
        }
        expect(j["properties"].is_array(), layer, object, "properties must be a list");
        for (const Json& p : j["properties"]) {
            expect(p.is_object() && p.contains("name") && p["name"].is_string() &&
                       p.contains("value"),
                   layer, object, "a property needs a name and a value");
            fn(p["name"].get<std::string>(), p["value"]);
        }
    }

    // The first global id always comes from the map's own entry, as it depends on the map. Name,
    // tile count and tiles come from `def`: the same entry for an embedded tileset, or the
    // separate document when "source" is given.
    void readTileset(const Json& ref) {
        Tileset ts;
        ts.firstGid = number<std::uint32_t>(ref, "firstgid", "", "");
        const Json* def = &ref;
        std::string where = file_;
        if (ref.contains("source")) {
            expect(ref["source"].is_string(), "", "", "tileset source must be a path");
            // The source path is relative to the map, not to the asset root. For
            // "Levels/level1.tmj", the source "../Tiles/cave.tsj" becomes "Tiles/cave.tsj".
            const std::filesystem::path mapDir = std::filesystem::path(file_).parent_path();
            where = (mapDir / ref["source"].get<std::string>()).lexically_normal().generic_string();
            def = &document_(where);
        }
        expect(def->is_object() && def->contains("name") && (*def)["name"].is_string(), "", "",
               "tileset " + where + " has no name");
        ts.atlas = (*def)["name"].get<std::string>();
        ts.count = number<std::uint32_t>(*def, "tilecount", "", "");
        if (def->contains("tiles")) {
            for (const Json& t : (*def)["tiles"]) {
                const auto id = t.value("id", 0u);
                readProperties(t, "", "", [&](const std::string& name, const Json& value) {
                    // "none" is dropped here, so such a tile is the same as one without the
                    // property.
                    if (name == "collider" && value.is_string() && value != "none") {
                        ts.colliders[id] = value.get<std::string>();
                    }
                });
            }
        }
        tilesets_.push_back(std::move(ts));
    }

    // Each tileset covers the ids from firstGid up to, but not including, firstGid + count: with 1
    // and 100, id 100 belongs and 101 does not. Where ranges overlap, the highest firstGid wins.
    // Returns null when none fits; the pointer aims into tilesets_, which must not grow while it
    // is used.
    const Tileset* tilesetOf(std::uint32_t gid) const {
        const Tileset* best = nullptr;
        for (const Tileset& ts : tilesets_) {
            if (gid >= ts.firstGid && gid < ts.firstGid + ts.count &&
                (best == nullptr || ts.firstGid > best->firstGid)) {
                best = &ts;
            }
        }
        return best;
    }

    // World position of a map pixel position (y down in Tiled, up in the world).
    Json world(float px, float py) const {
        // Flips y about the map's full pixel height. With 10 rows of 16 pixels and 5 units per
        // pixel, py = 40 gives (160 - 40) * 5 = 600.
        return Json::array(
            {px * unitsPerPixel_, (static_cast<float>(height_ * tileH_) - py) * unitsPerPixel_});
    }

    // Appends one object to `out` for the layer. `order` reaches tile layers as their default
    // drawing order, and object layers don't use it.
    void readLayer(const Json& layer, Json& out, int order) {
        expect(layer.is_object() && layer.contains("type"), "", "", "a layer needs a type");
        const std::string name = layer.value("name", "layer");
        const std::string type = layer["type"].get<std::string>();
        if (type == "tilelayer") {
            readTileLayer(layer, name, out, order);
        } else if (type == "objectgroup") {
            readObjectLayer(layer, name, out);
        } else if (type == "group") {
            Json group = {{"name", name}, {"children", Json::array()}};
            // Layers inside a group number from a block of their own: a group at order 2 gives its
            // children 200, 201 and so on.
            int inner = order * 100;
            for (const Json& l : layer.value("layers", Json::array())) {
                readLayer(l, group["children"], inner++);
            }
            out.push_back(std::move(group));
        } else {
            fail(name, "", "unsupported layer type '" + type + "'");
        }
    }

    void readTileLayer(const Json& layer, const std::string& name, Json& out, int order) {
        // A missing encoding counts as CSV. The array check also matters, as encoded tile data is
        // stored as a string.
        expect(layer.value("encoding", "csv") == "csv" && layer.contains("data") &&
                   layer["data"].is_array(),
               name, "",
               "tile data must be stored as CSV (Map > Map Properties > Tile Layer Format)");
        const int w = size(layer, "width", name, kMaxTiles);
        const int h = size(layer, "height", name, kMaxTiles);
        // Multiplied in 64 bits. Once this passes, w * h is known to fit the int arithmetic below.
        expect(static_cast<std::int64_t>(w) * h <= kMaxCells, name, "",
               std::to_string(w) + " x " + std::to_string(h) + " tiles is more than the " +
                   std::to_string(kMaxCells) + " a layer may have");
        const Json& data = layer["data"];
        // The loop below indexes `data` by row * w + column without further checks, so the count
        // must match exactly.
        expect(data.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h), name, "",
               "tile data has the wrong size");

        std::string sortingLayer = "Default";
        // The layer's place in the map, unless the orderInLayer property replaces it.
        int orderInLayer = order;
        bool collide = true;
        int physicsLayer = 0;
        // A known name with a value of the wrong type also falls through to the error, so
        // "collision" set to the text "false" is reported rather than ignored.
        readProperties(layer, name, "", [&](const std::string& p, const Json& v) {
            if (p == "sortingLayer" && v.is_string()) {
                sortingLayer = v.get<std::string>();
            } else if (p == "orderInLayer" && v.is_number_integer()) {
                orderInLayer = v.get<int>();
            } else if (p == "collision" && v.is_boolean()) {
                collide = v.get<bool>();
            } else if (p == "physicsLayer" && v.is_number_integer()) {
                physicsLayer = v.get<int>();
            } else {
                fail(name, "", "unknown layer property '" + p + "'");
            }
        });

        std::string atlas;
        Json tiles = Json::array();
        // One mark per cell, 0 for no collider. It's filled along with the tiles and used up by
        // mergeSolid.
        std::vector<char> solid(static_cast<std::size_t>(w * h), 0);
        for (int i = 0; i < w * h; ++i) {
            const Json& cell = data[static_cast<std::size_t>(i)];
            expect(cell.is_number_integer() && cell.get<std::int64_t>() >= 0 &&
                       cell.get<std::int64_t>() <= std::numeric_limits<std::uint32_t>::max(),
                   name, "", "tile data holds " + cell.dump() + ", not a tile number");
            // Ids are checked as 64-bit values because a flip flag takes them past a signed int:
            // 2147483653 is 0x80000005, and masking leaves tile 5. The flip itself isn't carried
            // into the output.
            const std::uint32_t gid =
                static_cast<std::uint32_t>(cell.get<std::int64_t>()) & kGidMask;
            if (gid == 0) {
                // Keeps the list aligned with the grid: an empty cell must still take its place.
                // -1 can't clash with a local id, which starts at 0.
                tiles.push_back(-1);
                continue;
            }
            const Tileset* ts = tilesetOf(gid);
            expect(ts != nullptr, name, "", "tile " + std::to_string(gid) + " is in no tileset");
            // The output has a single "tileset" field, so the first filled cell settles it and
            // later ones must agree. A layer with no tiles leaves it empty.
            expect(atlas.empty() || atlas == ts->atlas, name, "",
                   "a tile layer draws from one tileset only");
            atlas = ts->atlas;
            // With firstGid 101, id 105 becomes local tile 4.
            const std::uint32_t local = gid - ts->firstGid;
            tiles.push_back(local);
            if (auto it = ts->colliders.find(local); it != ts->colliders.end()) {
                // Any collider value other than "oneway" is marked solid.
                solid[static_cast<std::size_t>(i)] = it->second == "oneway" ? kOneWay : kSolid;
            }
        }
        const float tw = static_cast<float>(tileW_) * unitsPerPixel_;
        const float th = static_cast<float>(tileH_) * unitsPerPixel_;
        // Tiles run from the top row down, so the origin is the layer's top-left corner, at height
        // h * th. The object itself stays at zero, and collider offsets can therefore be given in
        // world units.
        Json obj = {{"name", name},
                    {"layer", physicsLayer},
                    {"position", Json::array({0.0f, 0.0f, 0.0f})},
                    {"components",
                     Json::array({{{"type", "TileLayer"},
                                   {"tileset", atlas},
                                   {"columns", w},
                                   {"rows", h},
                                   {"tileSize", Json::array({tw, th})},
                                   {"origin", Json::array({0.0f, static_cast<float>(h) * th})},
                                   {"tiles", tiles},
                                   {"sortingLayer", sortingLayer},
                                   {"orderInLayer", orderInLayer}}})}};
        // With "collision" false the tiles are still placed, just without boxes.
        if (collide) {
            Json colliders = Json::array();
            for (const auto& box : mergeSolid(solid, w, h)) {
                // Turns a box in cells into its centre, flipping y. In a layer 10 rows high with
                // 80-unit tiles, a box at (2, 7) of 3 x 1 cells gets cx = 3.5 * 80 = 280, cy = (10
                // - 7.5) * 80 = 200 and size 240 x 80.
                const float cx = (static_cast<float>(box.x) + box.w / 2.0f) * tw;
                const float cy =
                    (static_cast<float>(h) - (static_cast<float>(box.y) + box.h / 2.0f)) * th;
                Json c = {{"type", "BoxCollider2D"},
                          {"offset", Json::array({cx, cy})},
                          {"size", Json::array({box.w * tw, box.h * th})}};
                if (box.kind == kOneWay) {
                    c["oneWay"] = true;
                }
                colliders.push_back(std::move(c));
            }
            for (auto& c : colliders) {
                obj["components"].push_back(std::move(c));
            }
        }
        out.push_back(std::move(obj));
    }

    // What a cell of a tile layer is for its colliders.
    static constexpr char kSolid = 1;
    static constexpr char kOneWay = 2;

    // A rectangle in cells: x and y are its top-left cell, with y counted downwards. w and h are
    // floats so that halving them for the centre keeps the half cell.
    struct Box {
        int x, y;
        float w, h;
        char kind;
    };
    // Greedy rectangles: runs along each row, grown downwards while the rows below match; solid
    // and one-way cells merge only with their own kind.
    static std::vector<Box> mergeSolid(std::vector<char>& solid, int w, int h) {
        // Scans from the top left; the first marked cell starts a box. With rows "SS.S" and
        // "SSS.", it yields a 2 x 2 box at (0, 0), then single cells at (3, 0) and (2, 1). The
        // caller's grid is cleared in the process and holds only zeros afterwards.
        std::vector<Box> boxes;
        auto at = [&](int x, int y) -> char& { return solid[static_cast<std::size_t>(y * w + x)]; };
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const char kind = at(x, y);
                if (kind == 0) {
                    continue;
                }
                int x2 = x;
                while (x2 + 1 < w && at(x2 + 1, y) == kind) {
                    ++x2;
                }
                int y2 = y;
                for (;;) {
                    if (y2 + 1 >= h) {
                        break;
                    }
                    // The row below has to match across the whole run; one differing cell stops
                    // the growth. Matching cells beyond the run's ends are left for a later box.
                    bool full = true;
                    for (int i = x; i <= x2 && full; ++i) {
                        full = at(i, y2 + 1) == kind;
                    }
                    if (!full) {
                        break;
                    }
                    ++y2;
                }
                // Clearing the cells puts each in exactly one box, since the scan skips zeros from
                // here on.
                for (int yy = y; yy <= y2; ++yy) {
                    for (int xx = x; xx <= x2; ++xx) {
                        at(xx, yy) = 0;
                    }
                }
                boxes.push_back(
                    {x, y, static_cast<float>(x2 - x + 1), static_cast<float>(y2 - y + 1), kind});
            }
        }
        return boxes;
    }

    // The group has no position of its own; its children carry map-based world positions.
    void readObjectLayer(const Json& layer, const std::string& name, Json& out) {
        Json group = {{"name", name}, {"children", Json::array()}};
        for (const Json& o : layer.value("objects", Json::array())) {
            group["children"].push_back(readObject(o, name));
        }
        out.push_back(std::move(group));
    }

    // Sets objectId_ before the description is read, because fail looks it up for any error raised
    // inside.
    Json readObject(const Json& o, const std::string& layer) {
        // Names repeat (a level has many a "spider"): messages give the editor's id too.
        objectId_ =
            o.contains("id") && o["id"].is_number_integer() ? o["id"].get<std::int64_t>() : 0;
        Json desc = readObjectDesc(o, layer);
        // Objects without a usable id simply get no "tiledId".
        if (objectId_ > 0) {
            desc["tiledId"] = objectId_;
        }
        objectId_ = 0;
        return desc;
    }

    Json readObjectDesc(const Json& o, const std::string& layer) {
        // An unnamed object is called by its id, such as "object 12", so that errors and the scene
        // still have a name for it.
        const std::string name = o.value("name", std::string()).empty()
                                     ? "object " + std::to_string(o.value("id", 0))
                                     : o["name"].get<std::string>();
        const float x = number<float>(o, "x", layer, name);
        const float y = number<float>(o, "y", layer, name);
        // Size is optional, unlike x and y, and 0 marks an object without extent.
        const float w = o.value("width", 0.0f);
        const float h = o.value("height", 0.0f);
        // Shapes return early: the object's type and properties are not read for them.
        if (o.contains("polyline") || o.contains("polygon")) {
            const Json& points = o.contains("polyline") ? o["polyline"] : o["polygon"];
            Json route = {{"name", name}, {"position", world(x, y)}, {"children", Json::array()}};
            int i = 0;
            for (const Json& p : points) {
                const float px = number<float>(p, "x", layer, name);
                const float py = number<float>(p, "y", layer, name);
                // Points are offsets from the object's own position, so y is only negated, without
                // the map height that world() uses. At 5 units per pixel, the point (8, 16)
                // becomes (40, -80).
                route["children"].push_back(
                    {{"name", "point " + std::to_string(i++)},
                     {"position", Json::array({px * unitsPerPixel_, -py * unitsPerPixel_})}});
            }
            return route;
        }
        // "class" is consulted only when "type" is absent; a "type" that is present but empty
        // means no prefab.
        const std::string prefab = o.value("type", o.value("class", std::string()));
        // Tiled anchors a plain rectangle at its top-left corner, so it needs moving to its
        // centre. Tile objects, points and ellipses are excluded and keep their x and y as given.
        const bool isRect = w > 0.0f && h > 0.0f && !o.contains("gid") &&
                            !o.value("point", false) && !o.value("ellipse", false);
        Json desc = {{"name", name}};
        if (!prefab.empty()) {
            // Checked here, where the map, layer and object can still be named.
            if (!assetExists(root_, "Prefabs/" + prefab + ".prefab.json")) {
                fail(layer, name,
                     "no prefab '" + prefab + "' (Prefabs/" + prefab + ".prefab.json)");
            }
            desc["prefab"] = prefab;
        }
        // In a map 160 pixels high at 5 units per pixel, a 16 x 32 rectangle at (32, 48) has its
        // centre at (40, 64), which gives (200, 480).
        desc["position"] = isRect ? world(x + w / 2.0f, y + h / 2.0f) : world(x, y);
        Json sets = Json::object();
        // The drawn rectangle sizes the prefab's box collider. This is set before the properties
        // are read, so an explicit "BoxCollider2D.size" property replaces it.
        if (isRect && !prefab.empty()) {
            sets["BoxCollider2D"]["size"] = Json::array({w * unitsPerPixel_, h * unitsPerPixel_});
        }
        readProperties(o, layer, name, [&](const std::string& key, const Json& value) {
            // These four belong to the object rather than to a component, so they need no dot and
            // no prefab.
            if (key == "id" || key == "tag" || key == "active" || key == "layer") {
                desc[key] = value;
                return;
            }
            // Split at the last dot, so a child path may contain dots itself.
            // "arm/hand:Light.range" gives the target "arm/hand:Light" and the field "range".
            const std::size_t dot = key.rfind('.');
            if (dot == std::string::npos || prefab.empty()) {
                fail(layer, name,
                     "property '" + key + "' must be written Type.field on a prefab object");
            }
            Json v = value;
            // Lists, records and references are typed into Tiled as JSON text.
            if (v.is_string()) {
                const std::string s = v.get<std::string>();
                // Only text opening with a bracket or brace is parsed; a string such as "12" stays
                // a string.
                if (!s.empty() && (s.front() == '[' || s.front() == '{')) {
                    // Parsing without exceptions returns a discarded value on bad input, which
                    // lets the error name the object and property instead of just the file.
                    v = Json::parse(s, nullptr, false);
                    if (v.is_discarded()) {
                        fail(layer, name, "property '" + key + "' is not valid JSON");
                    }
                }
            }
            // Fields of one target gather in the same record, so "Light.range" and "Light.color"
            // both end up under "Light".
            sets[key.substr(0, dot)][key.substr(dot + 1)] = v;
        });
        if (!sets.empty()) {
            desc["set"] = sets;
        }
        return desc;
    }

    // Held by reference, so the caller's reader must outlive this object.
    const DocumentReader& document_;
    std::filesystem::path root_;
    std::string file_;
    // height_ and tileH_ give world() its flip line. The values here stand only until readMap has
    // checked the real ones.
    int width_ = 0, height_ = 0, tileW_ = 16, tileH_ = 16;
    float unitsPerPixel_ = 5.0f;
    // Filled completely before the first layer is read, which keeps the pointers from tilesetOf
    // valid.
    std::vector<Tileset> tilesets_;
    /// The Tiled id of the object being read, 0 between objects.
    std::int64_t objectId_ = 0;
};

} // namespace

// Each call makes a new MapReader, so nothing carries over from one conversion to the next.
Json tiledMapToObjects(const DocumentReader& document, const std::filesystem::path& assetRoot,
                       const std::string& mapFile) {
    return MapReader(document, assetRoot, mapFile).read();
}

Json tiledMapToObjects(SceneLoader& loader, const std::string& mapFile) {
    // The explicit return type matters: without it the lambda would return a copy, and the
    // references MapReader keeps would not point at the loader's document.
    const DocumentReader document = [&loader](const std::string& f) -> const Json& {
        return loader.document(f);
    };
    return tiledMapToObjects(document, loader.assetRoot(), mapFile);
}

void installTiledMaps(SceneLoader& loader) {
    // What a map gives depends on its files alone: converted once, and ahead with its scene.
    const std::filesystem::path root = loader.assetRoot();
    // Captures a copy of the root instead of the loader, so the conversion reaches files only
    // through the `document` it is handed.
    loader.addDerivedData("map", [root](const DocumentReader& document, const std::string& file) {
        return tiledMapToObjects(document, root, file);
    });
    // Captures the loader by reference, so the loader must still exist whenever this extension
    // runs.
    loader.addObjectExtension("map", [&loader](Object& o, const Json& value, LoadRun& run) {
        // Checked before get, so that the error can name the scene object at fault.
        if (!value.is_string()) {
            throw DataError("object '" + o.name() + "': \"map\" must name a .tmj file");
        }
        const std::string file = value.get<std::string>();
        // The name "map" must match the one given to addDerivedData above, as it selects the
        // converter. The resulting objects are built as children of `o`.
        for (const Json& child : loader.derived("map", file)) {
            run.buildObject(child, &o, file);
        }
    });
}

} // namespace dw
