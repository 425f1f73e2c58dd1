/*
 * Takes both ways out of the exit card and checks the host's quit flag after each.
 */
#include "Platform/Desktop/DesktopHost.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
using namespace ZuviQuest;

TEST_F(Journey, TheExitCardClosesTheBagAndLeavesTheApp)
{
    EnterMap();
    AppManager::Instance()->OpenBag();
    PibboModalCoordinator::ShowExitToWalletConfirm();
    // Read before any tap, so showing the card must itself have closed the bag.
    EXPECT_EQ(AppManager::Instance()->CurrentState(), AppState::MainMap);
    Tap("STAY IN GAME");
    EXPECT_FALSE(Service<Platform::DesktopHost>().WantsToQuit);

    // Escape on the map brings up the card again.
    PressKey(Key::Escape);
    Tap("BACK TO WALLET");
    EXPECT_TRUE(Service<Platform::DesktopHost>().WantsToQuit);
}
} // namespace Testing
