#include "Engine/Render/SceneRenderer.h"

#include "Engine/Core/Prefetch.h"
#include "Engine/Core/Profiler.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/ViewUniforms.h"
#include "Engine/Scene/World.h"

namespace Engine
{
namespace
{

/// How many parts ahead of the one at hand a batch's renderers are asked into the caches.
constexpr std::size_t PrefetchedParts = 8;
/// What of a renderer drawing reads first: its class, materials, overrides and bounds.
constexpr std::size_t RendererBytes = 256;

/// The six planes of a view, with their normals inward.
class Frustum
{
public:
    explicit Frustum(const Mat4& viewProjection)
    {
        const Mat4 rows = glm::transpose(viewProjection);
        for (int axis = 0; axis < 3; ++axis)
        {
            _planes[2 * axis] = rows[3] + rows[axis];
            _planes[2 * axis + 1] = rows[3] - rows[axis];
        }
    }

    /// False for bounds that are not numbers.
    bool Touches(const Bounds& bounds) const
    {
        const Vec3 center = bounds.Center(), reach = bounds.Extents() + OutlineMargin;
        return std::ranges::all_of(_planes, [&](const Vec4& plane) {
            return glm::dot(Vec3(plane), center) + glm::dot(glm::abs(Vec3(plane)), reach) + plane.w >= 0;
        });
    }

private:
    /// Metres by which an outline may stand out of its mesh's bounds.
    static constexpr float OutlineMargin = 0.1f;

    std::array<Vec4, 6> _planes;
};

} // namespace

SceneRenderer::SceneRenderer()
{
    World::Current().OnDrawScene.Subscribe(this, &SceneRenderer::DrawCameras);
}

void SceneRenderer::Add(Renderer& renderer)
{
    renderer._listIndex = _renderers.size();
    _renderers.push_back(&renderer);
}

void SceneRenderer::Remove(Renderer& renderer)
{
    _renderers.back()->_listIndex = renderer._listIndex;
    _renderers[renderer._listIndex] = _renderers.back();
    _renderers.pop_back();
}

void SceneRenderer::DrawCameras()
{
    for (Camera* camera : FindAll<Camera>())
        if (camera->IsEnabled())
            camera->Render();
    if (const Camera* main = Camera::Main(); main && RenderTarget::Current())
        DrawView(*main, main->Aspect());
}

void SceneRenderer::Draw(const Camera& camera, float aspect, RenderTarget& target)
{
    const RenderTarget::Drawing drawing(target);
    DrawView(camera, aspect);
}

void SceneRenderer::AddBatches(const Camera& camera, const Mat4& viewProjection)
{
    // The owner's test leaves out most of what is out of view cheaply; each part then meets the same test as any
    // renderer, so that the draw list gets the very parts that it would get without the batch.
    const Frustum frustum(viewProjection);
    const RenderBatch::View view(viewProjection);
    for (RenderBatch* batch : _batches)
    {
        if (!(camera.CullingMask & Layers::Mask(batch->Layer())))
            continue;
        _parts.clear();
        batch->_collect(view, _parts);
        for (std::size_t i = 0; i < _parts.size(); ++i)
        {
            // A crowd's renderers lie all over the heap, and the software rasteriser's threads leave none cached. The
            // members' list says which are shown, so that a hidden one is never read.
            if (i + PrefetchedParts < _parts.size())
                if (const Renderer* ahead = batch->Shown(_parts[i + PrefetchedParts].Member))
                    Prefetch(ahead, RendererBytes);
            const auto& [member, toWorld, isWhollySeen] = _parts[i];
            Renderer* renderer = batch->Shown(member);
            if (!renderer)
                continue;
            const Bounds bounds = renderer->LocalBounds().Transformed(toWorld);
            if (isWhollySeen || frustum.Touches(bounds))
                _list.AddBatched(*renderer, bounds, toWorld);
        }
    }
}

void SceneRenderer::DrawView(const Camera& camera, float aspect)
{
    const ProfilerScope scope("Camera.Render");
    const ViewUniforms view(camera, aspect, RenderTarget::Current()->Height());
    _viewUniforms.Upload(GL_UNIFORM_BUFFER, &view, sizeof view);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, _viewUniforms.Handle());

    const Frustum frustum(view.ViewProjection);
    _list.Begin(camera.GetNode().WorldPose(), camera.FieldOfView);
    for (Renderer* renderer : _renderers)
    {
        if (!(camera.CullingMask & Layers::Mask(renderer->GetNode().Layer())))
            continue;
        if (const Bounds bounds = renderer->Bounds(); frustum.Touches(bounds))
            _list.Add(*renderer, bounds);
    }
    AddBatches(camera, view.ViewProjection);
    if (const auto& sky = RenderSettings::Current().Skybox; sky && camera.Background.A >= 1)
        _list.AddSky(*sky);

    Gl::Clear(camera.Background);
    _list.Draw();
}

} // namespace Engine
