/*
 * Gives outdoor scenes their surroundings: one function sets sky, fog and sun, the other plants a
 * repeatable ring of trees from a seed. They share no state and can be called in either order.
 */
#include "App/Scenes/Outdoors.h"

#include "Engine/Core/Random.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/RenderSettings.h"

using namespace Engine;

namespace App
{
void AddOutdoorLight(Node& scene, const OutdoorLight& light)
{
    // These settings are shared, not part of the scene: a second call replaces sky and fog, but
    // adds another "Sun" node.
    RenderSettings& settings = RenderSettings::Current();
    settings.Skybox = Material::Create(ShaderNames::Sky);
    settings.Skybox->SetColor("_HorizonColor", light.Horizon);
    settings.Skybox->SetColor("_ZenithColor", light.Zenith);
    settings.Skybox->SetColor("_CloudColor", light.Clouds);
    settings.Fog = true;
    settings.FogColor = light.Horizon;
    settings.FogDensity = light.FogDensity;
    scene.AddChild("Sun")
        .SetLocalRotation(Euler(light.SunAngles))
        .Add<Light>(LightType::Directional, light.Sunlight, light.SunIntensity);
}

void AddTreeRing(Node& parent, const TreeRing& ring)
{
    const auto bark = Material::Toon(Color::Hex(0x6B4A3A), 0.05f), leaves = Material::Toon(Color::Hex(0x3C8A6A), 0.08f);
    RandomSource random(ring.Seed);
    // SpacingDegrees must be above 0, or the loop never ends. Each tree draws its jitter if there
    // is any, then distance, then scale; an added or reordered draw changes the trees grown from
    // every existing seed.
    for (float degrees = 0; degrees < 360; degrees += ring.SpacingDegrees)
    {
        // An even ring draws no jitter, so that its distances and sizes come from the seed alone.
        const float bearing = ring.BearingJitterDegrees > 0
                                  ? degrees + random.Range(-ring.BearingJitterDegrees, ring.BearingJitterDegrees)
                                  : degrees;
        Node& tree = parent.AddChild("Tree").SetLocalPosition(Euler(0, bearing, 0) * Axis::Forward *
                                                              random.Range(ring.MinDistance, ring.MaxDistance));
        tree.SetLocalScale(random.Range(ring.MinScale, ring.MaxScale));
        AddPrimitive(tree, "Trunk", Primitive::Cylinder, bark, {{0, 1.2f, 0}, {0.6f, 1.2f, 0.6f}});
        AddPrimitive(tree, "Crown", Primitive::Sphere, leaves, {{0, 4, 0}, {4.4f, 4, 4.4f}});
    }
}
} // namespace App
