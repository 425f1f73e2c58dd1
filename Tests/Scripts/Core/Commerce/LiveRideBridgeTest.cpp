/*
 * Runs the live ride bridge against the sandbox server and compares three views of one ride: the
 * requests the server received, the order the commerce engine holds, and the answer an action
 * gives to its callback. The tests steer the server by switching its scripted driver and rider,
 * making requests fail or pushing events, and then let the app run. Request counts go back to the
 * last ForgetRequests, so that call has to stand directly before the stretch being measured.
 */
#include "Sandbox/Services/Rides.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/LiveRides.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Wallet.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;

class LiveRideBridge : public Journey
{
protected:
    // The tests compare texts word for word, so the language is fixed here, once the base set-up
    // is done.
    void SetUp() override
    {
        Journey::SetUp();
        PibboLocale::SetLanguage(PibboLanguage::English);
    }

    // Looked up on each call and not kept, because a test may Restart the app in between.
    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }
    static PibboRideLive& Bridge() { return *PibboRideLive::Instance(); }
    // A reference into the sandbox server's own state, so a test can read or change what the
    // server knows without sending a request.
    Sandbox::RidesState& Rides() { return Server().State<Sandbox::RidesState>(); }

    // With both scripts off nobody on the server's side moves a ride on, so it stays in the state
    // the test has brought it to.
    void StopScripts()
    {
        Rides().ScriptedDriver = false;
        Rides().ScriptedRider = false;
    }

    // Counts what reached the server, so a poll that was answered with an error counts too.
    std::size_t Polls() { return Server().Requests("GET", "/rides/active").size(); }

    std::pair<bool, std::string> Book() { return BookLiveMotorRide(*this); }

    /// Runs an action to its end.
    std::pair<bool, std::string> Act(const std::function<void(PibboRideLive::ActionCallback)>& action)
    {
        // Empty means "not answered yet", which a plain pair could not tell from a refusal. An
        // answer given before the action even returns is kept as well.
        std::optional<std::pair<bool, std::string>> answer;
        action([&](bool ok, const std::string& message) { answer.emplace(ok, message); });
        // Throws because GoogleTest's ASSERT macros return without a value and so cannot stand in
        // a function that returns one.
        if (!RunUntil([&] { return answer.has_value(); }))
            throw std::runtime_error("The action did not end.");
        return *answer;
    }
};
} // namespace

TEST_F(LiveRideBridge, PollsQuicklyOnlyWhileItMattersAndNeverSignedOut)
{
    RunFor(40);
    EXPECT_EQ(Polls(), 0u);

    SignInAsGuest();
    StopScripts();
    Server().ForgetRequests();
    // Two polls in 61 s fit one about every 30 s while idle; the extra second lets the second one
    // through.
    RunFor(61);
    EXPECT_EQ(Polls(), 2u);

    Engine().SetDriverModeOn(true);
    Bridge().SyncSoon();
    Server().ForgetRequests();
    // SyncSoon asks at once, and driver mode shortens the interval to about 3 s, so polls near 0,
    // 3, 6 and 9 s make four. The extra 0.05 s keeps the last one inside the window.
    RunFor(9.05);
    EXPECT_EQ(Polls(), 4u);

    // A failed poll does not stop the polling.
    Server().Fail("GET", "/rides/active", 503, "UNAVAILABLE", 2);
    Server().ForgetRequests();
    // This window opens just after the poll at 9 s and holds those near 12, 15 and 18 s: three,
    // the failed ones included.
    RunFor(9.05);
    EXPECT_EQ(Polls(), 3u);

    // Any other ride event asks at once.
    Server().ForgetRequests();
    // Two events pushed together lead to one poll, not two. Their bodies hold nothing usable, so
    // an event serves as a prompt to ask and not as a source of data.
    Server().PushToAll("ride:status", Json{{"whatever", true}});
    Server().PushToAll("safety:update", Json::Object());
    Step(3);
    EXPECT_EQ(Polls(), 1u);
}

TEST_F(LiveRideBridge, ReportsADriverUntilTheServerHasHeardThatItWentOffline)
{
    EnterMap();
    StopScripts();
    // Checked first, so that a missing position fix shows here and not as a wrong number of
    // reports.
    ASSERT_TRUE(GPSLocationService::Instance()->HasRealFix());
    Engine().SetDriverModeOn(true);
    // Three reports in 10.05 s match one at once and then one about every 5 s.
    RunFor(10.05);
    auto reports = Server().Requests("POST", "/driver/presence");
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_TRUE(reports[0].Body["online"].Bool());
    EXPECT_EQ(reports[0].Body["vehicle"].Text(), "motor");
    EXPECT_TRUE(Rides().Drivers.begin()->second.Online);

    Engine().SetDriverModeOn(false);
    // The first offline report fails, so the bridge has to send it again. The second is accepted
    // and the reporting ends; at the former pace 20 s would hold more than two.
    Server().Fail("POST", "/driver/presence", 500, "BROKEN");
    Server().ForgetRequests();
    RunFor(20);
    reports = Server().Requests("POST", "/driver/presence");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_FALSE(reports[1].Body["online"].Bool());
    EXPECT_FALSE(Rides().Drivers.begin()->second.Online);
}

TEST_F(LiveRideBridge, ARiderBooksAndTheScriptedDriverDrivesTheTripToItsEnd)
{
    Sandbox::User& rider = SignInAsGuest();
    auto [ok, message] = Book();
    ASSERT_TRUE(ok) << message;
    EXPECT_THAT(message, testing::StartsWith("Searching driver • "));
    EXPECT_THAT(message, testing::HasSubstr(" km by road • "));
    EXPECT_EQ(Engine().ActiveOrder()->ServerStatus, "searching");
    EXPECT_EQ(Bridge().LastBookErrorCode(), std::nullopt);

    // A second action while one runs is refused at once.
    std::vector<std::string> answers;
    // Arrived is still waiting when Complete is called, so the later call is answered first:
    // answers[0] belongs to Complete and answers[1] to Arrived, which is turned down because the
    // user is the rider.
    Bridge().Arrived([&](bool, const std::string& text) { answers.push_back(text); });
    Bridge().Complete([&](bool, const std::string& text) { answers.push_back(text); });
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], "Please wait...");
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], "Hanya driver yang bisa melakukan ini.");
    EXPECT_EQ(Bridge().LastError(), answers[1]);

    ASSERT_TRUE(RunUntil([&] { return Engine().ActiveOrder()->ServerStatus == "arrived"; }, 120));
    EXPECT_TRUE(Engine().ActiveOrder()->HasLiveDriver);
    EXPECT_EQ(Engine().ActiveOrder()->HelperName, "PibboRide driver");

    // The driver waits for the fare in escrow.
    RunFor(5);
    EXPECT_EQ(Engine().ActiveOrder()->ServerStatus, "arrived");
    // The balance and the wallet's reply are set before the lock is launched, so both are in place
    // when the wallet is asked.
    WalletBalances()["KVN"] = 1'000'000'000'000;
    WalletApp().Answer = Platform::SimulatedWalletApp::Behaviour::Approve;
    Engine().LaunchEscrowActionForOrder(false, "lock", -1);
    std::vector<int> coins;
    // Subscribed before the trip starts, so that no collected coin is missed.
    Engine().OnRideCoinsCollected.Subscribe(
        this, [&](const std::vector<int>& indexes) { coins.insert(coins.end(), indexes.begin(), indexes.end()); });
    ASSERT_TRUE(RunUntil([&] { return Engine().ActiveOrder()->ServerStatus == "completed"; }, 600))
        << Engine().ActiveOrder()->ServerStatus << " " << Engine().ActiveOrder()->EscrowStatus << " "
        << Server().Requests("POST", "/rides/*").back().Path;
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::Completed);
    EXPECT_FALSE(coins.empty());

    // Runs on after the end so that a repeated request would show up; one is expected, for this
    // ride.
    RunFor(10);
    const auto plays = Server().Requests("GET", "/rides/play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Query("orderId"), Engine().ActiveOrder()->ServerOrderId);
    ASSERT_TRUE(Bridge().LastPlay());
    EXPECT_EQ(Bridge().LastPlay()->RidesAsRider, 1);
    (void)rider;
}

TEST_F(LiveRideBridge, ADriverTakesTheScriptedRidersOfferAndNeedsTheRightPin)
{
    EnterMap();
    // The scripted rider stays on to send the offer. The scripted driver is off because the user
    // plays that part.
    Rides().ScriptedDriver = false;
    Engine().SetDriverModeOn(true);
    ASSERT_TRUE(RunUntil([&] { return Engine().PendingIncomingOffer() != nullptr; }, 30));
    const auto offer = Engine().PendingIncomingOffer();
    EXPECT_FALSE(offer->ServerOfferId.empty());

    ASSERT_TRUE(Act([&](auto done) { Bridge().AcceptOffer(offer, done); }).first);
    EXPECT_FALSE(Engine().PendingIncomingOffer());
    ASSERT_TRUE(Engine().ActiveOrder());
    EXPECT_EQ(Engine().ActiveOrder()->LiveRole, "driver");
    // The driver's side shows dashes in place of the PIN, which is why the test takes the real one
    // from the server's state further down.
    EXPECT_EQ(Engine().ActiveOrder()->PickupOrHandoverPin, "----");

    ASSERT_TRUE(Act([&](auto done) { Bridge().Arrived(done); }).first);
    // A wrong PIN uses up one try and leaves the ride at "arrived", so StartTrip can be called
    // again.
    const auto wrong = Act([&](auto done) { Bridge().StartTrip("0000", done); });
    EXPECT_FALSE(wrong.first);
    EXPECT_EQ(wrong.second, "PIN salah. 4 percobaan lagi.");
    EXPECT_EQ(Engine().ActiveOrder()->ServerStatus, "arrived");

    const std::string pin = Rides().Rides.at(Engine().ActiveOrder()->ServerOrderId).Pin;
    ASSERT_TRUE(Act([&](auto done) { Bridge().StartTrip(pin, done); }).first);
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::InTransit);
    ASSERT_TRUE(Act([&](auto done) { Bridge().Complete(done); }).first);
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::Completed);
    Step(4);
    EXPECT_EQ(Server().Requests("GET", "/rides/play").size(), 1u);
}

TEST_F(LiveRideBridge, ARideThatTheServerNoLongerKnowsLeavesTheDevice)
{
    SignInAsGuest();
    StopScripts();
    ASSERT_TRUE(Book().first);
    // Kept now, because the order is gone by the time the summary is compared.
    const std::string code = Engine().ActiveOrder()->OrderId;
    // With the server's table empty the next poll brings no ride, and the bridge then drops the
    // order from the device.
    Rides().Rides.clear();
    Bridge().SyncSoon();
    Step(4);
    EXPECT_FALSE(Engine().ActiveOrder());
    EXPECT_EQ(Engine().LastCancelSummary(), code + ": order released");

    // Without a live ride the actions say so, and without a price booking does too.
    EXPECT_EQ(Act([&](auto done) { Bridge().Cancel(PibboRideCancelActor::Rider, false, false, done); }).second,
              "No live ride.");
    EXPECT_EQ(Act([&](auto done) { Bridge().Book(std::nullopt, KorvaneSettlementToken::KVN, done); }).second,
              "No price yet.");
}

TEST_F(LiveRideBridge, NullsAndWrongShapesFromTheServerBreakNothing)
{
    SignInAsGuest();
    StopScripts();
    // The id, the status and the route string are the fields with a value. The ride is still taken
    // over: missing texts get defaults, and the null in the coin list yields no coin.
    const Json nulls{{"id", "r-null"},        {"role", nullptr},
                     {"status", "searching"}, {"pickup", nullptr},
                     {"dest", nullptr},       {"fare", nullptr},
                     {"pin", nullptr},        {"driver", nullptr},
                     {"polyline6", "\\"},     {"coins", Json::Array({nullptr})},
                     {"escrow", nullptr}};
    Server().Answer("GET", "/rides/active", Json{{"order", nulls}, {"offer", nullptr}});
    Bridge().SyncSoon();
    Step(3);
    ASSERT_TRUE(Engine().ActiveOrder());
    EXPECT_EQ(Engine().ActiveOrder()->ServerOrderId, "r-null");
    EXPECT_EQ(Engine().ActiveOrder()->PickupOrHandoverPin, "----");
    EXPECT_EQ(Engine().ActiveOrder()->OriginName, "Pickup point");
    EXPECT_TRUE(Engine().ActiveOrder()->RideCoins.empty());

    // An answer of the wrong shape is dropped whole, and so are events that are not what they say.
    Server().Answer("GET", "/rides/active", Json{{"order", Json{{"id", "r-2"}, {"distanceM", "far"}}}});
    Bridge().SyncSoon();
    Step(3);
    // Still the earlier ride: one text where a number belongs discards the whole answer, its
    // readable id "r-2" included.
    EXPECT_EQ(Engine().ActiveOrder()->ServerOrderId, "r-null");
    Server().PushToAll("ride:driver_location", Json{{"orderId", "r-null"}, {"lat", "north"}});
    Server().PushToAll("ride:coin", Json{{"orderId", "r-null"}, {"idx", "all"}});
    // Sent as raw text, since a body that is not valid JSON cannot be built from a Json value.
    Server().PushPacket("42[\"ride:coin\",not json]");
    Step(3);
    EXPECT_FALSE(Engine().ActiveOrder()->HasLiveDriver);
}

TEST_F(LiveRideBridge, WithDemonstrationRidesItStaysQuiet)
{
    // Set before Restart, so that the app finds it while starting.
    Options.Settings.Set("rides.demoRides", true);
    Restart();
    SignInAsGuest();
    Server().ForgetRequests();
    // A live device that is signed in polls about every 30 s, so 40 s are enough to show a poll.
    RunFor(40);
    EXPECT_FALSE(PibboCommerceEngine::RideBackendLive());
    EXPECT_EQ(Polls(), 0u);
    EXPECT_EQ(Act([&](auto done) { Bridge().Arrived(done); }).second, "No live ride.");
    // Handed to the engine directly, as no poll will bring a ride. The answer then changes from
    // "No live ride." to the one about the mode, so a missing ride is noticed before the mode is.
    Engine().ApplyLiveRide(ZuviQuest::Network::RideOrderDto{.Id = "r-1", .Role = "rider", .Status = "searching"});
    EXPECT_EQ(Act([&](auto done) { Bridge().Arrived(done); }).second, "Live mode is off.");
    EXPECT_EQ(Logged.Count("[PibboRide] Server mode OFF"), 1);
}

TEST_F(LiveRideBridge, ARiderCancelsWhileSearchingFreeOfCharge)
{
    SignInAsGuest();
    // Without a scripted driver the ride is still searching when it is cancelled, which is the
    // case without a fee.
    StopScripts();
    ASSERT_TRUE(Book().first);
    const auto cancelled = Act([&](auto done) { Bridge().Cancel(PibboRideCancelActor::Rider, false, false, done); });
    EXPECT_TRUE(cancelled.first);
    EXPECT_EQ(cancelled.second, "Cancelled free of charge.");
    EXPECT_FALSE(Engine().ActiveOrder());
    EXPECT_THAT(Engine().LastCancelSummary(), testing::EndsWith(": cancelled, no fee"));
}

TEST_F(LiveRideBridge, BooksInEveryAssetThroughTheOneLockedActionAndLocksTheFareInThatAsset)
{
    SignInAsGuest();
    StopScripts();
    WalletApp().Answer = Platform::SimulatedWalletApp::Behaviour::Approve;
    // KVN is not in this list; the scripted trip above already pays in it.
    for (const KorvaneSettlementToken asset : {KorvaneSettlementToken::KUSD, KorvaneSettlementToken::PIBBO})
    {
        const std::string name(TokenName(asset));
        const auto quote = QuoteLiveMotorRide(*this);
        ASSERT_TRUE(quote) << name;
        std::optional<std::pair<bool, std::string>> booked;
        // Not wrapped in Act, because this booking must still be running when the second Book is
        // tried.
        Bridge().Book(quote, asset, [&](bool ok, const std::string& message) { booked.emplace(ok, message); });
        EXPECT_EQ(Act([&](auto done) { Bridge().Book(quote, asset, done); }).second, "Please wait...") << name;
        ASSERT_TRUE(RunUntil([&] { return booked.has_value(); })) << name;
        EXPECT_EQ(*booked, std::make_pair(true, "Booked with " + name + "!"));
        EXPECT_EQ(Server().Requests("POST", "/rides").back().Body["paymentAsset"].Text(), name);
        // Read before the steps below, since the cancel at the end of the round releases this
        // order.
        const PibboActiveOrder& order = *Engine().ActiveOrder();
        EXPECT_EQ(order.PaymentAsset, name);
        EXPECT_EQ(order.Token, asset);

        // The wallet pays the server's amount in that asset, and the server accepts the lock.
        WalletBalances()[name] = 1'000'000'000'000;
        Engine().LaunchEscrowActionForOrder(false, "create_and_fund_order", -1);
        ASSERT_TRUE(RunUntil([&] { return Engine().ActiveOrder()->EscrowStatus == "locked"; })) << name;
        // Frees the device for the next round, and shows that a fare already locked does not
        // prevent cancelling.
        ASSERT_TRUE(Act([&](auto done) { Bridge().Cancel(PibboRideCancelActor::Rider, false, false, done); }).first);
    }

    // An expired quote is told apart whatever the asset, so that the hub asks for a new one.
    const auto quote = QuoteLiveMotorRide(*this);
    Server().Fail("POST", "/rides", 409, "QUOTE_EXPIRED");
    EXPECT_FALSE(Act([&](auto done) { Bridge().Book(quote, KorvaneSettlementToken::PIBBO, done); }).first);
    // The code is kept apart from the message, so a caller need not compare texts. After a
    // successful booking it is empty.
    EXPECT_EQ(Bridge().LastBookErrorCode(), "QUOTE_EXPIRED");
}
} // namespace Testing
