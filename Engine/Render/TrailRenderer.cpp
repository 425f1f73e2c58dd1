/*
 * Draws the way a node came as a ribbon. Before a render, points past their age leave the back of
 * a queue and the node's position joins the front once it is far enough from the last; bounds and
 * mesh are both worked out from that queue.
 */
#include "Engine/Render/TrailRenderer.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Node.h"

namespace Engine
{
namespace
{

constexpr float FootprintSpacingMetres = 0.1f;

} // namespace

TrailRenderer::TrailRenderer(MaterialPtr material, float seconds, RibbonStyle style)
    : Renderer(std::move(material)), Seconds(seconds), Style(style)
{}

Bounds TrailRenderer::Bounds() const
{
    return RibbonBounds(Points(), Style);
}

void TrailRenderer::OnBeforeRender()
{
    // The oldest is at the back, so the loop can stop at the first one still young enough.
    while (!_footprints.empty() && Time::Now() - _footprints.back().Time > Seconds)
        _footprints.pop_back();
    const Vec3 position = GetNode().Position();
    if (_footprints.empty() || Distance(position, _footprints.front().Position) >= FootprintSpacingMetres)
        _footprints.push_front({position, Time::Now()});
}

Mesh* TrailRenderer::MeshFor(const Pose& eye)
{
    _mesh.Edit([&](MeshData& data) { BuildRibbon(data, Points(), Style, eye.Position); });
    return &_mesh;
}

std::vector<Vec3> TrailRenderer::Points() const
{
    // The live position leads, so the band reaches the node even between two footprints.
    std::vector<Vec3> points{GetNode().Position()};
    for (const auto& footprint : _footprints)
        points.push_back(footprint.Position);
    return points;
}

} // namespace Engine
