#pragma once

#include "Engine/Render/Material.h"
#include "Scripts/Game.h"

namespace Engine
{
class MeshRenderer;
class TileMap;
} // namespace Engine

namespace ZuviQuest::Map
{
/// A mesh whose fallback material is null is left as it is.
struct RoadMaterialOptions
{
    MaterialPtr fallbackRoadMaterial;
    MaterialPtr fallbackBuildingMaterial;
    MaterialPtr fallbackGroundMaterial;
    float roadSurfaceOffset = 0.18f; ///< Metres above the tile; at least 0.18 is used.
    bool useStylizedFogRoad = true;
    bool useCozyCartoonBuildings = true;
    float cartoonBuildingHeightScale = 0.22f;
};

/// Guards the look of the map: it lifts roads to their height, flattens buildings, forces the stylised materials on
/// both and mends broken ones, on each finished tile and over the whole map every 0.75 s.
class RoadMaterialFallback final : public Component
{
public:
    explicit RoadMaterialFallback(RoadMaterialOptions options = {}) : _options(std::move(options)) {}

    /// The world height on which figures stand.
    float RoadSurfaceY() const { return GetNode().Position().y + RoadOffset(); }

    /// Null unbinds.
    void BindMap(TileMap* map);
    void ApplyAllMaterials();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    float RoadOffset() const;
    void Sweep(const Ref<Node>& root);
    void StyleRoad(MeshRenderer& renderer);
    void StyleBuilding(MeshRenderer& renderer);
    void Repair(MeshRenderer& renderer) const;
    MaterialPtr ActiveRoadMaterial();
    MaterialPtr ActiveBuildingMaterial();

    RoadMaterialOptions _options;
    Ref<TileMap> _map;
    MaterialPtr _runtimeRoadMaterial;
    MaterialPtr _runtimeBuildingMaterial;
    float _nextHierarchySweep = 0;
};
} // namespace ZuviQuest::Map
