/*
 * Checks the voice client from its naming rules up to whole journeys with seminars, nearby zones,
 * the paid megaphone and live sales. The manager talks to the sandbox's /voice-api and to a
 * desktop plugin that logs its calls, so tests compare three views: the manager's state and last
 * notice, the requests the server received, and the plugin's calls. Many tests hold an answer,
 * change the room or the session, and then release it, to show that late answers are dropped. The
 * second fixture adds a signed-in user with a linked wallet.
 */
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/Desktop/DesktopVoicePlugin.h"
#include "Sandbox/Services/Chain.h"
#include "Sandbox/Services/Land.h"
#include "Sandbox/Services/Voice.h"
#include "Scripts/Core/PibboBgmManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/PibboVoiceManager.h"
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Wallet.h"

namespace Testing
{
namespace
{
using Voice = PibboVoiceManager;
// The id of the seeded seminar room. Inside NameRoomsByTheirIds the enumerator of the same name
// hides it.
constexpr auto Seminar = "seminar_batam_web3";

TEST(VoiceRules, NameRoomsByTheirIds)
{
    using enum VoiceRoomType;
    // The id's beginning decides, with case respected: "Seminar_caps" is not a seminar.
    // "global_world" has to match in full, and whatever fits no rule is a group.
    const std::pair<const char*, VoiceRoomType> kinds[] = {
        {"global_world", Global}, {"global_world2", Group},     {"stage_main", Seminar}, {"cs_tenant_x", TenantCs},
        {"dm_ab_cd", Dm},         {"prox_zone_1_2", Proximity}, {"Seminar_caps", Group}, {"team_red", Group}};
    for (const auto& [id, kind] : kinds)
        EXPECT_EQ(Voice::InferRoomType(id), kind) << id;

    // Each coordinate is multiplied by 1000 and rounded down. -0.0005 gives -0.5 and so cell -1;
    // cutting off the fraction would give 0 and merge the cells on both sides of the equator.
    EXPECT_EQ(Voice::ZoneRoomId(-0.0005, 104.046382), "prox_zone_-1_104046");
    EXPECT_EQ(Voice::ZoneRoomId(1.1269, 104.046382), "prox_zone_1126_104046");

    // Letters are lowered, blanks and punctuation dropped, and "team_" put in front unless the id
    // already starts with a group prefix. The 48-character limit applies before the prefix is
    // added. If nothing is left, the result is empty and not a bare prefix.
    const std::pair<std::string, std::string> groups[] = {{"  Red Dragons!! ", "team_reddragons"},
                                                          {"GRP_Alpha", "grp_alpha"},
                                                          {"!!! ...", ""},
                                                          {std::string(60, 'a'), "team_" + std::string(48, 'a')},
                                                          {"group_ok", "group_ok"}};
    for (const auto& [raw, id] : groups)
        EXPECT_EQ(Voice::GroupRoomId(raw), id) << raw;

    // An address this short gives the fixed code. From a longer one the last six characters are
    // taken in upper case, so "...f12345" ends in F12345.
    EXPECT_EQ(Voice::HostAffiliateCode("kv1abcd"), "PIBBO-HOST01");
    EXPECT_EQ(Voice::HostAffiliateCode("kv1abcdef12345"), "PIBBO-F12345");
}

TEST(VoiceRules, ReadErrorsAndEscapeText)
{
    // A non-empty message wins, then the error code, then the caller's fallback, which also covers
    // bodies that are blank or not JSON.
    EXPECT_EQ(Voice::TryExtractError(R"({"ok":false,"message":"","error":"room_full"})", "x"), "room_full");
    EXPECT_EQ(Voice::TryExtractError(R"({"message":"Nope","error":"e"})", "x"), "Nope");
    EXPECT_EQ(Voice::TryExtractError("<html>502</html>", "fallback"), "fallback");
    EXPECT_EQ(Voice::TryExtractError("  ", "fallback"), "fallback");
    EXPECT_EQ(Voice::EscapeJson("a\"b\\c\nd\x01"), "a\\\"b\\\\c\\nd\\u0001");
}

/// The app at its login screen, with the voice client running and the sandbox's rooms seeded.
class VoiceJourney : public Journey
{
protected:
    static Voice& Manager() { return *Voice::Instance(); }
    static Platform::DesktopVoicePlugin& Plugin() { return *FindService<Platform::DesktopVoicePlugin>(); }
    Sandbox::VoiceState& Rooms() { return Server().State<Sandbox::VoiceState>(); }

    std::vector<Sandbox::Request> Sent(const std::string& method, const std::string& path)
    {
        return Server().Requests(method, "/voice-api" + path);
    }

    // Joins and waits for the connection. A failed ASSERT leaves only this helper, so the calling
    // test carries on after it.
    void JoinAndConnect(const std::string& roomId)
    {
        Manager().JoinRoom(roomId);
        ASSERT_TRUE(RunUntil([] { return Manager().IsConnected(); }, 5)) << Manager().LastNotice();
    }

    /// A three-part token whose payload is `exp` padded with blanks to `payloadBytes`.
    static std::string Jwt(std::int64_t exp, std::size_t payloadBytes)
    {
        std::string payload = "{\"exp\":" + std::to_string(exp) + "}";
        // The maximum keeps a payload that is already longer whole; resize alone would cut its
        // JSON.
        payload.resize(std::max(payload.size(), payloadBytes), ' ');
        // Tokens carry base64url without the closing "=" signs, so these are removed and the
        // reader has to manage without them.
        return "e30." + Engine::Text::TrimEnd(ToBase64Url(payload), "=") + ".sig";
    }
};

TEST_F(VoiceJourney, ReadsTheExpiryOfAccessTokensAsTheyCome)
{
    const std::int64_t now = Time::UnixSeconds();
    for (const std::size_t bytes : {16, 17, 18})
    {
        // One second on either side of the 60-second margin: 59 left counts as soon, 61 does not.
        EXPECT_TRUE(Voice::IsAccessTokenExpiringSoon(Jwt(now + 59, bytes), 60)) << bytes;
        EXPECT_FALSE(Voice::IsAccessTokenExpiringSoon(Jwt(now + 61, bytes), 60)) << bytes;
    }
    // A token whose expiry cannot be read, through a wrong number of parts, bad base64 or an
    // expiry of 0, is reported as not expiring.
    EXPECT_FALSE(Voice::IsAccessTokenExpiringSoon("a.b", 60));
    EXPECT_FALSE(Voice::IsAccessTokenExpiringSoon(Jwt(now, 16) + ".x", 60));
    EXPECT_FALSE(Voice::IsAccessTokenExpiringSoon("a.%%%.c", 60));
    EXPECT_FALSE(Voice::IsAccessTokenExpiringSoon(Jwt(0, 16), 60));
}

TEST_F(VoiceJourney, AGuestJoinsASeminarAndAttendsUntilAnotherDeviceTakesOver)
{
    const std::string guestId = Prefs::GetString(Voice::PrefGuestId);
    EXPECT_EQ(guestId.size(), 8u);
    EXPECT_EQ(Manager().GetEffectiveIdentity(), "guest_" + guestId);
    EXPECT_EQ(Manager().GetDisplayName(), "Pibbo APK");
    Step(2);
    ASSERT_FALSE(Sent("GET", "/rooms").empty());
    // A guest has no bearer, and the room list is asked for without one.
    EXPECT_TRUE(Sent("GET", "/rooms").front().Header("Authorization").empty());
    Server().ForgetRequests();

    // The leading blanks must be trimmed, as the token request below carries the plain id.
    JoinAndConnect(std::string("  ") + Seminar);
    const auto token = Sent("POST", "/token");
    ASSERT_EQ(token.size(), 1u);
    EXPECT_EQ(token[0].Body["source"].Text(), "pibbogo-apk");
    EXPECT_EQ(token[0].Body["roomId"].Text(), Seminar);
    EXPECT_EQ(Manager().LastNotice(), "Connected to Batam Web3 Seminar (Free).");
    EXPECT_EQ(Manager().CurrentRoomType(), VoiceRoomType::Seminar);
    EXPECT_FALSE(Manager().CurrentSessionId().empty());
    EXPECT_EQ(Plugin().Calls.front(), "connect");

    // Long enough for one poll of the room, whose answer brings the quest.
    RunFor(2.6);
    EXPECT_EQ(Server().Requests("GET", "/voice-api/room/*").size(), 1u);
    ASSERT_TRUE(Manager().CurrentQuest());
    RunFor(8);
    ASSERT_EQ(Sent("POST", "/seminar/heartbeat").size(), 1u);
    EXPECT_EQ(Sent("POST", "/seminar/heartbeat")[0].RawBody.find("\"tabVisible\":true") != std::string::npos, true);

    // The same player opens the seminar on another device.
    auto& rooms = Rooms();
    // Replacing the session the server holds for this identity has the same effect as a join from
    // elsewhere. The client finds out from a later answer and leaves the room by itself.
    rooms.SeminarSessionOf[Manager().GetEffectiveIdentity()] = "elsewhere";
    RunFor(19);
    EXPECT_FALSE(Manager().IsConnected());
    EXPECT_EQ(Manager().CurrentRoomId(), "");
    EXPECT_EQ(Manager().LastNotice(), "Seminar session replaced by another device (Anti-Cheat: 1 active seminar).");
}

TEST_F(VoiceJourney, TheThemeStepsBackWhileInARoom)
{
    // Reads the volume from the audio source itself, so the test sees what is really applied. The
    // runs between the checks give it time to settle at the exact level.
    const auto theme = [] { return PibboBgmManager::Instance()->GetNode().Get<AudioSource>()->Volume(); };
    RunFor(2);
    EXPECT_EQ(theme(), PibboBgmManager::BaseVolume);
    JoinAndConnect("team_red");
    RunFor(2);
    EXPECT_EQ(theme(), PibboBgmManager::DuckedVolume);
    Manager().LeaveRoom();
    RunFor(2);
    EXPECT_EQ(theme(), PibboBgmManager::BaseVolume);
}

TEST_F(VoiceJourney, ALeaveWhileConnectingDropsTheLateToken)
{
    // With the token held back, the leave falls between the request and its answer.
    Server().Hold("POST", "/voice-api/token");
    Manager().JoinRoom("team_red");
    Step(2);
    EXPECT_TRUE(Manager().IsConnecting());
    Manager().LeaveRoom();
    Server().Release();
    RunFor(3);
    EXPECT_FALSE(Manager().IsConnected() || Manager().IsConnecting());
    EXPECT_EQ(Manager().CurrentRoomId(), "");
    EXPECT_EQ(Manager().LastNotice(), "Left voice room.");
    // The released token must never reach the plugin, and the notice above stays that of the
    // leave.
    EXPECT_EQ(std::ranges::count(Plugin().Calls, "connect"), 0);
}

TEST_F(VoiceJourney, AnOldRoomsPollNeverOverwritesTheNewRoom)
{
    JoinAndConnect("team_red");
    // Keeps a poll about the red room open while the player moves to the blue one.
    Server().Hold("GET", "/voice-api/room/*");
    RunFor(3);
    ASSERT_EQ(Server().Requests("GET", "/voice-api/room/*").size(), 1u);
    JoinAndConnect("team_blue");
    Server().Release();
    Step(3);
    EXPECT_EQ(Manager().CurrentRoomId(), "team_blue");
    // The answer about the old room arrives now and must not change the title.
    EXPECT_EQ(Manager().CurrentRoomTitle(), "team_blue");
}

TEST_F(VoiceJourney, TheMegaphoneTariffIsTheServersOnceItSendsOne)
{
    const auto tariff = [] {
        const GlobalMegaphoneDto& global = Manager().GlobalState();
        return std::array{global.tariffPtsPerSec, global.minReservePts, global.maxSeconds, global.cooldownSeconds};
    };
    // Built-in values, in force until the server sends a tariff.
    EXPECT_EQ(tariff(), (std::array{3, 30, 60, 180}));
    Step(2);
    Server().Answer("GET", "/voice-api/rooms",
                    Sandbox::Response::Bytes("application/json", R"({"ok":true,"global":{"maxSeconds":45}})"));
    Manager().RefreshRooms();
    Step(2);
    // The server's tariff replaces the built-in one as a whole. Fields it leaves out become 0 and
    // do not fall back to 3, 30 and 180.
    EXPECT_EQ(tariff(), (std::array{0, 0, 45, 0}));
}

TEST_F(VoiceJourney, PluginEventsMirrorTheMediaSession)
{
    JoinAndConnect("team_red");
    const std::string before = Manager().LastNotice();
    // The player may already speak in a team room, so this changes nothing and gives no notice.
    Manager().OnNativeVoiceEvent(R"({"type":"permissions","canPublish":true})");
    EXPECT_EQ(Manager().LastNotice(), before);
    // An empty message is replaced by a general one, and an error alone does not end the
    // connection.
    Manager().OnNativeVoiceEvent(R"({"type":"error","message":""})");
    EXPECT_TRUE(Manager().IsConnected());
    EXPECT_EQ(Manager().LastNotice(), "Voice connection error.");
    // Takes the right to speak away and clears the participants, so that the permission below is a
    // real change and is announced. Its null participant list has to be tolerated.
    Manager().OnNativeVoiceEvent(R"({"type":"connected","canPublish":false})");
    EXPECT_TRUE(Manager().Participants().empty());
    Manager().OnNativeVoiceEvent(R"({"type":"permissions","canPublish":true,"participants":null})");
    EXPECT_EQ(Manager().LastNotice(), "Host approved your mic! Tap Mic ON.");
    // Malformed events must pass without an exception and leave the mic usable for the checks
    // below.
    for (const char* junk : {"", "not json", "{\"type\":\"\"}", "{\"type\":\"mic\",\"enabled\":\"x\"}", "[1]"})
        Manager().OnNativeVoiceEvent(junk);

    const std::size_t calls = Plugin().Calls.size();
    EXPECT_TRUE(Manager().SetMicEnabled(false));
    // The mic was off already, so the plugin is not called.
    EXPECT_EQ(Plugin().Calls.size(), calls);
    Plugin().MicPermissionGranted = false;
    // Without the system's permission the mic stays off and the notice tells the player what to
    // do.
    EXPECT_FALSE(Manager().SetMicEnabled(true));
    EXPECT_EQ(Manager().LastNotice(), "Allow Microphone permission, then hold Mic again.");
    Plugin().MicPermissionGranted = true;
    EXPECT_TRUE(Manager().SetMicEnabled(true));
    EXPECT_EQ(Plugin().Calls.back(), "setMicEnabled true");
}

TEST_F(VoiceJourney, TheMicPointsTheWayOutsideARoom)
{
    EXPECT_FALSE(Manager().SetMicEnabled(true));
    EXPECT_EQ(Manager().LastNotice(), "Pick a voice channel first.");
    // With the second argument set, nearby voice is switched on and starts to connect. The result
    // is still false, because there is no room to speak in yet.
    EXPECT_FALSE(Manager().SetMicEnabled(true, true));
    EXPECT_TRUE(Manager().IsProximityEnabled());
    EXPECT_EQ(Manager().LastNotice(), "Connecting Nearby 5–10m voice...");

    // Switched off again, so that the nearby connection does not compete with the join below.
    Manager().SetProximityEnabled(false);
    JoinAndConnect("global_world");
    // In the world room the mic cannot simply be opened; speaking goes through the paid megaphone.
    EXPECT_FALSE(Manager().SetMicEnabled(true));
    EXPECT_EQ(Manager().LastNotice(), "Use Global Broadcast tab (3 PTS/s) to speak.");
}

TEST_F(VoiceJourney, ChatOutsideARoomStaysOnTheDeviceAndKeepsSixtyLines)
{
    for (int line = 1; line <= 61; ++line)
        Manager().SendChatWithInstantFeedback(" line " + std::to_string(line) + " ");
    Manager().SendChatWithInstantFeedback("   ");
    ASSERT_EQ(Manager().ChatMessages().size(), 60u);
    EXPECT_EQ(Manager().ChatMessages().front().text, "line 2");
    EXPECT_THAT(Manager().ChatMessages().back().id, testing::StartsWith("local_"));
    EXPECT_THAT(Manager().ChatMessages().back().ts, testing::MatchesRegex("[0-2][0-9]:[0-5][0-9]"));
    Step(2);
    EXPECT_TRUE(Sent("POST", "/seminar/chat").empty());
}

TEST_F(VoiceJourney, NearbyVoiceJoinsTheZoneAndLeavesWhenSwitchedOff)
{
    // A stored radius outside the range is corrected when it is read: 25 becomes 10, and the 3 set
    // below becomes 5.
    Prefs::SetInt(Voice::PrefProxRadius, 25);
    EXPECT_EQ(Manager().ProximityRadiusMeters(), 10);
    Manager().SetProximityRadius(3);
    EXPECT_EQ(Manager().ProximityRadiusMeters(), 5);
    Manager().SetProximityRadius(7);
    EXPECT_EQ(Prefs::GetInt(Voice::PrefProxRadius), 7);

    Manager().SetProximityEnabled(true);
    ASSERT_TRUE(RunUntil([] { return Manager().IsConnected(); }, 5));
    EXPECT_EQ(Manager().CurrentRoomType(), VoiceRoomType::Proximity);
    EXPECT_EQ(Manager().NearbyVoicePeers().size(), 1u);
    RunFor(10);
    // The position is reported repeatedly while nearby voice is on, not just on joining.
    EXPECT_GE(Sent("POST", "/proximity/update").size(), 3u);

    Manager().SetProximityEnabled(false);
    Step(2);
    // Switching off sends a last update with optIn false, so the server learns of it too.
    EXPECT_EQ(Sent("POST", "/proximity/update").back().RawBody.find("\"optIn\":false") != std::string::npos, true);
    EXPECT_FALSE(Manager().IsConnected());
    EXPECT_EQ(Manager().LastNotice(), "GPS Proximity Voice OFF (Private).");
}

TEST_F(VoiceJourney, AnAnswerThatArrivesAfterOptingOutJoinsNobody)
{
    // Both the update sent on switching and the timed one that follows.
    Server().Hold("POST", "/voice-api/proximity/update", 2);
    Manager().SetProximityEnabled(true);
    Step(2);
    Manager().SetProximityEnabled(false);
    Server().Release();
    RunFor(3);
    // The answer names a zone, but the player has opted out since, so no token may be requested
    // for it.
    EXPECT_TRUE(Sent("POST", "/token").empty());
    EXPECT_FALSE(Manager().IsConnecting() || Manager().IsConnected());
}

TEST_F(VoiceJourney, TeamAndDirectRoomsCheckTheirIds)
{
    // Nothing remains of "!!!" once it is cleaned, so there is no room to join.
    Manager().JoinGroupRoom("!!!");
    EXPECT_EQ(Manager().LastNotice(), "Enter a valid Team / Group ID.");
    // 19 characters are too few for an address. The next one has 20 and passes, even with its
    // prefix in upper case, and fails only because the player has no wallet of their own.
    Manager().JoinDmRoom("kv1" + std::string(16, 'a'));
    EXPECT_EQ(Manager().LastNotice(), "Enter a valid peer kv1... wallet address.");
    Manager().JoinDmRoom("KV1" + std::string(17, 'a'));
    EXPECT_EQ(Manager().LastNotice(), "Connect your Korvane Wallet first for Private DM Voice.");
    Step(2);
    EXPECT_TRUE(Sent("POST", "/token").empty());

    JoinAndConnect("team_red");
    Manager().SetProximityEnabled(true);
    RunFor(6);
    // Nearby voice waits while the player is in a chosen room, and joins the zone only after they
    // leave it.
    EXPECT_EQ(Manager().CurrentRoomId(), "team_red");
    Manager().LeaveRoom();
    ASSERT_TRUE(RunUntil([] { return Manager().IsConnected(); }, 8));
    EXPECT_EQ(Manager().CurrentRoomType(), VoiceRoomType::Proximity);
}

TEST_F(VoiceJourney, ARaisedHandIsApprovedByTheHostThroughThePlugin)
{
    JoinAndConnect(Seminar);
    // Seminar guests start as listeners, so the mic is refused until the host approves.
    EXPECT_FALSE(Manager().CanPublish());
    EXPECT_FALSE(Manager().SetMicEnabled(true));
    EXPECT_EQ(Manager().LastNotice(), "Listen-only mode. Tap Raise Hand to ask host for mic.");
    Manager().ToggleRaiseHand();
    RunFor(0.5);
    EXPECT_TRUE(Manager().IsHandRaised());
    EXPECT_EQ(Manager().LastNotice(), "Hand raised! Waiting for Host approval.");
    EXPECT_EQ(Sent("POST", "/raise-hand")[0].Body["identity"].Text(), Manager().Identity());

    ASSERT_TRUE(RunUntil([] { return Manager().CanPublish(); }, 6));
    EXPECT_EQ(Manager().LastNotice(), "Host approved your mic! Tap Mic ON.");
    RunFor(6);
    // The hand comes down after the approval without another tap.
    EXPECT_FALSE(Manager().IsHandRaised());
    EXPECT_TRUE(Manager().SetMicEnabled(true));
}

TEST_F(VoiceJourney, WithoutARefreshTokenA401IsTheAnswer)
{
    JoinAndConnect("team_red");
    Server().Answer("POST", "/voice-api/moderate",
                    {401, Sandbox::Json{{"ok", false}, {"error", "unauthorized"}, {"message", "Sign in first."}}});
    Manager().Moderate("mute_all");
    RunFor(1);
    // A guest has no refresh token, so the 401 is not retried and the server's message is shown as
    // it is.
    EXPECT_EQ(Sent("POST", "/moderate").size(), 1u);
    EXPECT_EQ(Manager().LastNotice(), "Sign in first.");
}

TEST_F(VoiceJourney, NearbyFromTheMicMeetsTheExplorerAndChatsInTheZone)
{
    EnterMap();
    EnsureHudHost();
    Step();
    Tap(Named{"HeroMicBtn"});
    Tap("Nearby");
    ASSERT_TRUE(RunUntil([] { return Manager().IsConnected(); }, 8)) << Manager().LastNotice();
    // The expected zone comes from the position on the map: 1.126184 and 104.046382 give
    // "prox_zone_1126_104046".
    EXPECT_EQ(Manager().CurrentRoomId(), Voice::ZoneRoomId(1.126184, 104.046382));
    EXPECT_EQ(Manager().NearbyVoicePeers().at(0).displayName, "Bibo Explorer");

    PibboMainMenuAndQuickHud::Instance()->ShowSocialHalfSheet(PibboMainMenuAndQuickHud::SocialTab::Nearby);
    TypeInto(Named{"ComposerInput"}, "hello bibo");
    Tap("SEND");
    RunFor(1);
    ASSERT_EQ(Sent("POST", "/seminar/chat").size(), 1u);
    ExpectText("hello bibo");
    TakePicture("voice_nearby_chat");
}

TEST_F(VoiceJourney, ASquadLineWaitsForTheSquadsRoomInsteadOfReachingTheZone)
{
    EnterMap();
    EnsureHudHost();
    Manager().JoinNearbyRadiusChatRoom();
    ASSERT_TRUE(RunUntil([] { return Manager().IsConnected(); }, 8)) << Manager().LastNotice();
    PibboMainMenuAndQuickHud::Instance()->ShowSocialHalfSheet(PibboMainMenuAndQuickHud::SocialTab::Groups);
    TypeInto(Named{"ComposerInput"}, "meet at the gate");
    // The line is meant for the squad while the player is in the nearby zone. This first tap only
    // changes the room and sends nothing.
    Tap("SEND");
    ASSERT_TRUE(RunUntil([] { return Manager().IsConnected(); }, 8)) << Manager().LastNotice();
    EXPECT_EQ(Manager().CurrentRoomId(), "team_pibbogo_squad");
    EXPECT_TRUE(Sent("POST", "/seminar/chat").empty());

    // The text is not typed again, so the composer must have kept it through the change of room.
    Tap("SEND");
    RunFor(1);
    const auto lines = Sent("POST", "/seminar/chat");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Body["roomId"].Text(), "team_pibbogo_squad");
    EXPECT_EQ(lines[0].Body["text"].Text(), "meet at the gate");
}

/// Signed in with a linked wallet.
class VoiceWithWallet : public VoiceJourney
{
protected:
    // The wallet is linked once the app runs. The requests this causes are forgotten after three
    // frames, so each test counts from zero.
    void SetUp() override
    {
        VoiceJourney::SetUp();
        Wallet = LinkWallet();
        Step(3);
        Server().ForgetRequests();
    }

    // A reference into the server's live state: writing to it sets the balance the server works
    // with.
    Sandbox::LandProfile& Land() { return Server().State<Sandbox::LandState>().Of(Wallet); }

    std::string Wallet;
};

TEST_F(VoiceWithWallet, ClaimsTheSeminarQuestWithTheCodeOnScreen)
{
    EXPECT_EQ(Manager().GetDisplayName(), "Pibbo " + Wallet.substr(Wallet.size() - 4));
    JoinAndConnect(Seminar);
    // Three characters remain after trimming, too few for a code, so the player is asked for it
    // again.
    Manager().ClaimSeminarQuest(" pb7 ");
    EXPECT_EQ(Manager().LastNotice(), "Enter the 4-char Attendance Code shown on the Zoom screen.");
    // Attendance has to build up before the quest can be claimed.
    RunFor(50);
    EXPECT_TRUE(Manager().CanClaimQuestNow());
    const int pts = Land().Pts;
    // Blanks and lower case in the code are accepted.
    Manager().ClaimSeminarQuest(" pb7q ");
    RunFor(1);
    EXPECT_EQ(Manager().LastNotice(), "QUEST CLAIMED! +40 PTS (online_zoom)");
    EXPECT_EQ(Land().Pts, pts + 40);
    EXPECT_FALSE(Manager().CanClaimQuestNow());
    // Later updates from the server must not offer the quest a second time.
    RunFor(20);
    EXPECT_FALSE(Manager().CanClaimQuestNow());
}

TEST_F(VoiceWithWallet, AReportedPurchaseShowsInTheRoomOnceAndListsStayPublic)
{
    Manager().RefreshSchedule(" Batam ", true);
    RunFor(1);
    const auto schedule = Sent("GET", "/seminars/schedule");
    ASSERT_EQ(schedule.size(), 1u);
    // The schedule is public, so no bearer goes with it even though the player is signed in.
    EXPECT_TRUE(schedule[0].Header("Authorization").empty());
    EXPECT_EQ(schedule[0].Query("city"), "Batam");
    EXPECT_EQ(schedule[0].Query("lat"), "1.126184");
    EXPECT_TRUE(Manager().ScheduleUsedGps());
    EXPECT_EQ(Manager().ScheduledSeminars().size(), 2u);

    JoinAndConnect(Seminar);
    int toasts = 0;
    Manager().OnQvcPurchaseToast.Subscribe(&Manager(), [&](const QvcPurchaseToastDto&) { ++toasts; });
    // Puts the transaction on the sandbox's chain before it is reported as proof of purchase.
    Server().State<Sandbox::Chain>().Transactions["0xfeed"] = {};
    Manager().ReportQvcPurchaseProof(" 0xfeed ", "", "10 KVN", "");
    // Leaves time for the purchase to come back from the server more than once; it must still be
    // listed and announced a single time.
    RunFor(12);
    ASSERT_EQ(Manager().RecentQvcPurchases().size(), 1u);
    EXPECT_EQ(Manager().RecentQvcPurchases()[0].amountLabel, "10 KVN");
    EXPECT_EQ(toasts, 1);
    EXPECT_EQ(Sent("POST", "/qvc/purchase-proof")[0].Body["txHash"].Text(), "0xfeed");
}

TEST_F(VoiceWithWallet, BuysAirTimeOnTheMegaphoneAndGetsTheRestBack)
{
    Land().Pts = 500;
    Manager().StartGlobalMegaphone(5);
    ASSERT_TRUE(RunUntil([] { return Manager().IsMicEnabled(); }, 5)) << Manager().LastNotice();
    ASSERT_EQ(Sent("POST", "/global/speak").size(), 1u);
    // The 5 seconds asked for are raised to 10. At 3 PTS a second that reserves 30, which leaves
    // 470 of 500.
    EXPECT_EQ(Sent("POST", "/global/speak")[0].Body["seconds"].Int(), 10);
    EXPECT_EQ(Manager().LastNotice(), "LIVE GLOBAL MEGAPHONE! (10d • 3 PTS/d, sisa otomatis refund)");
    EXPECT_EQ(Land().Pts, 470);

    // Stops well before the 10 seconds are over, so part of the reserve comes back. The exact
    // amount is left open.
    Skip(4);
    Manager().StopGlobalMegaphone();
    RunFor(1);
    EXPECT_THAT(Manager().LastNotice(), testing::StartsWith("Siaran berhenti: "));
    EXPECT_FALSE(Manager().CanPublish() || Manager().IsMicEnabled());
    // Only the right to speak ends; the player stays in the room as a listener.
    EXPECT_TRUE(Manager().IsConnected());
    EXPECT_GT(Land().Pts, 470);
}

TEST_F(VoiceWithWallet, NoAirTimeIsBoughtForAFailedJoin)
{
    Server().Answer("POST", "/voice-api/token",
                    {503, Sandbox::Json{{"ok", false}, {"error", "down"}, {"message", "Voice server busy."}}});
    Manager().StartGlobalMegaphone(90);
    RunFor(3);
    // Air time costs points, so it must not be bought before the room has been joined.
    EXPECT_TRUE(Sent("POST", "/global/speak").empty());
    EXPECT_EQ(Manager().LastNotice(), "Voice server busy.");
}

TEST_F(VoiceWithWallet, ATokenNearItsExpiryIsRenewedBeforeTheRequest)
{
    const std::string before = ApiClient::Instance()->AccessToken();
    // Makes sure the token has at most an hour left, since the skip below relies on it to leave no
    // more than 59 seconds.
    ASSERT_TRUE(Voice::IsAccessTokenExpiringSoon(before, 3600));
    Skip(3600 - 59);
    Server().ForgetRequests();
    Manager().JoinRoom("team_red");
    RunFor(1);
    const auto all = Server().Requests("POST");
    const auto refresh = std::ranges::find_if(all, [](const auto& r) { return r.Path.ends_with("/auth/refresh"); });
    const auto token = std::ranges::find_if(all, [](const auto& r) { return r.Path == "/voice-api/token"; });
    ASSERT_NE(refresh, all.end());
    ASSERT_NE(token, all.end());
    // The order matters: the token request has to carry the renewed bearer, so the refresh comes
    // first.
    EXPECT_LT(refresh - all.begin(), token - all.begin());
    EXPECT_EQ(token->Header("Authorization"), "Bearer " + ApiClient::Instance()->AccessToken());
    EXPECT_NE(ApiClient::Instance()->AccessToken(), before);
}

TEST_F(VoiceWithWallet, AnExpiredBearerIsRefreshedAndTheRequestSentOnceMore)
{
    JoinAndConnect("team_red");
    // Both answers are 401. The first leads to a refresh and one repeat, the second is final, so
    // two requests are seen and no endless loop. Without a message in the body the general text is
    // shown.
    Server().Answer("POST", "/voice-api/moderate", {401, Sandbox::Json{{"ok", false}}}, 2);
    Manager().Moderate("toggle_lock");
    RunFor(2);
    EXPECT_EQ(Sent("POST", "/moderate").size(), 2u);
    EXPECT_EQ(Manager().LastNotice(), "Aksi moderasi ditolak server.");
}

TEST_F(VoiceWithWallet, AHostSellsAndAViewerClaimsTheDrop)
{
    Manager().CreateCustomSeminar("Demo", "Live deals");
    ASSERT_TRUE(RunUntil([] { return Manager().IsConnected(); }, 5)) << Manager().LastNotice();
    EXPECT_TRUE(Manager().IsHost());
    // False pins the deal and true, further down, takes it off again.
    Manager().PinQvcPresaleDeal(false);
    RunFor(1);
    ASSERT_TRUE(Manager().CurrentPinnedDeal());
    EXPECT_EQ(Manager().CurrentPinnedDeal()->affiliateCode, Voice::HostAffiliateCode(Wallet));

    Manager().StartQvcLiveDrop(3, 30);
    RunFor(1);
    const auto drop = Sent("POST", "/qvc/drop/create");
    ASSERT_EQ(drop.size(), 1u);
    // Values below the minimum are raised: 3 winners become 5, and 30 seconds of watching become
    // 60.
    EXPECT_EQ(drop[0].Body["maxWinners"].Int(), 5);
    EXPECT_EQ(drop[0].Body["minWatchSeconds"].Int(), 60);
    ASSERT_TRUE(Manager().CurrentLiveDrop());

    const std::int64_t kvn = WalletBalances()["KVN"];
    Manager().ClaimQvcLiveDrop("");
    // Falls while the first claim is still running and must be ignored, or the server would get
    // two.
    Manager().ClaimQvcLiveDrop("");
    EXPECT_TRUE(Manager().ClaimingQvcDrop());
    RunFor(2);
    EXPECT_EQ(Sent("POST", "/qvc/drop/claim").size(), 1u);
    EXPECT_EQ(Manager().LastNotice(), "LIVE DROP CLAIMED! +0.50 KVN");
    // Balances are whole units with eight decimals, so 0.50 KVN adds 50,000,000.
    EXPECT_EQ(WalletBalances()["KVN"], kvn + 50'000'000);
    Manager().ClaimQvcLiveDrop("");
    EXPECT_EQ(Manager().LastNotice(), "You already claimed this QVC Live Drop.");

    Manager().PinQvcPresaleDeal(true);
    RunFor(1);
    EXPECT_FALSE(Manager().CurrentPinnedDeal());

    // The listener who raised a hand meanwhile is given the microphone.
    ASSERT_TRUE(RunUntil([] { return !Manager().RaisedHands().empty(); }, 8));
    EXPECT_TRUE(Manager().ChatMessages().back().isQuestion);
    // Approving the request also removes it from the list of raised hands.
    Manager().Moderate("approve_speak", Manager().RaisedHands()[0].identity);
    RunFor(1);
    EXPECT_EQ(Manager().LastNotice(), "Moderasi \"approve_speak\" dijalankan server.");
    EXPECT_TRUE(Manager().RaisedHands().empty());
}
TEST_F(VoiceWithWallet, AClaimAnsweredAfterARoomSwitchNoLongerBlocksTheNext)
{
    Manager().CreateCustomSeminar("Demo", "Live deals");
    ASSERT_TRUE(RunUntil([] { return Manager().IsConnected(); }, 5)) << Manager().LastNotice();
    const std::string seminar = Manager().CurrentRoomId();
    Manager().StartQvcLiveDrop(100, 180);
    RunFor(1);
    // Keeps the claim unanswered while the player moves to another room.
    Server().Hold("POST", "/voice-api/qvc/drop/claim");
    Manager().ClaimQvcLiveDrop("");
    Step(2);
    ASSERT_TRUE(Manager().ClaimingQvcDrop());

    JoinAndConnect("team_red");
    bool heard = false;
    // Set only by a notification that comes after the claiming flag has been cleared. Clearing it
    // silently would leave listeners showing a claim in progress.
    Manager().OnStateChanged.Subscribe(&Manager(), [&] { heard |= !Manager().ClaimingQvcDrop(); });
    Server().Release();
    Step(3);
    EXPECT_FALSE(Manager().ClaimingQvcDrop());
    EXPECT_TRUE(heard);

    JoinAndConnect(seminar);
    RunFor(1);
    Manager().ClaimQvcLiveDrop("");
    Step(3);
    // Back in the seminar the claim is not blocked by the old one. It gets a proper answer, and
    // that answer shows the first claim did count.
    EXPECT_EQ(Manager().LastNotice(), "You already claimed this QVC Live Drop.");
}
} // namespace
} // namespace Testing
