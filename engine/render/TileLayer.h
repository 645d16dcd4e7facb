#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Color.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

#include <string>
#include <vector>

namespace dw {

/// A grid of tiles drawn from one tileset atlas: tile id n is the sprite "<tileset>/tile_<n>",
/// stretched to fill its cell. Level maps make these from their tile layers. The grid follows its
/// object's position and scale (not its rotation) and sorts like a sprite renderer.
class TileLayer : public Component {
public:
    /// The atlas the tiles come from ("cave").
    std::string tileset;
    int columns = 0;
    int rows = 0;
    /// Size of one cell, world units.
    Vec2 tileSize{80.0f, 80.0f};
    /// Top-left corner of the grid, relative to the object, world units.
    Vec2 origin;
    /// Tile ids row by row from the top row, left to right; -1 leaves a cell empty.
    std::vector<int> tiles;
    Color color;
    SortingLayerName sortingLayer;
    int orderInLayer = 0;

    /// The tile id at a cell (column from the left, row from the top); -1 when empty or outside.
    int tileAt(int column, int row) const;
    /// The sprite of a tile id; throws DataError when the tileset lacks it.
    const Sprite& tileSprite(int id) const;
    /// Checks the grid against its size and its tileset; throws DataError naming the object and
    /// field. Runs at wake-up.
    void validate() const;

    void Awake() override;

    static void reflect(TypeBuilder<TileLayer>& t);

private:
    mutable std::vector<const Sprite*> _sprites;
    mutable std::string _spritesOf;
};

} // namespace dw
