/*
 * Plays through the voice hub as a user would, from joining rooms and chatting to hosting a
 * seminar, against the sandbox server. The hub is the window and the voice manager holds the
 * connection, so tests check the texts on screen, the manager's state and the requests that
 * reached the server. Most steps need time to pass before the screen or the server shows their
 * effect, which is why waits stand between taps and checks.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Input/Input.h"
#include "Sandbox/Services/Voice.h"
#include "Scripts/Network/PibboVoiceManager.h"
#include "Scripts/UI/Voice/PibboVoiceModal.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Wallet.h"

namespace Testing
{
namespace
{
using Voice = PibboVoiceManager;
using Hub = UI::PibboVoiceModal;
using Tab = Hub::VoiceTab;

class VoiceHub : public Journey
{
protected:
    // Dereferences the instance without a check, so the manager must already exist when a test
    // calls this.
    static Voice& Manager() { return *Voice::Instance(); }

    void Open(Tab tab)
    {
        Hub::Show(tab);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(Hub::IsOpen());
        RunFor(1);
    }

    std::vector<Sandbox::Request> Sent(const std::string& method, const std::string& path)
    {
        // Adds the prefix of the voice service, so tests name only the path behind it.
        return Server().Requests(method, "/voice-api" + path);
    }
};

TEST_F(VoiceHub, ShortensScheduleTimes)
{
    EXPECT_EQ(Hub::FormatIsoShort(""), "-");
    // The expected text goes through the machine's own local time, so the test holds in any time
    // zone.
    EXPECT_EQ(Hub::FormatIsoShort("2025-03-07T11:30:00Z"),
              DateTime::Parse("2025-03-07T11:30:00Z")->ToLocal().ToString("dd MMM HH:mm"));
    // Text that is no date is cut to its first 16 characters, here in the middle of "evening".
    EXPECT_EQ(Hub::FormatIsoShort("next friday evening!"), "next friday even");
    EXPECT_EQ(Hub::FormatIsoShort("Jumat malam pukul 19.00 WIB"), "Jumat malam puku");
}

TEST_F(VoiceHub, JoinsASeminarWatchesItFullScreenAndLeaves)
{
    PlayAsGuest();
    Open(Tab::Seminar);
    ExpectText("VOICE & SEMINAR");
    ExpectText("[GROUP SEMINAR] Batam Web3 Seminar");
    TakePicture("voice_hub_seminar_en");
    Tap("JOIN ZOOM FREE");
    // Connecting takes a while, so this polls for up to 5 s and prints the manager's last notice
    // if it never happens.
    ASSERT_TRUE(RunUntil([] { return Manager().IsConnected(); }, 5)) << Manager().LastNotice();
    RunFor(3);
    // Ends at the bracket because only the fixed start of the line is checked.
    ExpectText("SEMINAR LIVE: Batam Web3 Seminar (");
    ExpectText("Connected to Batam Web3 Seminar (Free).");
    ExpectText("CONNECTED (ZOOM)");
    // While connected, LEAVE stands where CLOSE was; the end of the test checks that it changes
    // back.
    ExpectNoText("CLOSE");
    ExpectText("LEAVE");
    TakePicture("voice_hub_seminar_live_en");

    // The code chip fills the quest's code field.
    Tap("CODE: PB7Q");
    ExpectText("PB7Q");
    Tap("ZOOM FULLSCREEN");
    EXPECT_TRUE(Hub::Active()->IsFullscreen());
    ExpectText("ZOOM LIVE • Batam Web3 Seminar");
    ExpectNoText("JOIN ZOOM FREE");
    TakePicture("voice_hub_fullscreen_en");

    // Leaving from full screen has to undo both the connection and the full-screen view, or the
    // player would be stuck in a view of a room they have left.
    Tap("LEAVE");
    RunFor(1);
    EXPECT_FALSE(Manager().IsConnected());
    EXPECT_FALSE(Hub::Active()->IsFullscreen());
    ExpectText("Left voice room.");
    ExpectText("JOIN ZOOM FREE");
    ExpectText("CLOSE");
}

TEST_F(VoiceHub, AStateChangeWaitsWhileThePlayerTypes)
{
    PlayAsGuest();
    // Joins through the manager before the hub opens, so the hub starts out on a room that is
    // already live.
    Manager().JoinRoom("seminar_batam_web3");
    ASSERT_TRUE(RunUntil([] { return Manager().IsConnected(); }, 5));
    Open(Tab::Seminar);
    Reach("SEND CHAT"); // A field's clipped text is no target to scroll to.
    TypeInto("Type a question or comment...", "Is the bridge live?");
    // A message sent past the text field changes the chat while the player's draft is still
    // unsent. A rebuild at that moment would lose the draft and the focus.
    Manager().SendChatWithInstantFeedback("from elsewhere");
    RunFor(6); // Polls arrive meanwhile.
    EXPECT_TRUE(Shows("Is the bridge live?"));
    EXPECT_TRUE(Input::Get().IsTyping) << "the field was rebuilt under the finger";
    // Sends the draft as a question, which is why the line comes back with the [Q&A] mark.
    Tap("ASK Q&A ?");
    RunFor(2);
    const auto chats = Sent("POST", "/seminar/chat");
    ASSERT_FALSE(chats.empty());
    // Looks at the latest post only, so chat sent earlier in the test does not matter.
    EXPECT_NE(chats.back().RawBody.find("Is the bridge live?"), std::string::npos);
    ExpectText("[Q&A] ");
}

TEST_F(VoiceHub, TheChatShowsItsLastFiveLinesOldestFirst)
{
    PlayAsGuest();
    // Fills the room on the server before the player joins, so all eight lines arrive as history.
    auto& chat = Server().State<Sandbox::VoiceState>().Rooms["cs_tenant_harbour_mart"].Chat;
    for (int i = 1; i <= 8; ++i)
        chat.push_back(Sandbox::Json{{"id", "c" + std::to_string(i)},
                                     {"sender", "Sari"},
                                     {"text", "line " + std::to_string(i)},
                                     {"isQuestion", i == 8}});
    Open(Tab::TenantCs);
    Tap("CALL SHOP CS FREE");
    ASSERT_TRUE(RunUntil([] { return Manager().ChatMessages().size() == 8; }, 8)) << Manager().LastNotice();
    RunFor(0.5);
    ExpectNoText("Sari: line 3");
    ExpectText("Sari: line 4");
    ExpectText("[Q&A] Sari: line 8");
}

TEST_F(VoiceHub, ReopeningStartsAfreshOnTheNewTab)
{
    PlayAsGuest();
    Open(Tab::TeamDm);
    TypeInto("kv1...", "kv1abcdefghij");
    Tap("CALL PRIVATE FREE");
    RunFor(1);
    // The call to this address must neither connect nor keep trying, and the notice has to tell
    // the player something.
    EXPECT_FALSE(Manager().IsConnecting() || Manager().IsConnected());
    EXPECT_FALSE(Manager().LastNotice().empty());
    TakePicture("voice_hub_team_en");

    // Shown again without closing first, so the open hub itself must move to the new tab.
    Hub::Show(Tab::Global);
    RunFor(1);
    EXPECT_EQ(Hub::Active()->SelectedTab(), Tab::Global);
    // The default tariff of 3 PTS a second before the megaphone's state arrives, 20 s chosen.
    ExpectText("BROADCAST (60 PTS)");
    // 30 s at 3 PTS a second is 90, so the button follows the chosen length.
    Tap("30s\n(90P)");
    ExpectText("BROADCAST (90 PTS)");
    TakePicture("voice_hub_global_en");
    Tap(Named{"CloseX"});
    RunFor(1);
    EXPECT_FALSE(Hub::IsOpen());
    Hub::Show(Tab::TeamDm);
    RunFor(1);
    // The address typed before must not survive closing and reopening.
    ExpectText("team_pibbogo_squad");
    ExpectNoText("kv1abcdefghij");
}

TEST_F(VoiceHub, ClosingKeepsTheRoomAndTheShopTabCallsSupport)
{
    PlayAsGuest();
    Open(Tab::TenantCs);
    ExpectText("[SHOP CS] Harbour Mart Support");
    TakePicture("voice_hub_shop_en");
    Tap("CALL SHOP CS FREE");
    ASSERT_TRUE(RunUntil([] { return Manager().IsConnected(); }, 5)) << Manager().LastNotice();
    RunFor(3);
    ExpectText("SHOP CS LIVE: Harbour Mart Support");
    ExpectText("LIVE SHOP CS CHAT");
    ExpectText("CONNECTED TO CS");
    ExpectText("MIC OFF");
    // The X closes only the window. The connection belongs to the manager, so the call goes on.
    Tap(Named{"CloseX"});
    RunFor(1);
    EXPECT_FALSE(Hub::IsOpen());
    EXPECT_TRUE(Manager().IsConnected());
}

TEST_F(VoiceHub, NearbyTabSwitchesProximity)
{
    PlayAsGuest();
    Open(Tab::Nearby);
    ExpectText("Turn ON GPS Proximity above to discover nearby voice players.");
    TakePicture("voice_hub_nearby_en");
    std::vector<std::string> heard;
    // The handler writes into the local vector by reference, so it has to be removed before the
    // test ends.
    Audio::Get().Output()->OnOneShot.Subscribe(this, [&](const std::string& name) { heard.push_back(name); });
    Tap("ENABLE GPS VOICE");
    RunFor(1);
    EXPECT_TRUE(Manager().IsProximityEnabled());
    // Exactly one sound: a second would mean that the button played its own tap on top of the
    // action's.
    EXPECT_EQ(heard.size(), 1u) << "the action's coin alone, no tap from the button";
    Audio::Get().Output()->OnOneShot.Unsubscribe(this);
    Tap("8m");
    RunFor(1);
    EXPECT_EQ(Manager().ProximityRadiusMeters(), 8);
}

TEST_F(VoiceHub, AHostModeratesSellsAndDropsFromTheStatusCard)
{
    // Hosting is tested with a linked wallet, whose address also gives the referral code checked
    // further down.
    EnterMap();
    LinkWallet();
    Open(Tab::Seminar);
    Reach("CREATE & HOST SEMINAR"); // A field's clipped text is no target to scroll to.
    TypeInto("Seminar title (min 4 chars)...", "Harbour Night Market");
    TypeInto("Short topic / agenda...", "Street food deals");
    Tap("CREATE & HOST SEMINAR");
    // Being connected is not enough, since the controls used below are the host's.
    ASSERT_TRUE(RunUntil([] { return Manager().IsConnected() && Manager().IsHost(); }, 5)) << Manager().LastNotice();
    RunFor(12); // The sandbox's listener asks and raises a hand.
    ExpectText("SEMINAR LIVE: Harbour Night Market (");
    ExpectText("[Q&A] Bibo Explorer: How do I earn PTS here?");
    ExpectText("RAISE HAND QUEUE (1)");

    // The same control turns into UNPIN DEAL once the deal is pinned.
    Tap("PIN KVN 2X");
    ExpectText("UNPIN DEAL", 3);
    ExpectText("HOST REF: " + Voice::HostAffiliateCode(Manager().GetWalletAddress()));
    Tap("START LIVE DROP");
    ExpectText("[LIVE DROP] ", 3);
    const auto drops = Sent("POST", "/qvc/drop/create");
    // One tap must create one drop; the limits then come from the request body, 100 winners who
    // have each watched for at least 180 s.
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].Body["maxWinners"].Int(), 100);
    EXPECT_EQ(drops[0].Body["minWatchSeconds"].Int(), 180);
    TakePicture("voice_hub_host_en");

    Tap("APPROVE MIC");
    RunFor(1);
    const auto moderation = Sent("POST", "/moderate");
    ASSERT_FALSE(moderation.empty());
    EXPECT_EQ(moderation.back().Body["action"].Text(), "approve_speak");
    // The request names the listener by identity, not by the display name "Bibo Explorer" that the
    // chat shows.
    EXPECT_EQ(moderation.back().Body["targetIdentity"].Text(), "guest_bibo");
}

TEST_F(VoiceHub, PinnedDealsOpenWhatTheyPointTo)
{
    PlayAsGuest();
    Open(Tab::Seminar);
    OpenedLinks.clear();
    // The capitals and the trailing blank in the kind must not keep it from being recognised.
    Hub::LaunchPinnedQvcDeal(QvcPinnedDealDto{.kind = "NFT ", .tokenId = "42"}, "seminar_batam_web3");
    RunFor(1);
    ASSERT_FALSE(OpenedLinks.empty());
    // %3D is an encoded equals sign, so "tokenId=42" travels inside another link's parameter.
    EXPECT_NE(OpenedLinks.back().find("tokenId%3D42"), std::string::npos) << OpenedLinks.back();

    // This kind leads to a place within the app, so the hub has to close to make way.
    Hub::LaunchPinnedQvcDeal(QvcPinnedDealDto{.kind = "jastip", .partnerStoreId = "harbour_mart"}, "x");
    RunFor(1);
    EXPECT_FALSE(Hub::IsOpen());
}
} // namespace
} // namespace Testing
