#pragma once

#include "Engine/Scene/Component.h"
#include "Engine/Tiles/TileModel.h"

#include <map>

namespace Engine
{
/// The buildings of a district, drawn as one by the renderer of the same node.
///
/// A city has too many buildings for a node each, yet the one in front of the camera must fade alone. So those near a
/// point leave the group for sibling nodes named "Building", which start with the group's material and scale.
class BuildingGroup : public Component
{
public:
    explicit BuildingGroup(std::vector<Tiles::BuildingPart> parts) : _parts(std::move(parts)) {}

    /// Gives the buildings within `meters` of a local point their own nodes, and takes the others back.
    void SeparateNear(Vec2 point, float meters);

private:
    void OnAwake() override;
    Node& MakeNode(const Tiles::BuildingPart& part) const;
    void LeaveOutSeparated() const;

    std::vector<Tiles::BuildingPart> _parts;
    MeshPtr _mesh;
    std::vector<uint32_t> _allIndices;
    bool _hasShortIndices = false; ///< As the mesh was made, which it keeps.
    Tiles::Box _reach;
    std::map<size_t, Ref<Node>> _separated; ///< By index in `_parts`.
};
} // namespace Engine
