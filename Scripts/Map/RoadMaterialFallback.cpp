/*
 * Walks the mesh renderers below a node, sorts them by name into roads, buildings and the rest,
 * and sets heights, scales and material slots to match. Binding a map subscribes Sweep to its
 * finished tiles and then sweeps what is already there; OnUpdate repeats the full sweep on the
 * unscaled clock. The runtime materials are made on first need, shared by the renderers and
 * dropped on disable, and the materials in the options stand in where a shader is not found. A
 * second sweep over the same nodes leaves them as the first did.
 */
#include "Scripts/Map/RoadMaterialFallback.h"

#include "Engine/Render/MeshRenderer.h"
#include "Engine/Tiles/MapTile.h"
#include "Engine/Tiles/TileMap.h"

namespace ZuviQuest::Map
{
namespace
{
constexpr float MinRoadOffsetMeters = 0.18f;
// A road already within this distance of its height is not moved, so repeated sweeps do not
// rewrite its transform over float rounding.
constexpr float RoadToleranceMeters = 0.0005f;
constexpr float HeightScaleTolerance = 0.01f;
constexpr float SweepSeconds = 0.75f;
constexpr int RoadRenderQueue = 2020;

/// `word` is in lower case. A sweep asks this thousands of times, so it folds ASCII only and allocates nothing.
bool Mentions(std::string_view name, std::string_view word)
{
    // Setting bit 0x20 turns 'R' (0x52) into 'r' (0x72) and leaves 'r' as it is. This holds for
    // words made of letters only.
    const auto sameLetter = [](char any, char lower) { return (any | 0x20) == lower; };
    return !std::ranges::search(name, word, sameLetter).empty();
}

/// Whether the node, or one above it within its tile, has the word in its name.
bool IsNamedWithinTile(const Node& start, std::string_view word)
{
    // The climb stops at the node that carries the MapTile, whose own name is not tested. A node
    // outside a tile is followed up to the root.
    for (const Node* node = &start; node && !node->Get<MapTile>(); node = node->Parent())
        if (Mentions(node->Name(), word))
            return true;
    return false;
}

enum class Replace
{
    Any,
    OnlyBroken
};

// The renderer must have a mesh, which Sweep checks before it calls here. A null material leaves
// the slots untouched.
void FillSlots(MeshRenderer& renderer, const MaterialPtr& material, Replace replace)
{
    if (!material)
        return;
    std::vector<MaterialPtr>& slots = renderer.Materials;
    // Slots are added but never removed: a mesh of three submeshes with one slot gets two null
    // ones, which the loop fills in either mode.
    slots.resize(std::max<size_t>(slots.size(), renderer.Mesh()->SubMeshCount()));
    for (MaterialPtr& slot : slots)
        if (slot != material && (replace == Replace::Any || !slot || &slot->Shader() == &Shader::Error()))
            slot = material;
}

MaterialPtr MakeMaterial(std::string_view shaderName, std::string name)
{
    const Shader* shader = Shader::Find(shaderName);
    if (!shader)
        return nullptr;
    auto material = std::make_shared<Material>(*shader);
    material->Name = std::move(name);
    return material;
}
} // namespace

void RoadMaterialFallback::BindMap(TileMap* map)
{
    if (_map == map)
        return;
    // The old map is let go first, so that only the bound map's tiles call Sweep.
    if (_map)
        _map->OnTileFinished.Unsubscribe(this);
    _map = map;
    if (map)
        map->OnTileFinished.Subscribe(this, &RoadMaterialFallback::Sweep);
    // Tiles that finished before the subscription raise no further event, so they are reached
    // here.
    ApplyAllMaterials();
}

void RoadMaterialFallback::ApplyAllMaterials()
{
    if (_map)
        Sweep(_map->GetNode());
}

void RoadMaterialFallback::OnEnable()
{
    BindMap(GetNode().GetInChildren<TileMap>());
}

void RoadMaterialFallback::OnDisable()
{
    BindMap(nullptr);
    _runtimeRoadMaterial = nullptr;
    _runtimeBuildingMaterial = nullptr;
}

void RoadMaterialFallback::OnUpdate()
{
    if (!_map || Time::Unscaled() < _nextHierarchySweep)
        return;
    _nextHierarchySweep = Time::Unscaled() + SweepSeconds;
    ApplyAllMaterials();
}

float RoadMaterialFallback::RoadOffset() const
{
    // RoadSurfaceY adds this same value, which keeps the figures and the swept roads at one
    // height.
    return std::max(_options.roadSurfaceOffset, MinRoadOffsetMeters);
}

void RoadMaterialFallback::Sweep(const Ref<Node>& root)
{
    if (!root)
        return;
    for (MeshRenderer* renderer : root->GetAllInChildren<MeshRenderer>(Inactive::Include))
    {
        if (!renderer->Mesh())
            continue;
        renderer->CastsShadows = false;
        // Road is tested first, so a name with both words counts as a road. With cartoon buildings
        // switched off, buildings fall through to Repair and keep their working materials.
        if (IsNamedWithinTile(renderer->GetNode(), "road"))
            StyleRoad(*renderer);
        else if (_options.useCozyCartoonBuildings && IsNamedWithinTile(renderer->GetNode(), "building"))
            StyleBuilding(*renderer);
        else
            Repair(*renderer);
    }
}

void RoadMaterialFallback::StyleRoad(MeshRenderer& renderer)
{
    Node& node = renderer.GetNode();
    if (std::abs(node.LocalPosition().y - RoadOffset()) > RoadToleranceMeters)
        node.SetLocalPosition(Flat(node.LocalPosition()) + Vec3(0, RoadOffset(), 0));
    renderer.ReceivesShadows = false;
    FillSlots(renderer, ActiveRoadMaterial(), Replace::Any);
    // ActiveRoadMaterial may hand out the fallback, so it needs the same queue as the runtime
    // material.
    if (_options.fallbackRoadMaterial)
        _options.fallbackRoadMaterial->RenderQueue = RoadRenderQueue;
}

void RoadMaterialFallback::StyleBuilding(MeshRenderer& renderer)
{
    Node& node = renderer.GetNode();
    // Only lowers: with the default 0.22, a height scale of 1 becomes 0.22, while 0.225 or 0.1
    // stays.
    if (const Vec3 scale = node.LocalScale(); scale.y > _options.cartoonBuildingHeightScale + HeightScaleTolerance)
        node.SetLocalScale({scale.x, _options.cartoonBuildingHeightScale, scale.z});
    FillSlots(renderer, ActiveBuildingMaterial(), Replace::Any);
}

void RoadMaterialFallback::Repair(MeshRenderer& renderer) const
{
    // Looks at the node's own name only, not at those above it as Sweep does.
    const std::string& name = renderer.GetNode().Name();
    const bool isBuilding = Mentions(name, "building") || Mentions(name, "extruded");
    FillSlots(renderer, isBuilding ? _options.fallbackBuildingMaterial : _options.fallbackGroundMaterial,
              Replace::OnlyBroken);
}

MaterialPtr RoadMaterialFallback::ActiveRoadMaterial()
{
    if (_options.useStylizedFogRoad && !_runtimeRoadMaterial)
    {
        // A failed lookup leaves the pointer null, so the next road tries again.
        _runtimeRoadMaterial = MakeMaterial("ZuviQuest/RoadStylizedFog", "ZQ_RuntimeStylizedFogRoad");
        if (_runtimeRoadMaterial)
            _runtimeRoadMaterial->RenderQueue = RoadRenderQueue;
    }
    return _runtimeRoadMaterial ? _runtimeRoadMaterial : _options.fallbackRoadMaterial;
}

MaterialPtr RoadMaterialFallback::ActiveBuildingMaterial()
{
    if (!_runtimeBuildingMaterial)
        _runtimeBuildingMaterial = MakeMaterial("PibboGo/BuildingCartoon", "Pibbo_CozyCartoonBuilding");
    return _runtimeBuildingMaterial ? _runtimeBuildingMaterial : _options.fallbackBuildingMaterial;
}
} // namespace ZuviQuest::Map
