/*
 * Checks how server orders become the engine's active order, either applied directly or found by
 * the timed poll. Applying an order translates its status into a stage, fills gaps with fallbacks
 * and hides the buyer's secrets from a helper, while a cancelled order is removed with a summary.
 * The poll tests settle which order wins when the engine already holds one: a demonstration order
 * in progress stays, a finished one gives way, and an open order unknown to the server is closed.
 * The rest covers loads that overlap or fail, and the photo cached with an order.
 */
#include "Engine/Core/Crypto.h"
#include "Engine/Storage/Preferences.h"
#include "Sandbox/Services/Jastip.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/ApiClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;
using ZuviQuest::Network::JastipOrderDto;

class JastipSync : public Journey
{
protected:
    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }
    static PibboCommerceEngine::OrderView Order() { return Engine().ActiveOrder(); }

    void SignIn()
    {
        SignInAsGuest();
        // Without the scripted buyer, the server knows no order but what a test gives it.
        Server().State<Sandbox::JastipState>().Scripted = false;
        Step(3);
    }

    // Sets id, role and status and leaves the rest at its defaults, so a test adds just the fields
    // it is about.
    static JastipOrderDto ServerOrder(std::string id, std::string status, std::string role = "buyer")
    {
        return {.Id = std::move(id), .Role = std::move(role), .Status = std::move(status)};
    }

    // An order made on the device, with no counterpart on the server. The caller shares it with
    // the engine, so a stage changed through the pointer is what the next poll sees.
    static PibboCommerceEngine::OrderPtr DemoParcel(PibboEscrowStage stage)
    {
        const auto quote = PibboCommerceEngine::CalculateJastipQuote(
            nullptr, JastipStoreMode::PartnerPibboShop, 6'000'000, 10, JastipDimensionClass::Small_S,
            PibboVehicleType::Motor, JastipDeliveryWindow::ExpressNow, KorvaneSettlementToken::KUSD);
        auto order = Engine().LockEscrowOrder(quote, "Harbour Bay", "Mega Mall", "Cake box", "", "", "",
                                              JastipServiceKind::SendPackage, "Cake box", false);
        order->Stage = stage;
        return order;
    }

    /// The next poll of the active order answers with `body`.
    void NextActiveAnswer(const Json& body) { Server().Answer("GET", "/jastip/active", body); }
    // One second more than the 25 s between polls, so that a poll falls within the wait.
    void WaitForPoll() { RunFor(26); }
};
} // namespace

TEST_F(JastipSync, AHelpersCopyHidesTheBuyersSecretsAndFillsTheGapsWithFallbacks)
{
    // The role "Driver" makes the user the helper, whatever its case.
    JastipOrderDto server = ServerOrder("abc123xyz", "accepted", "Driver");
    server.Pin = "4821";
    server.ReleaseSecret = "buyer-secret";
    // An empty name and a latitude of 0 count as missing and are filled from StoreName and
    // StoreLat below, while the longitude of 104.2 is kept.
    server.Store = ZuviQuest::Network::JastipStorePointDto{.Name = "", .Lat = 0, .Lon = 104.2};
    server.StoreName = "Kopi Square";
    server.StoreLat = 1.3;
    server.DropLat = 1.25;
    server.DropLon = 104.1;
    // The highest item ceiling that still makes the order a parcel; with 10'001, further down, it
    // becomes a purchase.
    server.ItemCeilingKusdUnits = 10'000;
    server.DeliveryFeeKusdUnits = 1'200'000;
    server.TipKusdUnits = 300'000;
    // A quantity of 0 is shown as 1, and an item without a name is shown by its id: "1x Tea, 2x
    // x9".
    server.Items = {{.ItemId = "t1", .Name = "Tea", .Qty = 0}, {.ItemId = "x9", .Name = "", .Qty = 2}};
    Engine().ApplyLiveJastipOrder(server, false);

    ASSERT_TRUE(Order());
    const PibboActiveOrder& order = *Order();
    // The first six characters of the server's id, in capitals, after "PJ-".
    EXPECT_EQ(order.OrderId, "PJ-ABC123");
    EXPECT_EQ(order.EscrowRef, "SERVER-JASTIP");
    EXPECT_EQ(order.Stage, PibboEscrowStage::DriverBondedAccepted);
    EXPECT_TRUE(order.IsIncomingDriverJob);
    EXPECT_EQ(order.PickupOrHandoverPin, "----");
    EXPECT_EQ(order.ReleaseSecret, "");
    EXPECT_EQ(order.HelperName, "You (helper)");
    EXPECT_EQ(Engine().ActiveSimRole(), CommerceSimRole::DriverOrCourier);
    EXPECT_EQ(order.OriginName, "Kopi Square");
    EXPECT_EQ(order.PickupLat, 1.3);
    EXPECT_EQ(order.PickupLon, 104.2);
    EXPECT_TRUE(order.HasRideGeometry);
    EXPECT_EQ(order.JastipKind, JastipServiceKind::SendPackage);
    EXPECT_EQ(order.StoreMode, JastipStoreMode::NonPartnerMall);
    EXPECT_EQ(order.CartSummary, "1x Tea, 2x x9");
    EXPECT_EQ(order.BondVelts, 250'000'000);
    EXPECT_EQ(order.HelperBondLockedVelts, 250'000'000);
    // Ceiling, delivery fee and tip together: 10'000 + 1'200'000 + 300'000 = 1'510'000.
    EXPECT_EQ(order.TotalLockedKusdUnits, 1'510'000);
    EXPECT_EQ(order.LiveDexKusdPerKvn, PibboCommerceEngine::FallbackDexKusdPerKvn);
    // The order names no rate, so the fallback is used. It is written out as a number here, which
    // ties the test to the value and not just to the constant.
    EXPECT_EQ(order.TotalLockedKvnVelts, PibboCommerceEngine::KusdToKvnVelts(1'510'000, 0.00057));
    // Four hours in milliseconds.
    EXPECT_EQ(order.DeliveryWindowMs, 14'400'000);
    EXPECT_EQ(order.PaymentAsset, "KVN");
    ASSERT_FALSE(order.AuditTrail.empty());
    EXPECT_NE(order.AuditTrail.back().find("[JASTIP] accepted"), std::string::npos);

    // The same order applied again, now as the buyer: what was hidden from the helper must appear,
    // so nothing may stick from the first pass.
    server.Role = "buyer";
    server.ItemCeilingKusdUnits = 10'001;
    server.HelperId = "";
    // The escrow's own secret is empty, so the one on the order must be used.
    server.Escrow = ZuviQuest::Network::OrderEscrowDto{.AssetId = "kvn:kusd", .ReleaseSecret = ""};
    Engine().ApplyLiveJastipOrder(server, false);
    EXPECT_EQ(Order()->JastipKind, JastipServiceKind::BuyForMe);
    EXPECT_EQ(Order()->PickupOrHandoverPin, "4821");
    EXPECT_EQ(Order()->ReleaseSecret, "buyer-secret");
    EXPECT_EQ(Order()->HelperName, "Waiting helper...");
    EXPECT_EQ(Order()->PaymentAsset, "KUSD"); // from the escrow asset, as the order names none
    EXPECT_EQ(Order()->Token, KorvaneSettlementToken::KUSD);
}

TEST_F(JastipSync, ServerStatusesMapOntoStages)
{
    using enum PibboEscrowStage;
    // Case does not matter, and an empty or unknown status falls back to the earliest stage
    // instead of failing. "cancelled" has no row, because it removes the order.
    const std::vector<std::pair<std::string, PibboEscrowStage>> cases{
        {"open", EscrowLocked},
        {"searching", EscrowLocked},
        {"", EscrowLocked},
        {"whatever", EscrowLocked},
        {"SHOPPING", DriverBondedAccepted},
        {"bonded", DriverBondedAccepted},
        {"receipt_submitted", ReceiptVerified},
        {"picked_up", ReceiptVerified},
        {"delivering", InTransit},
        {"pin_ready", PinHandshakeReady},
        {"Arrived", PinHandshakeReady},
        {"released", Completed},
        {"completed", Completed},
        {"disputed", DisputeFrozen},
    };
    // The status is added to the message, so that a failure shows which row it was.
    for (const auto& [status, stage] : cases)
        EXPECT_EQ(PibboCommerceEngine::JastipStageFromStatus(status), stage) << status;
}

TEST_F(JastipSync, ACancelledOrderLeavesWithASummaryButNeverTakesAnotherOrderWithIt)
{
    // The summary is worded in the chosen language, so that is set before the order is cancelled.
    PibboLocale::SetLanguage(PibboLanguage::Indonesian);
    Engine().ApplyLiveJastipOrder(ServerOrder("fe12ab99", "accepted"), false);
    Engine().ApplyLiveJastipOrder(ServerOrder("fe12ab99", "CANCELLED"), false);
    EXPECT_FALSE(Order());
    EXPECT_EQ(Engine().LastCancelSummary(), "PJ-FE12AB: dibatalkan");
    // The saved copy has to go together with the active order.
    EXPECT_EQ(Prefs::GetString(PibboCommerceEngine::PrefActiveOrderKey), "");

    auto ride = std::make_shared<PibboActiveOrder>();
    ride->ServiceType = PibboServiceType::Ride;
    // The ride has the same server id as the cancelled order, so the id alone must not decide what
    // is removed.
    ride->ServerOrderId = "fe12ab99";
    Engine().AdoptActiveOrder(ride);
    // Clears the summary of the first half, so that the last check speaks for the second half
    // alone.
    Engine().ClearLastCancelSummary();
    Engine().ApplyLiveJastipOrder(ServerOrder("fe12ab99", "cancelled"), true);
    EXPECT_EQ(Order(), ride);
    EXPECT_EQ(Engine().LastCancelSummary(), "");
}

TEST_F(JastipSync, ACompletedOrderIsCountedOnceEvenWhenItIsLaterReleased)
{
    // The count runs on across orders, so the test compares with its value at the start.
    const int before = Engine().CompletedOrdersCount();
    Engine().ApplyLiveJastipOrder(ServerOrder("o-done", "delivered"), false);
    Engine().ApplyLiveJastipOrder(ServerOrder("o-done", "completed"), false);
    Engine().ApplyLiveJastipOrder(ServerOrder("o-done", "released"), false);
    Engine().ApplyLiveJastipOrder(ServerOrder("o-done", "released"), false);
    EXPECT_EQ(Order()->Stage, PibboEscrowStage::Completed);
    EXPECT_EQ(Engine().CompletedOrdersCount(), before + 1);
    const auto& trail = Order()->AuditTrail;
    // Four updates leave three entries: delivered, completed and released. The repeated "released"
    // adds none.
    ASSERT_EQ(trail.size(), 3u);
    EXPECT_NE(trail.back().find("[JASTIP] released"), std::string::npos);
}

TEST_F(JastipSync, APollLeavesADemoOrderInProgressAloneButReplacesAFinishedOne)
{
    SignIn();
    const auto demo = DemoParcel(PibboEscrowStage::DriverBondedAccepted);
    const Json found = {{"buyerOrder", {{"id", "srv-new-1"}, {"status", "accepted"}}}};
    NextActiveAnswer(found);
    WaitForPoll();
    // Compares pointers: it must be the very same order, not an equal one.
    EXPECT_EQ(Order(), demo);

    // Changed through the shared pointer, so the engine's active order is now a finished one that
    // the poll may replace.
    demo->Stage = PibboEscrowStage::Completed;
    NextActiveAnswer(found);
    WaitForPoll();
    ASSERT_TRUE(Order());
    EXPECT_EQ(Order()->ServerOrderId, "srv-new-1");
}

TEST_F(JastipSync, AnOpenOrderThatTheServerNoLongerHasIsClosedButAFinishedOneStays)
{
    SignIn();
    // Applied to the engine alone, so the server's next answer does not contain it.
    Engine().ApplyLiveJastipOrder(ServerOrder("gone-order", "accepted"), false);
    WaitForPoll(); // the sandbox has no such order
    EXPECT_FALSE(Order());
    EXPECT_EQ(Engine().LastCancelSummary(), "PJ-GONE-O: order closed");

    Engine().ApplyLiveJastipOrder(ServerOrder("done-order", "completed"), false);
    // The server reports the finished order as a recent one, no longer as active, and with a
    // capital letter in its status.
    NextActiveAnswer(Json{{"recentOrder", {{"id", "done-order"}, {"status", "Completed"}}}});
    WaitForPoll();
    ASSERT_TRUE(Order());
    EXPECT_EQ(Order()->ServerOrderId, "done-order");
}

TEST_F(JastipSync, LoadsReportOnceAndAreNotStartedTwice)
{
    std::vector<std::pair<bool, std::string>> reports;
    const auto report = [&reports](bool ok, const std::string& text) { reports.emplace_back(ok, text); };
    // Before signing in, both loads report their failure within the call.
    Engine().RefreshJastipActive(report);
    Engine().RefreshJastipOpenOffers(report);
    EXPECT_THAT(reports,
                testing::ElementsAre(testing::Pair(false, "Not signed in."), testing::Pair(false, "Not signed in.")));

    SignIn();
    reports.clear();
    // Holds the answer back, so that the second call is certain to come while the first is still
    // under way.
    Server().Hold("GET", "/jastip/open-offers");
    Engine().RefreshJastipOpenOffers(report);
    Engine().RefreshJastipOpenOffers(report);
    Step(2);
    EXPECT_EQ(Server().Requests("GET", "/jastip/open-offers").size(), 1u);
    Server().Release();
    Step(3);
    // One report for two calls: the second callback is dropped, not called along with the first.
    EXPECT_THAT(reports, testing::ElementsAre(testing::Pair(true, "")));
}

TEST_F(JastipSync, OpenJobsSkipThoseWithoutAnIdAndAFailedLoadKeepsTheList)
{
    SignIn();
    int changed = 0;
    Engine().OnJastipOpenOffersChanged.Subscribe(this, [&changed] { ++changed; });
    Server().Answer("GET", "/jastip/open-offers",
                    Json{{"orders", Json::Array({Json{{"id", "job-1"}, {"status", "open"}}, Json{{"id", ""}}})}});
    // A load without a callback is allowed; the event still tells of the new list.
    Engine().RefreshJastipOpenOffers(nullptr);
    Step(3);
    ASSERT_EQ(Engine().LiveJastipOpenOffers().size(), 1u);
    EXPECT_EQ(Engine().LiveJastipOpenOffers()[0].Id, "job-1");
    EXPECT_EQ(changed, 1);

    Server().Fail("GET", "/jastip/open-offers", 503, "DOWN");
    bool failed = false;
    Engine().RefreshJastipOpenOffers([&failed](bool ok, const std::string&) { failed = !ok; });
    Step(3);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Engine().LiveJastipOpenOffers().size(), 1u);
    // A failed load raises no event, since the list has not changed.
    EXPECT_EQ(changed, 1);
}

TEST_F(JastipSync, ANewReceiptPhotoDropsTheOneOnTheDevice)
{
    JastipOrderDto server = ServerOrder("rc-1", "receipt_submitted");
    server.ReceiptEvidenceId = "ev-1";
    Engine().ApplyLiveJastipOrder(server, false);
    // Stands in for a photo fetched earlier. Its evidence id matches the order's, so applying the
    // same order again must keep the bytes.
    Engine().FixtureOrder()->CachedReceiptBytes = "jpeg-1";
    Engine().FixtureOrder()->CachedReceiptEvidenceId = "ev-1";
    Engine().ApplyLiveJastipOrder(server, false);
    EXPECT_EQ(Order()->CachedReceiptBytes, "jpeg-1");

    // A new evidence id means another photo. Bytes and id must go together, or the old picture
    // would pass for the new receipt.
    server.ReceiptEvidenceId = "ev-2";
    Engine().ApplyLiveJastipOrder(server, false);
    EXPECT_EQ(Order()->CachedReceiptBytes, "");
    EXPECT_EQ(Order()->CachedReceiptEvidenceId, "");
}
} // namespace Testing
