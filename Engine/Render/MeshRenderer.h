#pragma once

#include "Engine/Render/Renderer.h"

namespace Engine
{

/// Draws a mesh at its node.
class MeshRenderer : public Renderer
{
public:
    explicit MeshRenderer(MeshPtr mesh = nullptr, MaterialPtr material = nullptr);

    /// Null when there is none.
    const MeshPtr& Mesh() const { return _mesh; }
    /// Also resets the blend shape weights.
    void SetMesh(MeshPtr mesh);

    /// Of the undeformed mesh.
    Engine::Bounds Bounds() const override;
    Engine::Bounds LocalBounds() const override;

    int BlendShapeCount() const;
    /// -1 when the mesh has no such shape.
    int BlendShapeIndex(std::string_view name) const;
    /// Weights run from 0 to 100. An index without a shape is ignored, and reads as 0.
    void SetBlendShapeWeight(int index, float weight);
    float BlendShapeWeight(int index) const;

private:
    Engine::Mesh* MeshFor(const Pose& eye) override;
    Mat4 ToWorld() const override;
    void Deform(MeshData& deformed) const;

    MeshPtr _mesh;
    std::vector<float> _weights;
    MeshPtr _deformed;
    bool _isDeformStale = false;
};

} // namespace Engine
