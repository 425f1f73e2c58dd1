/*
 * Checks how an order becomes a request to the escrow contract, and how the answer gets back into
 * the order. A launch builds the checkout from the order's fields and opens the wallet; an
 * approved transaction then goes to the server, and the order's escrow status changes once the
 * server has verified it. A refusal by the server can leave a gate naming the step that must come
 * first. The tests follow this path through the feedback event, the opened links and the requests
 * the sandbox server received.
 */
#include "Engine/Core/Crypto.h"
#include "Engine/Core/Url.h"
#include "Sandbox/Services/Rides.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/LiveRides.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Wallet.h"

#include <limits>

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;
using Platform::SimulatedWalletApp;
using ZuviQuest::Network::ApiOutcome;
using ZuviQuest::Network::EscrowCheckout;
using ZuviQuest::Network::OrderEscrowDto;
using ZuviQuest::Network::ProblemJson;
using ZuviQuest::Network::RideOrderDto;

// Collects each feedback event in order, since the launch and the later verification report
// through the event and not through a return value.
class EscrowHandOver : public Journey
{
protected:
    void SetUp() override
    {
        Journey::SetUp();
        // The messages are compared word for word, so the language has to be fixed first.
        PibboLocale::SetLanguage(PibboLanguage::English);
        Engine().OnEscrowActionFeedback.Subscribe(
            this, [this](bool ok, const std::string& message) { Feedback.emplace_back(ok, message); });
    }

    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }

    // The item ceiling of 8.8 million and the escrow ceiling of 9.0 million differ on purpose: a
    // result shows which of the two was used and whether the receipt was scaled.
    static PibboActiveOrder Purchase()
    {
        PibboActiveOrder order;
        order.ServiceType = PibboServiceType::Jastip;
        order.ServerOrderId = "j-1";
        order.PaymentAsset = "kusd";
        order.DeliveryFeeKusdUnits = 1'000'000;
        order.ItemCeilingKusdUnits = 8'800'000;
        order.EscrowCeilingUnits = 9'000'000;
        return order;
    }

    /// Books a live ride through the bridge, as the hub does.
    void BookLiveRide()
    {
        SignInAsGuest();
        auto& rides = Server().State<Sandbox::RidesState>();
        // With the scripted driver and rider off, the sandbox does not play their parts while a
        // test is working on the ride.
        rides.ScriptedDriver = rides.ScriptedRider = false;
        const auto [booked, message] = BookLiveMotorRide(*this);
        // A failed ASSERT leaves only this function, not the test that called it.
        ASSERT_TRUE(booked) << message;
    }

    // Each entry holds the success flag and the message, oldest first.
    std::vector<std::pair<bool, std::string>> Feedback;
};
} // namespace

TEST_F(EscrowHandOver, NamesEachStepAsTheContractAndTheServerDo)
{
    // Short names become the contract's method names after trimming and lowering the case. An
    // unknown name is passed on in lower case rather than refused.
    EXPECT_EQ(PibboCommerceEngine::NormalizeContractAction("  LOCK "), "create_and_fund_order");
    EXPECT_EQ(PibboCommerceEngine::NormalizeContractAction("dispute"), "open_dispute");
    EXPECT_EQ(PibboCommerceEngine::NormalizeContractAction("accept_and_bond"), "accept_and_bond");
    EXPECT_EQ(PibboCommerceEngine::NormalizeContractAction("Something"), "something");

    // The opposite direction: contract methods become the server's shorter verbs. An empty action
    // means sync, and a text that is no known method, such as "fund", stays as it is.
    const std::vector<std::pair<std::string, std::string>> verbs = {{"", "sync"},
                                                                    {"create_and_fund_order", "lock"},
                                                                    {" Accept_And_Bond ", "bond"},
                                                                    {"mark_delivered", "deliver"},
                                                                    {"claim_auto_release", "release"},
                                                                    {"claim_delivery_timeout", "refund"},
                                                                    {"open_dispute", "dispute"},
                                                                    {"mutual_cancel", "cancel"},
                                                                    {"lock", "lock"},
                                                                    {"fund", "fund"}};
    for (const auto& [action, verb] : verbs)
        EXPECT_EQ(PibboCommerceEngine::NormalizeServerVerifyAction(action), verb) << action;

    const std::string digits(64, 'A');
    // Text that already is a hash of 64 hex digits is only tidied: spaces and the 0x prefix go,
    // and the digits become lower case.
    EXPECT_EQ(PibboCommerceEngine::NormalizeEvidenceHash64(" 0X" + digits + " "), std::string(64, 'a'));
    // One digit too few makes it ordinary text, which is hashed itself. Text is trimmed before
    // hashing, so stray spaces do not change the evidence, and blank text gives no hash.
    EXPECT_EQ(PibboCommerceEngine::NormalizeEvidenceHash64(std::string(63, 'a')), Sha256Hex(std::string(63, 'a')));
    EXPECT_EQ(PibboCommerceEngine::NormalizeEvidenceHash64(" photo "), Sha256Hex("photo"));
    EXPECT_EQ(PibboCommerceEngine::NormalizeEvidenceHash64("  "), std::nullopt);
}

TEST_F(EscrowHandOver, AsksTheContractForExactlyWhatEachStepNeeds)
{
    PibboActiveOrder ride;
    ride.ServerOrderId = "r-1";
    ride.PaymentAsset = "";
    ride.Token = KorvaneSettlementToken::KVN;
    ride.TotalLockedKusdUnits = 3'000'000;
    ride.TotalLockedKvnVelts = 526'315'789'474;
    ride.DeliveryWindowMs = 0;
    ride.ReleaseSecret = "s3cret";
    // The last argument replaces the courier's amount, and -1 means that none is given. The false
    // before it marks a ride.
    const EscrowCheckout lock = PibboCommerceEngine::BuildEscrowCheckout(ride, false, "lock", -1);
    EXPECT_EQ(lock.Action, "create_and_fund_order");
    EXPECT_EQ(lock.Service, "ride");
    EXPECT_EQ(lock.OrderId, "r-1");
    EXPECT_EQ(lock.AssetSymbol, "KVN");
    // A ride has no goods, so its whole locked total goes to the courier's side, here in Velts
    // because the empty payment asset leaves the choice to Token.
    EXPECT_EQ(lock.CourierUnits, 526'315'789'474);
    EXPECT_EQ(lock.MerchantCeilingUnits, 0);
    EXPECT_EQ(lock.ActualMerchantUnits, 0);
    EXPECT_EQ(lock.BondVelts, 200'000'000);
    // A window of zero is replaced by four hours: 4 x 3'600'000 ms.
    EXPECT_EQ(lock.DeliveryWindowMs, 14'400'000);
    // The release secret is left out of the lock request and handed over only with the step that
    // needs it.
    EXPECT_EQ(lock.ReleaseSecret, "");
    EXPECT_EQ(PibboCommerceEngine::BuildEscrowCheckout(ride, false, "release", -1).ReleaseSecret, "s3cret");

    PibboActiveOrder purchase = Purchase();
    purchase.ActualReceiptKusdUnits = 4'400'000;
    const EscrowCheckout half = PibboCommerceEngine::BuildEscrowCheckout(purchase, true, "deliver", -1);
    EXPECT_EQ(half.AssetSymbol, "KUSD");
    EXPECT_EQ(half.CourierUnits, 1'000'000);
    EXPECT_EQ(half.MerchantCeilingUnits, 9'000'000);
    // The receipt is scaled from the item ceiling to the escrow ceiling: 4.4 of 8.8 million is
    // half, and half of 9'000'000 is 4'500'000.
    EXPECT_EQ(half.ActualMerchantUnits, 4'500'000);
    EXPECT_EQ(half.BondVelts, 250'000'000);

    // This receipt is above the item ceiling. Scaling alone would ask for more than was locked, so
    // the result stops at the escrow ceiling.
    purchase.ActualReceiptKusdUnits = 9'999'999;
    EXPECT_EQ(PibboCommerceEngine::BuildEscrowCheckout(purchase, true, "mark_delivered", -1).ActualMerchantUnits,
              9'000'000);
    // A product beyond 64 bits still divides exactly.
    purchase.EscrowCeilingUnits = 4'000'000'000'000'000'000;
    // 4'000'000'000'000'000'000 x 4'400'000 is about 1.8e25, far beyond 64 bits, and a double
    // would lose digits. The exact result is again one half.
    purchase.ActualReceiptKusdUnits = 4'400'000;
    EXPECT_EQ(PibboCommerceEngine::BuildEscrowCheckout(purchase, true, "mark_delivered", -1).ActualMerchantUnits,
              2'000'000'000'000'000'000);

    purchase = Purchase();
    purchase.ActualReceiptKusdUnits = 8'000'000;
    purchase.EscrowStatus = "DeLiVeReD";
    // Once the goods are marked delivered, the claimed amount counts. Scaling the receipt would
    // give 8'181'818 instead of 7'000'001. The status is compared without regard to case.
    purchase.ClaimedMerchantUnits = 7'000'001;
    EXPECT_EQ(PibboCommerceEngine::BuildEscrowCheckout(purchase, true, "confirm_release", -1).ActualMerchantUnits,
              7'000'001);
    // A cancelled order pays the merchant nothing, whatever the receipt says.
    EXPECT_EQ(PibboCommerceEngine::BuildEscrowCheckout(purchase, true, "cancel_unaccepted", -1).ActualMerchantUnits, 0);
    // Zero is a real amount for the courier, not a missing one, so a mutual cancel can leave the
    // courier with nothing.
    EXPECT_EQ(PibboCommerceEngine::BuildEscrowCheckout(purchase, true, "mutual_cancel", 0).CourierUnits, 0);
}

// Both ways of finding the courier's share can pass the 64-bit limit, and signed overflow is
// undefined in C++, so each has to stop at the largest value.
TEST_F(EscrowHandOver, AsksForTheLargestAmountWhenAPurchasesFeesAddUpPastSixtyFourBits)
{
    constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
    PibboActiveOrder purchase = Purchase();
    // The delivery fee of a route of any length is the dearest fare.
    purchase.DeliveryFeeKusdUnits = Largest;
    purchase.JastipServiceFeeKusdUnits = 970'000;
    EXPECT_EQ(PibboCommerceEngine::BuildEscrowCheckout(purchase, true, "lock", -1).CourierUnits, Largest);

    purchase = Purchase();
    purchase.DeliveryFeeKusdUnits = 0;
    // With no delivery fee the share is the locked total less the item ceiling. Taking away -1'000
    // adds 1'000, which would run past the limit.
    purchase.TotalLockedKusdUnits = Largest;
    purchase.ItemCeilingKusdUnits = -1'000;
    EXPECT_EQ(PibboCommerceEngine::BuildEscrowCheckout(purchase, true, "lock", -1).CourierUnits, Largest);
}

TEST_F(EscrowHandOver, AnEscrowRefusalSetsTheGateUntilTheNextLaunch)
{
    // This error code means that the courier's bond is missing, so the gate names accept_and_bond
    // as the step to do first.
    const ApiOutcome bond{false, 409, "ESCROW_NOT_BONDED", ProblemJson{.Title = "ESCROW_NOT_BONDED"}};
    const std::string message = Engine().ResolveAndRecordEscrowGate(bond);
    EXPECT_EQ(message, "Stake courier KVN bond in Korvane Wallet first (Stake Bond).");
    EXPECT_EQ(Engine().LastEscrowGateAction(), "accept_and_bond");
    EXPECT_EQ(Engine().LastEscrowGateMessage(), message);
    ASSERT_EQ(Feedback.size(), 1u);
    EXPECT_FALSE(Feedback[0].first);

    // An error that names no escrow step returns its own text and leaves the earlier gate in
    // place.
    const ApiOutcome other{false, 500, "HTTP_500"};
    EXPECT_EQ(Engine().ResolveAndRecordEscrowGate(other), "HTTP_500");
    EXPECT_EQ(Engine().LastEscrowGateAction(), "accept_and_bond");

    // Without an order the launch only says so, and leaves the gate.
    Engine().LaunchEscrowActionForOrder(true, "bond", -1);
    EXPECT_EQ(Feedback.back(), std::make_pair(false, std::string("No active order or wallet client.")));
    // With an order present the launch clears the gate before the wallet has answered.
    Engine().AdoptActiveOrder(std::make_shared<PibboActiveOrder>(Purchase()));
    Engine().LaunchEscrowActionForOrder(true, "bond", -1);
    EXPECT_EQ(Engine().LastEscrowGateAction(), "");
    EXPECT_EQ(Feedback.back(), std::make_pair(true, std::string("Opening Korvane Escrow...")));
}

TEST_F(EscrowHandOver, AnOrderWithoutItsOwnContractTakesTheServersNotTheLastPagesOne)
{
    // Gives the sandbox time to deliver the server's escrow settings; the check after it stops the
    // test if they have not arrived.
    Step(3);
    ASSERT_TRUE(Engine().ServerEscrowConfig());
    // Stands for a contract id left in the wallet client by another page. The order has none of
    // its own, and the launch must prefer the server's to this one.
    KorvaneWalletClient::Instance()->ActiveEscrowContractId = "c_foreign";
    Engine().AdoptActiveOrder(std::make_shared<PibboActiveOrder>(Purchase()));
    // The wallet never answers, so the test ends at the opened link and no result can change the
    // order.
    WalletApp().Answer = SimulatedWalletApp::Behaviour::NeverReturn;
    Engine().LaunchEscrowActionForOrder(true, "lock", -1);
    ASSERT_FALSE(OpenedLinks.empty());
    const auto link = Url::Parse(OpenedLinks.back());
    ASSERT_TRUE(link);
    // The page address may be wrapped in the "url" parameter of a wallet link; if there is none,
    // the link itself is the page.
    const auto page = Url::Parse(link->Parameter("url").value_or(OpenedLinks.back()));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Parameter("contract"), Sandbox::Chain::EscrowContractId);
    EXPECT_EQ(page->Parameter("action"), "create_and_fund_order");
}

TEST_F(EscrowHandOver, TheRiderLocksTheFareThroughTheWalletAndTheServerVerifiesIt)
{
    BookLiveRide();
    WalletBalances()["KVN"] = 1'000'000'000'000;
    WalletApp().Answer = SimulatedWalletApp::Behaviour::Approve;
    const std::string rideId = Engine().ActiveOrder()->ServerOrderId;
    Engine().LaunchEscrowActionForOrder(false, "create_and_fund_order", -1);
    // Two messages are expected: one when the wallet opens and one when the server has verified
    // the transaction.
    ASSERT_TRUE(RunUntil([&] { return Feedback.size() >= 2; }));

    const auto verify = Server().Requests("POST", "/rides/" + rideId + "/escrow-verify");
    ASSERT_EQ(verify.size(), 1u);
    // The launch used the contract's name for the step; the server gets its own verb for it. A
    // lock carries no evidence, so the hash is empty.
    EXPECT_EQ(verify[0].Body["action"].Text(), "lock");
    EXPECT_EQ(verify[0].Body["evidenceHash"].Text(), "");
    EXPECT_EQ(Feedback.back(), std::make_pair(true, std::string("Escrow create_and_fund_order verified!")));
    EXPECT_EQ(Engine().ActiveOrder()->EscrowStatus, "locked");
    EXPECT_FALSE(Engine().ActiveOrder()->EscrowLockTx.empty());
    EXPECT_FALSE(Engine().ActiveOrder()->ReleaseSecret.empty());

    // A rejected transaction is reported as such, and nothing is verified.
    WalletApp().Answer = SimulatedWalletApp::Behaviour::Reject;
    Engine().LaunchEscrowActionForOrder(false, "release", -1);
    // The launch first reports success for opening the wallet, so the test waits for a failure
    // message and not just for a further one.
    ASSERT_TRUE(RunUntil([&] { return !Feedback.back().first; }));
    EXPECT_EQ(Feedback.back().second, "Escrow tx cancelled: rejected");
    EXPECT_EQ(Server().Requests("POST", "/rides/" + rideId + "/escrow-verify").size(), 1u);

    // A wallet answer that the server cannot match fails with the server's text, and the order stays.
    Engine().HandleEscrowTxResult(true, std::string(64, 'f'), "confirmed", rideId, "confirm_release");
    Step(4);
    EXPECT_EQ(Feedback.back(), std::make_pair(false, std::string("Transaksi tidak ditemukan di chain.")));
    EXPECT_EQ(Engine().ActiveOrder()->EscrowStatus, "locked");
}

TEST_F(EscrowHandOver, CopiesTheServersEscrowDataRecordFirstAndKeepsSecretsFromTheDriver)
{
    Engine().AdoptActiveOrder(std::make_shared<PibboActiveOrder>());
    // The reference stays good because the calls below change the adopted order in place.
    PibboActiveOrder& order = *Engine().FixtureOrder();
    order.ServerOrderId = "r-9";
    order.EscrowOrderHex = "stale";
    order.ReleaseSecret = "kept";
    RideOrderDto ride;
    ride.Id = "r-9";
    ride.Role = "rider";
    ride.EscrowOrderHex = "flat-hex";
    ride.EscrowStatus = "flat-status";
    // The nested record has no order hex, so the flat field fills in. Both carry a status, and the
    // record's "locked" wins over "flat-status".
    ride.Escrow = OrderEscrowDto{.AssetId = "kvn:kusd", .AmountUnits = 5, .Status = "locked"};
    Engine().ApplyRideEscrowMeta(ride);
    EXPECT_EQ(order.EscrowOrderHex, "flat-hex");
    EXPECT_EQ(order.EscrowStatus, "locked");
    // The server sent no secret, and for the rider that must not erase the stored one, which is
    // needed later for the release.
    EXPECT_EQ(order.ReleaseSecret, "kept");
    EXPECT_EQ(order.EscrowCourierUnits, 5);
    EXPECT_EQ(order.PaymentAsset, "KUSD");
    EXPECT_EQ(order.Token, KorvaneSettlementToken::KUSD);
    EXPECT_EQ(order.BondVelts, 0);

    ride.EscrowOrderHex.clear();
    ride.Role = "DRIVER";
    ride.BondVelts = 300;
    Engine().ApplyRideEscrowMeta(ride);
    // An empty hex in both places clears the old one. The secret is removed because the role is
    // now the driver, written in any case.
    EXPECT_EQ(order.EscrowOrderHex, "");
    EXPECT_EQ(order.ReleaseSecret, "");
    EXPECT_EQ(order.HelperBondLockedVelts, 300);

    // Data for another ride must not touch this order. With the nested record gone, the flat
    // "elsewhere" would be copied if the id were not compared.
    ride.Id = "r-other";
    ride.EscrowStatus = "elsewhere";
    ride.Escrow.reset();
    Engine().ApplyRideEscrowMeta(ride);
    EXPECT_EQ(order.EscrowStatus, "locked");
}
} // namespace Testing
