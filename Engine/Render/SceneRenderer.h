#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Render/DrawList.h"

namespace Engine
{
class Camera;
class RenderTarget;

/// The world service that draws every camera in the scene phase. Private to the render module.
class SceneRenderer : public Object
{
public:
    SceneRenderer();

    /// A renderer is listed exactly while it is active and enabled.
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);

    void Draw(const Camera& camera, float aspect, RenderTarget& target);

private:
    void DrawCameras();
    void DrawView(const Camera& camera, float aspect);

    std::vector<Renderer*> _renderers;
    DrawList _list;
    Gl::Buffer _viewUniforms;
};

} // namespace Engine
