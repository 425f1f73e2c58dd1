/*
 * Moves renderers between the scene's own list and a batch, and tests spheres against a view. A
 * shown renderer leaves the scene when it joins and returns when its place is freed or the batch
 * ends; a hidden one only has its records changed. Freed places are used again, the latest first,
 * so a number may later name another renderer.
 */
#include "Engine/Render/RenderBatch.h"

#include "Engine/Core/Services.h"
#include "Engine/Render/SceneRenderer.h"

namespace Engine
{

RenderBatch::View::View(const Mat4& viewProjection)
{
    // A point is in view while each of x, y and z lies between -w and w, so adding an axis row to
    // the w row, or subtracting it, gives a plane that is positive inside. GLM stores columns,
    // hence the transpose.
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

RenderBatch::Sight RenderBatch::View::SightOf(Vec3 center, float radius) const
{
    bool isWhole = true;
    for (const Vec4& plane : _planes)
    {
        const float distance = glm::dot(Vec3(plane), center) + plane.w;
        // Written as a negation because comparisons with NaN are false, so such a distance ends
        // here as well.
        if (!(distance >= -radius))
            return Sight::None;
        isWhole = isWhole && distance >= radius;
    }
    return isWhole ? Sight::Whole : Sight::Part;
}

RenderBatch::RenderBatch(Collector collect, int layer) : _collect(std::move(collect)), _layer(layer)
{
    Static<SceneRenderer>().AddBatch(*this);
}

RenderBatch::~RenderBatch()
{
    auto* scene = FindService<SceneRenderer>();
    if (scene)
        scene->RemoveBatch(*this);
    for (const Entry& entry : _members)
        if (entry.Renderer)
        {
            entry.Renderer->_batch = nullptr;
            if (entry.Renderer->_isShown && scene)
                scene->Add(*entry.Renderer);
        }
}

RenderBatch::Member RenderBatch::Add(Renderer& renderer)
{
    if (renderer._batch)
        throw std::logic_error("The renderer is drawn by a batch already.");
    Member member = 0;
    if (_free.empty())
    {
        member = Member(_members.size());
        _members.emplace_back();
    }
    else
    {
        member = _free.back();
        _free.pop_back();
    }
    _members[member] = {.Renderer = &renderer, .IsShown = renderer._isShown, .IsTaken = true};
    renderer._batch = this;
    renderer._batchMember = member;
    if (renderer._isShown)
        Static<SceneRenderer>().Remove(renderer);
    return member;
}

void RenderBatch::Remove(Member member)
{
    if (!_members.at(member).IsTaken)
        throw std::logic_error("The batch has no such member.");
    // Empties the entry before its place is offered again. The renderer is null if it was
    // forgotten earlier, and then only the place is freed.
    Renderer* renderer = std::exchange(_members[member], {}).Renderer;
    _free.push_back(member);
    if (!renderer)
        return;
    renderer->_batch = nullptr;
    if (renderer->_isShown)
        Static<SceneRenderer>().Add(*renderer);
}

} // namespace Engine
