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
    MeshData Roads;
    /// Texture coordinates count window bays across a wall and storeys down it; on roofs they are zero.
    MeshData Buildings;
    std::vector<BuildingPart> Parts;
};

/// What one tile shows, in metres from its middle.
struct TileModel
{
    MeshData Ground;
    std::vector<District> Districts;
};

/// The side of a tile in metres on the ground.
float TileMeters(TileId tile);

/// A square of bare land.
MeshData PlainGround(float sideMeters);

/// Cuts `tile` out of the features of the tile that covers it at `sourceZoom`. Safe on any thread.
TileModel BuildTileModel(std::span<const Feature> source, int sourceZoom, TileId tile);
} // namespace Engine::Tiles
