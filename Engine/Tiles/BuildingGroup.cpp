/*
 * Draws many buildings as one mesh and splits off those near a point. `OnAwake` keeps a full copy
 * of the indices; `SeparateNear` compares each footprint with the map of separated nodes, makes or
 * destroys nodes, and then has the group's index list rebuilt from that copy. The vertices never
 * change, so the ranges in `_parts` stay valid.
 */
#include "Engine/Tiles/BuildingGroup.h"

#include "Engine/Render/MeshRenderer.h"
#include "Engine/Scene/Node.h"

namespace Engine
{
void BuildingGroup::OnAwake()
{
    _mesh = GetNode().Get<MeshRenderer>()->Mesh();
    _allIndices = _mesh->Data().FullIndices();
    _hasShortIndices = _mesh->Data().HasShortIndices();
    const Bounds& bounds = _mesh->Bounds();
    _reach = {{bounds.Min.x, bounds.Min.z}, {bounds.Max.x, bounds.Max.z}};
}

void BuildingGroup::SeparateNear(Vec2 point, float meters)
{
    // With nothing separated, a point too far from the whole group is too far from each building.
    // Otherwise the loop must run to take buildings back.
    if (_separated.empty() && _reach.DistanceTo(point) > meters)
        return;

    bool hasChanged = false;
    for (size_t i = 0; i < _parts.size(); ++i)
    {
        const bool isNear = _parts[i].Footprint.DistanceTo(point) <= meters;
        if (isNear == _separated.contains(i))
            continue;
        hasChanged = true;
        if (isNear)
            _separated[i] = MakeNode(_parts[i]);
        else if (const Ref<Node> node = _separated.extract(i).mapped())
            node->Destroy();
    }
    if (hasChanged)
        LeaveOutSeparated();
}

Node& BuildingGroup::MakeNode(const Tiles::BuildingPart& part) const
{
    const std::vector<Vertex>& vertices = _mesh->Data().Vertices;
    MeshData building;
    building.Vertices.assign(vertices.begin() + part.FirstVertex, vertices.begin() + part.EndVertex);
    // Indices count from the group's first vertex and must count from the building's: with
    // `FirstVertex` 100, index 103 becomes 3.
    for (uint32_t i = part.FirstIndex; i < part.EndIndex; ++i)
        building.Indices.push_back(_allIndices[i] - part.FirstVertex);

    Node& node = GetNode().Parent()->AddChild("Building").SetLocalScale(GetNode().LocalScale());
    node.Add<MeshRenderer>(Mesh::Create(std::move(building)), GetNode().Get<MeshRenderer>()->SharedMaterial());
    return node;
}

void BuildingGroup::LeaveOutSeparated() const
{
    _mesh->Edit([this](MeshData& group) {
        group.Indices.clear();
        group.ShortIndices.clear();
        for (size_t i = 0; i < _parts.size(); ++i)
            if (!_separated.contains(i))
            {
                const auto first = _allIndices.begin() + _parts[i].FirstIndex;
                const auto end = _allIndices.begin() + _parts[i].EndIndex;
                // The values still fit 16 bits, because they point into the same vertices as
                // before.
                if (_hasShortIndices)
                    group.ShortIndices.insert(group.ShortIndices.end(), first, end);
                else
                    group.Indices.insert(group.Indices.end(), first, end);
            }
    });
}
} // namespace Engine
