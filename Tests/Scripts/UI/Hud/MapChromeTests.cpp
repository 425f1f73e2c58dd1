/*
 * Checks in the launched app that the map's credit line and action buttons give way while
 * something covers the map, and return once it closes.
 */
#include "Engine/Core/Settings.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Menu/PibboAerialMapController.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
class MapChrome : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        Step();
    }
};
} // namespace

TEST_F(MapChrome, TheCreditGoesWhileASheetCoversTheMapAndComesBackAfter)
{
    // Read from the settings so that the test follows whatever credit is configured.
    const std::string credit = Settings::Text("map.attribution");
    ASSERT_TRUE(Shows(credit));
    EnsureHudHost().OpenShop();
    // Opening and closing are each given half a second to finish before the screen is read.
    RunFor(0.5);
    EXPECT_FALSE(Shows(credit));
    Tap(Named{"SheetFrame/Close"});
    RunFor(0.5);
    EXPECT_TRUE(Shows(credit));
}

TEST_F(MapChrome, TheMapActionsGoWhileTheAerialMapIsOpenAndComeBackAfter)
{
    ASSERT_TRUE(CanTap(Named{"MapActions/MapModeButton"}));
    ZuviQuest::UI::PibboAerialMapController::Open();
    RunFor(0.5);
    // Asks whether the button can be tapped, which matters more here than whether its node exists.
    EXPECT_FALSE(CanTap(Named{"MapActions/MapModeButton"}));
    ZuviQuest::UI::PibboAerialMapController::CloseActive();
    RunFor(0.5);
    EXPECT_TRUE(CanTap(Named{"MapActions/MapModeButton"}));
}
} // namespace Testing
