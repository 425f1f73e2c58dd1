/*
 * Checks in the launched app that the map's credit line leaves the screen under a sheet and
 * returns when that sheet is closed.
 */
#include "Engine/Core/Settings.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
class MapCredit : public Journey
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

TEST_F(MapCredit, GoesWhileASheetCoversTheMapAndComesBackAfter)
{
    const std::string credit = Settings::Text("map.attribution");
    // Without this, a credit that never appeared would pass the hidden check below.
    ASSERT_TRUE(Shows(credit));
    EnsureHudHost().OpenShop();
    RunFor(0.5);
    EXPECT_FALSE(Shows(credit));
    Tap(Named{"SheetFrame/Close"});
    RunFor(0.5);
    EXPECT_TRUE(Shows(credit));
}
} // namespace Testing
