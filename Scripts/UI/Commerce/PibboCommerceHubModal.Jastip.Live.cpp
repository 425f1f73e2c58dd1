/*
 * Draws the buttons and panels that a live personal-shopper order offers to whoever is looking at
 * it. BuildLiveJastipActions is the way in: a frozen dispute or a completed order ends the pass
 * early, otherwise the server status picks the rows of the buyer or the helper, and the mutual
 * cancel, chat and dispute sections follow. Typed text is seeded from the shared HubState, so a
 * rebuild can put it back into the new fields. Tap handlers run long after the pass, so those that
 * need the engine ask for its instance again and check it for null.
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Live.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Booking.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Cards.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Evidence.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The action rows of a live personal-shopper order, for the buyer and for the helper, by the order's stage and server
// status. The cards they place (approval, receipt, proposal, chat, dispute) are in Jastip.Cards.cpp.
namespace ZuviQuest::UI
{
namespace
{
constexpr Color MutualInk{0.56f, 0.28f, 0.04f, 1};
constexpr int PinLength = 4;
constexpr float BuyerPinButtonWidth = 340;
constexpr float HelperPinButtonWidth = 280;
/// The wallet's marker for an escrow step without an agreed courier amount.
constexpr std::int64_t NoAgreedAmount = -1;
constexpr double KusdUnitsPerKusd = 1'000'000;
// A PIN with this text counts as no PIN, so it is kept out of the input field.
constexpr auto NoPinShown = "----";

using Network::EscrowAction;
using Network::OrderStatus;

// The statuses in which a helper has the order in hand. They open the helper's receipt and
// delivery rows, the mutual cancel for both sides and the buyer's timeout claim, so a status added
// here changes all of these at once. The three status groups share no member; a status in none of
// them gets no row that depends on a group.
bool IsWorking(OrderStatus status)
{
    using enum OrderStatus;
    static constexpr std::array Working{Accepted, Bonded,   Shopping,   ReceiptSubmitted,
                                        Bought,   PickedUp, Delivering, InTransit};
    return std::ranges::find(Working, status) != Working.end();
}

// These statuses bring up the PIN row for both sides. For the helper they also replace the working
// rows, since the two groups do not overlap.
bool IsAtTheDoor(OrderStatus status)
{
    using enum OrderStatus;
    return status == Delivered || status == Arrived || status == PinReady;
}

// While one of these holds, the buyer can still cancel alone. Once the order is in a working
// status that button gives way to the mutual cancel, which asks for both votes.
bool IsNotYetTaken(OrderStatus status)
{
    using enum OrderStatus;
    return status == Open || status == Searching || status == Pending || status == EscrowPending;
}
} // namespace

// Entry point of a pass. The stage is looked at before the server status, because a frozen or
// completed order must not show working rows even if its status still says so.
void PibboCommerceHubModal::LiveShopActionsView::BuildLiveJastipActions(PibboCommerceEngine& engine,
                                                                        const OrderPtr& order, bool isBuyer)
{
    if (order->Stage == PibboEscrowStage::DisputeFrozen)
        return BuildLiveJastipDisputeFrozen(*order);
    if (order->Stage == PibboEscrowStage::Completed)
    {
        // The handler changes the tab and clears the order before it rebuilds, so that the new
        // pass already draws the start of a fresh order. Tracking is stopped and the tab is set
        // even when the engine is gone.
        _hub.MakeFullCta(T("Start New Order", "Mulai Order Baru"), SunnyGold, NavyInk, [this] {
            PibboSfx::PlayTap();
            PibboGpsTrackerSystem::StopTracking();
            if (PibboCommerceEngine* current = PibboCommerceEngine::Instance())
                current->ClearActiveOrder();
            _state.ActiveJastipTab = JastipTab::Send;
            _hub.RebuildAll();
        });
        return;
    }
    // A rebuild comes here again and again, so the messages are requested only when the order
    // differs from the last one fetched. An order with an empty server id matches the initial
    // empty value and sends no request.
    if (!Text::EqualsIgnoreCase(_chatFetchedOrderId, order->ServerOrderId))
    {
        // Noted before the request goes out, so a rebuild that happens while the answer is on its
        // way does not ask a second time.
        _chatFetchedOrderId = order->ServerOrderId;
        engine.RefreshJastipMessages(order->ServerOrderId, {});
    }
    const OrderStatus status = order->ServerStatus.CodeIgnoringCase();
    if (isBuyer)
        BuildLiveJastipBuyerRows(engine, order, status);
    else
        BuildLiveJastipHelperRows(engine, order, status);
    if (IsWorking(status))
        BuildMutualCancelRow(*order, isBuyer);
    _hub._liveShopCardsView->BuildJastipChatSection(engine, order);
    _hub._liveShopCardsView->BuildStructuredDisputeSection(engine, order);
}

// Takes the place of all other rows while the order is frozen. The text joins the category, when
// there is one, with the verdict summary: category "Damaged" and summary "Under review" give
// "[Damaged] Under review".
void PibboCommerceHubModal::LiveShopActionsView::BuildLiveJastipDisputeFrozen(const PibboActiveOrder& order)
{
    const std::string category = order.DisputeCategory.empty() ? std::string() : "[" + order.DisputeCategory + "] ";
    _hub.MakeBlockText(_hub.Body(), "DispInfo", category + order.DisputeVerdictSummary, 36, BodyFont(), CoralPop, 104,
                       Align::Center);
    // The escrow already stands as disputed, so there is nothing left to lock and the button is
    // left out.
    if (order.EscrowStatus.CodeIgnoringCase() == Network::EscrowState::Disputed)
        return;
    _hub.MakeFlexBtn(_hub.Body(), "ChainDisputeSyncBtn",
                     T("Lock Dispute On-Chain (2/3)", "Kunci Sengketa On-Chain (2/3)"), CoralPop, Color::White, 38,
                     TouchMin, [] {
                         PibboSfx::PlayTap();
                         if (PibboCommerceEngine* current = PibboCommerceEngine::Instance())
                             current->LaunchEscrowActionForOrder(true, EscrowAction::OpenDispute, NoAgreedAmount);
                     });
}

// Cards come first, on their own conditions, and then either the PIN row or the cancel button,
// never both. The timeout claim at the end is judged separately and only for a working status.
void PibboCommerceHubModal::LiveShopActionsView::BuildLiveJastipBuyerRows(PibboCommerceEngine& engine,
                                                                          const OrderPtr& order,
                                                                          Network::OrderStatus status)
{
    if (order->BuyerApprovalState.CodeIgnoringCase() == Network::BuyerApproval::Pending)
        _hub._liveShopCardsView->BuildBuyerApprovalAlertCard(engine, order);
    // Any one of the three signs of a receipt is enough, so the buyer sees the card before the
    // receipt has been verified.
    if (order->ReceiptVerified || !order->ReceiptEvidenceId.empty() || order->ActualReceiptKusdUnits > 0)
        _hub._liveShopCardsView->BuildBuyerReceiptProofCard(engine, order);

    if (IsAtTheDoor(status) || order->Stage == PibboEscrowStage::PinHandshakeReady)
    {
        // Fills in the known PIN only while the kept input is empty, so digits the buyer has typed
        // are not overwritten by a rebuild.
        if (_state.LivePinInput.empty() && !order->PickupOrHandoverPin.empty() &&
            order->PickupOrHandoverPin != NoPinShown)
            _state.LivePinInput = order->PickupOrHandoverPin;
        BuildLiveJastipPinRow("LiveJastipPinRow", "LiveJastipPinIn", T("4-digit PIN", "PIN 4 digit"), "VerifyPinBtn",
                              T("Confirm & Release PIN", "Konfirmasi & Rilis PIN"), BuyerPinButtonWidth,
                              order->ServerOrderId);
    }
    else if (IsNotYetTaken(status))
    {
        const std::string orderId = order->ServerOrderId;
        _hub.MakeFlexBtn(
            _hub.Body(), "CancelJastipBtn", T("Cancel & Refund", "Batal & Refund"), CancelFill, CoralPop, 36, TouchMin,
            [this, orderId] {
                PibboSfx::PlayTap();
                PibboCommerceEngine* current = PibboCommerceEngine::Instance();
                if (!current || !current->ActiveOrder())
                    return;
                // Read at the tap, not when the button was drawn, and before the cancel is sent.
                // The answer handler needs to know whether money was held at that moment, because
                // the refund step is launched only for a funded or locked escrow whose cancel
                // succeeded.
                const Network::EscrowState escrow = current->ActiveOrder()->EscrowStatus.CodeIgnoringCase();
                const bool funded = escrow == Network::EscrowState::Funded || escrow == Network::EscrowState::Locked;
                const OrderPtr held = current->ActiveOrder();
                _hub.SetLoading(T("Cancelling...", "Membatalkan..."));
                // The cancel may clear the active order, so the refund goes for the order as it was.
                current->CancelLiveJastipOrder(orderId, "Buyer cancelled before bond",
                                               _hub.Guarded([this, funded, held](bool ok, const std::string& m) {
                                                   _hub.LiveToast(ok, m);
                                                   if (ok && funded)
                                                       if (PibboCommerceEngine* after = PibboCommerceEngine::Instance())
                                                           after->LaunchEscrowActionForOrder(
                                                               held, true, EscrowAction::CancelUnaccepted,
                                                               NoAgreedAmount);
                                               }));
            },
            QuietPlush);
    }

    // Both sides of the comparison are in milliseconds, while AcceptedUnix is in seconds. Accepted
    // at 1'700'000'000 with a window of 3'600'000 ms, the claim appears from 1'700'003'600 s on,
    // that second included. The checks for positive values matter: with an accept time of 0 the
    // deadline would lie far in the past and the button would show at once.
    const double nowMs = PibboCommerceEngine::Now() * 1000;
    if (order->AcceptedUnix > 0 && order->DeliveryWindowMs > 0 &&
        nowMs >= double(order->AcceptedUnix) * 1000 + double(order->DeliveryWindowMs) && IsWorking(status))
        _hub.MakeFlexBtn(_hub.Body(), "ClaimTimeout25Btn", T("Claim Timeout (25%)", "Klaim Timeout (25%)"), SunnyGold,
                         NavyInk, 40, TouchMin, [] {
                             PibboSfx::PlayTap();
                             if (PibboCommerceEngine* current = PibboCommerceEngine::Instance())
                                 current->LaunchEscrowActionForOrder(true, EscrowAction::ClaimDeliveryTimeout,
                                                                     NoAgreedAmount);
                         });
}

// A helper sees either the working rows or the hand-over rows. Any other status leaves this part
// empty.
void PibboCommerceHubModal::LiveShopActionsView::BuildLiveJastipHelperRows(PibboCommerceEngine& engine,
                                                                           const OrderPtr& order,
                                                                           Network::OrderStatus status)
{
    if (IsWorking(status))
    {
        BuildLiveReceiptRows(order);
        _hub._liveShopCardsView->BuildHelperProposeChangeSection(engine, order);
        // Opens the camera for the drop-off proof instead of reporting the delivery directly. The
        // handler holds its own copy of the order pointer, since the parameter is a reference that
        // ends with the pass.
        _hub.MakeFullCta(T("Delivered (Photo + GPS)", "Sudah Tiba (Foto + GPS)"), SkyPrimary, NavyInk, [this, order] {
            PibboSfx::PlayTap();
            _hub._evidenceCameras->OpenLiveEvidenceCameraOverlay(order, JastipCameraPurpose::Dropoff);
        });
        return;
    }
    if (!IsAtTheDoor(status))
        return;
    BuildLiveJastipPinRow("HelperJastipPinRow", "HelperJastipPinIn", T("Buyer 4-digit PIN", "PIN 4 digit pembeli"),
                          "HelperVerifyPinBtn", T("Verify PIN", "Verifikasi PIN"), HelperPinButtonWidth,
                          order->ServerOrderId);
    // An AutoReleaseUnix of 0 means no release time is set; without that check the claim would be
    // offered immediately.
    if (order->AutoReleaseUnix > 0 && Now() >= order->AutoReleaseUnix)
        _hub.MakeFlexBtn(_hub.Body(), "ClaimAutoReleaseBtn", T("Claim Auto-Release (24h)", "Klaim Auto-Release (24j)"),
                         MintAccent, NavyInk, 40, TouchMin, [] {
                             PibboSfx::PlayTap();
                             if (PibboCommerceEngine* current = PibboCommerceEngine::Instance())
                                 current->LaunchEscrowActionForOrder(true, EscrowAction::ClaimAutoRelease,
                                                                     NoAgreedAmount);
                         });
}

// Shared by both sides, which differ in names, wording and button width but use the same
// LivePinInput. The order id is captured by value, so the PIN is confirmed for the order the row
// was drawn for.
void PibboCommerceHubModal::LiveShopActionsView::BuildLiveJastipPinRow(
    const std::string& rowName, const std::string& inputName, const std::string& placeholder,
    const std::string& buttonName, const std::string& buttonLabel, float buttonWidth, const std::string& orderId)
{
    Node& row = MakeHRow(_hub.Body(), rowName, TouchMin, GapMin, false);
    InputField& pin = _hub.MakeTallInput(row, inputName, _state.LivePinInput, placeholder, TouchMin, true);
    pin.SetKind(InputKind::Integer);
    pin.SetCharacterLimit(PinLength);
    _hub.KeepText(pin, _state.LivePinInput);
    // The handler can outlive the field, since a rebuild may remove it. The reference lets the tap
    // find out whether the field is still alive and otherwise use the kept text.
    const Ref<InputField> pinRef = pin;
    _hub.MakeFixedBtn(
        row, buttonName, buttonLabel, MintAccent, NavyInk, 36, buttonWidth, TouchMin,
        [this, pinRef, orderId] {
            PibboSfx::PlayTap();
            // What is in the field now counts, even when the edit has not ended.
            const std::string typed = pinRef.IsAlive() ? Text::Trim(pinRef->Text()) : _state.LivePinInput;
            PibboCommerceEngine* current = PibboCommerceEngine::Instance();
            if (!current)
                return;
            _hub.SetLoading(T("Confirming PIN...", "Mengonfirmasi PIN..."));
            current->ConfirmLiveJastipOrder(
                orderId, typed, _hub.Guarded([this](bool ok, const std::string& m) { _hub.LiveToast(ok, m); }));
        },
        CtaPlush);
}

// Shows the capture panel as long as the receipt is unverified and a price ceiling is set, even if
// a photo has been filed, so another can be taken.
void PibboCommerceHubModal::LiveShopActionsView::BuildLiveReceiptRows(const OrderPtr& order)
{
    if (!order->ReceiptVerified && order->ItemCeilingKusdUnits > 0)
    {
        // The ceiling serves as the starting amount, with two decimals: 12'500'000 units give
        // "12.50". An amount already entered is left alone.
        if (_state.LiveReceiptAmount.empty())
            _state.LiveReceiptAmount = Format("{0:F2}", double(order->ItemCeilingKusdUnits) / KusdUnitsPerKusd);
        Node& box = _hub.MakeRoundedPanel(_hub.Body(), "LiveReceiptBox", SoftRowBg, {22, 22, 18, 18}, GapMin);
        InputField& note = _hub.MakeTallInput(box, "LiveReceiptNote", _state.LiveReceiptNote,
                                              T("Receipt note (optional)", "Catatan struk (opsional)"), TouchMin, true);
        _hub.KeepText(note, _state.LiveReceiptNote);
        _hub.MakeFlexBtn(box, "LiveReceiptCam", T("Take Live Receipt Photo", "Ambil Foto Struk Live"), SunnyGold,
                         NavyInk, 42, TouchMin, [this, order] {
                             PibboSfx::PlayTap();
                             _hub._evidenceCameras->OpenLiveReceiptCameraOverlay(order);
                         });
        return;
    }
    if (order->ReceiptVerified || !order->ReceiptEvidenceId.empty())
    {
        Node& box = _hub.MakeRoundedPanel(_hub.Body(), "RecOkBox", DoneFill, {22, 22, 16, 16}, 8);
        const std::string amount = PibboCommerceEngine::FormatKusd(order->ActualReceiptKusdUnits);
        _hub.MakeBlockText(box, "RecOkTxt",
                           T("Receipt Photo Verified (" + amount + ")", "Foto Struk Terverifikasi (" + amount + ")"),
                           36, BodyFont(), OkInk, 64, Align::Left);
    }
}

// One button serves every state of the vote, and its label tells where things stand. The own vote
// is checked first, so when both votes are in it still reads as waiting.
void PibboCommerceHubModal::LiveShopActionsView::BuildMutualCancelRow(const PibboActiveOrder& order, bool isBuyer)
{
    const bool ownVote = isBuyer ? order.MutualCancelBuyer : order.MutualCancelHelper;
    const bool otherVote = isBuyer ? order.MutualCancelHelper : order.MutualCancelBuyer;
    const std::string label = ownVote     ? T("Mutual Cancel (Waiting Other)", "Batal Sepakat (Tunggu Pihak Lain)")
                              : otherVote ? T("Confirm Mutual Cancel", "Setujui Batal Sepakat")
                                          : T("Mutual Cancel", "Batal Sepakat");
    // The id and the other side's vote are copied, because the handler must not reach back to the
    // order reference after the pass.
    const std::string orderId = order.ServerOrderId;
    _hub.MakeFlexBtn(
        _hub.Body(), "MutualCancelLiveBtn", label, PeachTint, MutualInk, 36, TouchMin,
        [this, orderId, otherVote] {
            PibboSfx::PlayTap();
            PibboCommerceEngine* current = PibboCommerceEngine::Instance();
            if (!current)
                return;
            // The agreed cancel may clear the active order, so the chain settles the order as it was.
            const OrderPtr held = current->ActiveOrder();
            _hub.SetLoading(T("Sending mutual cancel...", "Mengirim batal sepakat..."));
            current->MutualCancelLiveJastipOrder(
                orderId, "Mutual cancel", _hub.Guarded([this, otherVote, held](bool ok, const std::string& m) {
                    _hub.LiveToast(ok, m);
                    // Both sides agreed: the chain settles the cancel with nothing for the courier.
                    if (ok && otherVote && held)
                        if (PibboCommerceEngine* after = PibboCommerceEngine::Instance())
                            after->LaunchEscrowActionForOrder(held, true, EscrowAction::MutualCancel, 0);
                }));
        },
        QuietPlush);
}
} // namespace ZuviQuest::UI
