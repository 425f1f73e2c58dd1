#include "App/Feature.h"
#include "Engine/Core/Settings.h"
#include "Engine/Render/Primitives.h"
#include "Platform/Desktop/DesktopDeviceIntegrity.h"
#include "Scripts/Network/Points/LiveZuviPointSpawner.h"
#include "Scripts/Network/Points/ZuviPointVisualController.h"
#include "Scripts/UI/Stops/PibboLocationTapController.h"
#include "Scripts/UI/Toolkit/Theme.h"

namespace App
{
namespace
{
/// Above the road surface, so that the glow never flickers through it.
constexpr float GlowHeight = 0.22f;
constexpr Vec3 PinPosition{0, 3.35f, 0};

/// Bright in the middle and fading to nothing at the rim, so that the ground glow has no hard edge.
TexturePtr SoftDisc()
{
    constexpr int Side = 64;
    const Bitmap disc = Bitmap::Generate(Side, Side, [](int x, int y) {
        const float rim = Length(Vec2(float(x), float(y)) - (Side - 1) / 2.0f) / ((Side - 1) / 2.0f);
        return Color::White.WithAlpha(Clamp01(1 - rim * rim) * 0.9f);
    });
    return Texture::Create(disc, {.Name = "ZuviPointGlow"});
}

/// A point's totem: a plinth and a pillar under a floating orb, a light beam through it and a glow on the ground,
/// inside the 3.2 by 4.4 by 3.2 box that the spawner gives as its tap target.
Node& BuildTotem(Node& parent)
{
    Node& totem = parent.AddChild("ZuviPointTotem", false);
    const MaterialPtr stone = Material::Toon(CreamCard, 0.03f);
    const MaterialPtr ink = Material::Toon(NavyInk, 0.02f);
    AddPrimitive(totem, "Plinth", Primitive::Cylinder, ink, {{0, 0.2f, 0}, {1.5f, 0.2f, 1.5f}});
    AddPrimitive(totem, "Pillar", Primitive::Cylinder, stone, {{0, 1.4f, 0}, {0.62f, 1.0f, 0.62f}});
    AddPrimitive(totem, "Crown", Primitive::Cylinder, ink, {{0, 2.45f, 0}, {1.05f, 0.06f, 1.05f}});

    Node& pin = AddPrimitive(totem, "Zuvipoint_Marker", Primitive::Sphere,
                             Material::Toon(SkyPrimary, 0.04f, SkyPrimary), {PinPosition, Vec3(1.1f)});
    AddPrimitive(pin, "Band", Primitive::Cylinder, Material::Toon(SunnyGold, 0.02f), {{}, {1.08f, 0.09f, 1.08f}});
    AddPrimitive(totem, "Zuvipoint_Light_Beam", Primitive::Cylinder, Material::Unlit(Color::White.WithAlpha(0.85f)),
                 {{0, 2.35f, 0}, {0.22f, 1.95f, 0.22f}});
    AddPrimitive(totem, "Beacon_Ground_Glow", Primitive::Quad, Material::Unlit(Color::White, SoftDisc()),
                 {{0, GlowHeight, 0}, Vec3(3.2f), {90, 0, 0}});
    totem.Add<ZuviPointVisualController>();
    totem.SetActive(true);
    return totem;
}

void Author(MainScene& scene)
{
    scene.WorldMap.AddChild("LiveZuviPointSpawner")
        .Add<LiveZuviPointSpawner>(Settings::Text("points.listUrl"), BuildTotem);
}
} // namespace

Feature PointsFeature()
{
    return {.ProvideDevices = [] { Provide<Platform::DeviceIntegrity, Platform::DesktopDeviceIntegrity>(); },
            .Author = Author,
            .AfterScene = [] { PibboLocationTapController::Bootstrap(); }};
}
} // namespace App
