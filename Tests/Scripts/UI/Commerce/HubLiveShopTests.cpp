/*
 * Plays live shopping orders, held by the sandbox server, through the hub as buyer or as helper,
 * and checks the body of each request sent. A test first places an order on the server, then opens
 * the hub, taps and types, and reads the last request back with LastBody. The camera tests build
 * on the same fixture and go through the capture overlay, where a photo is uploaded as evidence
 * and its id travels with the next action. Two of them clear the session and use demonstration
 * orders held by the engine instead. Requests are sent asynchronously, so checks on the server
 * come after a wait.
 */
#include "Engine/Input/InputEvent.h"
#include "Engine/Render/Bitmap.h"
#include "Engine/Storage/Files.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/InputField.h"
#include "Sandbox/Services/Jastip.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Device/MobileCameraService.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/JastipOrders.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
namespace
{
// Signs a player in and keeps the id, which GiveServerOrder needs to put that player on one side
// of the order.
class HubLiveShop : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        _me = EnterMap().Id;
        Step();
        // With the sandbox's script off, an order stays in the status the test gave it.
        Server().State<Sandbox::JastipState>().Scripted = false;
    }
    void TearDown() override { Quit(); }

    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }

    // Places an order on the server with the player as helper or as buyer. The optional shape
    // function adjusts the job's other fields, such as a bond or a pending proposal, for one test.
    Sandbox::JastipJob& GiveServerOrder(const std::string& status, bool asHelper,
                                        const std::function<void(Sandbox::JastipJob&)>& shape = {})
    {
        return GiveServerJastipOrder(*this, _me, status, asHelper, shape);
    }

    void OpenOrder()
    {
        PibboCommerceHubModal::Show(PibboServiceType::Jastip);
        Step();
    }

    // The newest request for an action on order jst-1. When there is none, the test is marked as
    // failed but goes on with an empty body, since back() on an empty list is undefined.
    Json LastBody(const std::string& action)
    {
        const auto requests = Server().Requests("POST", "/jastip/orders/jst-1/" + action);
        EXPECT_FALSE(requests.empty()) << action;
        return requests.empty() ? Json{} : requests.back().Body;
    }

    std::string _me;
};

TEST_F(HubLiveShop, AHelpersProposalSendsTheTypedPriceInUnitsAndTheKindAsItsReason)
{
    GiveServerOrder("accepted", true);
    OpenOrder();
    struct Case
    {
        const char* Price;
        std::optional<std::int64_t> Units;
    };
    // A comma counts as the decimal point and one KUSD is 1,000,000 units, so "7,5" becomes
    // 7,500,000. Zero and text that is no number still let the proposal go out, but with a null
    // price.
    for (const Case& c : {Case{"7,5", 7'500'000}, Case{"0", std::nullopt}, Case{"abc", std::nullopt}})
    {
        // A sent proposal closes the form.
        if (!FindNode("ProposeSummaryIn"))
            Tap(Named{"ProposeToggle"});
        // Chosen again on every pass, since the form was closed by the one before. The kind
        // becomes the start of the reason, "Price over ceiling: ".
        Tap("Price Over");
        // Typed but not committed: the send reads the fields as they are.
        TypeInto(Named{"ProposeSummaryIn"}, "Oat milk instead");
        TypeInto(Named{"ProposePriceIn"}, c.Price);
        Tap(Named{"SendProposalBtn"});
        RunFor(1);
        const Json body = LastBody("propose-change");
        EXPECT_EQ(body["reason"].Text(), "Price over ceiling: Oat milk instead");
        if (c.Units)
            EXPECT_EQ(body["proposedActualKusdUnits"].Int64(), *c.Units) << c.Price;
        else
            EXPECT_TRUE(body["proposedActualKusdUnits"].IsNull()) << c.Price;
    }
}

// Choosing a kind is not enough: without a description the hub refuses before any request is made,
// and the form stays open.
TEST_F(HubLiveShop, AnEmptyProposalIsRefusedAndTheFormKeepsItsKind)
{
    GiveServerOrder("accepted", true);
    OpenOrder();
    Tap(Named{"ProposeToggle"});
    Tap("Price Over");
    Reach(Named{"SendProposalBtn"});
    TakePicture("hub_jastip_live_helper");
    Tap(Named{"SendProposalBtn"});
    ExpectText("Describe the change or substitute first.");
    EXPECT_TRUE(Server().Requests("POST", "/jastip/orders/jst-1/propose-change").empty());
    EXPECT_NE(FindNode("ProposeSummaryIn"), nullptr);
}

TEST_F(HubLiveShop, AMutualCancelFromTheApprovalAlertDeclinesFirstThenCancels)
{
    // A helper's proposal waiting for the buyer's answer. Its 6,000,000 units are 6 KUSD, above
    // the 5 KUSD ceiling these orders have by default.
    GiveServerOrder("receipt_submitted", false, [](Sandbox::JastipJob& job) {
        job.HelperId = "helper-x";
        job.Bonded = true;
        job.BuyerApprovalState = "pending";
        job.ProposalSummary = "Oat milk instead";
        job.ProposalUnits = 6'000'000;
    });
    OpenOrder();
    ExpectText("Helper Proposed Change");
    Reach(Named{"ApprovalMutualCancelBtn"});
    TakePicture("hub_jastip_live_buyer");
    Tap(Named{"ApprovalMutualCancelBtn"});
    // Waits for the cancel, the later of the two requests, so that the decline is already recorded
    // when both lists are read.
    EXPECT_TRUE(RunUntil([&] { return !Server().Requests("POST", "/jastip/orders/jst-1/mutual-cancel").empty(); }, 3));
    const auto declines = Server().Requests("POST", "/jastip/orders/jst-1/approve-change");
    const auto cancels = Server().Requests("POST", "/jastip/orders/jst-1/mutual-cancel");
    ASSERT_EQ(declines.size(), 1u);
    // The fallback is true, so a body without the field fails the check as well.
    EXPECT_FALSE(declines[0].Body["approved"].Bool(true));
    EXPECT_EQ(declines[0].Body["note"].Text(), "mutual_cancel");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0].Body["reason"].Text(), "Buyer declined substitution");
}

TEST_F(HubLiveShop, AnAgreedMutualCancelHandsTheOrderToTheWalletEvenOnceItIsCleared)
{
    // The helper has already agreed, so the buyer's tap completes the agreement and the button
    // reads as a confirmation.
    GiveServerOrder("accepted", false, [](Sandbox::JastipJob& job) { job.MutualCancelHelper = true; });
    OpenOrder();
    Tap("Confirm Mutual Cancel");
    ExpectText("Opening Korvane Escrow...", 3);
    // The order can be cleared once both sides agree. The wallet must still get it, and this text
    // would show that it was looked up too late.
    ExpectNoText("No active order or wallet client.");
}

TEST_F(HubLiveShop, ADisputeNeedsAReasonAndGoesWithoutEvidenceWhenNoPhotoWasTaken)
{
    GiveServerOrder("in_transit", false, [](Sandbox::JastipJob& job) { job.HelperId = "helper-x"; });
    OpenOrder();
    Tap(Named{"DisputeToggle"});
    Tap("Damaged");
    // The first try has a category but no reason, and must be stopped in the hub without a
    // request.
    Tap(Named{"SubmitDisputeBtn"});
    ExpectText("Enter a dispute reason first.");
    EXPECT_TRUE(Server().Requests("POST", "/jastip/orders/jst-1/dispute").empty());
    TypeInto(Named{"DisputeReasonIn"}, "Box was crushed");
    Tap(Named{"SubmitDisputeBtn"});
    RunFor(1);
    const Json body = LastBody("dispute");
    EXPECT_EQ(body["category"].Text(), "damaged");
    EXPECT_EQ(body["reason"].Text(), "Box was crushed");
    EXPECT_EQ(body["evidenceId"].Text(), "");
}

TEST_F(HubLiveShop, TheOpenChatShowsTheLastSixMessagesAndNamesAnUnknownSender)
{
    // Nine messages are stored, so the last six are 4 to 9 and message 3 is the first one left
    // out. The ninth has no sender role, which makes the chat fall back to "User".
    GiveServerOrder("accepted", false, [this](Sandbox::JastipJob& job) {
        job.HelperId = "helper-x";
        for (int i = 1; i <= 9; ++i)
            Server().State<Sandbox::JastipState>().Messages.push_back({.Id = "m" + std::to_string(i),
                                                                       .OrderId = job.Id,
                                                                       .SenderId = "helper-x",
                                                                       .SenderRole = i == 9 ? "" : "helper",
                                                                       .Body = "message " + std::to_string(i),
                                                                       .CreatedAt = DateTime::UtcNow()});
    });
    OpenOrder();
    // The count in the title covers all stored messages, not just the six that are shown.
    ExpectText("Order Chat (9)", 3);
    Tap("Order Chat (9)");
    ExpectText("HELPER: message 4");
    ExpectText("User: message 9");
    ExpectNoText("HELPER: message 3");
    Reach(Named{"ChatSendBtn"});
    TakePicture("hub_jastip_live_chat");
}

TEST_F(HubLiveShop, ABuyerAtTheDoorStartsWithTheirPinAndSendsWhatIsTyped)
{
    GiveServerOrder("delivered", false, [](Sandbox::JastipJob& job) { job.HelperId = "helper-x"; });
    OpenOrder();
    ASSERT_NE(FindNode("LiveJastipPinIn"), nullptr);
    // The buyer's own PIN is filled in beforehand. Typing replaces it, so the request below
    // carries 1234 alone and not both numbers joined.
    EXPECT_EQ(FindNode("LiveJastipPinIn")->Get<InputField>()->Text(), Engine().ActiveOrder()->PickupOrHandoverPin);
    TypeInto(Named{"LiveJastipPinIn"}, "1234");
    Tap(Named{"VerifyPinBtn"});
    RunFor(1);
    EXPECT_EQ(LastBody("confirm")["pin"].Text(), "1234");
}

TEST_F(HubLiveShop, AReceiptPhotoThatFailsToLoadCanBeAskedForAgain)
{
    GiveServerOrder("receipt_submitted", false, [](Sandbox::JastipJob& job) {
        job.HelperId = "helper-x";
        // An evidence id for which no photo was uploaded, so loading it fails and the button is
        // offered again.
        job.ReceiptEvidenceId = "ev-gone";
    });
    OpenOrder();
    ExpectText("Ceiling: " + PibboCommerceEngine::FormatKusd(5'000'000) + "  |  Actual: Pending");
    ExpectText("Load Receipt Photo", 3);
    // Only growth beyond this count is checked, so it does not matter how many tries came before
    // the tap.
    const std::size_t tries = Server().Requests("GET", "/jastip/orders/jst-1/evidence/ev-gone").size();
    Tap("Load Receipt Photo");
    RunFor(1);
    EXPECT_GT(Server().Requests("GET", "/jastip/orders/jst-1/evidence/ev-gone").size(), tries);
}
} // namespace
} // namespace Testing

namespace Testing
{
namespace
{
/// Photos taken through the hub's cameras, filmed by the desktop camera.
class HubCamera : public HubLiveShop
{
protected:
    /// Waits until the camera shows frames and the capture is unlocked.
    void WaitForCamera(const std::string& button)
    {
        // The button may not exist yet and the camera service may still be null, so each is tested
        // before use, on every poll. A failed ASSERT leaves this helper only; the calling test
        // carries on.
        ASSERT_TRUE(RunUntil([&] {
            const Node* node = FindNode(button);
            return node && node->Get<Button>()->IsInteractable() && Device::MobileCameraService::Instance() &&
                   Device::MobileCameraService::Instance()->IsReady();
        }));
        RunFor(0.5f);
    }

    // Gives an empty string when the label is gone, so it can also be used in failure messages
    // after the overlay has closed.
    static std::string LabelText(const std::string& name)
    {
        const Node* node = FindNode(name);
        return node ? node->Get<UiLabel>()->Text() : std::string();
    }
};

// Evidence goes up first and the receipt request follows it, so waiting for the receipt covers
// both.
TEST_F(HubCamera, AHelpersReceiptPhotoIsUploadedThenProvesTheTypedAmount)
{
    GiveServerOrder("accepted", true);
    OpenOrder();
    Tap(Named{"LiveReceiptCam"});
    ExpectText("Live Receipt Proof");
    ExpectText("Max Ceiling: " + PibboCommerceEngine::FormatKusd(5'000'000));
    WaitForCamera("CaptureReceiptBtn");
    EXPECT_TRUE(LabelText("Status").starts_with("Live Camera Ready  •  GPS ±"));
    TakePicture("hub_camera_receipt");
    // Each of these is refused before the photo is uploaded, which the empty evidence list below
    // confirms.
    for (const std::string bad : {"0", "-2", "abc"})
    {
        TypeInto(Named{"ActualReceiptInput"}, bad);
        Tap(Named{"CaptureReceiptBtn"});
        ExpectText("Enter a valid receipt KUSD amount!");
    }
    EXPECT_TRUE(Server().Requests("POST", "/jastip/orders/jst-1/evidence").empty());
    TypeInto(Named{"ActualReceiptInput"}, "4,25");
    // A state change redraws the hub while the overlay is open. The overlay and the amount typed
    // so far must both survive that.
    Engine().OnOrderStateChanged.Raise();
    RunFor(0.5f);
    ASSERT_NE(FindNode("LiveReceiptCameraScrim"), nullptr);
    EXPECT_EQ(FindNode("ActualReceiptInput")->Get<InputField>()->Text(), "4,25");
    Tap(Named{"CaptureReceiptBtn"});
    ASSERT_TRUE(RunUntil([&] { return !Server().Requests("POST", "/jastip/orders/jst-1/receipt").empty(); }));
    RunFor(1);
    const Sandbox::JastipJob& job = Server().State<Sandbox::JastipState>().Orders["jst-1"];
    const Json receipt = LastBody("receipt");
    // 4.25 KUSD in units, read from "4,25" with a comma.
    EXPECT_EQ(receipt["actualItemKusdUnits"].Int64(), 4'250'000);
    EXPECT_FALSE(job.ReceiptEvidenceId.empty()) << LabelText("Status");
    EXPECT_EQ(FindNode("LiveReceiptCameraScrim"), nullptr);
    // With no active order the path is empty, and the check below fails instead of reading through
    // a null pointer.
    const std::string saved = Engine().ActiveOrder() ? Engine().ActiveOrder()->ReceiptPhotoPath : "";
    EXPECT_NE(saved.find("Receipts/Receipt_"), std::string::npos) << saved;
}

// The drop-off uses the same overlay and capture button as the receipt, with other texts. The id
// stored on the job must be the one sent with the delivery.
TEST_F(HubCamera, ADeliveryPhotoIsUploadedWithTheLiveCamTagAndMarksTheOrderDelivered)
{
    GiveServerOrder("in_transit", true);
    OpenOrder();
    Tap("Delivered (Photo + GPS)");
    ExpectText("Live Drop-off Proof");
    ExpectText("Capture parcel at drop-off point (GPS tagged).");
    WaitForCamera("CaptureReceiptBtn");
    TakePicture("hub_camera_dropoff");
    Tap(Named{"CaptureReceiptBtn"});
    ASSERT_TRUE(RunUntil([&] { return !Server().Requests("POST", "/jastip/orders/jst-1/deliver").empty(); }));
    RunFor(1);
    const Sandbox::JastipJob& job = Server().State<Sandbox::JastipState>().Orders["jst-1"];
    EXPECT_FALSE(job.DropoffEvidenceId.empty());
    EXPECT_EQ(LastBody("deliver")["evidenceId"].Text(), job.DropoffEvidenceId);
    EXPECT_EQ(FindNode("LiveReceiptCameraScrim"), nullptr);
}

// The photo is uploaded when it is taken, but its id is sent only with the dispute itself.
TEST_F(HubCamera, ADisputePhotoIsAttachedAndTravelsWithTheDispute)
{
    GiveServerOrder("in_transit", false);
    OpenOrder();
    Tap(Named{"DisputeToggle"});
    Tap(Named{"DisputePhotoBtn"});
    ExpectText("Dispute Evidence Photo");
    WaitForCamera("CaptureReceiptBtn");
    TakePicture("hub_camera_dispute");
    Tap(Named{"CaptureReceiptBtn"});
    ExpectText("Dispute evidence photo attached!", 5);
    ExpectText("Evidence Photo Attached (Retake)");
    TypeInto(Named{"DisputeReasonIn"}, "Box was crushed");
    Tap(Named{"SubmitDisputeBtn"});
    RunFor(1);
    EXPECT_FALSE(LastBody("dispute")["evidenceId"].Text().empty());
}

TEST_F(HubCamera, ACouriersParcelPhotoIsSavedUnderTheOrderAndARetakeOverwritesIt)
{
    // Without a session the parcel becomes a demonstration order, whose photo is kept as a local
    // file.
    ApiClient::Instance()->ClearSession();
    Step();
    PibboCommerceHubModal::Show(PibboServiceType::Jastip);
    Tap(Named{"Svc_PibboSend"});
    RunFor(1);
    TypeInto(Named{"ParcelItemIn"}, "Bakery Box (M)");
    PressKey(Key::Enter);
    Tap(Named{"PrimaryCta"});
    ExpectText("Demo Escrow locked! Track progress above.");
    Tap(Named{"RoleDriver"});
    Tap("Accept Parcel Job");
    Tap(Named{"ProofPhoto"});
    ExpectText("Pickup photo");
    ExpectText("Photo the parcel only, no faces. Camera only.");
    // The parcel camera is a different overlay with its own shutter button, so only the camera
    // service is waited for here.
    ASSERT_TRUE(RunUntil(
        [] { return Device::MobileCameraService::Instance() && Device::MobileCameraService::Instance()->IsReady(); }));
    RunFor(0.5f);
    TakePicture("hub_camera_parcel");
    Tap(Named{"ProofShoot"});
    RunFor(0.5f);
    ASSERT_NE(Engine().ActiveOrder(), nullptr);
    const std::string path = Engine().ActiveOrder()->PickupPhotoPath;
    EXPECT_NE(path.find("ParcelProof/" + Engine().ActiveOrder()->OrderId + "_pickup.jpg"), std::string::npos) << path;
    // A file that cannot be read turns into empty data, which does not decode, so the test stops
    // at the next line.
    std::optional<Bitmap> photo = Bitmap::Decode(Files::Read(path).value_or(""));
    ASSERT_TRUE(photo);
    EXPECT_LE(std::max(photo->Width(), photo->Height()), 1280);
    EXPECT_EQ(FindNode("ParcelProofCameraScrim"), nullptr);
    ExpectText("Retake parcel photo");
    Tap("Retake parcel photo");
    Tap(Named{"ProofShoot"});
    RunFor(0.5f);
    // The name is built from the order id and "_pickup", with nothing that changes between shots,
    // so the retake lands on the same path.
    EXPECT_EQ(Engine().ActiveOrder()->PickupPhotoPath, path);
}

TEST_F(HubCamera, ADemoMallReceiptAboveTheCeilingIsRefusedAndTheOverlayStaysForAnotherTry)
{
    ApiClient::Instance()->ClearSession();
    Step();
    // A purchase of 8,000,000 units, or 8 KUSD, with a margin of 10 percent gives the ceiling of
    // 8.80 KUSD quoted in the refusal below.
    const auto quote = PibboCommerceEngine::CalculateJastipQuote(
        nullptr, JastipStoreMode::NonPartnerMall, 8'000'000, 10, JastipDimensionClass::Small_S, PibboVehicleType::Motor,
        JastipDeliveryWindow::ExpressNow, KorvaneSettlementToken::KUSD);
    Engine().LockEscrowOrder(quote, "Mall", "Home", "Snacks", "", "", "", JastipServiceKind::BuyForMe, "", false);
    // The courier's receipt button is offered only after the job has been accepted and the bond
    // staked.
    Engine().DriverOrCourierAcceptAndStakeBond();
    OpenOrder();
    Tap("Snap Live Receipt (Camera Only)");
    EXPECT_EQ(FindNode("ActualReceiptInput")->Get<InputField>()->Text(), "8.30");
    WaitForCamera("CaptureReceiptBtn");
    TypeInto(Named{"ActualReceiptInput"}, "9");
    Tap(Named{"CaptureReceiptBtn"});
    ExpectText("REJECTED! Exceeds ceiling (8.80 KUSD).");
    EXPECT_NE(FindNode("LiveReceiptCameraScrim"), nullptr);
    // Below the ceiling now: 8.80 - 8.30 = 0.50 KUSD goes back to the buyer.
    TypeInto(Named{"ActualReceiptInput"}, "8,30");
    Tap(Named{"CaptureReceiptBtn"});
    ExpectText("Receipt verified! 0.50 KUSD will auto-refund to Buyer.");
    EXPECT_EQ(FindNode("LiveReceiptCameraScrim"), nullptr);
    EXPECT_TRUE(Engine().ActiveOrder()->ReceiptVerified);
}

TEST_F(HubCamera, ARefusedLiveReceiptUnlocksTheCaptureAndShowsTheServersTextInTheDock)
{
    // Without a bond the server turns the helper's photo down, and its answer names the bond.
    GiveServerOrder("accepted", true, [](Sandbox::JastipJob& job) { job.Bonded = false; });
    OpenOrder();
    Tap(Named{"LiveReceiptCam"});
    WaitForCamera("CaptureReceiptBtn");
    TypeInto(Named{"ActualReceiptInput"}, "4.00");
    Tap(Named{"CaptureReceiptBtn"});
    ASSERT_TRUE(RunUntil([&] { return !Server().Requests("POST", "/jastip/orders/jst-1/evidence").empty(); }));
    RunFor(1);
    ASSERT_NE(FindNode("LiveReceiptCameraScrim"), nullptr);
    // The capture is locked while a photo is being sent. It must open again after a refusal, or
    // the helper could not retry.
    EXPECT_TRUE(FindNode("CaptureReceiptBtn")->Get<Button>()->IsInteractable());
    EXPECT_NE(LabelText("Status").find("bond"), std::string::npos) << LabelText("Status");
    TakePicture("hub_camera_receipt_refused");
    EXPECT_TRUE(Server().State<Sandbox::JastipState>().Orders["jst-1"].ReceiptEvidenceId.empty());
}

TEST(HubCameraRules, DownscalingKeepsTheAspectAndLeavesSmallPicturesAlone)
{
    // The longer side is brought to 1280 and the other follows: 1080 * 1280 / 1920 = 720, for
    // landscape and portrait alike. A picture of exactly 1280 is left as it is.
    EXPECT_EQ(PibboCommerceHubModal::DownscaleTo(Bitmap(1920, 1080), 1280).Height(), 720);
    EXPECT_EQ(PibboCommerceHubModal::DownscaleTo(Bitmap(1080, 1920), 1280).Width(), 720);
    EXPECT_EQ(PibboCommerceHubModal::DownscaleTo(Bitmap(1280, 960), 1280).Width(), 1280);
    EXPECT_EQ(PibboCommerceHubModal::ComputeSha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The two slashes and two dots each become an underscore, so the id cannot lead into another
    // folder; the hyphen is kept.
    EXPECT_EQ(PibboCommerceHubModal::FileSafeOrderId("PJ-a/../b"), "PJ-a____b");
}
} // namespace
} // namespace Testing
