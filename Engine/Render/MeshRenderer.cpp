/*
 * Draws a shared mesh as it is until a blend shape weight is set, and from then on a private copy
 * bent by the weights. Setting a weight only marks the copy as stale; the work waits for the next
 * MeshFor, so several changes cost one deformation.
 */
#include "Engine/Render/MeshRenderer.h"

#include "Engine/Scene/Node.h"

namespace Engine
{
namespace
{

constexpr float FullWeight = 100;

} // namespace

MeshRenderer::MeshRenderer(MeshPtr mesh, MaterialPtr material) : Renderer(std::move(material)), _mesh(std::move(mesh))
{}

// Weights and copy belong to the old mesh's shapes. The stale flag must fall too, or `MeshFor`
// would read through a null mesh after `SetMesh(nullptr)`.
void MeshRenderer::SetMesh(MeshPtr mesh)
{
    _mesh = std::move(mesh);
    _weights.clear();
    _deformed = nullptr;
    _isDeformStale = false;
}

Bounds MeshRenderer::Bounds() const
{
    return LocalBounds().Transformed(ToWorld());
}

Bounds MeshRenderer::LocalBounds() const
{
    return _mesh ? _mesh->Bounds() : Engine::Bounds();
}

int MeshRenderer::BlendShapeCount() const
{
    return _mesh ? static_cast<int>(_mesh->Data().BlendShapes.size()) : 0;
}

int MeshRenderer::BlendShapeIndex(std::string_view name) const
{
    for (int i = 0; i < BlendShapeCount(); ++i)
        if (_mesh->Data().BlendShapes[i].Name == name)
            return i;
    return -1;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    if (index < 0 || index >= BlendShapeCount())
        return;
    _weights.resize(BlendShapeCount());
    _weights[index] = weight;
    _isDeformStale = true;
}

float MeshRenderer::BlendShapeWeight(int index) const
{
    return index >= 0 && index < std::ssize(_weights) ? _weights[index] : 0;
}

Mesh* MeshRenderer::MeshFor(const Pose&)
{
    if (std::exchange(_isDeformStale, false))
    {
        // Made once and then reused; the edit goes to this copy because other renderers may share
        // `_mesh`.
        if (!_deformed)
            _deformed = Engine::Mesh::Create(_mesh->Data());
        _deformed->Edit([this](MeshData& data) { Deform(data); });
    }
    return _deformed ? _deformed.get() : _mesh.get();
}

Mat4 MeshRenderer::ToWorld() const
{
    return GetNode().WorldMatrix();
}

void MeshRenderer::Deform(MeshData& deformed) const
{
    const auto& rest = _mesh->Data();
    // Starting from the rest positions keeps repeated calls from adding up. An offset of 0.4 at
    // weight 25 moves a vertex by 0.1.
    deformed.Vertices = rest.Vertices;
    for (int shape = 0; shape < BlendShapeCount(); ++shape)
        for (size_t i = 0; i < rest.Vertices.size(); ++i)
            deformed.Vertices[i].Position +=
                rest.BlendShapes[shape].Offsets[i] * (BlendShapeWeight(shape) / FullWeight);
}

} // namespace Engine
