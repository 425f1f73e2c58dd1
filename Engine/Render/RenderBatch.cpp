#include "Engine/Render/RenderBatch.h"

#include "Engine/Core/Services.h"
#include "Engine/Render/SceneRenderer.h"

namespace Engine
{

RenderBatch::View::View(const Mat4& viewProjection)
{
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis)
    {
        _planes[2 * axis] = rows[3] + rows[axis];
        _planes[2 * axis + 1] = rows[3] - rows[axis];
    }
    // Planes of unit normals give distances in metres.
    for (Vec4& plane : _planes)
        plane /= Length(Vec3(plane));
}

bool RenderBatch::View::Sees(Vec3 center, float radius) const
{
    return std::ranges::all_of(_planes,
                               [&](const Vec4& plane) { return glm::dot(Vec3(plane), center) + plane.w >= -radius; });
}

RenderBatch::RenderBatch(Collector collect, int layer) : _collect(std::move(collect)), _layer(layer)
{
    Static<SceneRenderer>().AddBatch(*this);
}

RenderBatch::~RenderBatch()
{
    if (auto* scene = FindService<SceneRenderer>())
        scene->RemoveBatch(*this);
}

void RenderBatch::Adopt(Renderer& renderer)
{
    if (std::exchange(renderer._isBatched, true) || !renderer._isShown)
        return;
    Static<SceneRenderer>().Remove(renderer);
}

void RenderBatch::Release(Renderer& renderer)
{
    if (!std::exchange(renderer._isBatched, false) || !renderer._isShown)
        return;
    Static<SceneRenderer>().Add(renderer);
}

} // namespace Engine
