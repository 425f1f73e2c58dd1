/*
 * Checks the ways to choose a ride point, and the look at a route, inside the running app. The
 * fixture launches the app, enters the map and records callbacks by name in one list, so the tests
 * can compare their order as well as their number. The far map picker works on a still image
 * fetched by URL, the world picker on taps that hit the ground of the live scene, and the peek
 * borrows the follow camera. The size and overlay rules are tested apart, without the app.
 */
#include "Engine/Core/Url.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Map/PibboRideRouteRenderer.h"
#include "Scripts/UI/Commerce/PibboRideMapPicker.h"
#include "Scripts/UI/Commerce/PibboRideRoutePeek.h"
#include "Scripts/UI/Commerce/PibboRideWorldPicker.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using MapPicker = PibboRideMapPicker;
using WorldPicker = PibboRideWorldPicker;

// Base of the tests that need the live map. The callbacks it hands out capture this and write into
// Calls and Picked, so a picker that is replaced and the one that follows share one record.
class Pickers : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        EnsureHudHost();
        Step();
    }

    /// Records the order of the callbacks.
    std::vector<std::string> Calls;
    std::optional<PibboRidePoint> Picked;

    MapPicker::Picked OnPicked()
    {
        return [this](PibboRidePoint point) {
            Calls.push_back("picked");
            Picked = point;
        };
    }
    std::function<void()> Note(std::string name)
    {
        return [this, name] { Calls.push_back(name); };
    }

    /// Where the ground 20 m north of the avatar is drawn.
    static Vec2 GroundOnScreen()
    {
        // Projects a fixed world point through the main camera and scales the 0 to 1 viewport
        // result to pixels. It needs a main camera, so call it after SetUp has entered the map,
        // and again if the camera has moved.
        const Camera& camera = *Camera::Main();
        const Vec3 view = camera.WorldToViewportPoint({0, 0, -6});
        return {view.x * Screen::Width(), view.y * Screen::Height()};
    }
};

TEST(MapPickerImage, SizeIsHalfTheAreaWithinBoundsAndRoutesAreThinned)
{
    // Half of 100 is 50, which is raised to the minimum of 64. In the next case half of 3000 is
    // 1500, which is cut to 1280, and 500.5 becomes 500.
    EXPECT_EQ(MapPicker::ImageSize({2000, 100}), (std::pair{1000, 64}));
    EXPECT_EQ(MapPicker::ImageSize({3000, 1001}), (std::pair{1280, 500}));
    // Two numbers are one point, and one point makes no line, so the overlay is empty.
    EXPECT_EQ(MapPicker::RouteOverlay(std::make_shared<std::vector<double>>(std::vector<double>{1, 104})), "");
    auto route = std::make_shared<std::vector<double>>();
    for (int i = 0; i < 500; ++i)
    {
        route->push_back(1.1 + i * 1e-4);
        route->push_back(104.0 + i * 1e-4);
    }
    const std::string overlay = MapPicker::RouteOverlay(route);
    ASSERT_TRUE(overlay.starts_with("path-6+29b6f6-0.85(") && overlay.ends_with(")/"));
    // The prefix up to the bracket has 19 characters and the ending ")/" has 2, hence 19 and size
    // - 21. The polyline is escaped for the URL and must be unescaped before it can be decoded;
    // the 500 points come back as 160.
    const std::string encoded = Url::Unescape(overlay.substr(19, overlay.size() - 21));
    EXPECT_EQ(PibboRideGeo::DecodePolyline(encoded, 5).size(), 160u);
}

TEST_F(Pickers, TheFarMapDragsZoomsWithinLimitsAndSnapsToAPreset)
{
    const auto& mall = PibboCommerceEngine::BatamDestinations()[0];
    // The second argument is the start point. Without one the map opens at the default centre,
    // even though another point is given after it.
    MapPicker::Open("Pick up here", std::nullopt, PibboRidePoint{mall.Lat, mall.Lon, "B", PibboRidePointSource::Map},
                    nullptr, OnPicked(), Note("closed"));
    MapPicker& picker = *MapPicker::Active();
    EXPECT_DOUBLE_EQ(picker.Latitude(), MapPicker::DefaultLat);
    EXPECT_DOUBLE_EQ(picker.Zoom(), 14);
    Tap(Named{"ZoomIn"});
    EXPECT_DOUBLE_EQ(picker.Zoom(), 15);
    for (int i = 0; i < 5; ++i)
        picker.ZoomBy(1);
    EXPECT_DOUBLE_EQ(picker.Zoom(), 18);
    Tap(Named{"ZoomOut"});
    // From 17 ten steps down would reach 7, but the zoom stops at 10. The five steps up that
    // follow give the 15.00 in the URL below.
    for (int i = 0; i < 10; ++i)
        picker.ZoomBy(-1);
    EXPECT_DOUBLE_EQ(picker.Zoom(), 10);
    for (int i = 0; i < 5; ++i)
        picker.ZoomBy(1);

    const auto url = picker.ImageUrl();
    ASSERT_TRUE(url);
    // The URL puts longitude before latitude, with six decimals each, and then the zoom with two.
    EXPECT_THAT(*url, testing::HasSubstr("/streets-v12/static/104.054500,1.128600,15.00,0/"));
    EXPECT_THAT(*url, testing::HasSubstr("@2x?access_token="));
    RunFor(1);
    ExpectText("Drag the map, the pin marks the point.");
    EXPECT_FALSE(Server().Requests("GET", "/static-map/*").empty());
    TakePicture("far-map-picker");

    picker.DragBy({0, -1e8f});
    EXPECT_DOUBLE_EQ(picker.Latitude(), 85) << "the far north stops at 85";

    // 0.0005 degrees of latitude is about 55 m. That is near enough to snap, so the point comes
    // back with the preset's own latitude and source.
    MapPicker::Open("Again", PibboRidePoint{mall.Lat + 0.0005, mall.Lon, "M", PibboRidePointSource::Map}, std::nullopt,
                    nullptr, OnPicked(), Note("closed again"));
    EXPECT_EQ(Calls, std::vector<std::string>{"closed"}) << "a second picker closes the first";
    ExpectText(mall.Name);
    Tap("Use Point");
    // The picker reports that it closed before it hands over the point, so a caller sees it gone
    // when the point arrives.
    EXPECT_EQ(Calls, (std::vector<std::string>{"closed", "closed again", "picked"}));
    ASSERT_TRUE(Picked);
    EXPECT_EQ(Picked->Source, PibboRidePointSource::Preset);
    EXPECT_DOUBLE_EQ(Picked->Lat, mall.Lat);
    EXPECT_FALSE(MapPicker::IsOpen());
}

TEST_F(Pickers, AShortTapOnTheMapDropsThePinAndUsePinReturnsIt)
{
    WorldPicker::Open("Choose your pickup", std::nullopt, OnPicked(), Note("far"), Note("closed"));
    ASSERT_TRUE(WorldPicker::IsOpen());
    ExpectText("No pin yet");
    EXPECT_FALSE(CanTap("Use Pin"));

    const Vec2 ground = GroundOnScreen();
    // A move of 19 pixels already counts as a drag, and a press of 0.4 s is already too long for a
    // tap.
    DragBetween(ground, ground + Vec2(19, 0));
    EXPECT_FALSE(WorldPicker::Active()->HasPoint()) << "a drag is the camera's";
    HoldAt(ground, 0.4);
    EXPECT_FALSE(WorldPicker::Active()->HasPoint()) << "so is a long press";
    TapAt(ground);
    ASSERT_TRUE(WorldPicker::Active()->HasPoint());
    EXPECT_TRUE(FindNode("PibboRideWorldPickPin"));
    ExpectText("Point on map  •  ");
    RunFor(0.3);
    TakePicture("world-tap-picker");

    Tap("Use Pin");
    EXPECT_EQ(Calls, (std::vector<std::string>{"closed", "picked"}));
    ASSERT_TRUE(Picked);
    EXPECT_EQ(Picked->Source, PibboRidePointSource::Map);
    // The pin is looked for one frame after the picker has closed.
    Step();
    EXPECT_FALSE(FindNode("PibboRideWorldPickPin"));
}

TEST_F(Pickers, FarMapHandsOverWithoutClosingTheCaller)
{
    const auto& mall = PibboCommerceEngine::BatamDestinations()[0];
    WorldPicker::Open("Choose", PibboRidePoint{mall.Lat, mall.Lon, "", PibboRidePointSource::Map}, OnPicked(),
                      Note("far"), Note("closed"));
    ExpectText(mall.Name + "  •  ");
    EXPECT_TRUE(WorldPicker::Active()->HasPoint());
    Tap("Far Map");
    // The caller hears "far" and not "closed", so it can tell the hand-over from the player giving
    // up.
    EXPECT_EQ(Calls, std::vector<std::string>{"far"});
    EXPECT_FALSE(WorldPicker::IsOpen());
}

TEST_F(Pickers, ThePeekFramesTheRouteAndGivesTheCameraBack)
{
    const GeoPoint centre = MapManager::Instance()->CurrentCenterLatLon();
    auto path = std::make_shared<std::vector<double>>();
    for (int i = 0; i < 60; ++i)
    {
        // The path is flat: latitude and longitude take turns. 60 points make 120 numbers, so the
        // last point sits at 118 and 119.
        path->push_back(centre.Latitude - i * 1e-4);
        path->push_back(centre.Longitude + i * 0.5e-4);
    }
    PibboRideRouteRenderer::ShowPreview({(*path)[0], (*path)[1], "A", PibboRidePointSource::Map},
                                        {(*path)[118], (*path)[119], "B", PibboRidePointSource::Map}, path);
    auto& camera = *FindFirst<CameraFollow>();
    ASSERT_FALSE(camera.IsAerialMode());
    PibboRideRoutePeek::Open("Your route", "6.2 km  •  ETA 14 min", Note("closed"));
    EXPECT_TRUE(camera.IsAerialMode());
    RunFor(1.5);
    ExpectText("Back to booking");
    TakePicture("route-peek");
    Tap("Back to booking");
    EXPECT_EQ(Calls, std::vector<std::string>{"closed"});
    EXPECT_FALSE(camera.IsAerialMode());

    // The peek gives back the camera mode it found. Here the aerial view was on before Open, so
    // Close must not end it.
    camera.EnterAerialMode();
    PibboRideRoutePeek::Open("Your route", "", Note("closed"));
    PibboRideRoutePeek::Close();
    EXPECT_TRUE(camera.IsAerialMode()) << "an aerial view from before stays";
}
} // namespace
} // namespace Testing
