#pragma once

#include "Engine/Core/Services.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Material.h"

namespace Engine
{

/// A flat ambient light is the sky colour from every side.
enum class AmbientMode
{
    Flat,
    ThreeColor
};
enum class FogMode
{
    Linear,
    ExponentialSquared
};

/// A world's sky, ambient light and fog. Copy it to save it, and assign the copy to restore it.
struct RenderSettings
{
    static RenderSettings& Current() { return Static<RenderSettings>(); }

    /// A material of the sky shader, or null for none.
    MaterialPtr Skybox;
    /// Which light is the sun, for whoever drives it.
    Ref<Light> Sun;

    Engine::AmbientMode AmbientMode = Engine::AmbientMode::ThreeColor;
    Color AmbientSky{0.8f, 0.84f, 0.9f};
    Color AmbientEquator{0.66f, 0.7f, 0.76f};
    Color AmbientGround{0.5f, 0.52f, 0.56f};

    bool Fog = false;
    Engine::FogMode FogMode = Engine::FogMode::ExponentialSquared;
    Color FogColor{0.5f, 0.5f, 0.5f};
    /// Per metre, for exponential-squared fog.
    float FogDensity = 0.01f;
    /// Metres, for linear fog.
    float FogStart = 0;
    float FogEnd = 300;
};

} // namespace Engine
