#pragma once

#include "Engine/Render/Renderer.h"
#include "Engine/Render/Ribbon.h"

#include <deque>

namespace Engine
{

/// A band, facing the camera, along the way that its node came. The style's start is at the node.
class TrailRenderer : public Renderer
{
public:
    TrailRenderer(MaterialPtr material, float seconds, RibbonStyle style = {});

    Engine::Bounds Bounds() const override;

    /// How long, in scaled time, a point of the way stays.
    float Seconds;
    RibbonStyle Style;

private:
    struct Footprint
    {
        Vec3 Position;
        float Time = 0;
    };

    void OnBeforeRender() override;
    Mesh* MeshFor(const Pose& eye) override;
    std::vector<Vec3> Points() const;

    /// The newest first.
    std::deque<Footprint> _footprints;
    Mesh _mesh;
};

} // namespace Engine
