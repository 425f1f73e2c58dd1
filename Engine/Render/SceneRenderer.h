#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/RenderBatch.h"

namespace Engine
{
class Camera;
class RenderBatch;
class RenderTarget;

/// The world service that draws every camera in the scene phase. Private to the render module.
class SceneRenderer : public Object
{
public:
    SceneRenderer();

    /// A renderer is listed exactly while it is active and enabled.
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void AddBatch(RenderBatch& batch) { _batches.push_back(&batch); }
    void RemoveBatch(RenderBatch& batch) { std::erase(_batches, &batch); }

    void Draw(const Camera& camera, float aspect, RenderTarget& target);

private:
    void DrawCameras();
    void DrawView(const Camera& camera, float aspect);

    void AddBatches(const Camera& camera, const Mat4& viewProjection);

    std::vector<Renderer*> _renderers;
    std::vector<RenderBatch*> _batches;
    std::vector<RenderBatch::Part> _parts;
    DrawList _list;
    Gl::Buffer _viewUniforms;
};

} // namespace Engine
