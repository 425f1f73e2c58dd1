#pragma once

#include "Engine/Render/Material.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
/// Puts the scene's three materials on each finished map tile. A null material leaves its meshes as they are.
class MapTileMaterialApplier final : public Component
{
public:
    MapTileMaterialApplier(MaterialPtr terrain, MaterialPtr road, MaterialPtr building);

private:
    int ExecutionOrder() const override { return 100; }
    void OnStart() override;

    void ApplyToTile(const Ref<Node>& tile) const;
    MaterialPtr MaterialFor(std::string_view nodeName, std::string_view materialName) const;

    MaterialPtr _terrainMaterial;
    MaterialPtr _roadMaterial;
    MaterialPtr _buildingMaterial;
};
} // namespace ZuviQuest::Map
