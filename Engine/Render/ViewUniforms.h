#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Core/Math.h"

namespace Engine
{
class Camera;

/// A camera, the lights and the fog, laid out as the uniform block of Assets/Shaders/View.glsl, which explains the
/// members. Private to the render module.
struct ViewUniforms
{
    static constexpr int MaxDirectionalLights = 3;
    static constexpr int MaxPointLights = 4;

    ViewUniforms(const Camera& camera, float aspect, int pixelHeight);

    Mat4 ViewProjection;
    Mat4 ClipToDirection;
    Vec4 Eye;
    Vec4 Right;
    Color Ambient[3];
    Vec4 ToLight[MaxDirectionalLights];
    Color LightColor[MaxDirectionalLights];
    Vec4 PointPosition[MaxPointLights];
    Color PointColor[MaxPointLights];
    Color FogColor = Color::Clear;
    Vec4 Fog{0, 0, 1, 0};
};

} // namespace Engine
