/*
 * Sets up the HUD, the streets or the 3D world for a test, without a walk through the app's
 * screens. The functions look up their objects in the running scene, so the app must have been
 * launched, and where they wait they do so by running frames.
 */
#include "Tests/Support/App/MapView.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Tiles/TileMap.h"
#include "Engine/Ui/Builders.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Tests/Support/App/AppHarness.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
ZuviQuest::UI::MapHudPanels& EnsureHudHost()
{
    if (auto* panels = FindFirst<ZuviQuest::UI::MapHudPanels>())
        return *panels;
    Node& canvas = Ui::RootCanvas("Hud");
    auto& panels = canvas.Add<ZuviQuest::UI::MapHudPanels>();
    panels.LayoutRoot = canvas;
    return panels;
}

void ShowTown()
{
    AppHarness& app = AppHarness::Current();
    const std::string url = app.Server().Address("/tiles/{z}/{x}/{y}");
    // Stored in the options as well, so that a restarted app keeps the streets.
    app.Options.Settings.Set("map.tileUrl", url);

    TileMap& map = *FindFirst<TileMap>(Inactive::Include);
    const MapManager& driver = *MapManager::Instance();
    // `exchange` returns the previous address, so a repeated call does not start the map again.
    if (std::exchange(map.Options.urlTemplate, url) != url && driver.IsMapInitialized())
        map.Initialize(driver.CurrentCenterLatLon(), MapManagerOptions().initialZoom);
    if (map.IsActiveAndEnabled())
        EXPECT_TRUE(app.RunUntil([&] { return driver.IsMapInitialized() && !map.IsLoading(); }));
}

void EnterBareWorld()
{
    AppHarness& app = AppHarness::Current();
    // The world is the parent of the map manager's node, and the canvas with the screens is a
    // sibling of the world.
    Node& world = *MapManager::Instance()->GetNode().Parent();
    world.Parent()->FindChild("Canvas")->SetActive(false);
    world.SetActive(true);
    EXPECT_TRUE(app.RunUntil(
        [] { return MapManager::Instance()->IsMapInitialized() && GPSLocationService::Instance()->HasRealFix(); }));
}

void TapInWorld(Vec3 point)
{
    constexpr float LookSeconds = 1.5f;
    if (CameraFollow* follow = FindFirst<CameraFollow>())
        follow->FocusOn(point, LookSeconds);
    // Waits 1.125 s, so that the tap comes before the 1.5 s given to `FocusOn` have run out.
    AppHarness::Current().RunFor(LookSeconds * 0.75);
    const Vec3 screen = Camera::Main()->WorldToScreenPoint(point);
    // A point behind the camera can still project to x and y within the screen, so its depth is
    // tested too.
    const bool isShown = screen.z > 0 && screen.x >= 0 && screen.y >= 0 && screen.x < float(Screen::Width()) &&
                         screen.y < float(Screen::Height());
    // A failed assertion leaves only this function: nothing is tapped, but the calling test runs
    // on.
    ASSERT_TRUE(isShown) << "The point is off screen at " << screen.x << ", " << screen.y;
    TapAt(Vec2(screen));
}
} // namespace Testing
