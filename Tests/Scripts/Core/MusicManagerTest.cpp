/*
 * Plays a wallet's music tracks and catalogue previews against the sandbox server, following them
 * through the device's background service and the in-app player. An owned track goes from the list
 * to an unlock request and then to playback; a failure on that path, or the end of a preview,
 * returns the source to the Harbor Theme. Most tests begin with LinkAndList, which also clears the
 * recorded requests, so that later counts cover just the action under test. The manager works
 * across frames, so the tests run the app until a state is reached before they check it.
 */
#include "Engine/Storage/Preferences.h"
#include "Platform/Desktop/DesktopBackgroundMusic.h"
#include "Sandbox/Services/NftMusic.h"
#include "Scripts/Core/PibboBgmManager.h"
#include "Scripts/Core/PibboNftMusicManager.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/Network/PibboVoiceManager.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/Wallet.h"

namespace Testing
{
namespace
{
using Source = MusicPlaybackSource;
constexpr auto UnlockPath = "/nft-api/media/unlock";
constexpr auto OwnedPath = "/nft-api/wallet/*";

class MusicManager : public Journey
{
protected:
    static PibboNftMusicManager& Music() { return *PibboNftMusicManager::Instance(); }
    static Platform::DesktopBackgroundMusic& Device() { return Service<Platform::DesktopBackgroundMusic>(); }

    /// A linked wallet whose two starter tracks are listed.
    void LinkAndList()
    {
        Wallet = LinkWallet();
        // The loading flag is checked too, so that the listing has finished before its requests
        // are forgotten. A failed assertion here leaves this helper but does not stop the test
        // that called it.
        ASSERT_TRUE(RunUntil([] { return Music().OwnedTracks().size() == 2 && !Music().IsLoading(); }));
        Server().ForgetRequests();
    }

    void ListCatalogue()
    {
        Music().RefreshDiscoverMusic();
        ASSERT_TRUE(RunUntil([] { return !Music().DiscoverTracks().empty() && !Music().IsDiscoverLoading(); }));
    }

    static PibboNftMusicManager::DiscoverTrackPtr Listed(int tokenId)
    {
        for (const auto& track : Music().DiscoverTracks())
            if (track->TokenId == tokenId)
                return track;
        // Null when the catalogue does not hold the token.
        return nullptr;
    }

    // Gives 0 with no track loaded, so a comparison fails cleanly instead of dereferencing null.
    static int CurrentTokenId() { return Music().CurrentTrack() ? Music().CurrentTrack()->TokenId : 0; }

    // Waits for the three conditions together, since the source alone can still belong to the
    // track that played before. The result has to be asserted, because a timeout just returns
    // false.
    [[nodiscard]] bool PlaysOwned()
    {
        return RunUntil([] {
            return Music().ActiveSource() == Source::OwnedNftMaster && Music().IsPlaying() && !Music().IsLoading();
        });
    }

    // Changes the owner on the server alone; the app still lists the track until it tries to
    // unlock it or fetches the list again.
    void GiveAway(int tokenId) { Server().State<Sandbox::NftMusic>().Owners[std::to_string(tokenId)] = "kv1stranger"; }

    std::string Wallet;
};
} // namespace

TEST_F(MusicManager, ResolvesMediaAddressesAndTheirDecoders)
{
    const std::string origin = "http://" + Server().Host();
    // Full web addresses pass through untouched. The ipfs scheme is recognised in either case,
    // with surplus slashes dropped, and becomes a path on the server's own host, as relative paths
    // do.
    const std::pair<const char*, std::string> addresses[] = {
        {"  ", ""},
        {"HTTPS://cdn.example/a.png", "HTTPS://cdn.example/a.png"},
        {" ipfs:///bafy/x.wav ", origin + "/ipfs/bafy/x.wav"},
        {"IPFS://bafy", origin + "/ipfs/bafy"},
        {"/nft-api/c.png", origin + "/nft-api/c.png"},
        {"media/c.png", origin + "/media/c.png"},
    };
    for (const auto& [raw, resolved] : addresses)
        EXPECT_EQ(PibboNftMusicManager::ResolveNftMediaUrl(raw), resolved) << raw;

    using enum NftAudioType;
    // The file extension outranks the declared type and is found in front of a query. The declared
    // type decides when there is no extension.
    EXPECT_EQ(PibboNftMusicManager::InferAudioType("audio/OGG", "/a.WAV"), Wav);
    EXPECT_EQ(PibboNftMusicManager::InferAudioType("", "/a.ogg?x"), OggVorbis);
    EXPECT_EQ(PibboNftMusicManager::InferAudioType("audio/mpeg", "/a"), Mpeg);
}

TEST_F(MusicManager, AMusicLinkQueuesItsTokenForTheOwnedList)
{
    LinkAndList();
    // The result says whether the link is a music link, not whether it names a usable track: id=0
    // is accepted yet fetches nothing.
    const std::pair<const char*, bool> links[] = {
        {"https://x/music", false}, {"  ", false}, {"pibbogo://music/play", true}, {"pibbogo://music?id=0", true}};
    for (const auto& [link, isMusic] : links)
        EXPECT_EQ(Music().HandleMusicDeepLink(link), isMusic) << link;
    Step(3);
    EXPECT_TRUE(Server().Requests("GET", OwnedPath).empty());

    // Scheme, host and parameter names ignore case. "abc" is no token, so the next parameter is
    // used, and its encoded blank is trimmed to give 43.
    EXPECT_TRUE(Music().HandleMusicDeepLink("PIBBOGO://MUSIC?id=abc&TokenId=%2043"));
    ASSERT_TRUE(PlaysOwned());
    EXPECT_EQ(CurrentTokenId(), 43);
    EXPECT_EQ(Server().Requests("GET", OwnedPath).size(), 1);
    EXPECT_EQ(Server().Requests("POST", UnlockPath).at(0).Body["tokenId"].Int(), 43);
}

TEST_F(MusicManager, AnOwnedTrackPlaysInTheBackgroundServiceAndMovesIntoTheAppAtItsPosition)
{
    LinkAndList();
    DeliverLink("pibbogo://music?tokenId=42");
    ASSERT_TRUE(PlaysOwned());
    EXPECT_EQ(Music().StatusMessage(), "Playing in Background APK Mode (Verified Owner)");
    // The body is compared as raw text, so the order of its fields counts as well as their values.
    const auto unlock = Server().Requests("POST", UnlockPath).at(0);
    EXPECT_EQ(unlock.Header("X-PibboGo-Client"), "apk");
    EXPECT_EQ(unlock.RawBody, R"({"tokenId":42,"wallet":")" + Wallet + R"(","clientSource":"pibbogo-apk"})");
    EXPECT_TRUE(PibboBgmManager::IsExternalNftMusicActive());
    EXPECT_EQ(Device().Stream().Title, "Harbor Lights");
    EXPECT_EQ(Device().Stream().Subtitle, "Batam Beats");

    RunFor(5);
    EXPECT_TRUE(Device().IsPlayingNow());
    const int positionMs = Music().CurrentPositionMs();
    EXPECT_GT(positionMs, 2500);

    // Leaving background mode stops the service and unlocks the same track a second time for the
    // in-app player, which explains the two unlock requests.
    Music().SetPlayInBackground(false);
    EXPECT_FALSE(Device().IsServiceRunning());
    ASSERT_TRUE(PlaysOwned());
    EXPECT_EQ(Music().StatusMessage(), "Playing Verified Owner Master (In-App BGM)");
    EXPECT_EQ(Server().Requests("POST", UnlockPath).size(), 2);
    EXPECT_EQ(CurrentTokenId(), 42);
    Music().TogglePlayPause();
    // Pausing also clears the flag that marks outside music as active.
    EXPECT_TRUE(Music().IsPaused());
    EXPECT_FALSE(PibboBgmManager::IsExternalNftMusicActive());
}

TEST_F(MusicManager, TheServiceFollowsTheDuckingUnderAVoiceRoomToItsEnd)
{
    LinkAndList();
    Music().PlayTrackAtIndex(0);
    ASSERT_TRUE(PlaysOwned());
    EXPECT_FLOAT_EQ(Device().Volume(), PibboNftMusicManager::BaseVolume);
    auto& voice = *PibboVoiceManager::Instance();
    voice.JoinRoom("team_red");
    ASSERT_TRUE(RunUntil([&] { return voice.IsConnected(); }, 5));
    // The volume needs time to settle after joining and after leaving, hence the wait and the
    // tolerance of 0.03.
    RunFor(1);
    EXPECT_NEAR(Device().Volume(), PibboNftMusicManager::DuckedVolume, 0.03f);
    voice.LeaveRoom();
    RunFor(1);
    EXPECT_NEAR(Device().Volume(), PibboNftMusicManager::BaseVolume, 0.03f);
}

TEST_F(MusicManager, ARevokedTrackReturnsToTheThemeAndTheListIsFetchedAgain)
{
    LinkAndList();
    GiveAway(42);
    std::vector<std::string> statuses;
    // The revocation message is soon replaced by later ones, so the statuses are collected as they
    // change instead of being read at the end.
    Music().OnStateChanged.Subscribe(this, [&] { statuses.push_back(Music().StatusMessage()); });
    // With two tracks, index -2 lands on the first, token 42, the one just given away.
    Music().PlayTrackAtIndex(-2);
    ASSERT_TRUE(RunUntil([] { return Music().ActiveSource() == Source::HarborTheme; }));
    EXPECT_THAT(statuses, testing::Contains("NFT ownership changed — access revoked"));
    ASSERT_TRUE(RunUntil([] { return Music().OwnedTracks().size() == 1; }));
    EXPECT_EQ(Music().OwnedTracks()[0]->TokenId, 43);
    EXPECT_FALSE(PibboBgmManager::IsExternalNftMusicActive());
}

TEST_F(MusicManager, AnExpiredSessionIsRenewedOnceForTheUnlock)
{
    LinkAndList();
    Server().Users().ExpireAccessTokens();
    // Index 7 lands on the second of the two tracks. The first unlock is turned away for the
    // expired token, one refresh follows, and the unlock is sent again, making two unlocks and one
    // refresh.
    Music().PlayTrackAtIndex(7);
    ASSERT_TRUE(PlaysOwned());
    EXPECT_EQ(CurrentTokenId(), 43);
    EXPECT_EQ(Server().Requests("POST", UnlockPath).size(), 2);
    EXPECT_EQ(Server().Requests("POST", "/auth/refresh").size(), 1);
}

TEST_F(MusicManager, UnlockFailuresLeaveNoTrack)
{
    LinkAndList();
    // A refusal without a message gets a default text. An error text stops playback even beside
    // "ok": true, and an unreadable body has its own message.
    const std::tuple<Sandbox::Response, const char*> answers[] = {
        {Sandbox::Response(500, Json{{"ok", false}}), "Ownership check denied (NFT not owned by wallet)."},
        {Sandbox::Response(Json{{"ok", true}, {"error", "Busy minting"}}), "Busy minting"},
        {Sandbox::Response::Bytes("application/json", "{oops"), "Unlock failed"},
    };
    for (const auto& [answer, status] : answers)
    {
        Server().Answer("POST", UnlockPath, answer);
        Music().PlayTrackAtIndex(0);
        ASSERT_TRUE(RunUntil([] { return !Music().IsLoading(); }));
        EXPECT_EQ(Music().StatusMessage(), status);
        EXPECT_EQ(Music().CurrentTrack(), nullptr);
        EXPECT_EQ(Music().ActiveSource(), Source::HarborTheme);
    }
}

TEST_F(MusicManager, ALateUnlockOfAnAbandonedTrackIsDropped)
{
    LinkAndList();
    // Holds back the unlock for the first track. The two steps let that request leave before the
    // second track is chosen.
    Server().Hold("POST", UnlockPath);
    Music().PlayTrackAtIndex(0);
    Step(2);
    Music().PlayTrackAtIndex(1);
    // The second unlock is answered while the first is still held. When the old answer finally
    // arrives, neither the app nor the device may go back to token 42.
    ASSERT_TRUE(PlaysOwned());
    Server().Release();
    RunFor(2);
    EXPECT_EQ(CurrentTokenId(), 43);
    EXPECT_EQ(Device().Stream().TokenId, 43);
}

TEST_F(MusicManager, AServiceErrorIsRetriedOnceThenReported)
{
    LinkAndList();
    // Two failures are just enough for the first attempt and its retry, and each attempt unlocks
    // the track again.
    Server().Fail("GET", "/nft-api/media/stream/*", 500, "BROKEN", 2);
    Music().PlayTrackAtIndex(0);
    ASSERT_TRUE(RunUntil([] { return Music().StatusMessage() == "Playback error (1)."; }, 10));
    EXPECT_EQ(Server().Requests("POST", UnlockPath).size(), 2);
    EXPECT_EQ(Music().ActiveSource(), Source::HarborTheme);
}

TEST_F(MusicManager, AFinishedTrackMovesOnAndTheSkipButtonsOfTheServiceAreFollowed)
{
    LinkAndList();
    // With looping off, the end of a track leads to the next one; 26 s is long enough to pass the
    // end of the first.
    Music().SetLoopTrack(false);
    Music().PlayTrackAtIndex(0);
    ASSERT_TRUE(PlaysOwned());
    RunFor(26);
    EXPECT_EQ(CurrentTokenId(), 43);
    ASSERT_TRUE(PlaysOwned());
    // The waits of just over a second give the manager time to notice what happened on the device.
    // Next on the last track wraps to the first, and previous on the first wraps to the last.
    Device().PressNext();
    RunFor(1.1);
    EXPECT_EQ(CurrentTokenId(), 42);
    Device().PressPrevious();
    RunFor(1.1);
    EXPECT_EQ(CurrentTokenId(), 43);
    Device().Stop();
    RunFor(1.1);
    EXPECT_EQ(Music().ActiveSource(), Source::HarborTheme);
}

TEST_F(MusicManager, APreviewIsCappedSilencesTheThemeAndThenRestoresIt)
{
    LinkAndList();
    ListCatalogue();
    EXPECT_EQ(Music().DiscoverStatusMessage(), "5 audio NFT(s) available.");
    EXPECT_EQ(Music().DiscoverTracks()[2]->ActiveAssetTag, std::nullopt);

    Music().PlayDiscoverPreview(Listed(51));
    ASSERT_TRUE(RunUntil([] { return Music().IsPreviewPlaying(); }));
    EXPECT_EQ(Music().StatusMessage(), "Previewing (15s): Nagoya Night Market");
    EXPECT_TRUE(PibboBgmManager::IsExternalNftMusicActive());
    // 10 of the 15 s make a progress of 0.67. The cap then ends the preview within the 6 s allowed
    // below.
    RunFor(10);
    EXPECT_NEAR(Music().PreviewProgress01(), 0.67f, 0.05f);
    ASSERT_TRUE(RunUntil([] { return Music().ActiveSource() == Source::HarborTheme; }, 6));
    EXPECT_EQ(Music().StatusMessage(), "Preview finished — Harbor Theme restored.");
    EXPECT_FALSE(PibboBgmManager::IsExternalNftMusicActive());

    Music().PlayDiscoverPreview(Listed(52));
    ASSERT_TRUE(RunUntil([] { return Music().IsPreviewPlaying(); }));
    // This track has a limit of its own, 8 s instead of 15.
    EXPECT_EQ(Music().PreviewMaxSec(), 8);
    EXPECT_EQ(Server().Requests("GET", "/ipfs/bafymedia52/52.wav").size(), 1);
    // The skip ends in an "unavailable" status, yet token 52 remains the active track and the
    // theme stays silenced.
    Music().PlayNext();
    EXPECT_EQ(Music().ActiveDiscoverTrack()->TokenId, 52);
    EXPECT_EQ(Music().StatusMessage(), "Preview unavailable for this track.");
    EXPECT_EQ(Music().ActiveSource(), Source::DiscoverPreview);
    EXPECT_TRUE(PibboBgmManager::IsExternalNftMusicActive());
}

TEST_F(MusicManager, DisconnectingTheWalletDropsTheFetchOnItsWayAndKeepsAPreview)
{
    LinkAndList();
    ListCatalogue();
    Music().PlayDiscoverPreview(Listed(51));
    ASSERT_TRUE(RunUntil([] { return Music().IsPreviewPlaying(); }));
    Server().Hold("GET", OwnedPath);
    // The fetch is held on its way while the wallet disconnects. Its late answer must not refill
    // the list or leave the loading flag set, and the preview, which does not depend on the
    // wallet, plays on.
    Music().RefreshOwnedMusic();
    Step(2);
    KorvaneWalletClient::Instance()->Disconnect();
    Server().Release();
    RunFor(1);
    EXPECT_TRUE(Music().OwnedTracks().empty());
    EXPECT_FALSE(Music().IsLoading());
    EXPECT_TRUE(Music().IsPreviewPlaying());
}

TEST_F(MusicManager, TheCoverCacheKeepsTheLatestTwentyFour)
{
    LinkAndList();
    const auto cover = [](int id) { return "/nft-api/media/cover/" + std::to_string(id) + ".png"; };
    for (int id = 1; id <= 24; ++id)
        Music().RequestCoverArt(cover(id));
    // Asking again for a known cover sends no new request, so the total stays at 24.
    Music().RequestCoverArt(cover(1));
    ASSERT_TRUE(RunUntil([&] { return Music().GetCoverTexture(cover(24)) != nullptr; }));
    EXPECT_EQ(Server().Requests("GET", "/nft-api/media/cover/*").size(), 24);
    EXPECT_NE(Music().GetCoverTexture(cover(1)), nullptr);

    // The 25th cover pushes out the first, although that one was requested again and read a moment
    // ago. Covers therefore leave in the order they came in, not by their last use.
    Music().RequestCoverArt(cover(25));
    ASSERT_TRUE(RunUntil([&] { return Music().GetCoverTexture(cover(25)) != nullptr; }));
    EXPECT_EQ(Music().GetCoverTexture(cover(1)), nullptr);
    EXPECT_NE(Music().GetCoverTexture(cover(2)), nullptr);
}
} // namespace Testing
