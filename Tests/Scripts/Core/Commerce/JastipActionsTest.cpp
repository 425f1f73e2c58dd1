/*
 * Runs the commerce engine's live order actions against a sandbox server and checks both what each
 * action reports and what the engine holds afterwards. The signed-in player acts through the
 * engine, while the other party acts through direct server calls, or through the scripted buyer
 * where that is left on. Those direct calls change the server alone, so a test reloads the active
 * order before it looks at the engine again. Steps that depend on funding or a bond are opened by
 * setting flags on the sandbox's own job record. Answers arrive while frames run, so a test waits
 * for the report before reading it, except where the answer must come within the call itself.
 */
#include "Engine/Core/Crypto.h"
#include "Sandbox/Services/Jastip.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Network/ApiClient.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;

/// What an action reported.
struct Report
{
    // Tells "no answer yet" from "answered with a failure", since Ok is false in both cases.
    bool Done = false;
    bool Ok = false;
    std::string Text;

    // The callback holds a pointer to this report, so the report must stay in place until the
    // action has answered. Use a fresh one for each action: a Done left over from an earlier
    // answer would end the next wait at once.
    PibboCommerceEngine::ActionCallback Callback()
    {
        return [this](bool ok, const std::string& text) { *this = {true, ok, text}; };
    }
};

class JastipActions : public Journey
{
protected:
    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }
    // Asks the engine afresh on each call, so a check made after a reload sees the order held at
    // that moment. The result tests false when no order is active.
    static PibboCommerceEngine::OrderView Order() { return Engine().ActiveOrder(); }
    Sandbox::JastipState& Jobs() { return Server().State<Sandbox::JastipState>(); }
    // Gives the server's record by reference: a flag set through it decides how the server answers
    // the next call.
    Sandbox::JastipJob& Job(const std::string& id) { return Jobs().Orders.at(id); }

    void SignIn()
    {
        SignInAsGuest();
        // Switches the scripted buyer off before the frames run, so that its job does not mix with
        // the orders a test places.
        Jobs().Scripted = false;
        Step(3);
    }

    /// Runs frames until the action has reported.
    void Await(const Report& report)
    {
        // A timeout is recorded as a failure but does not stop the test, which then goes on with
        // an unfilled report.
        EXPECT_TRUE(RunUntil([&report] { return report.Done; }));
    }

    /// A live purchase at the sandbox's coffee store, placed by the signed-in player.
    std::string PlaceOrder()
    {
        Report report;
        // The 5'600'000 is the ceiling that receipts are later measured against: 5'600'001 is
        // refused, and 5'000'000 leaves 600'000 to refund.
        Engine().CreateLiveJastipOrder("ptn-kopi", "Kopi Pibbo Square", "Home", "2x Latte", PibboVehicleType::Motor,
                                       1400, 5'600'000, 1.127, 104.047, 1.125, 104.045, 1'200'000, 300'000, "KUSD",
                                       std::vector<ZuviQuest::Network::JastipCartLineInput>{{"kopi-susu", 2, ""}},
                                       "Ring twice", report.Callback());
        Await(report);
        EXPECT_TRUE(report.Ok) << report.Text;
        EXPECT_EQ(report.Text, "Live Jastip order created!");
        // An empty id stands for "no order", so a caller can assert on it before using the order.
        return Order() ? Order()->ServerOrderId : "";
    }

    /// The answer to another user's call.
    Sandbox::Response As(const Sandbox::User& user, std::string method, const std::string& orderId,
                         const std::string& action, const Json& body = Json::Object())
    {
        // Goes straight to the server and past the engine, whose copy of the order stays stale
        // until it is loaded again.
        return Server().Call(&user, std::move(method), "/api/v1/jastip/orders/" + orderId + "/" + action, body);
    }

    // Reloads the active order on demand, which spares a test the wait for the engine's timed
    // poll.
    void Poll()
    {
        Report loaded;
        Engine().RefreshJastipActive(loaded.Callback());
        Await(loaded);
    }
};
} // namespace

// Walks one order through its stages. The server's conditions are tried closed first and then
// open: accepting needs the funds, the receipt needs the bond and an amount within the ceiling,
// and completion needs the right PIN.
TEST_F(JastipActions, ABuyerFollowsTheOrderFromPlacingItToThePin)
{
    SignIn();
    const std::string id = PlaceOrder();
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(Order()->Stage, PibboEscrowStage::EscrowLocked);
    EXPECT_EQ(Order()->Items.size(), 1u);
    EXPECT_EQ(Order()->DropNote, "Ring twice");
    // Copied now, because the order is reloaded several times before the PIN is used.
    const std::string pin = Order()->PickupOrHandoverPin;
    EXPECT_EQ(pin, Job(id).Pin);

    const Sandbox::User& helper = Server().AddUser("Helper");
    EXPECT_EQ(As(helper, "POST", id, "accept").Document()["title"].Text(), "ESCROW_NOT_FUNDED");
    // Nothing in this test pays into the escrow, so the flag is set by hand.
    Job(id).Funded = true;
    ASSERT_TRUE(As(helper, "POST", id, "accept").IsSuccess());
    EXPECT_EQ(As(helper, "POST", id, "receipt", Json{{"actualItemKusdUnits", 5'000'000}}).Document()["title"].Text(),
              "ESCROW_NOT_BONDED");
    Job(id).Bonded = true;
    // One unit above the ceiling is enough for a refusal, and the refusal does not stand in the
    // way of the valid receipt that follows.
    EXPECT_EQ(As(helper, "POST", id, "receipt", Json{{"actualItemKusdUnits", 5'600'001}}).Status, 409);
    ASSERT_TRUE(As(helper, "POST", id, "receipt", Json{{"actualItemKusdUnits", 5'000'000}}).IsSuccess());
    Poll();
    EXPECT_EQ(Order()->Stage, PibboEscrowStage::ReceiptVerified);
    // The unspent part of the ceiling: 5'600'000 - 5'000'000 = 600'000.
    EXPECT_EQ(Order()->AutoRefundKusdUnits, 600'000);
    EXPECT_EQ(Order()->HelperName, "Jastip Helper");
    ASSERT_TRUE(As(helper, "POST", id, "deliver").IsSuccess());
    Poll();
    EXPECT_EQ(Order()->Stage, PibboEscrowStage::PinHandshakeReady);

    Report wrong;
    // Picks a PIN that is sure to differ from the real one: "2222" if that is "1111", otherwise
    // "1111".
    Engine().ConfirmLiveJastipOrder(id, pin == "1111" ? "2222" : "1111", wrong.Callback());
    Await(wrong);
    EXPECT_FALSE(wrong.Ok);
    EXPECT_EQ(Order()->Stage, PibboEscrowStage::PinHandshakeReady);

    // The count belongs to the engine and not to the order, so it is compared with its value just
    // before the confirmation.
    const int completed = Engine().CompletedOrdersCount();
    Report right;
    Engine().ConfirmLiveJastipOrder(id, pin, right.Callback());
    Await(right);
    EXPECT_TRUE(right.Ok);
    EXPECT_EQ(right.Text, "PIN verified! Order completed.");
    EXPECT_EQ(Order()->Stage, PibboEscrowStage::Completed);
    EXPECT_EQ(Engine().CompletedOrdersCount(), completed + 1);
}

TEST_F(JastipActions, AHelperTakesTheScriptedBuyersJobAndIsPaidOnDelivery)
{
    // Signs in without the fixture's SignIn, which would switch off the buyer whose job this test
    // needs.
    SignInAsGuest();
    RunFor(3); // the scripted buyer posts its job
    Report offers;
    Engine().RefreshJastipOpenOffers(offers.Callback());
    Await(offers);
    ASSERT_EQ(Engine().LiveJastipOpenOffers().size(), 1u);
    const std::string id = Engine().LiveJastipOpenOffers()[0].Id;
    // Lists the same job twice, to show that accepting it removes each entry with its id and not
    // just the first.
    auto twice = Engine().LiveJastipOpenOffers();
    twice.push_back(twice[0]);
    Engine().ApplyJastipOpenOffers(twice);
    // Puts a demonstration order in the active slot, so that accepting the job has something to
    // replace.
    const auto demo = Engine().LockEscrowOrder(
        PibboCommerceEngine::CalculateRideQuote(nullptr, PibboVehicleType::Motor, KorvaneSettlementToken::KUSD), "A",
        "B", "", "", "", "", JastipServiceKind::SendPackage, "", false);

    int offersChanged = 0;
    bool jobsGoneFirst = false;
    // Subscribed after the doubled list was applied, so that the count covers the acceptance
    // alone. The handler looks at the engine during the event: the list must already be empty
    // while the demonstration order is still active, which fixes the order of the two changes.
    Engine().OnJastipOpenOffersChanged.Subscribe(this, [&] {
        ++offersChanged;
        jobsGoneFirst = Engine().LiveJastipOpenOffers().empty() && Order() == demo;
    });
    Report accepted;
    Engine().AcceptLiveJastipOffer(id, accepted.Callback());
    Await(accepted);
    ASSERT_TRUE(accepted.Ok) << accepted.Text;
    EXPECT_EQ(accepted.Text, "Jastip job accepted!");
    EXPECT_EQ(offersChanged, 1);
    EXPECT_TRUE(jobsGoneFirst);
    ASSERT_NE(Order(), demo); // the user's own action replaces the demonstration order
    EXPECT_EQ(Order()->ServerOrderId, id);
    EXPECT_TRUE(Order()->IsIncomingDriverJob);
    // The PIN is the buyer's to hand over, so the helper's copy carries dashes in its place.
    EXPECT_EQ(Order()->PickupOrHandoverPin, "----");

    Report refused;
    Engine().SubmitLiveJastipReceipt(id, 5'000'000, "All there", "", refused.Callback());
    Await(refused);
    EXPECT_FALSE(refused.Ok); // no bond yet
    EXPECT_EQ(Order()->Stage, PibboEscrowStage::DriverBondedAccepted);

    Job(id).Bonded = true;
    std::optional<ZuviQuest::Network::JastipEvidenceDto> photo;
    // The photo starts with bytes that are not valid UTF-8, so it would not survive being treated
    // as text. The blanks around the note are there to be trimmed.
    Engine().UploadLiveJastipEvidence(id, "receipt", "\xff\xd8 receipt", 1.12, 104.04, 8.0, " till slip ",
                                      [&photo](bool, const auto& evidence, const std::string&) { photo = evidence; });
    ASSERT_TRUE(RunUntil([&] { return photo.has_value(); }));
    // The hash covers the raw photo, not the Base64 text in which it travels.
    EXPECT_EQ(photo->Sha256, Sha256Hex("\xff\xd8 receipt"));
    const Json upload = Server().Requests("POST", "/jastip/orders/{id}/evidence").back().Body;
    EXPECT_EQ(upload["imageBase64"].Text(), ToBase64("\xff\xd8 receipt"));
    EXPECT_EQ(upload["note"].Text(), "till slip");

    Report receipt;
    // Hash and id both come from the upload's answer, so the upload has to finish before the
    // receipt is sent.
    Engine().SubmitLiveJastipReceiptWithEvidence(id, 5'000'000, "All there", photo->Sha256, photo->Id,
                                                 receipt.Callback());
    Await(receipt);
    ASSERT_TRUE(receipt.Ok) << receipt.Text;
    EXPECT_EQ(Order()->Stage, PibboEscrowStage::ReceiptVerified);
    EXPECT_EQ(Order()->ReceiptEvidenceId, photo->Id);

    Report delivered;
    Engine().MarkLiveJastipDelivered(id, "", delivered.Callback());
    Await(delivered);
    ASSERT_TRUE(delivered.Ok) << delivered.Text;
    EXPECT_EQ(delivered.Text, "Marked delivered! Buyer can verify PIN.");
    // The scripted buyer confirms, and a poll of the next 25 s brings the news.
    EXPECT_TRUE(RunUntil([] { return Order() && Order()->Stage == PibboEscrowStage::Completed; }, 40));
}

// Each call must report before it returns, so the texts are compared without running a frame in
// between.
TEST_F(JastipActions, InputErrorsAreReportedAtOnceAndSendNothing)
{
    Report signedOut;
    Engine().CreateLiveJastipOrder("", "Mall", "Home", "Tea", PibboVehicleType::Motor, 100, 1'000'000, 1, 104, 1, 104,
                                   0, 0, "KVN", signedOut.Callback());
    EXPECT_EQ(signedOut.Text, "Sign in to place a live Jastip order.");

    SignIn();
    // Drops the requests made by signing in, so that the last check sees just those caused by the
    // calls below.
    Server().ForgetRequests();
    std::vector<std::string> texts;
    // Marks a success with "ok ", so a call that gave the right text but reported success would
    // still break the comparison.
    const auto note = [&texts](bool ok, const std::string& text) { texts.push_back((ok ? "ok " : "") + text); };
    Engine().AcceptLiveJastipOffer("", note);
    Engine().ConfirmLiveJastipOrder("", "1234", note);
    Engine().CancelLiveJastipOrder("", "", note);
    // A message of blanks counts as empty.
    Engine().SendLiveJastipMessage("o1", "   ", "", note);
    Engine().UploadLiveJastipEvidence("o1", "receipt", "", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                      [&texts](bool, const auto&, const std::string& text) { texts.push_back(text); });
    Engine().FetchLiveReceiptPhoto("o1", "", [&texts](bool, const auto&, const std::string& t) { texts.push_back(t); });
    EXPECT_THAT(texts, testing::ElementsAre("Missing orderId", "Missing orderId", "Missing orderId",
                                            "Enter a message first.", "Missing photo bytes", "Missing evidenceId"));
    // Runs a few frames first, so that a request put off until later would be caught too.
    Step(2);
    EXPECT_TRUE(Server().Requests("*", "/jastip/orders/*").empty());
}

TEST_F(JastipActions, CancellingWithAnEmptyAnswerClearsTheOrderButAMutualCancelReloadsIt)
{
    SignIn();
    const std::string id = PlaceOrder();
    // The canned answer stands in for the sandbox's own handling and carries no order. The engine
    // must therefore keep its order and ask the server for the current state.
    Server().Answer("POST", "/jastip/orders/{id}/mutual-cancel", Sandbox::Response());
    Server().ForgetRequests();
    Report mutual;
    Engine().MutualCancelLiveJastipOrder(id, "Changed my mind", mutual.Callback());
    Await(mutual);
    EXPECT_TRUE(mutual.Ok);
    EXPECT_EQ(mutual.Text, "Mutual cancel recorded.");
    ASSERT_TRUE(Order());
    Step(3);
    // Exactly one load of the active order follows, counted from the ForgetRequests above.
    EXPECT_EQ(Server().Requests("GET", "/jastip/active").size(), 1u);

    Report cancelled;
    Engine().CancelLiveJastipOrder(id, "Changed my mind", cancelled.Callback());
    Await(cancelled);
    EXPECT_TRUE(cancelled.Ok);
    EXPECT_EQ(cancelled.Text, "Jastip order cancelled.");
    EXPECT_FALSE(Order());
    // rfind with position 0 matches at the start or not at all, so this checks that the summary
    // begins with "PJ-".
    EXPECT_EQ(Engine().LastCancelSummary().rfind("PJ-", 0), 0u);
    EXPECT_EQ(Job(id).Status, "cancelled");

    // The empty answer of a server that cancelled without saying so.
    const std::string next = PlaceOrder();
    Server().Answer("POST", "/jastip/orders/{id}/cancel", Sandbox::Response());
    Report empty;
    Engine().CancelLiveJastipOrder(next, "", empty.Callback());
    Await(empty);
    EXPECT_TRUE(empty.Ok);
    EXPECT_FALSE(Order());
}

TEST_F(JastipActions, AnAnswerWithoutAnOrderIsAFailureThatLeavesTheOrderAsItWas)
{
    SignIn();
    const std::string id = PlaceOrder();
    // A copy by value, so that changes to the live order cannot alter what it is compared with.
    const PibboActiveOrder before = *Order();
    // The request itself succeeds, but its body holds no order. The engine has to treat that as a
    // failure and leave stage and audit trail alone.
    Server().Answer("POST", "/jastip/orders/{id}/dispute", Json{{"created", false}});
    Report dispute;
    Engine().DisputeLiveJastipOrder(id, "Late", "", dispute.Callback());
    Await(dispute);
    EXPECT_FALSE(dispute.Ok);
    EXPECT_EQ(Order()->Stage, before.Stage);
    EXPECT_EQ(Order()->AuditTrail, before.AuditTrail);
}

TEST_F(JastipActions, TheChatAndTheReceiptPhotoAreCachedOnTheOrder)
{
    SignIn();
    const std::string id = PlaceOrder();
    int changed = 0;
    Engine().OnJastipMessagesChanged.Subscribe(this, [&changed] { ++changed; });
    Report sent;
    // The blanks at both ends must be gone from the message that the order keeps.
    Engine().SendLiveJastipMessage(id, "  Less ice please  ", "", sent.Callback());
    Await(sent);
    EXPECT_EQ(sent.Text, "Message sent.");
    Step(3); // the chat reloads after sending
    ASSERT_EQ(Order()->CachedMessages.size(), 1u);
    EXPECT_EQ(Order()->CachedMessages[0].Body, "Less ice please");
    EXPECT_EQ(changed, 1); // the reload found as many messages as were held

    const Sandbox::User& helper = Server().AddUser("Helper");
    Job(id).Funded = true;
    ASSERT_TRUE(As(helper, "POST", id, "accept").IsSuccess());
    Job(id).Bonded = true;
    // The helper uploads past the engine, which has therefore not seen these bytes, and its first
    // fetch must go to the server.
    const Json evidence =
        As(helper, "POST", id, "evidence", Json{{"kind", "receipt"}, {"imageBase64", ToBase64("jpeg-bytes")}})
            .Document()["evidence"];
    const std::string evidenceId = evidence["id"].Text();
    std::string bytes;
    const auto keep = [&bytes](bool, const std::string& got, const std::string&) { bytes = got; };
    Engine().FetchLiveReceiptPhoto(id, evidenceId, keep);
    ASSERT_TRUE(RunUntil([&] { return !bytes.empty(); }));
    EXPECT_EQ(bytes, "jpeg-bytes");
    // Cleared so that the check after the second fetch cannot pass on the bytes of the first.
    bytes.clear();
    Engine().FetchLiveReceiptPhoto(id, evidenceId, keep);
    EXPECT_EQ(bytes, "jpeg-bytes"); // at once, from the cache
    EXPECT_EQ(Server().Requests("GET", "/jastip/orders/{id}/evidence/{e}").size(), 1u);
}
} // namespace Testing
