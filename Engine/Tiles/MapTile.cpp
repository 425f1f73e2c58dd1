/*
 * Turns a finished tile model into nodes. On waking, the tile gets a plain ground mesh; `Show`
 * swaps in the real ground and adds roads and buildings for each district, and
 * `SeparateBuildingsNear` passes its point to the building groups remembered there.
 */
#include "Engine/Tiles/MapTile.h"

#include "Engine/Core/Services.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Node.h"
#include "Engine/Tiles/BuildingGroup.h"

namespace Engine
{
namespace
{
/// Above the highest coat of the ground, with room for a road's own layers.
constexpr float RoadHeightMeters = 0.18f;

struct DefaultMaterials
{
    MaterialPtr Ground = Material::Create(ShaderNames::Terrain);
    MaterialPtr Road = Material::Create(ShaderNames::Road);
    MaterialPtr Building = Material::Create(ShaderNames::Building);
};
} // namespace

void MapTile::OnAwake()
{
    GetNode().Add<MeshRenderer>(Mesh::Create(Tiles::PlainGround(Tiles::TileMeters(_id))),
                                Static<DefaultMaterials>().Ground);
}

void MapTile::Show(Tiles::TileModel model)
{
    const DefaultMaterials& materials = Static<DefaultMaterials>();
    GetNode().Get<MeshRenderer>()->SetMesh(Mesh::Create(std::move(model.Ground)));
    for (Tiles::District& district : model.Districts)
    {
        if (district.Roads.Data.IndexCount() > 0)
        {
            // The lowest way surface, at -0.066, thus lies at 0.114, still above the highest
            // ground coat at 0.096.
            Node& roads = GetNode().AddChild("Roads").SetLocalPosition({0, RoadHeightMeters, 0});
            roads.Add<MeshRenderer>(Mesh::Create(std::move(district.Roads)), materials.Road);
        }
        if (!district.Parts.empty())
        {
            Node& buildings = GetNode().AddChild("Buildings");
            // The renderer must come before the group, whose `OnAwake` takes its mesh from it.
            buildings.Add<MeshRenderer>(Mesh::Create(std::move(district.Buildings)), materials.Building);
            _groups.emplace_back(buildings.Add<BuildingGroup>(std::move(district.Parts)));
        }
    }
}

void MapTile::SeparateBuildingsNear(Vec2 point, float meters)
{
    for (const Ref<BuildingGroup>& group : _groups)
        if (group.IsAlive())
            group->SeparateNear(point, meters);
}
} // namespace Engine
