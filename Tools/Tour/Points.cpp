/*
 * Pictures a point in the world, its card before and after a check-in, and the card again from far
 * away. The same spawned node serves all the cards, so it has to stay alive until the last one.
 */
#include "Engine/Render/Camera.h"
#include "Scripts/Network/Points/LiveZuviPointInfo.h"
#include "Scripts/Network/Points/LiveZuviPointSpawner.h"
#include "Scripts/UI/Stops/PibboLocationDetailModal.h"
#include "Tests/Support/App/Walking.h"
#include "Tests/Support/UiDriver.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
TEST_P(Tour, Points)
{
    EnterTown();
    ASSERT_TRUE(RunUntil([] { return !FindAll<Network::LiveZuviPointInfo>().empty(); }));
    StandAt(FromStart(0, -8));
    Shot("points-totem", 2);

    const Node& fountain = *FindFirst<Network::LiveZuviPointSpawner>()->Spawned().front();
    // The tap lands where the camera now projects a spot 2 units above the node, so the player
    // must already stand in place.
    TapAt(Vec2(Camera::Main()->WorldToScreenPoint(fountain.Position() + Vec3(0, 2, 0))));
    Shot("points-card", 1.5);
    Tap(T("Check-In", "Cek In"));
    Shot("points-checked-in", 1);

    StandAt(FromStart(0, 150));
    // The card is opened from the point's own info, with no tap in the world from this distance.
    PibboLocationDetailModal::ShowFromLiveInfo(fountain.Get<Network::LiveZuviPointInfo>());
    Shot("points-card-far", 1.5);
}
} // namespace Testing
