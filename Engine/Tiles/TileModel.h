#pragma once

#include "Engine/Render/Mesh.h"
#include "Engine/Tiles/Mercator.h"
#include "Engine/Tiles/VectorTile.h"

namespace Engine::Tiles
{
/// One building's share of its district's geometry.
struct BuildingPart
{
    Box Footprint;
    uint32_t FirstVertex = 0;
    uint32_t EndVertex = 0;
    uint32_t FirstIndex = 0;
    uint32_t EndIndex = 0;
};

/// A square of a tile, small enough that the camera sees few of them and large enough that they are few to draw.
struct District
{
    SummedMeshData Roads;
    /// Texture coordinates count window bays across a wall and storeys down it; on roofs they are zero.
    SummedMeshData Buildings;
    std::vector<BuildingPart> Parts;
};

/// What one tile shows, in metres from its middle.
struct TileModel
{
    SummedMeshData Ground;
    std::vector<District> Districts;
};

/// The side of a tile in metres on the ground.
float TileMeters(TileId tile);

/// A square of bare land.
SummedMeshData PlainGround(float sideMeters);

/// A decoded source tile made ready to be cut into tiles. It keeps only the shapes that the map draws, each simplified
/// once and sorted into the squares of a grid over the tile that it comes near.
class SourceTile
{
public:
    SourceTile(TileId id, VectorTile features);

    TileId Id() const { return _id; }
    /// True when the tile holds nothing that the map draws.
    bool IsEmpty() const { return _features.empty(); }
    /// The features whose bounds may come within a metre of `box`, given in the source's own coordinates, in the order
    /// of the tile.
    std::vector<const Feature*> Near(const Box& box) const;

private:
    struct Cells
    {
        glm::ivec2 Min;
        glm::ivec2 Max;
    };

    Cells CellsOf(const Box& box) const;
    void SortIntoCells();

    TileId _id;
    float _nearness;      ///< A metre and more in the source's coordinates.
    VectorTile _features; ///< Only those that the map draws.
    /// The features that touch each cell, cell after cell; those of cell `i` start at `_cellStarts[i]`.
    std::vector<uint32_t> _cellItems;
    std::vector<uint32_t> _cellStarts;
};

/// Cuts `tile` out of the source tile that covers it. Safe on any thread.
TileModel BuildTileModel(const SourceTile& source, TileId tile);
} // namespace Engine::Tiles
