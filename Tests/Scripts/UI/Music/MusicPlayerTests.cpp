/*
 * Runs the music player inside the launched app against the sandbox server, from the owned tracks
 * and the catalogue to the audio settings. Most tests link a wallet or replace the catalogue
 * first, then open a tab, tap nodes by name and compare the texts shown with the state of the
 * music manager. The manager outlives the player screen, so playback begun there also appears in
 * the profile settings. The last test calls the formatting and layout functions directly, without
 * opening a screen.
 */
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboNftMusicManager.h"
#include "Scripts/UI/Music/PibboNftMusicPlayerModal.h"
#include "Scripts/UI/Profile/PibboProfileModalView.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Wallet.h"

namespace Testing
{
namespace
{
using Player = PibboNftMusicPlayerModal;
using Track = PibboNftMusicManager::DiscoverMusicTrack;

class MusicPlayer : public Journey
{
protected:
    static PibboNftMusicManager& Music() { return *PibboNftMusicManager::Instance(); }

    void OpenWithWallet(Player::Tab tab)
    {
        LinkWallet();
        // Waits for the end of loading as well as for both tracks, so that the screen does not
        // open on a list still in motion. A failed assertion leaves only this helper; the calling
        // test goes on.
        ASSERT_TRUE(RunUntil([] { return Music().OwnedTracks().size() == 2 && !Music().IsLoading(); }));
        Player::Show(tab);
        RunFor(1);
    }

    /// A catalogue of that many entries, each with its own cover.
    static Json Catalogue(int count)
    {
        Json tokens = Json::Array();
        // Each id has a cover address of its own, so the number of cover requests can be compared
        // with the number of entries.
        for (int id = 1; id <= count; ++id)
            tokens.Add(Json{{"tokenId", id},
                            {"name", "Loop " + std::to_string(id)},
                            {"coverUrl", "/nft-api/media/cover/" + std::to_string(id) + ".png"},
                            {"previewUrl", "/nft-api/media/preview/" + std::to_string(id) + ".wav"}});
        return Json{{"ok", true}, {"tokens", tokens}};
    }

    /// Nodes made from the screen's root on that were destroyed again: a screen is built from its root down, so a
    /// part built twice leaves its first nodes' numbers unused below the root.
    static int NodesThrownAway()
    {
        // Needs the screen to be open, as the node is dereferenced unchecked.
        Node& root = *FindNode("PibboNftMusicModalRoot");
        int last = root.InstanceId();
        int standing = 0;
        for (const Node* node : root.Subtree())
        {
            last = std::max(last, node->InstanceId());
            ++standing;
        }
        // With a root numbered 100 and a highest standing number of 109, ten numbers were given
        // out; ten standing nodes yield 0, eight yield 2. Nodes made after the last standing one
        // and destroyed again are not noticed.
        return last - root.InstanceId() + 1 - standing;
    }
};
} // namespace

TEST_F(MusicPlayer, OwnedTracksPlayFromTheirRowsAndTheDockFollows)
{
    OpenWithWallet(Player::Tab::MyMusic);
    ExpectText("Owned NFTs (2)");
    ExpectText("#42 • Epic • 2.5%");
    ExpectText("PibboGo Default • Active");
    TakePicture("music-my-music");

    Tap(Named{"OwnedRow_43/PlayRowBtn"});
    ExpectText("Playing in Background APK Mode (Verified Owner)", 3);
    ExpectText("Sunset Ferry");
    ExpectText("Playing");
    ExpectText("Pause");
    TakePicture("music-my-music-playing");

    Tap(Named{"PlayPauseBtn"});
    ExpectText("Paused");
    EXPECT_TRUE(Music().IsPaused());
    Tap(Named{"StopBtn"});
    ExpectText("Active");
    // Stopping does not leave silence: the harbor theme becomes the source again.
    EXPECT_EQ(Music().ActiveSource(), MusicPlaybackSource::HarborTheme);
}

TEST_F(MusicPlayer, TheProfileSettingsNameTheTrackThatPlays)
{
    OpenWithWallet(Player::Tab::MyMusic);
    PibboProfileModalView::Show(PibboProfileModalView::ProfileTab::Settings);
    RunFor(0.4);
    ExpectText("Play owned Music NFTs as APK BGM");

    Player::Show(Player::Tab::MyMusic);
    RunFor(1);
    Tap(Named{"OwnedRow_43/PlayRowBtn"});
    ExpectText("Sunset Ferry", 3);
    // The hub is shown anew here, so the name has to come from the manager's state and not from
    // anything the first visit left behind.
    PibboProfileModalView::Show(PibboProfileModalView::ProfileTab::Settings);
    RunFor(0.4);
    ExpectText("Playing: Sunset Ferry");
}

TEST_F(MusicPlayer, DiscoverPreviewsCountUpInTheDockAndOwnedEntriesShowNoPrice)
{
    OpenWithWallet(Player::Tab::Discover);
    // Owned entries end in "Owned" where the others give a price or a sale state.
    ExpectText("#42 • Epic • 2.5% • Owned");
    ExpectText("#51 • Common • 1.3% • 150 KUSD");
    ExpectText("#52 • Audio • 10% • Auction");
    ExpectText("#53 • Legendary • 0% • Unlisted");
    Tap(Named{"DiscoverCard_51/PreviewBtn"});
    RunFor(3);
    ExpectText("Preview 3s / 15s");
    EXPECT_TRUE(CanTap(Named{"DiscoverCard_51/PreviewBtn"}));
    TakePicture("music-discover-preview");

    Tap(Aim(Named{"GetNftBtn"}, 1));
    // The token id sits in an address that is itself a parameter of the link, so its equals sign
    // arrives escaped as %3D.
    EXPECT_THAT(OpenedLinks.back(), testing::HasSubstr("tokenId%3D43"));
    // With the 3 seconds above this makes 16, just past the 15 of the preview. The dock returns to
    // the theme and the button to its resting label.
    RunFor(13);
    ExpectText("Harbor Theme");
    ExpectText("Preview 15s");
}

TEST_F(MusicPlayer, WithoutAWalletPlayLeadsToDiscoverAndTheEmptyCardOffersTheLink)
{
    SignInAsGuest();
    Server().Answer("GET", "/nft-api/tokens", Json{{"ok", true}, {"tokens", Json::Array()}});
    Player::Show(Player::Tab::MyMusic);
    RunFor(1);
    ExpectText("Connect Korvane Wallet to unlock your Music NFTs.");
    ExpectText("Connect");
    TakePicture("music-my-music-no-wallet");
    // With nothing owned to play, the button leads to the Discover tab.
    Tap(Named{"PlayPauseBtn"});
    EXPECT_EQ(Player::Active()->CurrentTab(), Player::Tab::Discover);
    ExpectText("No audio NFTs loaded yet. Tap Sync to refresh.", 3);
    // Changing to Discover must use the list already fetched, even though it is empty, and not ask
    // again.
    EXPECT_EQ(Server().Requests("GET", "/nft-api/tokens").size(), 1);
}

TEST_F(MusicPlayer, FiftyCoversAreFetchedOnceEach)
{
    LinkWallet();
    Server().Answer("GET", "/nft-api/tokens", Catalogue(50));
    Player::Show(Player::Tab::Discover);
    RunFor(2);
    // Scrolls through the whole list in small turns with frames between them, so that covers
    // fetched only when they come into view are asked for too.
    for (int notch = 0; notch < 40; ++notch)
    {
        TurnWheel({540, 1200}, -3);
        Step(2);
    }
    RunFor(2);
    EXPECT_EQ(Server().Requests("GET", "/nft-api/media/cover/*").size(), 50);
    Server().ForgetRequests();
    // Counts afresh while the list stands still: covers that have arrived must not be requested
    // again.
    RunFor(3);
    EXPECT_TRUE(Server().Requests("GET", "/nft-api/media/cover/*").empty());
}

TEST_F(MusicPlayer, TheAudioSwitchesStoreTheSettingsAndALanguageChangeRedrawsAtOnce)
{
    OpenWithWallet(Player::Tab::Audio);
    ExpectText("Keep playing when minimized");
    TakePicture("music-audio");
    Tap(Named{"RowLoopTrack_Switch"});
    EXPECT_FALSE(PibboNftMusicManager::LoopTrack());
    Tap(Named{"RowGameMusic_Switch"});
    ExpectText("PibboGo Default • Muted");

    PibboLocale::SetLanguage(PibboLanguage::Indonesian);
    // One frame is all the open screen gets to show its texts in the new language; it is not
    // reopened.
    Step();
    ExpectText("MUSIK");
    ExpectText("Musikku");
    ExpectText("Ulang Lagu");
    ExpectText("Default PibboGo • Bisu");
    TakePicture("music-audio-id");
    Tap("Musikku");
    ExpectText("NFT Milikmu (2)");
    TakePicture("music-my-music-id");
}

TEST_F(MusicPlayer, EachTabOpensBuiltOnce)
{
    // The first screen to open also makes the world's own helper for its entrance.
    Player::Show(Player::Tab::Audio);
    // Opened and closed once beforehand, so that this helper is not counted against the first tab
    // below.
    Player::CloseActive();
    RunFor(0.3);
    for (const Player::Tab tab : {Player::Tab::MyMusic, Player::Tab::Discover, Player::Tab::Audio})
    {
        SCOPED_TRACE(static_cast<int>(tab));
        Player::Show(tab);
        // Counted straight after Show, before the test runs any frame, so that only the building
        // itself is measured.
        EXPECT_EQ(NodesThrownAway(), 0);
        Player::CloseActive();
        // Lets the closing screen go, so that the next search by name cannot meet the old root.
        RunFor(0.3);
    }
}

TEST_F(MusicPlayer, FormatsRoyaltiesPricesAndTheCardHeight)
{
    // Hundredths of a percent become percent with at most one decimal: 125 is 1.25 and rounds to
    // 1.3, while 1000 is "10" without a decimal. Negative values count as zero.
    const std::pair<int, const char*> royalties[] = {{0, "0"}, {-5, "0"}, {125, "1.3"}, {250, "2.5"}, {1000, "10"}};
    for (const auto& [bps, text] : royalties)
        EXPECT_EQ(Player::FormatRoyaltyPercent(bps), text) << bps;

    // The price is a whole number in text form. Tags 1 and 2 divide it by 10^8, so 150000000 is
    // 1.5; a missing tag or 7 divides it by 10^6, so the same text is 150. Blanks around it are
    // ignored, and a zero or unreadable price falls back to the sale state.
    const std::tuple<std::optional<int>, const char*, const char*, const char*> prices[] = {
        {1, "150000000", "", "1.5 KVN"},     {std::nullopt, "150000000", "", "150 KUSD"},
        {2, " 2500000000 ", "", "25 PIBBO"}, {7, "1234567", "", "1.23 KUSD"},
        {1, "0", "AUCTION", "Auction"},      {1, "abc", "", "Unlisted"},
    };
    for (const auto& [tag, price, status, text] : prices)
        EXPECT_EQ(
            Player::FormatDiscoverPrice(Track{.ActiveAssetTag = tag, .ActivePrice = price, .StatusTag = status}, false),
            text)
            << price;
    // Ownership comes before the price, even a valid one.
    EXPECT_EQ(Player::FormatDiscoverPrice(Track{.ActivePrice = "150000000"}, true), "Owned");

    // The first two heights follow 0.8 times the screen plus 200. For 1200 that would be 1160, but
    // the card is held to 1112, which leaves 88 free.
    EXPECT_EQ(Player::CardHeightFor(2340, 0), 2072);
    EXPECT_EQ(Player::CardHeightFor(1920, 0), 1736);
    EXPECT_EQ(Player::CardHeightFor(1200, 0), 1112);
    // The body fills the card between the tab bar and the dock.
    EXPECT_EQ(Player::BodyHeightFor(2072), 2072 - 372 - 340);
    EXPECT_EQ(Player::BodyHeightFor(1112), 1112 - 372 - 340);
    // 600 - 372 - 340 would be negative; the body never gets less than 200.
    EXPECT_EQ(Player::BodyHeightFor(600), 200);
}
} // namespace Testing
