/*
 * Takes the music player through its tabs in one visit, with a picture at each stop. The wallet is
 * linked and both owned tracks are awaited before the player opens, since the first tap needs an
 * owned row.
 */
#include "Scripts/Core/PibboNftMusicManager.h"
#include "Scripts/UI/Music/PibboNftMusicPlayerModal.h"
#include "Tests/Support/App/Wallet.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
TEST_P(Tour, Music)
{
    EnterTown();
    LinkWallet();
    ASSERT_TRUE(RunUntil([] { return PibboNftMusicManager::Instance()->OwnedTracks().size() == 2; }));
    PibboNftMusicPlayerModal::Show(PibboNftMusicPlayerModal::Tab::MyMusic);
    Shot("music-my-music", 1.5);
    Tap(Named{"OwnedRow_42/PlayRowBtn"});
    Shot("music-my-music-playing", 1.5);
    Tap(Named{"Tab_Discover"});
    RunFor(1.5);
    Tap(Named{"DiscoverCard_51/PreviewBtn"});
    // Shot adds its default 0.7 seconds to these three before the picture is taken.
    RunFor(3);
    Shot("music-discover-preview");
    Tap(Named{"Tab_Audio"});
    Shot("music-audio");
    Tap(Named{"InfoBtn"});
    Shot("music-info");
}
} // namespace Testing
