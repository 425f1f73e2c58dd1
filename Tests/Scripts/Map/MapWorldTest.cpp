/*
 * Runs the map scene inside the launched app and checks how its scripts behave together: map
 * set-up and recentring, the walking avatar, the camera, pins, materials, sky and weather. The
 * MapWorld fixture enters the scene and lets a second pass; its static helpers then look the live
 * objects up on each call. A test moves the walker, the pointer or the clock, lets frames or
 * seconds run, and reads the result from nodes and render settings. World positions are in metres
 * from the map's centre, x to the east and z to the north, and a recentre moves that origin.
 */
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/RenderSettings.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Tiles/BuildingGroup.h"
#include "Engine/Tiles/TileMap.h"
#include "Engine/Ui/Ui.h"
#include "Sandbox/Services/Weather.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Character/PibboMapInteractions.h"
#include "Scripts/Character/PlayerMovement.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Location/WeatherService.h"
#include "Scripts/Map/BillboardCatalog.h"
#include "Scripts/Map/BillboardSurface.h"
#include "Scripts/Map/GeographicAnchor.h"
#include "Scripts/Map/MapPinTarget.h"
#include "Scripts/Map/RoadMaterialFallback.h"
#include "Scripts/Map/WorldAtmosphere.h"
#include "Scripts/Map/WorldPOIPin.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/Walking.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
namespace
{
// Compares by straight-line distance, limit included, so one tolerance covers the three axes
// together. The coordinates go to the listener so that a failure shows where the point really was.
MATCHER_P2(IsNear, expected, meters, "")
{
    *result_listener << fmt::format("({}, {}, {})", arg.x, arg.y, arg.z);
    return Distance(arg, expected) <= meters;
}

// Looks at direct children; a node of the same name deeper down is not counted.
int CountNodes(const Node& parent, std::string_view name)
{
    return int(std::ranges::count(parent.Children(), name, &Node::Name));
}

class MapWorld : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterBareWorld();
        RunFor(1); // the splash
    }

    static MapManager& Driver() { return *MapManager::Instance(); }
    static Node& Root() { return *Driver().GetNode().Parent(); }
    static CameraFollow& Follow() { return *FindFirst<CameraFollow>(); }
    static Node& Avatar() { return *Follow().Target(); }
    static float Speed() { return FindFirst<PlayerMovement>()->CurrentMovementSpeed(); }
    // Measured from a point 0.86 m above the avatar's origin, not from its feet. The distances
    // expected in the tests rest on that offset.
    static float CameraDistance()
    {
        return Distance(Follow().GetNode().Position(), Avatar().Position() + Vec3(0, 0.86f, 0));
    }
    static Vec3 CameraAngles() { return EulerAngles(Follow().GetNode().Rotation()); }
    static Vec2 OnScreen(Vec3 point) { return Vec2(Camera::Main()->WorldToScreenPoint(point)); }

    // Moves the clock forward to the next time it is `hour` at UTC+7. The added day keeps the
    // difference positive and fmod folds it back below one day: from 20:00 to 6.5 it is 23400 -
    // 72000 + 86400 = 37800 s, or 10.5 hours.
    void SkipToHour(double hour)
    {
        const double now = double((Time::UnixSeconds() + 7 * 3600) % 86400);
        Skip(std::fmod(hour * 3600 - now + 86400, 86400));
    }
};

// Built on Journey, because the SetUp of MapWorld would run the map for a second before the test
// could interrupt its start. Three frames leave the start unfinished, the six frames switched off
// must not complete it, and six more after switching on must.
TEST_F(Journey, AMapThatIsSwitchedOffWhileStartingStartsLater)
{
    MapManager& driver = *MapManager::Instance();
    Node& world = *driver.GetNode().Parent();
    world.SetActive(true);
    Step(3);
    world.SetActive(false);
    Step(6);
    EXPECT_FALSE(driver.IsMapInitialized());
    // Until the map is initialized, a conversion gives the origin whatever the coordinates.
    EXPECT_EQ(driver.GeoToWorldPosition(2, 104), Vec3(0));

    world.SetActive(true);
    Step(6);
    EXPECT_TRUE(driver.IsMapInitialized());
}

TEST_F(MapWorld, IsSetUpAgainOnlyWhenItHasLostItsTiles)
{
    int setUps = 0;
    Driver().OnMapInitialized.Subscribe(this, [&] { ++setUps; });
    // The order matters because `setUps` is never reset: it must still be 0 after the pass that
    // keeps the tiles and 1 after the pass that loses them.
    for (const bool losesTiles : {false, true})
    {
        Root().SetActive(false);
        // The root was switched off just above, so the search has to include inactive nodes.
        if (losesTiles)
            FindFirst<TileMap>(Inactive::Include)->GetNode().DestroyChildren();
        Root().SetActive(true);
        Step(8);
        EXPECT_EQ(setUps, losesTiles);
        // The same counts must hold in both passes, so a second set-up may neither double the
        // tiles and pins nor leave gaps.
        EXPECT_EQ(FindFirst<TileMap>()->GetNode().ChildCount(), 49);
        EXPECT_EQ(FindAll<WorldPOIPin>().size(), 5u);
    }
}

TEST_F(MapWorld, TheAvatarWalksRunsAndStopsWithThePlayer)
{
    Avatar().GetOrAdd<PibboMapInteractions>();
    int recenters = 0;
    Driver().OnMapProjectionChanged.Subscribe(this, [&] { ++recenters; });

    Walker().WalkTo(FromStart(30, 0));
    RunFor(8);
    EXPECT_FLOAT_EQ(Speed(), 1.35f);
    EXPECT_THAT(Avatar().Forward(), IsNear(Axis::Right, 0.05f));
    EXPECT_GT(CountNodes(Root(), "PibboPuff"), 0);

    Walker().WalkTo(FromStart(30, 60), 7.5);
    RunFor(7);
    EXPECT_FLOAT_EQ(Speed(), 3.6f);

    RunFor(9);
    EXPECT_EQ(Speed(), 0);
    EXPECT_EQ(CountNodes(Root(), "PibboPuff"), 0);
    EXPECT_THAT(Flat(Avatar().Position()), IsNear(Vec3(30, 0, 60), 3));
    EXPECT_NEAR(FindNode("Concentric_Pulse_Outer")->Position().y, 0.205f, 1e-4);
    // The walk must stay within one projection, or the comparison with (30, 0, 60) above would be
    // against a shifted origin.
    EXPECT_EQ(recenters, 0);

    Walker().Heading = 200;
    RunFor(6);
    EXPECT_NEAR(EulerAngles(Avatar().Rotation()).y, 200, 6) << "standing, it faces the compass";
}

// A recentre happens somewhere between 1190 m and 1210 m from the centre. At 1190 m the avatar
// keeps its far position; at 1210 m it returns to the origin and an anchored node shifts by the
// same way, from z = 0 to about z = -1211. The three nodes start with the same binding, so their
// differences come from being bound, released or inactive.
TEST_F(MapWorld, AnchorsKeepTheirPlacesAcrossARecentreAndLandmarksDoNot)
{
    Node& anchored = Root().AddChild("Anchored");
    Node& released = Root().AddChild("Released");
    Node& sleeping = Root().AddChild("Sleeping");
    for (Node* node : {&anchored, &released, &sleeping})
        node->Add<GeographicAnchor>().Bind(&Driver(), FromStart(100, 0), 2);
    // Binding to no map releases the anchor. The node then keeps its world position through the
    // recentre, and so ends up at another place on the earth.
    released.Get<GeographicAnchor>()->Bind(nullptr, {}, 0);
    sleeping.SetActive(false);

    StandAt(FromStart(0, 1190));
    RunFor(1);
    EXPECT_THAT(Flat(Avatar().Position()), IsNear(Vec3(0, 0, 1191), 3));
    EXPECT_THAT(anchored.Position(), IsNear(Vec3(100, 2, 0), 0.5f));

    StandAt(FromStart(0, 1210));
    RunFor(1);
    // Woken after the recentre and read with no further frame, so the anchor must catch up on the
    // shift as it is switched on.
    sleeping.SetActive(true);
    EXPECT_THAT(Flat(Avatar().Position()), IsNear(Vec3(0), 0.01f));
    EXPECT_NEAR(CameraDistance(), 10.4f, 0.1f) << "the camera snaps along";
    EXPECT_THAT(anchored.Position(), IsNear(Vec3(100, 2, -1211), 2));
    EXPECT_EQ(sleeping.Position(), anchored.Position());
    EXPECT_THAT(released.Position(), IsNear(Vec3(100, 2, 0), 0.5f));
    // A landmark is laid out relative to the centre: after the recentre it stands 60 m south of
    // the new one.
    EXPECT_THAT(Flat(FindNode("POI_Mega_Wisata_Ocarina")->Position()), IsNear(Vec3(0, 0, -60), 0.01f));
    EXPECT_LT(
        MapManager::GetDistanceInMeters(Driver().WorldPositionToGeoPosition(anchored.Position()), FromStart(100, 0)),
        0.01f);
}

TEST_F(MapWorld, PinsAreListedOnlyWhileEnabled)
{
    // Asks for exactly one entry, so a pin that registered twice would fail as well as a missing
    // one.
    const auto isListed = [](MapPinTarget& pin) { return std::ranges::count(MapPinTarget::ActivePins(), &pin) == 1; };
    Node& node = Root().AddChild("Pin", false);
    MapPinTarget& pin = node.Add<MapPinTarget>();
    pin.Configure("id", "Title", "", "", "", MapPinKind::Hub, Color::White);
    EXPECT_FALSE(isListed(pin));
    node.SetActive(true);
    EXPECT_TRUE(isListed(pin));
    pin.SetEnabled(false);
    EXPECT_FALSE(isListed(pin));
}

TEST_F(MapWorld, OnlyTheBuildingInTheWayFades)
{
    ShowTown();
    StandAt(FromStart(17, 80)); // between two towers
    Follow().ResetToNorth();
    RunFor(3);

    // A renderer counts as faded when it carries the override with a value other than 1. One that
    // has faded back to 1 may keep the override and still counts as solid.
    const auto faded = [] {
        std::vector<MeshRenderer*> renderers = FindAll<MeshRenderer>();
        std::erase_if(renderers, [](const MeshRenderer* renderer) {
            return !renderer->Overrides.HasValue("_OcclusionFade") ||
                   renderer->Overrides.GetFloat("_OcclusionFade") == 1;
        });
        return renderers;
    };
    ASSERT_EQ(faded().size(), 1u);
    EXPECT_FLOAT_EQ(faded()[0]->Overrides.GetFloat("_OcclusionFade"), 0.08f);
    EXPECT_EQ(faded()[0]->GetNode().Name(), "Building");
    EXPECT_FLOAT_EQ(faded()[0]->GetNode().LocalScale().y, 0.22f);

    Follow().SetViewMode(false);
    RunFor(1.5);
    EXPECT_TRUE(faded().empty());
}

TEST_F(MapWorld, TheGuardStylesRoadsAndMendsOnlyBrokenMaterials)
{
    Node& tile = FindFirst<TileMap>()->GetNode().Child(0);
    // The tile's own name contains "road", yet the pieces placed directly in it must not be styled
    // as roads. The child "sideROADS" shows that case does not matter.
    tile.SetName("road tile");
    const MaterialPtr own = Material::Lit(Color::White);
    const auto add = [&](Node& parent, MaterialPtr material) -> MeshRenderer& {
        // Six indices with a second start at 3 make two submeshes of one triangle each, while the
        // piece is given a single material. The second slot is therefore empty, and the guard has
        // to fill it without touching the first.
        const MeshPtr mesh =
            Mesh::Create({.Vertices = {Vertex(Vec3(0))}, .Indices = std::vector<uint32_t>(6), .SubMeshStarts = {3}});
        return *AddMesh(parent, "Piece", mesh, std::move(material)).Get<MeshRenderer>();
    };
    MeshRenderer& road = add(tile.AddChild("sideROADS"), own);
    MeshRenderer& sound = add(tile, own);
    MeshRenderer& broken = add(tile, Material::Create("no such shader"));
    RunFor(0.8);

    EXPECT_FLOAT_EQ(road.GetNode().LocalPosition().y, FindFirst<RoadMaterialFallback>()->RoadSurfaceY());
    for (const MaterialPtr& material : road.Materials)
        EXPECT_EQ(material->Name, "ZQ_RuntimeStylizedFogRoad");
    ASSERT_EQ(sound.Materials.size(), 2u);
    EXPECT_EQ(sound.Materials[0], own);
    EXPECT_EQ(sound.Materials[1]->Shader().Name, ShaderNames::Terrain);
    EXPECT_EQ(broken.Materials[0]->Shader().Name, ShaderNames::Terrain);
}

TEST_F(MapWorld, DragsPinchesAndTheWheelMoveTheCameraUnlessTheyStartOnTheInterface)
{
    // The button covers the lower left 300 by 300 of the screen. The first drag starts on it and
    // ends far outside, which shows that the starting point decides who owns the gesture.
    Ui::Button(Ui::RootCanvas("Hud"), "Button", {}, {.place = Ui::Pinned(Anchor::BottomLeft, {}, {300, 300})});
    const float yaw = CameraAngles().y;
    DragBetween({100, 100}, {700, 900});
    TurnWheel({100, 100}, 1);
    RunFor(1);
    EXPECT_NEAR(CameraAngles().y, yaw, 0.01f);
    EXPECT_NEAR(CameraDistance(), 10.4f, 0.01f);

    DragBetween({400, 1500}, {600, 600});
    TurnWheel({500, 600}, 3);
    RunFor(1);
    // The drag goes 200 to the right and turns the yaw by 50 degrees, a quarter of a degree per
    // unit. The three wheel steps bring the camera 0.5 m closer, from 10.4 to 9.9.
    EXPECT_NEAR(AngleDelta(yaw, CameraAngles().y), 50, 0.1f);
    EXPECT_NEAR(CameraAngles().x, 56, 0.1f);
    EXPECT_NEAR(CameraDistance(), 9.9f, 0.01f);

    // Both fingers are pushed before the step, so each phase arrives in one frame. They stand at
    // 400 and 800, then at 400 and 600: the gap shrinks by 200 and the camera backs off by 5 m,
    // from 9.9 to 14.9.
    for (const auto& [phase, gap] : {std::pair(TouchPhase::Began, 400), std::pair(TouchPhase::Moved, 200)})
    {
        for (const int finger : {0, 1})
            Input::Get().Push(TouchChanged{.Id = finger, .Phase = phase, .Position = {400 + finger * gap, 600}});
        Step();
    }
    RunFor(1);
    EXPECT_NEAR(CameraDistance(), 14.9f, 0.01f);
}

TEST_F(MapWorld, TheAerialViewStaysWithinReachAndGivesTheOldViewBack)
{
    // Changing the view first makes the one to be restored, 26 m away at 82 degrees, differ from
    // the 10.4 m that the other tests start with.
    Follow().Toggle2D3D();
    Follow().EnterAerialMode();
    Follow().ZoomAerial(1000);
    // Entering a second time must not store the aerial view over the view that leaving gives back.
    Follow().EnterAerialMode();
    RunFor(2);
    EXPECT_NEAR(CameraDistance(), 150, 0.1f);
    EXPECT_NEAR(CameraAngles().x, 62, 0.1f);
    Follow().PanAerial({-1e5f, 0});
    EXPECT_THAT(Flat(Follow().AerialCenter()), IsNear(Vec3(420, 0, 0), 0.1f));

    Follow().ExitAerialMode();
    RunFor(2);
    EXPECT_NEAR(CameraDistance(), 26, 0.1f);
    EXPECT_NEAR(CameraAngles().x, 82, 0.1f);

    // The focus lasts one second: at 0.9 s the camera is still over the target, and at 1.2 s it is
    // back at the avatar.
    Follow().FocusOn({200, 0, 0}, 1);
    RunFor(0.9);
    EXPECT_NEAR(Follow().GetNode().Position().x, 200, 0.5f);
    RunFor(0.3);
    EXPECT_NEAR(CameraDistance(), 26, 0.1f);
}

TEST_F(MapWorld, OnlyAShortTapOnTheCreatureCheersIt)
{
    Avatar().GetOrAdd<PibboMapInteractions>();
    const int happiness = PibboCareSystem::Instance()->Happiness();
    const Vec2 creature = OnScreen(Avatar().Position() + Vec3(0, 0.9f, 0));
    // Three presses that must not count: one held too long, one 180 below the creature and one
    // that moves by 30. The tap that follows is 165 below and still hits, so the reach ends
    // between the two.
    HoldAt(creature, 0.5);
    TapAt(creature + Vec2(0, -180));
    DragBetween(creature, creature + Vec2(30, 0));
    EXPECT_EQ(CountNodes(Root(), "PibboSparkle"), 0);

    TapAt(creature + Vec2(0, -165));
    EXPECT_EQ(CountNodes(Root(), "PibboSparkle"), 6);
    EXPECT_EQ(PibboCareSystem::Instance()->Happiness(), happiness + 15);
    RunFor(1.2);
    EXPECT_EQ(CountNodes(Root(), "PibboSparkle"), 0);
}

TEST_F(MapWorld, ALandmarkIsDiscoveredOnceAndItsRingStaysFlat)
{
    Node& pin = *FindNode("POI_ZuviAirdrop_Beacon");
    Follow().ResetToNorth();
    RunFor(1);
    const Vec2 crystal = OnScreen(pin.Position() + Vec3(0, 2.4f, 0));
    const int before = AppManager::Instance()->Player->DiscoveredLandmarks;
    TapAt(crystal);
    // Interacts again after the tap. The landmark is already discovered by then, so the counter
    // and the log may grow by one in total.
    pin.Get<WorldPOIPin>()->Interact();
    EXPECT_EQ(AppManager::Instance()->Player->DiscoveredLandmarks, before + 1);
    EXPECT_EQ(Logged.Count("Discovered locally"), 1);
    EXPECT_EQ(pin.GetInChildren<TextMesh>()->Text(), "✓ ZuviAirdrop Beacon (Selesai)");
    // Writes the drawn pose of the pin into its nodes, which do not follow it by themselves. The
    // tolerance leaves room for the pulse, while a ring scaled alike on each axis would miss by
    // more than 2.6 in height.
    pin.Get<WorldPOIPin>()->SyncPartNodes();
    EXPECT_THAT(pin.FindChild("Ground_Pulse_Ring")->LocalScale(), IsNear(Vec3(2.64f, 0.02f, 2.64f), 0.35f));
}

TEST_F(MapWorld, APosterFitsItsBillboard)
{
    Node& board = BillboardCatalog::Load()->ApprovedTemplate(Root());
    BillboardSurface& surface = *board.Get<BillboardSurface>();
    EXPECT_FALSE(surface.HasPoster());
    surface.SetPoster(Texture::Create(Bitmap(9, 16)));
    EXPECT_TRUE(surface.HasPoster());
    // The height of 2.7 is the limit here, and the width follows from the picture: 2.7 * 9 / 16 =
    // 1.51875.
    EXPECT_THAT(board.FindChild("Artwork")->LocalScale(), IsNear(Vec3(1.51875f, 2.7f, 1), 1e-5f));
    surface.SetPoster(nullptr);
    EXPECT_FALSE(surface.HasPoster());
    EXPECT_EQ(BillboardSurface::FitInside(9, 16, Infinity, 1), Vec2(0));
}

TEST_F(MapWorld, TheSkyFollowsTheClockAndIsGivenBack)
{
    // With the weather switched off, the clock alone sets the expected values.
    WeatherService::SetOverrideMode(WeatherOverrideMode::Off);
    const RenderSettings& settings = RenderSettings::Current();
    struct Case
    {
        double Hour;
        float Night, SunElevation, SunIntensity;
    };
    // At 6.5 the night is fading out, and the intensity is blended by the same factor: 1.35 +
    // (0.75 - 1.35) * 0.15625 = 1.25625.
    for (const Case& at : {Case{12, 0, 75, 1.35f}, Case{22, 1, -10, 0.75f}, Case{6.5, 0.15625f, 18.07f, 1.256f}})
    {
        SkipToHour(at.Hour);
        EXPECT_NEAR(settings.Skybox->GetFloat("_NightFactor"), at.Night, 1e-3);
        // The light shines away from the sun, so the elevation is the arcsine of the negated
        // height of its direction.
        EXPECT_NEAR(std::asin(-settings.Sun->GetNode().Forward().y) * RadToDeg, at.SunElevation, 0.05f);
        EXPECT_NEAR(settings.Sun->Intensity, at.SunIntensity, 1e-3);
        EXPECT_FLOAT_EQ(settings.FogDensity, 0.00045f);
    }

    // `settings` refers to the current settings, so the reads below see them restored. Switching
    // on again must not add a second set of children to the atmosphere.
    Root().SetActive(false);
    EXPECT_FALSE(settings.Skybox);
    EXPECT_EQ(settings.AmbientSky, RenderSettings().AmbientSky);
    EXPECT_EQ(settings.Sun->Intensity, 1);
    Root().SetActive(true);
    EXPECT_TRUE(settings.Skybox);
    EXPECT_EQ(WorldAtmosphere::Instance()->GetNode().ChildCount(), 3);
}

TEST_F(MapWorld, HeavyRainPoursAndFlashesUntilItIsSwitchedOff)
{
    Server().State<Sandbox::Weather>().Condition = "Hujan Lebat";
    SkipToHour(14);
    const ParticleSystem& streaks = *FindNode("Weather_RainStreaks")->Get<ParticleSystem>();
    // The new condition reaches the scene only after a while, so the test waits up to 90 s for the
    // heavy rate. The extra second lets streaks build up before they are counted.
    ASSERT_TRUE(RunUntil([&] { return streaks.Settings.PerSecond == 1150; }, 90));
    RunFor(1);
    const WorldAtmosphere& atmosphere = *WorldAtmosphere::Instance();
    EXPECT_GT(atmosphere.GetActiveParticleCount(), 550);
    EXPECT_NEAR(RenderSettings::Current().FogDensity, 0.00482f, 1e-6);
    EXPECT_TRUE(RunUntil([] { return RenderSettings::Current().Sun->Intensity > 1.2f; }, 13));

    WeatherService::SetOverrideMode(WeatherOverrideMode::Off);
    EXPECT_EQ(atmosphere.GetActiveParticleCount(), 0);
    // No frame runs between the switch and the count, so the rain has to start with its streaks
    // already in the air.
    WeatherService::SetOverrideMode(WeatherOverrideMode::AutoLive);
    EXPECT_GT(atmosphere.GetActiveParticleCount(), 500) << "the rain is already falling";
}
} // namespace
} // namespace Testing
