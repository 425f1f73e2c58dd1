#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Tiles/Mercator.h"

#include <vector>

namespace Engine
{
class BuildingGroup;
namespace Tiles
{
struct TileModel;
}

/// Marks a child of a `TileMap` as a tile. The node's own mesh is the ground, with its water and parks; its children
/// are named "Roads", "Buildings" (see `BuildingGroup`) and "Building". All have their origin at ground level.
class MapTile : public Component
{
public:
    explicit MapTile(TileId id) : _id(id) {}

    TileId Id() const { return _id; }

    /// Replaces the bare land. Call it once.
    void Show(Tiles::TileModel model);
    /// `point` is in metres from the tile's middle.
    void SeparateBuildingsNear(Vec2 point, float meters);

private:
    void OnAwake() override;

    TileId _id;
    std::vector<Ref<BuildingGroup>> _groups;
};
} // namespace Engine
