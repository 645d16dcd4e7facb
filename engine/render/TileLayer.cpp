/*
 * Holds a tile grid as one flat list of ids and resolves an id to its sprite through a cache
 * indexed by that id. Awake runs validate, which resolves the id of each filled cell, so a bad id
 * is reported at wake-up and the cache is filled by the time the check passes. A changed tileset
 * empties the cache on the next tileSprite call.
 */
#include "engine/render/TileLayer.h"

namespace dw {

int TileLayer::tileAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= columns || row >= rows) {
        return -1;
    }
    // With 10 columns, column 3 of row 2 is index 2 * 10 + 3 = 23. Widening before the
    // multiplication keeps a large grid from overflowing int.
    const auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                       static_cast<std::size_t>(column);
    // The list can be shorter than the grid as long as validate has not passed.
    return index < tiles.size() ? tiles[index] : -1;
}

const Sprite& TileLayer::tileSprite(int id) const {
    // The slots hold sprites of one atlas, so tile_3 of the old tileset must not answer for the
    // new one.
    if (_spritesOf != tileset) {
        _sprites.clear();
        _spritesOf = tileset;
    }
    const auto slot = static_cast<std::size_t>(id);
    if (slot < _sprites.size() && _sprites[slot] != nullptr) {
        return *_sprites[slot];
    }
    // Looked up before the cache grows: an id beyond the atlas throws instead of allocating.
    const Sprite& sprite = SpriteLibrary::get(tileset + "/tile_" + std::to_string(id));
    if (slot >= _sprites.size()) {
        _sprites.resize(slot + 1, nullptr);
    }
    _sprites[slot] = &sprite;
    return sprite;
}

void TileLayer::validate() const {
    const std::string where = "object '" + object().name() + "', component 'TileLayer'";
    auto fail = [&](const std::string& field, const std::string& message) {
        throw DataError(where + ", field '" + field + "': " + message);
    };
    if (columns < 0 || rows < 0) {
        fail(columns < 0 ? "columns" : "rows", "must not be negative");
    }
    // Written as a negation so that NaN fails too.
    if (!(tileSize.x > 0.0f && tileSize.y > 0.0f)) {
        fail("tileSize", "both sides must be above 0");
    }
    // Both counts are known not to be negative here, so the casts cannot wrap.
    const auto cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    if (tiles.size() != cells) {
        fail("tiles", "holds " + std::to_string(tiles.size()) + " ids for " +
                          std::to_string(columns) + " x " + std::to_string(rows) + " cells");
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i] == -1) {
            continue;
        }
        if (tiles[i] < 0) {
            fail("tiles[" + std::to_string(i) + "]", "a tile id is -1 (empty) or 0 and up");
        }
        // Reached only for a filled cell: a grid of nothing but -1 needs no tileset.
        if (tileset.empty()) {
            fail("tileset", "names no atlas, but the grid has tiles");
        }
        try {
            tileSprite(tiles[i]);
        } catch (const DataError& e) {
            fail("tiles[" + std::to_string(i) + "]", e.what());
        }
    }
}

void TileLayer::Awake() {
    validate();
}

void TileLayer::reflect(TypeBuilder<TileLayer>& t) {
    t.field("tileset", &TileLayer::tileset)
        .field("columns", &TileLayer::columns)
        .field("rows", &TileLayer::rows)
        .field("tileSize", &TileLayer::tileSize)
        .field("origin", &TileLayer::origin)
        .field("tiles", &TileLayer::tiles)
        .field("color", &TileLayer::color)
        .field("sortingLayer", &TileLayer::sortingLayer)
        .field("orderInLayer", &TileLayer::orderInLayer);
}

} // namespace dw
