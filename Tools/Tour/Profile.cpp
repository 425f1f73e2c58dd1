/*
 * Makes two visits, one to the mini games and the gacha, the other to the profile, the nearby
 * radar and the photo studio. Games are ended through FinishMiniGame instead of being played,
 * which makes a loss or a win certain. Modals are closed in code where the next screen is not
 * reached from the one before.
 */
#include "Scripts/Map/PibboNearbySocialSystem.h"
#include "Scripts/UI/Games/PibboMiniGameModal.h"
#include "Scripts/UI/Profile/PibboPhotoStudioModal.h"
#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
TEST_P(Tour, Games)
{
    EnterTown();
    using Kind = PibboMiniGameModal::GameKind;
    for (const auto& [kind, name] :
         {std::pair{Kind::QuickMath, "minigame-quick-math"}, std::pair{Kind::CatchPibbo, "minigame-catch"},
          std::pair{Kind::MemoryMatch, "minigame-memory"}})
    {
        PibboMiniGameModal::Show(kind, "Rainbow Capsule", {});
        Shot(name, kind == Kind::CatchPibbo ? 2.5 : 0.7);
        if (kind == Kind::MemoryMatch)
        {
            // One card is turned and pictured 0.2 seconds later, before a second is chosen.
            Tap(Named{"Card0"});
            Shot("minigame-memory-flip", 0.2);
        }
        PibboMiniGameModal::CloseActive();
    }
    PibboMiniGameModal::Show(Kind::QuickMath, "Rainbow Capsule", {});
    // A loss leads to the try-again screen, and the win further down to the gacha.
    PibboMiniGameModal::Active()->FinishMiniGame(false);
    Shot("minigame-try-again");
    Tap(T("TRY AGAIN LATER", "COBA LAGI NANTI"));

    PibboMiniGameModal::Show(Kind::QuickMath, "Rainbow Capsule", {});
    PibboMiniGameModal::Active()->FinishMiniGame(true);
    Shot("gacha", 1.2);
    Tap(T("SPIN GACHA MACHINE!", "PUTAR MESIN GACHA!"));
    // The settle times add up: the crank is caught after 0.3 seconds and the result 2 seconds
    // later.
    Shot("gacha-crank", 0.3);
    Shot("gacha-result", 2);
}

TEST_P(Tour, Profile)
{
    EnterTown();
    PibboProfileModalView::Show();
    Shot("profile-avatar");
    Tap(T("WALLET", "WALLET"));
    Shot("profile-wallet");
    Tap(T("SETTINGS", "ATUR"));
    Shot("profile-settings");
    PibboProfileModalView::CloseActive();

    PibboNearbySocialSystem::Instance()->OpenNearbyRadarModal();
    Shot("nearby-radar");
    PibboNearbySocialSystem::Instance()->CloseNearbyRadarModal();

    PibboPhotoStudioModal::Show(false);
    Shot("studio-capture", 1.2);
    Tap(T("SNAP 3D PIBBO", "FOTO DUNIA 3D"));
    Shot("studio-share");
    Tap(T("SOCIAL BIND", "IKAT SOSMED"));
    Shot("studio-social");
}
} // namespace Testing
