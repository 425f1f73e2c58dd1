/*
 * Puts the raid fight together from a camera, dusk light, a park backdrop, one node of combat
 * systems, a portal and the boss. Everything hangs under a root that stays inactive until the tree
 * is complete and is switched on as the last step. The portal's ring, light and particles are
 * handed to one spawner component, and the ring and the backdrop take their height from the same
 * portal position.
 */
#include "App/Scenes/Outdoors.h"
#include "App/Scenes/RaidBoss.h"
#include "App/Scenes/Scenes.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/Screen.h"
#include "Platform/Desktop/DesktopShell.h"
#include "Scripts/AR_Raid_Prototype/Combat/CombatStateMachine.h"
#include "Scripts/AR_Raid_Prototype/Combat/WeakpointSystem.h"
#include "Scripts/AR_Raid_Prototype/UI/ARRaidLootPresentation.h"
#include "Scripts/AR_Raid_Prototype/UI/CombatHUDView.h"

using namespace Engine;
using namespace ZuviQuest::ARRaid;

namespace App
{
namespace
{
// The fight's texts are sized in raw pixels.
constexpr int ScreenWidth = 540;
// AddPark takes its height from here, so moving the portal up or down moves the ground with it.
// The distance is not shared: BossStart and the park's square each repeat the 20 and have to be
// changed along with it.
constexpr Vec3 PortalPosition{0, -1.2f, 20};
// The boss is live while the portal charges, so it waits out of sight beneath it.
constexpr Vec3 BossStart = {0, -6, 20};
// Becomes the fog's colour as well, because AddOutdoorLight uses the horizon for both, so distant
// ground fades into the sky.
constexpr Color Dusk = Color::Hex(0xF2A98F);
constexpr Color Rift = Color::Hex(0x4FE8FF);

void AddDusk(Node& scene)
{
    AddOutdoorLight(scene, {.Horizon = Dusk,
                            .Zenith = Color::Hex(0x232A66),
                            .Clouds = Color::Hex(0xC58BB8),
                            .FogDensity = 0.009f,
                            .SunAngles = {25, 30, 0},
                            .Sunlight = {1, 0.9f, 0.82f},
                            .SunIntensity = 0.6f});
}

/// Stands in for the camera's picture. Nothing here has a collider: any hit would switch the aim assist off.
void AddPark(Node& scene)
{
    Node& park = scene.AddChild("Backdrop").SetLocalPosition({0, PortalPosition.y - 0.1f, 0});
    // The ground layers are stepped in height, lawn at -0.05, path at -0.02 and square at 0, so
    // that overlapping surfaces don't flicker through each other.
    AddPrimitive(park, "Lawn", Primitive::Quad, Material::Lit(Color::Hex(0x4E8F6B)),
                 {{0, -0.05f, 0}, Vec3(900), {90, 0, 0}});
    // Centred on z -7 and 40 long, the path ends at z 13, just inside the square, which starts at
    // 20 - 7.5 = 12.5.
    AddPrimitive(park, "Path", Primitive::Quad, Material::Lit(Color::Hex(0xB9A48F)),
                 {{0, -0.02f, -7}, {2.2f, 40, 1}, {90, 0, 0}});
    AddPrimitive(park, "Square", Primitive::Cylinder, Material::Lit(Color::Hex(0xB9A48F)),
                 {{0, 0, 20}, {15, 0.01f, 15}});

    // One tree per 7.5 degrees makes 48. The ring is centred on the scene's origin, not on the
    // portal, so even the nearest trees at 48 stand well behind the portal at 20.
    AddTreeRing(
        park,
        {.Seed = 7, .SpacingDegrees = 7.5f, .MinDistance = 48, .MaxDistance = 70, .MinScale = 0.8f, .MaxScale = 1.3f});
}

Node& AddPortalRing(Node& scene)
{
    // A child of the scene, not of the "Portal" node, so it needs the portal's position set on it
    // too.
    Node& ring = scene.AddChild("PortalRing").SetLocalPosition(PortalPosition);
    const auto glow = Material::Lit(Rift, Rift * 0.8f);
    AddPrimitive(ring, "Rim", Primitive::Cylinder, glow, {{}, {7, 0.06f, 7}});
    // Raised by 0.02 so that its top shows above the rim's, leaving a glowing border 0.4 wide: (7
    // - 6.2) / 2.
    AddPrimitive(ring, "Void", Primitive::Cylinder, Material::Lit(Color::Hex(0x1B1446)),
                 {{0, 0.02f, 0}, {6.2f, 0.06f, 6.2f}});
    // Eight shards, each turned by the same angle that places it, so that all of them lean alike
    // relative to the centre.
    for (float degrees = 0; degrees < 360; degrees += 45)
        AddPrimitive(ring, "Shard", Primitive::Cube, glow,
                     {Euler(0, degrees, 0) * Vec3(0, 0.35f, 3.4f), {0.22f, 0.8f, 0.22f}, {20, degrees, 0}});
    return ring;
}

void AddPortal(Node& scene)
{
    Node& portal = scene.AddChild("Portal").SetLocalPosition(PortalPosition);
    // Starts at intensity 0, and the swirl below does not play on awake, so the portal is dark
    // until something turns them up. The spawner gets pointers to both.
    auto& light = portal.AddChild("Light").SetLocalPosition({0, 1, 0}).Add<Light>(LightType::Point, Rift, 0.f, 7.f);
    auto& swirl = portal.AddChild("Swirl").Add<ParticleSystem>(
        ParticleSystem::DotMaterial(), ParticleSettings{.PlaysOnAwake = false,
                                                        .PerSecond = 40,
                                                        .Box = {5, 0.1f, 5},
                                                        .StartLifetime = {1, 2},
                                                        .StartSize = {0.15f, 0.45f},
                                                        .StartColor = {Rift, Color::Hex(0xD9A0FF)},
                                                        .Gravity = -0.15f,
                                                        .AlphaOverLife = {{0, 1}, {1, 0}}});
    portal.Add<PortalGroundSpawner>(&AddPortalRing(scene), &swirl, &light);
}

void AddSystems(Node& scene)
{
    // All systems sit on one node, and the root is still inactive here, so none of them goes live
    // before the others exist.
    Node& systems = scene.AddChild("Systems");
    systems.Add<CombatStateMachine>();
    systems.Add<AimController>();
    systems.Add<TargetingSystem>();
    systems.Add<DamageSystem>(WeaponDefinition{.rangeProfile = CombatRangeProfile()});
    systems.Add<HeatSystem>();
    systems.Add<DodgeSystem>();
    systems.Add<TelegraphSystem>();
    systems.Add<WeakpointSystem>();
    systems.Add<CombatHUDView>();
    systems.Add<ARRaidLootPresentation>();
}

void DescribeKeys()
{
    auto& shell = Platform::DesktopShell::Ensure();
    shell.DescribeKeys("Left button", "Hold to fire, drag to aim");
    shell.DescribeKeys("Right button", "Drag to look around");
    shell.DescribeKeys("Q / E, A / D", "Dodge");
}

void Build()
{
    Screen::SetWidth(ScreenWidth);
    Node& scene = Node::Create("ArRaid", false);
    scene.AddChild("MainCamera").Add<Camera>();
    AddDusk(scene);
    AddPark(scene);
    AddSystems(scene);
    AddPortal(scene);
    // Overrides whatever position the boss was authored with, and does so before activation, so it
    // is never live anywhere but under the portal at the start.
    AuthorRaidBoss(scene).SetLocalPosition(BossStart);
    scene.SetActive(true);
}
} // namespace

Scene ArRaidScene()
{
    return {.ProvideDevices = DescribeKeys, .Build = Build};
}
} // namespace App
