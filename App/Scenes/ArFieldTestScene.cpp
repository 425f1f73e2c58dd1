/*
 * Builds the AR field test out of nodes, with or without the animated rig, and a review stage that
 * shows the rig under a fixed camera. For the field test, ProvideDevices sets up the simulated AR
 * world and binds keys that provoke faults in it; Build then makes daylight, scenery, session and
 * systems, handing each step what the earlier ones made. The scenery takes the table's place from
 * the simulated world, so that what is seen matches what is tracked. Each scene stays inactive
 * until its last node is attached, so that no component starts among missing neighbours.
 */
#include "App/Scenes/Outdoors.h"
#include "App/Scenes/PortalMonsterRig.h"
#include "App/Scenes/Scenes.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/Screen.h"
#include "Platform/Desktop/DesktopShell.h"
#include "Platform/Desktop/SimulatedARWorld.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/ContentReview/PortalMonsterReview.h"
#include "Scripts/AR_Field_Test/DiagnosticAdapter/RiggedDiagnosticPresentation.h"
#include "Scripts/AR_Field_Test/Operator/ARPhase0TelemetryRecorder.h"
#include "Scripts/AR_Field_Test/Operator/ARRaidDebugHUD.h"
#include "Scripts/AR_Field_Test/Operator/DirectionalIndicator.h"
#include "Scripts/AR_Field_Test/Placement/ARSurfacePlacementController.h"
#include "Scripts/AR_Field_Test/Presentation/FloatingMonsterPresentation.h"
#include "Scripts/AR_Field_Test/Presentation/PortalEmergenceController.h"
#include "Scripts/AR_Field_Test/Presentation/PortalEnergyPresentation.h"
#include "Scripts/AR_Field_Test/Presentation/SolarBlasterPresentation.h"
#include "Scripts/AR_Field_Test/Safety/SafetyBoundaryWatcher.h"
#include "Scripts/AR_Field_Test/Session/ARAnchorManager.h"
#include "Scripts/AR_Field_Test/Session/ARPlaneManager.h"
#include "Scripts/AR_Field_Test/Session/ARSessionBehaviour.h"
#include "Scripts/AR_Field_Test/Session/ARSessionOrigin.h"
#include "Scripts/AR_Field_Test/Session/TrackedPoseDriver.h"
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"
#include "Scripts/AR_Field_Test/Tracking/CalibrationController.h"

using namespace Engine;
using namespace ZuviQuest::ARRaid::Phase0;
using ZuviQuest::AR::ContentReview::PortalMonsterReview;
using ZuviQuest::AR::DiagnosticAdapter::RiggedDiagnosticPresentation;

namespace App
{
namespace
{
// The operator notices are sized in raw pixels.
constexpr int ScreenWidth = 540;
constexpr float GridReachMeters = 40;
constexpr float GridStepMeters = 5;
constexpr float TreeSpacingDegrees = 5;
// The key descriptions in BindFaultKeys give this distance and the next in words, as 10 cm and 60
// cm, so text and value have to change together.
constexpr float NudgeMeters = 0.1f;
constexpr float JumpMeters = 0.6f;
constexpr Color Haze = Color::Hex(0xBFD8E6);
constexpr Color Grass = Color::Hex(0x6E9F6A);
constexpr Color GridInk = Color::Hex(0x4F7A55);
constexpr Color Wood = Color::Hex(0xA9744F);
constexpr Color Robe = Color::Hex(0x7C5CD6);
constexpr Color RobeShade = Color::Hex(0x4B3A96);
constexpr Color Glow = Color::Hex(0x8CF2FF);

void AddDaylight(Node& scene)
{
    AddOutdoorLight(scene, {.Horizon = Haze,
                            .Zenith = Color::Hex(0x5C9BD6),
                            .Clouds = Color::White,
                            .FogDensity = 0.012f,
                            .SunAngles = {40, 35, 0},
                            .Sunlight = {1, 0.96f, 0.88f},
                            .SunIntensity = 0.9f});
}

/// What the device's camera would see: a field gridded every 5 m, a table 1.5 m ahead, trees on the horizon. No
/// colliders, so nothing here can be shot.
void AddSimulatedWorld(Node& scene)
{
    Node& world = scene.AddChild("SimulatedWorld");
    // The field lies a centimetre below the grid lines at height 0, because surfaces in one plane
    // would flicker through each other.
    AddPrimitive(world, "Field", Primitive::Quad, Material::Lit(Grass), {{0, -0.01f, 0}, Vec3(400), {90, 0, 0}});
    const auto ink = Material::Unlit(GridInk);
    // From -40 to 40 m in steps of 5 m, this gives 17 lines each way. Floats hold these whole
    // numbers exactly, so the last line at the far edge is not lost to rounding.
    for (float along = -GridReachMeters; along <= GridReachMeters; along += GridStepMeters)
    {
        AddPrimitive(world, "GridX", Primitive::Quad, ink,
                     {{0, 0, along}, {2 * GridReachMeters, 0.05f, 1}, {90, 0, 0}});
        // The two sets of lines cross in one plane, which does not show because both have the same
        // unlit ink.
        AddPrimitive(world, "GridZ", Primitive::Quad, ink,
                     {{along, 0, 0}, {0.05f, 2 * GridReachMeters, 1}, {90, 0, 0}});
    }
    // The node's origin is the table's upper surface: the board reaches from 4 cm below it up to
    // 0, and the legs from -0.03, inside the board, down to -0.75. Moving the board within the
    // node would part the visible top from the simulated centre.
    Node& table = world.AddChild("Table").SetLocalPosition(Platform::SimulatedARWorld::TableCentre);
    const auto wood = Material::Toon(Wood, 0.01f);
    AddPrimitive(table, "Top", Primitive::Cube, wood, {{0, -0.02f, 0}, {1.2f, 0.04f, 0.8f}});
    for (const float x : {-0.55f, 0.55f})
        for (const float z : {-0.35f, 0.35f})
            AddPrimitive(table, "Leg", Primitive::Cube, wood, {{x, -0.39f, z}, {0.05f, 0.72f, 0.05f}});
    // A cylinder is two units high, so a scale of 0.001 at height 0.001 gives a mark 2 mm thick
    // that rests on the board.
    AddPrimitive(table, "Mark", Primitive::Cylinder, Material::Unlit(Color::Hex(0xE94F37)),
                 {{0, 0.001f, 0}, {0.06f, 0.001f, 0.06f}});

    // The nearest trees stand at 42 m, just past the 40 m at which the grid ends straight ahead.
    AddTreeRing(world, {.Seed = 11,
                        .SpacingDegrees = TreeSpacingDegrees,
                        .BearingJitterDegrees = 2,
                        .MinDistance = 42,
                        .MaxDistance = 80,
                        .MinScale = 0.7f,
                        .MaxScale = 1.5f});
}

/// The session origin with its managers, and the AR camera driven by the handheld pose.
Node& AddSession(Node& scene)
{
    scene.AddChild("ARSession").Add<ARSessionBehaviour>();
    Node& origin = scene.AddChild("SessionOrigin");
    Node& trackables = origin.AddChild("TrackablesParent");
    Node& offset = origin.AddChild("CameraOffset");
    // The eye height is only where the camera starts; the pose driver moves the node from then on.
    Node& camera = offset.AddChild("MainCamera").SetLocalPosition({0, Platform::SimulatedARWorld::EyeHeight, 0});
    camera.Add<Camera>();
    camera.Add<TrackedPoseDriver>();
    origin.Add<ARSessionOrigin>(&trackables, &offset);
    // The plane and raycast managers start disabled, so they do not run from the scene's first
    // frame. AddSystems passes both to the placement controller.
    origin.Add<ARPlaneManager>().SetEnabled(false);
    origin.Add<ARRaycastManager>().SetEnabled(false);
    origin.Add<ARAnchorManager>();
    return camera;
}

/// One ring of the robe's lathe: its radius and height, in the visual's metres.
struct RobeRing
{
    float Radius;
    float Height;
};

// From the hem up to the crown of the hood.
constexpr RobeRing RobeProfile[] = {{0.72f, 0.25f}, {0.62f, 0.45f}, {0.5f, 0.8f},  {0.45f, 1.2f},  {0.5f, 1.55f},
                                    {0.42f, 1.8f},  {0.46f, 2.05f}, {0.4f, 2.35f}, {0.22f, 2.58f}, {0.02f, 2.66f}};
constexpr int RobeSegments = 28;
constexpr float FlutterReachHeight = 1.1f;
constexpr float FlutterMeters = 0.11f;

/// The robe as one cloth: a lathe from hem to hood, with a "RobeFlutter" shape that ripples the hem.
MeshPtr RobeMesh()
{
    MeshData data;
    data.Name = "Robe";
    constexpr int rings = static_cast<int>(std::size(RobeProfile));
    // Each ring has 29 vertices for its 28 segments. The last lies where the first does but has a
    // horizontal texture coordinate of 1 instead of 0; sharing one vertex would squeeze the whole
    // texture backwards into the closing segment.
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment <= RobeSegments; ++segment)
        {
            // Angle 0 points along +z, the side the face is on, hence the sine for x and the
            // cosine for z. The flutter below recovers the same angle with atan2(x, z).
            const float angle = 2 * Pi * static_cast<float>(segment) / RobeSegments;
            const RobeRing& at = RobeProfile[ring];
            // The hem hangs in scallops, lower at the front and back.
            const float scallop = ring == 0 ? 0.05f * std::cos(6 * angle) : 0.f;
            data.AddVertex({{at.Radius * std::sin(angle), at.Height + scallop, at.Radius * std::cos(angle)},
                            Axis::Up,
                            {static_cast<float>(segment) / RobeSegments, static_cast<float>(ring) / rings},
                            Lerp(RobeShade, Robe, static_cast<float>(ring) / 3)});
        }
    // The length of a ring in the vertex list, with the repeated vertex counted; it must match the
    // inner loop above.
    const uint32_t stride = RobeSegments + 1;
    for (uint32_t ring = 0; ring + 1 < rings; ++ring)
        for (uint32_t segment = 0; segment < RobeSegments; ++segment)
        {
            // For ring 1 and segment 0, a is 29 and the corners are 29, 58, 59 and 30: up to the
            // next ring, along it and back down.
            const uint32_t a = ring * stride + segment;
            data.AddQuad(a, a + stride, a + stride + 1, a + 1);
        }
    // The vertices were added with plain upward normals. The real ones follow from the faces, so
    // this has to come after the quads.
    data.RecalculateNormals();
    BlendShape flutter{.Name = "RobeFlutter"};
    // A blend shape's offsets belong to the vertices by index, so each vertex needs exactly one,
    // in the same order, even where it is zero.
    for (const Vertex& vertex : data.Vertices)
    {
        // The reach fades with height: at 1.1 and above nothing moves. At a hem height of 0.25 it
        // is about 0.77, which squared and multiplied by 0.11 lets the cloth move outward by up to
        // 6.6 cm.
        const float reach = Clamp01(1 - vertex.Position.y / FlutterReachHeight);
        const float angle = std::atan2(vertex.Position.x, vertex.Position.z);
        // The tiny z keeps a vertex on the axis from giving a zero vector, which cannot be
        // normalized and would put NaN into the mesh.
        const Vec3 outward = glm::normalize(Vec3{vertex.Position.x, 0, vertex.Position.z} + Vec3{0, 0, 0.0001f});
        // Five whole waves fit around the robe, so the ripple meets itself at the seam. The upward
        // part is a quarter wave off the outward one and 0.4 times as strong.
        flutter.Offsets.push_back((outward * std::sin(5 * angle) + Axis::Up * std::cos(5 * angle) * 0.4f) *
                                  (FlutterMeters * reach * reach));
    }
    data.BlendShapes.push_back(std::move(flutter));
    return Mesh::Create(std::move(data));
}

/// A robed ghost that floats a little above the ground, with a hit volume around it.
Node& AddMonster(Node& mover)
{
    // AddSystems looks up the "Visual" child of this root by name for the anchor manager, so that
    // name must stay as it is.
    Node& root = mover.AddChild("MonsterRoot");
    // Centred on the target, which a confirmed surface puts 1.6 m above the ground: it floats at head height.
    Node& visual = root.AddChild("Visual").SetLocalPosition({0, -1.25f, 0}).SetLocalScale(0.8f);
    Node& robe = AddMesh(visual, "Robe", RobeMesh(), Material::Lit(Color::White));
    const auto shade = Material::Toon(RobeShade, 0.03f);
    AddPrimitive(visual, "Face", Primitive::Sphere, Material::Toon(Color::Hex(0x1A1230), 0.f),
                 {{0, 2.08f, 0.2f}, {0.62f, 0.56f, 0.5f}});
    const auto eye = Material::Lit(Glow, Glow);
    for (const float x : {-0.14f, 0.14f})
        AddPrimitive(visual, "Eye", Primitive::Sphere, eye, {{x, 2.12f, 0.44f}, {0.13f, 0.17f, 0.07f}});
    AddPrimitive(visual, "Sigil", Primitive::Sphere, Material::Lit(Color::Hex(0xFFD166), Color::Hex(0xFFB020)),
                 {{0, 1.45f, 0.47f}, {0.16f, 0.16f, 0.05f}});
    // The roll of x * 45 is about 25 degrees with opposite signs on the two sides, so the sleeves
    // mirror each other.
    for (const float x : {-0.55f, 0.55f})
        AddPrimitive(visual, "Sleeve", Primitive::Capsule, shade,
                     {{x, 1.35f, 0.12f}, {0.26f, 0.38f, 0.26f}, {20, 0, x * 45}});
    // The hit volume is beside the visual, not under it, so the visual's 0.8 scale does not shrink
    // it and its sizes are plain metres. It reaches from 0.9 m below the root to 1 m above it;
    // with the root 1.6 m up, that is 0.7 to 2.6 m above the ground.
    Node& hitVolume = root.AddChild("Monster_HitVolume");
    hitVolume.Add<BoxCollider>(Vec3{1.1f, 1.9f, 1.1f}, Vec3{0, 0.05f, 0});
    root.Add<FloatingMonsterPresentation>(&visual, robe.Get<MeshRenderer>());
    return root;
}

constexpr int PortalRays = 12;
constexpr float PortalRadiusMeters = 1.45f;

Node& AddPortal(Node& target)
{
    // Created inactive, so the portal stays hidden when the scene itself is switched on.
    // AddSystems hands it to the emergence controller.
    Node& portal = target.AddChild("PortalRoot", false);
    // Layered discs towards the viewer: a bright rim, a violet halo, then the dark void with a faint swirl.
    AddPrimitive(portal, "Rim", Primitive::Cylinder, Material::Lit(Glow, Glow * 0.6f),
                 {{}, {3.0f, 0.04f, 3.0f}, {90, 0, 0}});
    // Each disc is smaller than the one behind it and its front lies 3 cm nearer the viewer, so a
    // ring of the last one stays visible: 14 cm of the rim around the halo and 18 cm of the halo
    // around the void. With equal depths the fronts would flicker.
    AddPrimitive(portal, "Halo", Primitive::Cylinder, Material::Lit(Color::Hex(0x6A5CFF), Color::Hex(0x3A28B8)),
                 {{0, 0, 0.03f}, {2.72f, 0.04f, 2.72f}, {90, 0, 0}});
    AddPrimitive(portal, "Void", Primitive::Cylinder, Material::Lit(Color::Hex(0x0E0A2A), Color::Hex(0x120C3A)),
                 {{0, 0, 0.06f}, {2.36f, 0.04f, 2.36f}, {90, 0, 0}});
    AddPrimitive(portal, "Swirl", Primitive::Cylinder, Material::Lit(Color::Hex(0x2A1F6E), Color::Hex(0x2A1F6E)),
                 {{0, 0, 0.09f}, {1.26f, 0.04f, 1.26f}, {90, 0, 0}});
    std::vector<LineRenderer*> rays;
    for (int i = 0; i < PortalRays; ++i)
    {
        // Twelve rays stand 30 degrees apart. Dividing by the count, not by one less, keeps the
        // last from falling on the first.
        const float angle = 2 * Pi * static_cast<float>(i) / PortalRays;
        const Vec3 out{std::cos(angle), std::sin(angle), 0};
        auto& ray = portal.AddChild("Ray").Add<LineRenderer>(Material::Create(ShaderNames::Particle),
                                                             RibbonStyle{.StartWidth = 0.14f, .EndWidth = 0.02f});
        // The points are in the portal's own space, so the rays go along when the target is moved
        // or turned.
        ray.UsesWorldSpace = false;
        // Each ray runs from about 0.8 m to 2.1 m from the centre. Its inner end is hidden behind
        // the front of the void, and its outer end comes 20 cm towards the viewer, so the rays
        // seem to break out around the edge.
        ray.Points = {out * (PortalRadiusMeters * 0.55f), out * (PortalRadiusMeters * 1.45f) + Vec3{0, 0, 0.2f}};
        rays.push_back(&ray);
    }
    auto& sparks = portal.AddChild("Sparks").Add<ParticleSystem>(
        ParticleSystem::DotMaterial(), ParticleSettings{.PerSecond = 40,
                                                        .Box = {2.7f, 2.7f, 0.1f},
                                                        .StartLifetime = {0.6f, 1.4f},
                                                        .StartSpeed = {0.2f, 0.8f},
                                                        .StartSize = {0.04f, 0.1f},
                                                        .StartColor = {Glow, Color::Hex(0xB9A8FF)},
                                                        .Gravity = -0.05f,
                                                        .AlphaOverLife = {{0, 1}, {1, 0}}});
    portal.Add<PortalEnergyPresentation>().Configure(std::move(rays), &sparks);
    return portal;
}

constexpr Color Sunmetal = Color::Hex(0xF2A93B);
constexpr Color SunCore = Color::Hex(0xFFE27A);
constexpr Color Steel = Color::Hex(0x3C4A66);
constexpr Color Sash = Color::Hex(0xE2493B);

/// A short sash that hangs from the grip, with one shape that swings it.
MeshPtr SashMesh()
{
    // Three columns and six rows of quads need 4 by 7 vertices, which is why the vertex loops
    // include the end value and the quad loops do not.
    constexpr int columns = 3, rows = 6;
    constexpr float width = 0.05f, length = 0.16f;
    MeshData data;
    data.Name = "Sash";
    BlendShape swing{.Name = "Swing"};
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column)
        {
            // Runs from 0 at the grip to 1 at the free end, and drives length, colour and swing
            // alike.
            const float down = static_cast<float>(row) / rows;
            data.AddVertex({{(static_cast<float>(column) / columns - 0.5f) * width, -down * length, 0},
                            {0, 0, -1},
                            {},
                            Lerp(Sash, Color::Hex(0xB8322A), down)});
            // The sideways and depth parts grow with the square of the distance: nothing at the
            // grip, where the sash must stay attached, a quarter halfway down, and the full 3 cm
            // and 5 cm at the free end.
            swing.Offsets.push_back(Vec3{0.03f * down * down, 0.01f * down, -0.05f * down * down});
        }
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            // With four vertices to a row, row 1 and column 0 give a = 4 and the corners 4, 5, 9
            // and 8.
            const auto a = static_cast<uint32_t>(row * (columns + 1) + column);
            data.AddQuad(a, a + 1, a + columns + 2, a + columns + 1);
            data.AddQuad(a, a + columns + 1, a + columns + 2, a + 1); // both faces
        }
    data.BlendShapes.push_back(std::move(swing));
    return Mesh::Create(std::move(data));
}

/// The solar blaster in the lower right of the view: a brass body around a glowing sun core, a sash on its grip,
/// and its beam, muzzle flash and impact.
void AddBlaster(Node& camera, WorldAnchorManager& anchors, Node& target)
{
    // As a child of the camera, the blaster moves with the view.
    Node& blaster = camera.AddChild("Blaster");
    Node& view = blaster.AddChild("View");
    // The parts below are measured before this scale: the body, 0.18 long, comes out at about 10
    // cm.
    Node& model = view.AddChild("Model").SetLocalScale(0.55f).SetLocalRotation(Euler(6, -10, 0));
    const auto brass = Material::Toon(Sunmetal, 0.004f), steel = Material::Toon(Steel, 0.004f);
    AddPrimitive(model, "Body", Primitive::Capsule, brass, {{0, 0, 0.02f}, {0.07f, 0.09f, 0.07f}, {90, 0, 0}});
    AddPrimitive(model, "Barrel", Primitive::Cylinder, steel,
                 {{0, 0.005f, 0.15f}, {0.032f, 0.07f, 0.032f}, {90, 0, 0}});
    AddPrimitive(model, "Core", Primitive::Sphere, Material::Lit(SunCore, SunCore), {{0, 0.035f, 0.0f}, Vec3(0.05f)});
    // Each bar passes through the core and sticks out on both sides, so eight bars over half a
    // turn, 22.5 degrees apart, show as sixteen rays.
    for (int ray = 0; ray < 8; ++ray)
        AddPrimitive(model, "Corona", Primitive::Cube, Material::Lit(SunCore, Sunmetal),
                     {{0, 0.035f, 0.0f}, {0.008f, 0.075f, 0.008f}, {0, 0, 22.5f * static_cast<float>(ray)}});
    AddPrimitive(model, "Grip", Primitive::Capsule, steel, {{0, -0.06f, -0.03f}, {0.035f, 0.05f, 0.04f}, {-15, 0, 0}});
    Node& sash = AddMesh(model, "Sash", SashMesh(), Material::Lit(Color::White), {{0.02f, -0.07f, -0.05f}});
    // Just clear of the barrel, whose front end is at 0.15 + 0.07 = 0.22; if the barrel changes,
    // this has to follow.
    Node& muzzle = model.AddChild("Muzzle").SetLocalPosition({0, 0.005f, 0.225f});
    Node& flash = AddPrimitive(muzzle, "Flash", Primitive::Sphere, Material::Lit(SunCore, SunCore));
    // The beam hangs from the blaster, as the impact does, and not from the view node, so moving
    // or scaling the view leaves both alone.
    auto& beam = blaster.AddChild("Beam").Add<LineRenderer>(
        Material::Create(ShaderNames::Particle),
        RibbonStyle{.StartWidth = 0.008f, .EndWidth = 0.03f, .StartColor = SunCore, .EndColor = Sunmetal});
    Node& impact = AddPrimitive(blaster, "Impact", Primitive::Sphere, Material::Lit(SunCore, Color::Hex(0xFFB020)));
    blaster.Add<SolarBlasterPresentation>(SolarBlasterPresentation::References{.View = &view,
                                                                               .Muzzle = &muzzle,
                                                                               .Flash = &flash,
                                                                               .Impact = &impact,
                                                                               .Beam = &beam,
                                                                               .Cloth = sash.Get<MeshRenderer>(),
                                                                               .Anchor = &anchors,
                                                                               .Target = &target});
}

/// The animated monster with its own portal, which the visual previews then use in place of the built-in pair.
void AddRig(Node& target, Node& builtInMonster, Node& builtInPortal)
{
    Node& rig = AuthorPortalMonsterRig(target);
    // This relies on names within the rig: a "MonsterPose" child with a "Hitbox" below it that
    // carries the box collider. Renaming either in the rig breaks the lookup here.
    rig.Add<RiggedDiagnosticPresentation>(RiggedDiagnosticPresentation::References{
        .Review = rig.Get<PortalMonsterReview>(),
        .LegacyMonster = &builtInMonster,
        .LegacyPortal = &builtInPortal,
        .Hitbox = rig.FindChild("MonsterPose")->FindChild("Hitbox")->Get<BoxCollider>()});
}

// The order follows the references: target, portal and monster come first, then each system after
// those whose addresses it takes. The rig needs the built-in pair, and the blaster the anchor
// manager.
void AddSystems(Node& scene, Node& camera, bool withRig)
{
    Node& target = scene.AddChild("MonsterTarget");
    Node& portal = AddPortal(target);
    // The portal hangs from the target but the monster from this node below it, so the monster can
    // be moved without taking the portal along.
    Node& mover = target.AddChild("Mover");
    Node& monster = AddMonster(mover);
    if (withRig)
        AddRig(target, monster, portal);

    Node& systems = scene.AddChild("Systems");
    auto& tracking = systems.Add<ARTrackingController>();
    systems.Add<CalibrationController>();
    auto& arena = systems.Add<EncounterSpace>(&target, &mover);
    auto& portalEmergence = systems.Add<PortalEmergenceController>(&portal, &monster);
    auto& anchors =
        systems.Add<WorldAnchorManager>(WorldAnchorManager::References{.Arena = &arena,
                                                                       .MonsterTarget = &target,
                                                                       .TrackingController = &tracking,
                                                                       .MeasurementVisual = monster.FindChild("Visual"),
                                                                       .PortalEmergence = &portalEmergence});
    // The scene is still inactive while it is built, so a search among active nodes alone would
    // not find the origin, and its node is used straight away.
    auto* origin = FindFirst<ARSessionOrigin>(Inactive::Include);
    systems.Add<ARSurfacePlacementController>(origin->GetNode().Get<ARPlaneManager>(),
                                              origin->GetNode().Get<ARRaycastManager>(), &anchors);
    auto& safety = systems.Add<SafetyBoundaryWatcher>(&tracking, &anchors);
    auto& indicator = systems.Add<DirectionalIndicator>(&mover);
    systems.Add<ARPhase0TelemetryRecorder>(ARPhase0TelemetryRecorder::References{
        .Tracking = &tracking, .Anchors = &anchors, .Indicator = &indicator, .Safety = &safety});
    systems.Add<ARRaidDebugHUD>();
    AddBlaster(camera, anchors, target);
}

// Finds the anchor afresh on each key press, since the active one can change during the run. If
// there is no manager, no active node or no anchor on it, the result is a default id.
Platform::TrackableId ActiveAnchor()
{
    const auto* manager = FindFirst<WorldAnchorManager>();
    const auto* node = manager ? manager->ActiveAnchorTransform() : nullptr;
    const auto* anchor = node ? node->Get<ARAnchor>() : nullptr;
    return anchor ? anchor->TrackableId() : Platform::TrackableId{};
}

void BindFaultKeys(Platform::SimulatedARWorld& world)
{
    auto& shell = Platform::DesktopShell::Ensure();
    shell.DescribeKeys("Right button", "Drag to look around");
    shell.DescribeKeys("W A S D", "Walk (Shift runs)");
    const auto bind = [&](Key key, std::string name, std::string effect, std::function<void()> action) {
        shell.BindKey(key, std::move(name), std::move(effect), std::move(action));
    };
    // The shell keeps the actions after this function has returned, so they hold a pointer to the
    // world, which must live as long as the key bindings.
    auto* sim = &world;
    // The state None counts as lost tracking: the key loses it from any other state and regains it
    // from that one.
    bind(Key::F2, "F2", "Lose or regain tracking",
         [sim] { sim->SetTrackingLost(sim->State() != Platform::ARSessionState::None); });
    bind(Key::F3, "F3", "Nudge the anchor 10 cm", [sim] { sim->NudgeAnchor(ActiveAnchor(), {NudgeMeters, 0, 0}); });
    bind(Key::F4, "F4", "Jump the anchor 60 cm", [sim] { sim->NudgeAnchor(ActiveAnchor(), {JumpMeters, 0, 0}); });
    bind(Key::F5, "F5", "Drop the anchor", [sim] { sim->DropAnchor(ActiveAnchor()); });
    // The present setting is read at each press, so the key still toggles correctly after a change
    // made elsewhere; F9 and F10 work the same way.
    bind(Key::F6, "F6", "Refuse or allow anchor removals", [sim] { sim->SetRefuseRemoval(!sim->RefusesRemoval()); });
    bind(Key::F7, "F7", "Merge the table into the ground",
         [sim] { sim->MergePlane(Platform::SimulatedARWorld::TableId, Platform::SimulatedARWorld::GroundId); });
    bind(Key::F8, "F8", "Remove the table plane", [sim] { sim->RemovePlane(Platform::SimulatedARWorld::TableId); });
    bind(Key::F9, "F9", "Refuse or allow new anchors", [sim] { sim->SetRefuseAdd(!sim->RefusesAdd()); });
    bind(Key::F10, "F10", "Stop or resume registering new anchors",
         [sim] { sim->SetNeverRegister(!sim->NeverRegisters()); });
}

void ProvideDevices()
{
    BindFaultKeys(Platform::SimulatedARWorld::Provide());
}

void Build(bool withRig)
{
    Screen::SetWidth(ScreenWidth);
    Input::Get().SetMouseAsTouch(true); // the blaster reads touches, as on the phone
    Node& scene = Node::Create("ArFieldTest", false);
    AddDaylight(scene);
    AddSimulatedWorld(scene);
    // AddSession is an argument, so it has finished before AddSystems begins and the session
    // origin is there to be found.
    AddSystems(scene, AddSession(scene), withRig);
    scene.SetActive(true);
}

// Shows the rig in the same surroundings but without an AR session, encounter systems or blaster,
// so nothing has to be placed first.
void BuildReview()
{
    Screen::SetWidth(ScreenWidth);
    Node& scene = Node::Create("ArReview", false);
    AddDaylight(scene);
    AddSimulatedWorld(scene);
    // The camera stands 8 m back on the z axis and looks along +z, tilted 4 degrees upward.
    scene.AddChild("Camera")
        .SetLocalPosition({0, Platform::SimulatedARWorld::EyeHeight, -8})
        .SetLocalRotation(Euler(-4, 0, 0))
        .Add<Camera>();
    // The rig faces +z, so it is turned to face the camera behind it.
    Node& stage = scene.AddChild("Stage").SetLocalPosition({0, 1.6f, 0}).SetLocalRotation(Euler(0, 180, 0));
    AuthorPortalMonsterRig(stage);
    scene.SetActive(true);
}
} // namespace

Scene ArFieldTestScene()
{
    return {.ProvideDevices = ProvideDevices, .Build = [] { Build(true); }};
}

// The same field test without the rig, so the built-in monster and portal remain the ones in use.
Scene ArFieldTestBuiltInScene()
{
    return {.ProvideDevices = ProvideDevices, .Build = [] { Build(false); }};
}

Scene ArReviewScene()
{
    // No devices are provided, since the review has a fixed camera and takes only set measures
    // from the simulated world.
    return {.ProvideDevices = {}, .Build = BuildReview};
}
} // namespace App
