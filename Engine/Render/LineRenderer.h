#pragma once

#include "Engine/Render/Renderer.h"
#include "Engine/Render/Ribbon.h"

namespace Engine
{

enum class LineAlignment
{
    FacingCamera,
    /// In the node's own x-y plane: turn the node 90 degrees about x for a line that lies on the ground.
    Flat
};

/// A band through a list of points. Fewer than two draw nothing.
class LineRenderer : public Renderer
{
public:
    explicit LineRenderer(MaterialPtr material = Material::Unlit(), RibbonStyle style = {});

    Engine::Bounds Bounds() const override;

    std::vector<Vec3> Points;
    /// Otherwise the points are local to the node. The width never scales with it.
    bool UsesWorldSpace = true;
    LineAlignment Alignment = LineAlignment::FacingCamera;
    RibbonStyle Style;

private:
    Mesh* MeshFor(const Pose& eye) override;
    std::vector<Vec3> WorldPoints() const;

    Mesh _mesh;
};

} // namespace Engine
