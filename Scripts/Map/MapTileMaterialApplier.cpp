/*
 * Repaints map tiles with three fixed materials: the tile's own mesh as terrain, its direct
 * children as road or building, chosen by name. At start it subscribes to the map's finished-tile
 * event and then walks the tiles already there; both ways end in ApplyToTile.
 */
#include "Scripts/Map/MapTileMaterialApplier.h"

#include "Engine/Core/Text.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Tiles/MapTile.h"
#include "Engine/Tiles/TileMap.h"

namespace ZuviQuest::Map
{
MapTileMaterialApplier::MapTileMaterialApplier(MaterialPtr terrain, MaterialPtr road, MaterialPtr building)
    : _terrainMaterial(std::move(terrain)), _roadMaterial(std::move(road)), _buildingMaterial(std::move(building))
{}

void MapTileMaterialApplier::OnStart()
{
    TileMap* map = GetNode().GetInParents<TileMap>();
    if (!map)
        map = FindFirst<TileMap>();
    if (!map)
        return;
    map->OnTileFinished.Subscribe(this, &MapTileMaterialApplier::ApplyToTile);
    Log::Message("[MapTileMaterialApplier] Subscribed to OnTileFinished");
    for (Node* child : map->GetNode().Children())
        if (child->Get<MapTile>())
            ApplyToTile(child);
}

void MapTileMaterialApplier::ApplyToTile(const Ref<Node>& tile) const
{
    if (!tile)
        return;
    if (MeshRenderer* ground = tile->Get<MeshRenderer>(); ground && _terrainMaterial)
        ground->SetMaterial(_terrainMaterial);
    for (const Node* child : tile->Children())
    {
        MeshRenderer* renderer = child->Get<MeshRenderer>();
        // The material's name is read below, so a child without one is skipped even if its node
        // name would match.
        if (!renderer || !renderer->SharedMaterial())
            continue;
        if (const MaterialPtr material = MaterialFor(child->Name(), renderer->SharedMaterial()->Name))
            renderer->SetMaterial(material);
    }
}

MaterialPtr MapTileMaterialApplier::MaterialFor(std::string_view nodeName, std::string_view materialName) const
{
    using Text::Contains;
    // Road is tested first, so a node named "RoadBuilding" would get the road material.
    if (Contains(nodeName, "Road") || Contains(materialName, "Road") || Contains(materialName, "DarkTop"))
        return _roadMaterial;
    if (Contains(nodeName, "Building") || Contains(nodeName, "Extruded") || Contains(materialName, "Realistic"))
        return _buildingMaterial;
    // Null makes ApplyToTile leave the child's own material in place.
    return nullptr;
}
} // namespace ZuviQuest::Map
