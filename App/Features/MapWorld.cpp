#include "App/Feature.h"
#include "Engine/Core/Settings.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Tiles/TileMap.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Character/GroundDecalFollower.h"
#include "Scripts/Character/PlayerFootPulseRing.h"
#include "Scripts/Character/PlayerMovement.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Map/BillboardCatalog.h"
#include "Scripts/Map/BillboardSurface.h"
#include "Scripts/Map/LandmarkPinSpawner.h"
#include "Scripts/Map/MapTileMaterialApplier.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Scripts/Map/RoadMaterialFallback.h"
#include "Scripts/Map/WorldAtmosphere.h"
#include "Scripts/UI/Hud/ShownWhileMapUncovered.h"
#include "Scripts/UI/Toolkit/Theme.h"

namespace App
{
namespace
{
/// The map's flat layers lie a centimetre apart, which needs the depth precision of a distant near plane.
constexpr float NearPlaneMeters = 0.6f;
/// The map's shaders have faded it out by then.
constexpr float FarPlaneMeters = 720;
/// Wide enough to show the sky and the streets around from the follow camera's low orbit.
constexpr float FieldOfViewDegrees = 74;
constexpr int BelowAllScreens = -10;
constexpr float AttributionRight = 16;
/// Between the bottom dock's right end and the screen's edge, below the menu rail: wide enough that the usual credit
/// takes two lines at its size.
constexpr Vec2 AttributionSize{280, 96};
constexpr float AttributionFontSize = 19;

void AuthorMap(Node& world)
{
    const MaterialPtr ground = Material::Create(ShaderNames::Terrain);
    const MaterialPtr road = Material::Create(ShaderNames::Road);
    const MaterialPtr building = Material::Create(ShaderNames::Building);

    Node& map = world.AddChild("Map");
    map.Add<TileMap>(TileMapOptions{.urlTemplate = Settings::Text("map.tileUrl"),
                                    .sourceZoom = Settings::Int("map.tileZoom"),
                                    .cacheMegabytes = Settings::Int("map.cacheMegabytes")});
    map.Add<MapTileMaterialApplier>(ground, road, building);
    // The driver would add the guard too late for the figures that ask for the road's height when they wake.
    map.Add<RoadMaterialFallback>(RoadMaterialOptions{
        .fallbackRoadMaterial = road, .fallbackBuildingMaterial = building, .fallbackGroundMaterial = ground});
    world.AddChild("MapManager").Add<MapManager>();
    world.AddChild("LandmarkPinSpawner").Add<LandmarkPinSpawner>();
}

void AuthorAttribution(Node& world)
{
    Node& canvas = Ui::RootCanvas("MapAttribution", BelowAllScreens, false);
    canvas.SetParent(&world);
    canvas.SetActive(true);
    // In the corner right of the bottom dock and below the menu rail, wrapping upward as it needs.
    TextStyle style = BodyStyle(AttributionFontSize, Color::White, Align::BottomRight);
    style.outlineWidth = 0.35f;
    style.outlineColor = NavyInk;
    UiLabel& label = Ui::Label(canvas, "Text_Attribution", Settings::Text("map.attribution"), style,
                               {.place = Ui::Pinned(Anchor::BottomRight, {-AttributionRight, 4}, AttributionSize)});
    canvas.Add<UI::ShownWhileMapUncovered>(label.GetNode());
}

void AuthorLight(Node& world)
{
    RenderSettings::Current().Sun = world.AddChild("Sun").SetLocalRotation(Euler(50, -55, 0)).Add<Light>();
    world.AddChild("Fill_RimLight").SetLocalRotation(Euler(24, 150, 0)).Add<Light>();
    world.AddChild("WorldAtmosphere")
        .Add<WorldAtmosphere>(WorldAtmosphereOptions{.skyMaterial = Material::Create(ShaderNames::Sky)});
}

void AuthorCamera(MainScene& scene)
{
    Node& node = scene.WorldMap.AddChild("Main Camera");
    Camera& camera = node.Add<Camera>();
    camera.FieldOfView = FieldOfViewDegrees;
    camera.NearPlane = NearPlaneMeters;
    camera.FarPlane = FarPlaneMeters;
    node.Add<CameraFollow>(&scene.Avatar);
}

MaterialPtr SoftShadow()
{
    const Bitmap blob = Bitmap::Generate(32, 32, [](int x, int y) {
        return Color::White.WithAlpha(SmoothStep01(1.6f * (1 - Length(Vec2(x, y) - 15.5f) / 15.5f)));
    });
    return Material::Unlit(NavyInk.WithAlpha(0.3f), Texture::Create(blob));
}

void AuthorAvatar(MainScene& scene)
{
    scene.Avatar.Add<PlayerMovement>();
    scene.Avatar.Add<PlayerFootPulseRing>();

    Node& decal = scene.WorldMap.AddChild("PlayerGroundDecal");
    AddPrimitive(decal, "Shadow", Primitive::Quad, SoftShadow(), {{}, Vec3(1.7f), {90, 0, 0}});
    GroundDecalFollower& follower = decal.Add<GroundDecalFollower>();
    follower.Target = scene.Avatar;
    follower.GroundY += scene.WorldMap.GetInChildren<RoadMaterialFallback>(Inactive::Include)->RoadSurfaceY();
}

Node& BuildBillboard(Node& parent)
{
    Node& board = parent.AddChild("Billboard");
    const MaterialPtr steel = Material::Toon(Color::Hex(0x5B6F95));
    for (const float x : {-1.6f, 1.6f})
    {
        AddPrimitive(board, "Post", Primitive::Cylinder, steel, {{x, 1, 0}, {0.26f, 1, 0.26f}});
        AddPrimitive(board, "Foot", Primitive::Cylinder, steel, {{x, 0.08f, 0}, {0.5f, 0.08f, 0.5f}});
    }
    AddPrimitive(board, "Frame", Primitive::Cube, Material::Toon(SunnyGold), {{0, 3.5f, 0}, {5.2f, 3.1f, 0.3f}});
    AddPrimitive(board, "Screen", Primitive::Quad, Material::Create(ShaderNames::UnlitColor, NavyInk),
                 {{0, 3.5f, -0.17f}, {4.8f, 2.7f, 1}});
    Node& artwork =
        AddPrimitive(board, "Artwork", Primitive::Quad, Material::Create(ShaderNames::UnlitColor), {{0, 3.5f, -0.2f}});
    board.Add<BillboardSurface>(artwork.Get<MeshRenderer>()).SetPoster(nullptr);
    return board;
}

void Author(MainScene& scene)
{
    AuthorMap(scene.WorldMap);
    AuthorAttribution(scene.WorldMap);
    AuthorLight(scene.WorldMap);
    AuthorCamera(scene);
    AuthorAvatar(scene);
    Provide<BillboardCatalog>().ApprovedTemplate = BuildBillboard;
}
} // namespace

Feature MapWorldFeature()
{
    return {.Author = Author, .AfterScene = [] { PibboGpsTrackerSystem::Ensure(); }};
}
} // namespace App
