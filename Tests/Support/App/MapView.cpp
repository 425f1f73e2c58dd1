#include "Tests/Support/App/MapView.h"

#include "Engine/Tiles/TileMap.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Location/MapManager.h"
#include "Tests/Support/App/AppHarness.h"

namespace Testing
{
void ShowTown()
{
    AppHarness& app = AppHarness::Current();
    const std::string url = app.Server().Address("/tiles/{z}/{x}/{y}");
    app.Options.Settings.Set("map.tileUrl", url);

    TileMap& map = *FindFirst<TileMap>(Inactive::Include);
    const MapManager& driver = *MapManager::Instance();
    if (std::exchange(map.Options.urlTemplate, url) != url && driver.IsMapInitialized())
        map.Initialize(driver.CurrentCenterLatLon(), MapManagerOptions().initialZoom);
    if (map.IsActiveAndEnabled())
        EXPECT_TRUE(app.RunUntil([&] { return driver.IsMapInitialized() && !map.IsLoading(); }));
}

void EnterBareWorld()
{
    AppHarness& app = AppHarness::Current();
    Node& world = *MapManager::Instance()->GetNode().Parent();
    world.Parent()->FindChild("Canvas")->SetActive(false);
    world.SetActive(true);
    EXPECT_TRUE(app.RunUntil(
        [] { return MapManager::Instance()->IsMapInitialized() && GPSLocationService::Instance()->HasRealFix(); }));
}
} // namespace Testing
