/*
 * Fills the uniform block for one view from the camera, the current world's lights and its render
 * settings. The constructor sets the camera's values first, then picks the lights and adds ambient
 * light and fog. Where there are more lights than slots, a rank decides which stay.
 */
#include "Engine/Render/ViewUniforms.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Scene/World.h"

namespace Engine
{
namespace
{

/// The `count` shining lights of a type that come first by `rank`.
std::vector<Light*> BestLights(LightType type, size_t count, const std::function<float(const Light*)>& rank)
{
    auto lights = FindAll<Light>();
    // Written as a negation so that an intensity of NaN is dropped too.
    std::erase_if(lights, [&](const Light* l) { return l->Type != type || !l->IsEnabled() || !(l->Intensity > 0); });
    std::ranges::stable_sort(lights, {}, rank);
    lights.resize(std::min(lights.size(), count));
    return lights;
}

void SetLights(ViewUniforms& view)
{
    // The sort is ascending, so the negated intensity puts the brightest first.
    const auto suns = BestLights(LightType::Directional, ViewUniforms::MaxDirectionalLights,
                                 [](const Light* light) { return -light->Intensity; });
    for (size_t i = 0; i < suns.size(); ++i)
    {
        view.ToLight[i] = {-suns[i]->GetNode().Forward(), 0};
        view.LightColor[i] = suns[i]->Color * suns[i]->Intensity;
    }

    const auto lamps = BestLights(LightType::Point, ViewUniforms::MaxPointLights, [&](const Light* light) {
        // Ranks by the distance to the edge of the light's reach: a lamp 10 away with range 8
        // scores 2 and beats one 5 away with range 1, which scores 4.
        return Distance(light->GetNode().Position(), Vec3(view.Eye)) - light->Range;
    });
    for (size_t i = 0; i < lamps.size(); ++i)
    {
        view.PointPosition[i] = {lamps[i]->GetNode().Position(), 1 / std::max(lamps[i]->Range, 0.001f)};
        view.PointColor[i] = lamps[i]->Color * lamps[i]->Intensity;
    }
}

void SetAtmosphere(ViewUniforms& view, const RenderSettings& settings)
{
    const bool isFlat = settings.AmbientMode == AmbientMode::Flat;
    view.Ambient[0] = settings.AmbientSky;
    view.Ambient[1] = isFlat ? settings.AmbientSky : settings.AmbientEquator;
    view.Ambient[2] = isFlat ? settings.AmbientSky : settings.AmbientGround;
    // The members' initial values then stand: a clear colour and no change with distance.
    if (!settings.Fog)
        return;

    view.FogColor = settings.FogColor.WithAlpha(1);
    const float depth = std::max(settings.FogEnd - settings.FogStart, 0.001f);
    // Linear fog is a line over distance, y × distance + z: from 10 to 30 it is -0.05 and 1.5,
    // which gives 1 at the start and 0 at the end.
    view.Fog = settings.FogMode == FogMode::Linear ? Vec4(0, -1 / depth, settings.FogEnd / depth, 0)
                                                   : Vec4(settings.FogDensity, 0, 1, 0);
}

} // namespace

ViewUniforms::ViewUniforms(const Camera& camera, float aspect, int pixelHeight)
{
    const Node& node = camera.GetNode();
    const float halfHeight = std::tan(camera.FieldOfView * DegToRad / 2);
    ViewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    ClipToDirection = Compose({}, node.Rotation(), {halfHeight * aspect, halfHeight, 1});
    // Must be set before `SetLights`, which ranks lamps by it. The last part is the height of one
    // pixel at distance 1: 0.002 for 90 degrees and 1000 pixels.
    Eye = {node.Position(), 2 * halfHeight / pixelHeight};
    Right = {node.Right(), Time::Now()};
    SetLights(*this);
    SetAtmosphere(*this, RenderSettings::Current());
}

} // namespace Engine
