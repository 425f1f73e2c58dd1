/*
 * Rebuilds its ribbon for each eye that asks for a mesh, from points taken to world space first;
 * the bounds use the same points and style.
 */
#include "Engine/Render/LineRenderer.h"

#include "Engine/Scene/Node.h"

namespace Engine
{

LineRenderer::LineRenderer(MaterialPtr material, RibbonStyle style) : Renderer(std::move(material)), Style(style) {}

Bounds LineRenderer::Bounds() const
{
    return RibbonBounds(WorldPoints(), Style);
}

Mesh* LineRenderer::MeshFor(const Pose& eye)
{
    const auto normal = Alignment == LineAlignment::Flat ? std::optional(-GetNode().Forward()) : std::nullopt;
    _mesh.Edit([&](MeshData& data) { BuildRibbon(data, WorldPoints(), Style, eye.Position, normal); });
    return &_mesh;
}

std::vector<Vec3> LineRenderer::WorldPoints() const
{
    auto points = Points;
    // Works on a copy, so Points stay local and follow the node when it moves.
    if (!UsesWorldSpace)
        for (Vec3& point : points)
            point = GetNode().WorldMatrix() * Vec4(point, 1);
    return points;
}

} // namespace Engine
