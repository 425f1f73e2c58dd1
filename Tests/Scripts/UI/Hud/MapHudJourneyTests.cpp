/*
 * Takes pictures of the map HUD at rest, with a toast and with the quest sheet open, in one
 * continuous session.
 */
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
class MapHud : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
    }
    static MapHudPanels& Panels() { return *FindFirst<MapHudPanels>(); }
};

TEST_F(MapHud, LooksRight)
{
    RunFor(1);
    TakePicture("hud-map");
    MapHudPanels::Notify("Check-in reward received!");
    // Long enough for the toast to appear, yet short enough to catch it before it leaves.
    RunFor(0.3);
    TakePicture("hud-toast");
    Panels().OpenQuests();
    RunFor(0.5);
    TakePicture("hud-quests");
}
} // namespace
} // namespace Testing
