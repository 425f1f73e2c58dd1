/*
 * Builds the widgets that follow one order, reading the engine's active order afresh and appending
 * panels to the hub body from top to bottom. BuildOrderProgressSection is the entry point: it
 * settles which side of the order the viewer is on, passes that down as isBuyer, and hands
 * demonstration parcels to the parcel view. Live and demonstration orders share the summary and
 * escrow panels and part ways at the action buttons. Button handlers run long after the build, so
 * they hold copies, an order pointer or a checked engine reference. Labels and tab choices that
 * must outlast a build method live in the shared HubState.
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Order.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Engine/Input/Input.h"
#include "Scripts/Core/Commerce/PibboParcelFlow.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Evidence.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Live.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.LiveRide.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Parcel.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Wallet/PibboQrWalletModal.h"

// The Order tab: the empty state, the stepper, the summary, the split-escrow block with its wallet actions, and the
// buttons that walk a demonstration order through its steps.
namespace ZuviQuest::UI
{
namespace
{
using Network::EscrowAction;
using Network::EscrowState;
using Network::MerchantAck;

constexpr Color FrozenPanel{1, 0.91f, 0.91f, 1};
constexpr Color StatusInk{0.06f, 0.46f, 0.66f, 1};
constexpr Color SecretInk{0.06f, 0.42f, 0.34f, 1};
constexpr Color TimeoutFill{1, 0.94f, 0.84f, 1};
constexpr Color TimeoutInk{0.56f, 0.3f, 0.02f, 1};
// These two bonds are display fallbacks for an order that carries no bond of its own. The wallet
// actions built below do not send them.
constexpr std::int64_t JastipDefaultBondVelts = 250'000'000;
constexpr std::int64_t RideDefaultBondVelts = 200'000'000;
// ShownSecret cuts anything longer to 8 leading and 6 trailing characters, so a limit below 13
// would let the two pieces overlap.
constexpr std::size_t SecretShortenAbove = 16;
constexpr auto DemoWalletAddress = "kv1demo...rider";

// Maps a stage to one of the four stepper nodes, 0 to 3, with several stages sharing a node.
// DisputeFrozen has no case of its own and takes the default, so a frozen order marks node 1
// whatever it had reached before the freeze.
int StepperStep(PibboEscrowStage stage)
{
    switch (stage)
    {
    case PibboEscrowStage::EscrowLocked:
    case PibboEscrowStage::MerchantConfirmedPreparing: return 0;
    case PibboEscrowStage::DriverBondedAccepted: return 1;
    case PibboEscrowStage::PickupOrMerchantVerified:
    case PibboEscrowStage::ReceiptVerified:
    case PibboEscrowStage::InTransit:
    case PibboEscrowStage::PinHandshakeReady: return 2;
    case PibboEscrowStage::Completed: return 3;
    default: return 1;
    }
}

bool IsRide(const PibboActiveOrder& order)
{
    return order.ServiceType == PibboServiceType::Ride;
}

bool IsJastip(const PibboActiveOrder& order)
{
    return order.ServiceType == PibboServiceType::Jastip;
}

/// The escrow's state as the views read it: the word trimmed, in any letter case.
EscrowState EscrowStateOf(const PibboActiveOrder& order)
{
    return FromWordIgnoringCase<EscrowState>(Text::Trim(order.EscrowStatus.Word));
}

/// The pill of the split-escrow block, by stage and escrow status.
std::pair<std::string, Color> EscrowPill(PibboEscrowStage stage, EscrowState status)
{
    using enum EscrowState;
    // The first match wins, so the order of these checks is a ranking. Stage and status are tested
    // together because either one alone is enough: stage Completed with status Funded still gives
    // the Released pill, and a dispute outranks every other state, Released included.
    if (stage == PibboEscrowStage::DisputeFrozen || status == Disputed)
        return {T("Disputed 2/3", "Sengketa 2/3"), CoralPop};
    if (stage == PibboEscrowStage::Completed || status == Released)
        return {T("Released", "Escrow Cair"), MintAccent};
    if (status == Settled)
        return {T("Settled (2/3)", "Selesai (2/3)"), MintAccent};
    if (status == Refunded)
        return {T("Refunded", "Dana Kembali"), MintAccent};
    if (status == Delivered)
        return {T("Delivered", "Terkirim"), SkyPrimary};
    if (status == Bonded)
        return {T("Courier Bonded", "Kurir Bonded"), SkyPrimary};
    if (status == Funded || status == Locked)
        return {T("Escrow Funded", "Escrow Terkunci"), SunnyGold};
    // Taken by any status not named above, so an order with no escrow progress yet still gets a
    // pill.
    return {T("Server Escrow Ready", "Escrow Server Siap"), PibboCommerceHubModal::SkyFill};
}

std::pair<std::string, Color> MerchantPill(MerchantAck status)
{
    if (status == MerchantAck::Confirmed)
        return {T("Merchant: Confirmed", "Toko: Dikonfirmasi"), MintAccent};
    if (status == MerchantAck::Ready)
        return {T("Merchant: Ready", "Toko: Siap Diambil"), SkyPrimary};
    if (status == MerchantAck::Rejected)
        return {T("Merchant: Rejected", "Toko: Ditolak"), CoralPop};
    // Serves every remaining value, including None, which a partner-shop order can have before its
    // merchant answers.
    return {T("Merchant: Pending", "Toko: Menunggu"), SunnyGold};
}

std::string ShownSecret(const std::string& secret)
{
    // A 32-character secret comes out as 8 + 3 + 6 = 17 characters. The early return also
    // guarantees that size() - 6 cannot wrap around on a short string.
    if (secret.size() <= SecretShortenAbove)
        return secret;
    return secret.substr(0, 8) + "..." + secret.substr(secret.size() - 6);
}
} // namespace

void PibboCommerceHubModal::OrderView::BuildOrderProgressSection()
{
    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    const OrderPtr order = engine ? engine->ActiveOrder() : nullptr;
    // A missing engine and a missing order end in the same empty state, so everything below may
    // dereference both.
    if (!order)
        return BuildEmptyOrderState(engine);
    const bool live = PibboCommerceEngine::IsLive(order);
    // Only demonstration parcels leave here for the parcel view. A live parcel carries on through
    // the shared summary and escrow panels.
    if (!live && PibboParcelFlow::IsParcel(order.get()))
        return _hub._parcelView->BuildParcelOrderSection(*engine, order,
                                                         engine->ActiveSimRole() == CommerceSimRole::BuyerOrRider);

    BuildFourNodeStepper(StepperStep(order->Stage), order->Stage == PibboEscrowStage::DisputeFrozen);
    // The simulated role decides the side for a demonstration order only. For a live order it is
    // overwritten from LiveRole, where anything other than Driver or Helper counts as the buyer,
    // and no role switch is drawn.
    bool isBuyer = engine->ActiveSimRole() == CommerceSimRole::BuyerOrRider;
    if (live)
        isBuyer = order->LiveRole != Network::OrderRole::Driver && order->LiveRole != Network::OrderRole::Helper;
    else
        BuildDemoRoleRow(*engine, order, isBuyer);
    BuildOrderSummaryAndActions(*engine, order, isBuyer, live);
}

// The engine may be null here. It is needed only for the summary of the last cancelled order,
// which is left out when it is empty.
void PibboCommerceHubModal::OrderView::BuildEmptyOrderState(const PibboCommerceEngine* engine)
{
    Node& well = _hub.MakeRoundedPanel(_hub.Body(), "EmptyOrderWell", SoftRowBg, {24, 24, 26, 26}, 14);
    _hub.MakeBlockText(well, "T", T("No Active Order", "Belum Ada Order Aktif"), 36, HeadingFont(), NavyInk, 46,
                       Align::Center);
    if (engine && !engine->LastCancelSummary().empty())
        _hub.MakeBlockText(well, "LastCancel", engine->LastCancelSummary(), 36, HeadingFont(), CoralPop, 96,
                           Align::Center);
    _hub.MakeBlockText(well, "S",
                       T("Book a Ride or Jastip order, or go Online as Driver / Helper.",
                         "Pesan Ride atau Jastip, atau aktifkan mode Driver / Kurir."),
                       36, BodyFont(), SlateInk, 104, Align::Center);
    _hub.MakeFullCta(T("Book Now", "Pesan Sekarang"), MintAccent, NavyInk, [this] {
        PibboSfx::PlayTap();
        // Both tabs are reset because the hub keeps one for rides and one for Jastip, and this
        // button does not know which service will be shown. RebuildAll must come last so that it
        // draws from the new choices.
        _state.ActiveRideTab = RideTab::Book;
        _state.ActiveJastipTab = JastipTab::Send;
        _hub.RebuildAll();
    });
}

// Draws nodes 0 to 3 from left to right. With active 2 and no freeze, nodes 0, 1 and 2 are filled
// with the thicker outline and node 3 stays plain. With frozen set, only the active node is
// coloured and the earlier ones lose their fill, so a dispute does not read as progress.
void PibboCommerceHubModal::OrderView::BuildFourNodeStepper(int active, bool frozen)
{
    Node& row = MakeHRow(_hub.Body(), "StepperRow", 72, 10, true);
    const std::array<std::string, 4> labels{T("Escrow", "Escrow"), T("Pickup", "Jemput"), T("Trip", "Jalan"),
                                            T("Done", "Selesai")};
    for (int i = 0; i < 4; ++i)
    {
        Color fill = SoftRowBg;
        Color ink = NavyInk;
        float outline = 2;
        if (frozen && i == active)
        {
            fill = CoralPop;
            ink = Color::White;
        }
        else if (!frozen && i <= active)
        {
            fill = MintAccent;
            outline = 3;
        }
        UiImage& node = Panel(row, Format("Step_{0}", i),
                              {.color = fill, .radius = 30, .outline = outline, .outlineColor = NavyInk, .hit = false},
                              {.preferredHeight = 68, .flexibleWidth = 1});
        MakeStretchText(node, labels[std::size_t(i)], 36, HeadingFont(), ink, Align::Center);
    }
}

// Lets one person play both sides of a demonstration order; the parcel view draws this row too.
// The buyer's label depends on the kind of order, while the other side has just two names, Driver
// for a ride and Helper for the rest.
void PibboCommerceHubModal::OrderView::BuildDemoRoleRow(PibboCommerceEngine& engine, const OrderPtr& order,
                                                        bool isBuyer)
{
    Node& row = MakeHRow(_hub.Body(), "DemoRoleRow", TouchMin, 24, true);
    const bool ride = IsRide(*order);
    const bool parcel = PibboParcelFlow::IsParcel(order.get());
    const std::string buyerLabel = ride     ? T("View: Rider", "Peran: Penumpang")
                                   : parcel ? T("View: Sender", "Peran: Pengirim")
                                            : T("View: Buyer", "Peran: Pembeli");
    // The handlers keep a Ref rather than the reference parameter, so a tap can first ask whether
    // the engine still exists.
    const Ref<PibboCommerceEngine> engineRef = engine;
    // Returns a separate handler for each role. The role is stored before RebuildAll, because the
    // rebuild reads ActiveSimRole again to decide which buttons and PINs to draw.
    const auto choose = [this, engineRef](CommerceSimRole role) {
        return [this, engineRef, role] {
            PibboSfx::PlayTap();
            if (engineRef.IsAlive())
                engineRef->SetActiveSimRole(role);
            _hub.RebuildAll();
        };
    };
    _hub.MakeFlexBtn(row, "RoleBuyer", buyerLabel, isBuyer ? SkyPrimary : SoftRowBg, NavyInk, 36, TouchMin,
                     choose(CommerceSimRole::BuyerOrRider), QuietPlush);
    _hub.MakeFlexBtn(row, "RoleDriver", ride ? T("View: Driver", "Peran: Driver") : T("View: Helper", "Peran: Kurir"),
                     isBuyer ? SoftRowBg : SunnyGold, NavyInk, 36, TouchMin, choose(CommerceSimRole::DriverOrCourier),
                     QuietPlush);
}

void PibboCommerceHubModal::OrderView::BuildOrderSummaryAndActions(PibboCommerceEngine& engine, const OrderPtr& order,
                                                                   bool isBuyer, bool live)
{
    // Each call appends to the hub body, so the order of calls is the order on screen: summary,
    // escrow block, then actions.
    BuildOrderSummaryPanel(engine, order, isBuyer, live);
    BuildEscrowStatusBlock(engine, order, isBuyer);
    if (live)
    {
        // Live orders that are not Jastip all take the ride actions. The return keeps the
        // demonstration buttons, which move the stage locally through the engine, away from live
        // orders.
        if (IsJastip(*order))
            _hub._liveShopActionsView->BuildLiveJastipActions(engine, order, isBuyer);
        else
            _hub._liveRideView->BuildLiveRideActions(order, isBuyer);
        return;
    }
    BuildDemoStageActions(engine, order, isBuyer);
}

void PibboCommerceHubModal::OrderView::BuildOrderSummaryPanel(PibboCommerceEngine& engine, const OrderPtr& order,
                                                              bool isBuyer, bool live)
{
    const PibboActiveOrder& o = *order;
    const Color fill = o.Stage == PibboEscrowStage::Completed       ? DoneFill
                       : o.Stage == PibboEscrowStage::DisputeFrozen ? FrozenPanel
                                                                    : SoftRowBg;
    Node& panel = _hub.MakeRoundedPanel(_hub.Body(), "OrderSummary", fill, {24, 24, 18, 18}, 8);
    // In a demonstration both sides see the PIN. On a live order the driver or helper gets a hint
    // to ask for it instead, since knowing the PIN is what shows that the two have met.
    const std::string pin =
        !live || isBuyer ? "PIN " + o.PickupOrHandoverPin : T("PIN from rider", "PIN dari penumpang");
    _hub.MakeBlockText(panel, "Top", o.OrderId + "  •  " + PibboCommerceEngine::FormatOrderAmount(&o) + "  •  " + pin,
                       36, HeadingFont(), NavyInk, 104, Align::Left);
    _hub.MakeBlockText(panel, "From", "Pickup: " + o.OriginName, 36, BodyFont(), DeepTealInk, 96, Align::Left);
    _hub.MakeBlockText(panel, "To", "Drop-off: " + o.DestinationName, 36, BodyFont(), DeepSlateInk, 96, Align::Left);
    if (IsJastip(o))
    {
        if (!o.CartSummary.empty())
            _hub.MakeBlockText(panel, "CartSum", T("Items: ", "Barang: ") + o.CartSummary, 36, BodyFont(), NavyInk, 88,
                               Align::Left);
        if (!o.DropNote.empty())
            _hub.MakeBlockText(panel, "DropNote", T("Drop note: ", "Catatan antar: ") + o.DropNote, 36, BodyFont(),
                               SlateInk, 72, Align::Left);
        if (live)
            BuildLiveJastipSummaryLines(panel, o);
    }
    // The driver line exists only while the ride is running. The label, the cancel stage it was
    // drawn for and the next tick time are stored together in HubState, so the text can be
    // refreshed about once a second without a full rebuild; set all three whenever the label is
    // made.
    if (IsRide(o) && o.Stage != PibboEscrowStage::Completed && o.Stage != PibboEscrowStage::DisputeFrozen)
    {
        _state.DriverStatusText = _hub.MakeBlockText(panel, "DriverStatus", _hub._liveRideView->DriverStatusLine(o), 36,
                                                     HeadingFont(), StatusInk, 96, Align::Left);
        _state.ShownStage = engine.GetRideCancelStage(&o);
        _state.NextStatusTick = Time::Unscaled() + 1;
    }
    // A verified receipt takes the place of the order note, so the two never appear together. The
    // refund is added only from one unit upwards; a zero refund leaves just the receipt text.
    if (o.ReceiptVerified && !o.ReceiptProofStamp.empty())
    {
        std::string line = "Receipt OK";
        if (o.AutoRefundKusdUnits >= 1)
            line += "  •  Refund " + PibboCommerceEngine::FormatKusd(o.AutoRefundKusdUnits);
        _hub.MakeBlockText(panel, "Rec", line, 36, HeadingFont(), PineInk, 64, Align::Left);
    }
    else if (!o.OrderNote.empty())
        _hub.MakeBlockText(panel, "Note", "Note: " + o.OrderNote, 36, BodyFont(), MutedInk, 96, Align::Left);
}

void PibboCommerceHubModal::OrderView::BuildLiveJastipSummaryLines(Node& panel, const PibboActiveOrder& o)
{
    const MerchantAck ack = o.MerchantAckStatus.CodeIgnoringCase();
    // A partner shop gets the pill even before it has answered, and it then reads Pending. For any
    // other store the pill needs a non-empty word that maps to something other than None.
    if (o.StoreMode == JastipStoreMode::PartnerPibboShop ||
        (!o.MerchantAckStatus.Word.empty() && ack != MerchantAck::None))
    {
        Node& row = MakeHRow(panel, "AckRow", 72, 24, false);
        const auto [text, color] = MerchantPill(ack);
        _hub.MakePill(row, text, color, 420);
    }
    if (o.RequiresCashAdvance)
    {
        const std::string ceiling = PibboCommerceEngine::FormatKusd(o.ItemCeilingKusdUnits);
        _hub.MakeBlockText(panel, "CashAdv",
                           T("Non-Partner Cash Advance (~", "Talangan Tunai Non-Mitra (~") + ceiling + ")", 36,
                           HeadingFont(), CashInk, 64, Align::Left);
    }
    const EscrowState escrow = EscrowStateOf(o);
    // The countdown matters only until the courier's bond is in place, so Bonded and Delivered
    // hide it. A deadline of zero means that none was set.
    if (o.BondDeadlineUnix > 0 && escrow != EscrowState::Bonded && escrow != EscrowState::Delivered)
    {
        // Clamped at zero so that a passed deadline gives the expired text and not negative
        // numbers. With 125 seconds left the line reads 2m 05s. The value is worked out once per
        // build and stands still until the next one.
        const std::int64_t left = std::max<std::int64_t>(0, o.BondDeadlineUnix - Now());
        const std::string text =
            left < 1
                ? T("Bond SLA expired - open for reassignment/cancel", "Batas Kunci Bond habis")
                : Format(T("Bond SLA: {0}m {1:00}s left", "Batas Kunci Bond: {0}m {1:00}d lagi"), left / 60, left % 60);
        _hub.MakeBlockText(panel, "BondSla", text, 36, HeadingFont(), CoralPop, 64, Align::Left);
    }
    if (o.DropoffDistanceM > 0)
        _hub.MakeBlockText(panel, "DropDist",
                           Format(T("Drop-off GPS check: {0:0}m from target", "Jarak GPS antar: {0:0}m dari tujuan"),
                                  o.DropoffDistanceM),
                           36, BodyFont(), TealInk, 58, Align::Left);
}

// Draws the one or two buttons that fit the current stage of a demonstration order. Stages that
// end in break go on to the cancel and freeze buttons at the bottom; Completed and DisputeFrozen
// return early, because nothing is left to cancel or freeze.
void PibboCommerceHubModal::OrderView::BuildDemoStageActions(PibboCommerceEngine& engine, const OrderPtr& order,
                                                             bool isBuyer)
{
    const Ref<PibboCommerceEngine> eng = engine;
    const PibboActiveOrder& o = *order;
    // Wraps an action so that it runs only if the engine still exists when the button is pressed,
    // and does nothing otherwise. The engine arrives as an argument, so the actions need not
    // capture the reference parameter of this method.
    const auto step = [eng](std::function<void(PibboCommerceEngine&)> action) {
        return [eng, action = std::move(action)] {
            if (eng.IsAlive())
                action(*eng);
        };
    };
    switch (o.Stage)
    {
    case PibboEscrowStage::EscrowLocked:
    case PibboEscrowStage::MerchantConfirmedPreparing:
        _hub.MakeFullCta(T("Accept & Stake Demo Bond", "Terima & Kunci Demo Bond"), MintAccent, NavyInk,
                         step([this](PibboCommerceEngine& e) {
                             e.DriverOrCourierAcceptAndStakeBond();
                             _hub.SetToast(T("Bond staked! Ready for pickup or receipt verification.",
                                             "Bond terkunci! Siap verifikasi."),
                                           false);
                         }));
        break;
    case PibboEscrowStage::DriverBondedAccepted:
        // A buy-for-me order from a non-partner mall must have its receipt photographed before the
        // trip can start. Until ReceiptVerified is set, the camera button stands alone and the
        // break hides Start Trip; afterwards the same stage shows the QR row below.
        if (o.JastipKind == JastipServiceKind::BuyForMe && IsJastip(o) &&
            o.StoreMode == JastipStoreMode::NonPartnerMall && !o.ReceiptVerified)
        {
            _hub.MakeFullCta(T("Snap Live Receipt (Camera Only)", "Foto Struk Live (Wajib Kamera)"), SunnyGold, NavyInk,
                             [this, order] {
                                 PibboSfx::PlayTap();
                                 _hub._evidenceCameras->OpenLiveReceiptCameraOverlay(order);
                             });
            break;
        }
        {
            Node& row = MakeHRow(_hub.Body(), "HandshakeQrRow", TouchMin, 24, true);
            // The same button serves both sides: the buyer shows the code and the other side opens
            // the scanner. The order pointer is captured by value so that the order is still there
            // when the button is pressed.
            _hub.MakeFlexBtn(row, "QrHandshakeBtn",
                             isBuyer ? T("Show Pickup QR", "Tunjuk QR Jemput")
                                     : T("Scan Pickup QR", "Pindai QR Jemput"),
                             SkyPrimary, NavyInk, 36, TouchMin, [this, order, isBuyer] {
                                 PibboSfx::PlayTap();
                                 ShowHandoverQr(*order, isBuyer, false);
                             });
            _hub.MakeFlexBtn(
                row, "DemoPickupBtn", T("Start Trip", "Mulai Jalan"), MintAccent, NavyInk, 36, TouchMin,
                step([this](PibboCommerceEngine& e) {
                    e.CourierScanMerchantQrOrVerifyPickup();
                    _hub.SetToast(T("Pickup verified! On the way.", "Jemput terverifikasi! Dalam perjalanan."), false);
                }));
        }
        break;
    case PibboEscrowStage::PickupOrMerchantVerified:
    case PibboEscrowStage::ReceiptVerified:
    case PibboEscrowStage::InTransit:
        _hub.MakeFullCta(
            T("Arrived at Destination", "Tiba di Tujuan"), SkyPrimary, NavyInk,
            step([this, pin = o.PickupOrHandoverPin](PibboCommerceEngine& e) {
                e.AdvanceArriveAndReadyForPin();
                _hub.SetToast(T("Arrived! Confirm PIN " + pin + " to complete.", "Tiba! Konfirmasi PIN " + pin + "."),
                              false);
            }));
        break;
    case PibboEscrowStage::PinHandshakeReady:
    {
        Node& row = MakeHRow(_hub.Body(), "FinalReleaseRow", TouchMin, 24, true);
        _hub.MakeFlexBtn(row, "HandoverQrBtn", isBuyer ? T("Show QR", "Tunjuk QR") : T("Scan QR", "Pindai QR"),
                         SkyPrimary, NavyInk, 36, TouchMin, [this, order, isBuyer] {
                             PibboSfx::PlayTap();
                             ShowHandoverQr(*order, isBuyer, true);
                         });
        // The copy feeds both the label and the handler. The button submits the order's own PIN,
        // so nothing has to be typed in a demonstration.
        const std::string pin = o.PickupOrHandoverPin;
        _hub.MakeFlexBtn(row, "ConfirmPinBtn", T("PIN " + pin + " Done", "PIN " + pin + " Selesai"), MintAccent,
                         NavyInk, 36, TouchMin, step([this, pin](PibboCommerceEngine& e) {
                             std::string message;
                             e.ConfirmPinHandshakeAndRelease(pin, message);
                             PibboGpsTrackerSystem::StopTracking();
                             _hub.SetToast(message, false);
                         }),
                         CtaPlush);
        break;
    }
    case PibboEscrowStage::Completed:
        _hub.MakeFullCta(T("Start New Order", "Mulai Order Baru"), SunnyGold, NavyInk,
                         step([this](PibboCommerceEngine& e) {
                             PibboSfx::PlayTap();
                             // Tracking stops and the order is cleared before the rebuild.
                             // Rebuilding first would draw the finished order once more.
                             PibboGpsTrackerSystem::StopTracking();
                             e.ClearActiveOrder();
                             _state.ActiveRideTab = RideTab::Book;
                             _state.ActiveJastipTab = JastipTab::Send;
                             _hub.RebuildAll();
                         }));
        return;
    case PibboEscrowStage::DisputeFrozen:
        _hub.MakeBlockText(_hub.Body(), "DispInfo", o.DisputeVerdictSummary, 36, BodyFont(), CoralPop, 104,
                           Align::Center);
        _hub.MakeFullCta(T("Advance Dispute Step", "Lanjut Tahap Mediasi"), CoralPop, Color::White,
                         step([this](PibboCommerceEngine& e) {
                             e.EscalateDisputeNextTier();
                             // The order is read again after the step, since escalating changes
                             // the verdict text. If no order is left, the toast gets an empty
                             // string.
                             _hub.SetToast(e.ActiveOrder() ? e.ActiveOrder()->DisputeVerdictSummary : std::string(),
                                           false);
                         }));
        return;
    default: break;
    }
    // Reached only by stages that are still running. Rides get their cancel row here, above the
    // freeze button that every running demonstration order has.
    if (IsRide(o))
        _hub._liveRideView->BuildRideCancelRow(engine, order, isBuyer);
    _hub.MakeFlexBtn(_hub.Body(), "SosBtn", T("SOS / Freeze Escrow", "SOS / Bekukan Escrow"), AlertFill, CoralPop, 36,
                     TouchMin, step([this](PibboCommerceEngine& e) {
                         e.FreezeEscrowDispute("Safety SOS / Order Dispute");
                         _hub.SetToast(T("Escrow frozen under 3-tier mediation.", "Escrow dibekukan untuk mediasi."),
                                       false);
                     }),
                     ProblemPlush);
}

// Only the buyer's side uses the payload; the other side gets the scanner, opened here without a
// callback. finalHandover chooses both the title and the kind of link.
void PibboCommerceHubModal::OrderView::ShowHandoverQr(const PibboActiveOrder& order, bool isBuyer, bool finalHandover)
{
    const bool handoverLink = finalHandover || IsJastip(order);
    const std::string payload = (handoverLink ? "pibbogo://jastip/handover?order=" : "pibbogo://ride/pickup?order=") +
                                order.OrderId + "&pin=" + order.PickupOrHandoverPin;
    if (isBuyer)
        PibboQrWalletModal::ShowMyQr(payload,
                                     finalHandover ? T("Handover QR", "QR Serah Terima") : T("Pickup QR", "QR Jemput"));
    else
        PibboQrWalletModal::ShowScanner();
}

// Shown for live and demonstration orders alike. The header, asset and bond are visible to both
// sides, the PIN and release secret to the buyer alone, and the wallet buttons only while the
// escrow is open.
void PibboCommerceHubModal::OrderView::BuildEscrowStatusBlock(PibboCommerceEngine& engine, const OrderPtr& order,
                                                              bool isBuyer)
{
    const PibboActiveOrder& o = *order;
    const EscrowState status = EscrowStateOf(o);
    Node& panel = _hub.MakeRoundedPanel(_hub.Body(), "EscrowStatusBlock", IceFill, {22, 22, 20, 20}, 24);
    Node& header = MakeHRow(panel, "EscrowHdr", 72, 24, false);
    UiLabel& title = _hub.MakeFlexText(header, "EscrowTitle", T("Split Escrow", "Escrow Split"), 38, HeadingFont(),
                                       NavyInk, Align::Left);
    // The title takes the spare width, which pushes the fixed-width pill to the right edge.
    Ui::SetLayout(title, {.flexibleWidth = 1});
    const auto [pillText, pillColor] = EscrowPill(o.Stage, status);
    _hub.MakePill(header, pillText, pillColor, 340);

    // The order's own asset text wins and is shown in capitals; the token's name stands in only
    // when that text is empty.
    const std::string asset = o.PaymentAsset.empty() ? std::string(TokenName(o.Token)) : Text::ToUpper(o.PaymentAsset);
    // A bond below 1 counts as not set and is replaced by the default for the service, so a Jastip
    // order with BondVelts 0 shows 250,000,000 velts in compact form.
    const std::int64_t bond =
        o.BondVelts >= 1 ? o.BondVelts : (IsJastip(o) ? JastipDefaultBondVelts : RideDefaultBondVelts);
    _hub.MakeBlockText(panel, "EscrowMeta",
                       T("Asset: ", "Aset: ") + asset + "  |  Bond: " + PibboCommerceEngine::FormatKvnCompact(bond), 36,
                       BodyFont(), SteelInk, 58, Align::Left);

    if (isBuyer)
    {
        // Four dashes stand for a PIN that is not there yet, so they are treated like an empty
        // one.
        if (!o.PickupOrHandoverPin.empty() && o.PickupOrHandoverPin != "----")
            _hub.MakeBlockText(panel, "EscrowPin", T("Release PIN: ", "PIN Rilis: ") + o.PickupOrHandoverPin, 38,
                               HeadingFont(), OkInk, 54, Align::Left);
        // Trimmed first, so a secret made only of spaces adds no row and the copied text carries
        // no stray blanks.
        if (const std::string secret = Text::Trim(o.ReleaseSecret); !secret.empty())
            BuildReleaseSecretRow(panel, secret);
    }

    // A banner set in HubState takes precedence over the engine's last gate message.
    const std::string banner =
        _state.EscrowGateBanner.empty() ? engine.LastEscrowGateMessage() : _state.EscrowGateBanner;
    // The label is created even when there is nothing to say, and then hidden. Its pointer is kept
    // in HubState, so a later message can be put into it and shown without building the block
    // again.
    _state.EscrowGateBannerText =
        _hub.MakeBlockText(panel, "EscrowGateBanner", banner, 36, HeadingFont(), CoralPop, 96, Align::Left);
    _state.EscrowGateBannerText->GetNode().SetActive(!Text::Trim(banner).empty());

    // Stage and status are both checked, and either one is enough to close the escrow. Delivered
    // is not among them, because the buyer can still release the money at that point.
    const bool closed = o.Stage == PibboEscrowStage::Completed || o.Stage == PibboEscrowStage::DisputeFrozen ||
                        status == EscrowState::Released || status == EscrowState::Refunded ||
                        status == EscrowState::Settled || status == EscrowState::Disputed;
    if (!closed)
        BuildEscrowActionRows(panel, order, isBuyer, status);
}

// The row shows the secret shortened, while the copy button puts the full text on the clipboard.
void PibboCommerceHubModal::OrderView::BuildReleaseSecretRow(Node& panel, const std::string& secret)
{
    Node& row = MakeHRow(panel, "ReleaseSecretRow", TouchMin, 24, false);
    UiLabel& text =
        _hub.MakeFlexText(row, "ReleaseSecretTxt", T("128-bit Secret: ", "Secret 128-bit: ") + ShownSecret(secret), 36,
                          BodyFont(), SecretInk, Align::Left);
    Ui::SetLayout(text, {.flexibleWidth = 1});
    _hub.MakeFixedBtn(
        row, "CopySecretBtn", T("Copy Secret", "Salin Secret"), SoftRowBg, NavyInk, 36, 260, TouchMin,
        [this, secret] {
            PibboSfx::PlayTap();
            Input::Get().SetClipboard(secret);
            _hub.SetToast(T("128-bit release secret copied!", "Secret rilis 128-bit disalin!"), false);
        },
        QuietPlush);
    _hub.MakeBlockText(panel, "ReleaseSecretSub",
                       T("v2 Escrow uses 128-bit QR secret + committed receipt.",
                         "Escrow v2 memakai secret QR 128-bit + struk terikat."),
                       36, BodyFont(), DenimInk, 88, Align::Left);
}

// Chooses the wallet buttons from the viewer's side, the service and the escrow status. A Jastip
// buyer with status Funded sees Release Fund and Cancel & Refund; once the status is Bonded the
// cancel button gives way to Mutual Cancel and Timeout. A ride's driver at Bonded sees Dispute,
// Mutual Cancel and Timeout.
void PibboCommerceHubModal::OrderView::BuildEscrowActionRows(Node& panel, const OrderPtr& order, bool isBuyer,
                                                             EscrowState status)
{
    const PibboActiveOrder& o = *order;
    const bool jastip = IsJastip(o);
    const bool funded = status == EscrowState::Funded || status == EscrowState::Locked;
    const bool bonded = status == EscrowState::Bonded || status == EscrowState::Delivered;
    // The handler holds plain values and looks the engine up when it is pressed, so it depends
    // neither on this view nor on the order pointer.
    const auto launch = [](bool asJastip, EscrowAction action, std::int64_t units) {
        return [asJastip, action, units] {
            PibboSfx::PlayTap();
            if (PibboCommerceEngine* engine = PibboCommerceEngine::Instance())
                engine->LaunchEscrowActionForOrder(asJastip, action, units);
        };
    };

    // Rows are created only when at least one button will go in, so no empty strip is left in the
    // panel. The status may be one this method does not know; it then counts as neither funded nor
    // bonded, and the buyer is offered the lock.
    const bool lock = isBuyer && !funded && !bonded;
    const bool stake = !isBuyer && !bonded;
    // Needs exactly Bonded: once the status is Delivered the button goes away, although the bond
    // still counts as in place.
    const bool markDelivered = !isBuyer && jastip && status == EscrowState::Bonded;
    if (lock || stake || markDelivered)
    {
        Node& row = MakeHRow(panel, "EscrowActRow1", TouchMin, 24, true);
        if (lock)
            _hub.MakeFlexBtn(row, "LockEscrowBtn", T("Lock Escrow", "Kunci Escrow"), SunnyGold, NavyInk, 42, TouchMin,
                             launch(jastip, EscrowAction::CreateAndFundOrder, -1));
        if (stake)
            _hub.MakeFlexBtn(row, "StakeBondBtn", T("Stake Bond", "Kunci Bond"), SkyPrimary, NavyInk, 42, TouchMin,
                             launch(jastip, EscrowAction::AcceptAndBond, -1));
        if (markDelivered)
            _hub.MakeFlexBtn(row, "MarkDeliveredEscrowBtn", T("Mark Delivered", "Tandai Terkirim"), MintAccent, NavyInk,
                             38, TouchMin, launch(true, EscrowAction::MarkDelivered, -1));
    }

    // The buyer may also release at the PIN stage, even if the status word has not caught up with
    // the order's stage.
    const bool release = isBuyer && (funded || bonded || o.Stage == PibboEscrowStage::PinHandshakeReady);
    const bool dispute = !jastip && (funded || bonded);
    if (release || dispute)
    {
        Node& row = MakeHRow(panel, "EscrowActRow2", TouchMin, 24, true);
        if (release)
            _hub.MakeFlexBtn(row, "ReleaseFundBtn", T("Release Fund", "Cairkan Dana"), MintAccent, NavyInk, 42,
                             TouchMin, launch(jastip, EscrowAction::ConfirmRelease, -1));
        if (dispute)
            _hub.MakeFlexBtn(row, "EscrowDisputeBtn", T("Dispute (2/3)", "Sengketa (2/3)"), CancelFill, CoralPop, 42,
                             TouchMin, launch(jastip, EscrowAction::OpenDispute, -1), {3, -4});
    }
    // Offered only while no courier has bonded. After that a cancellation takes the mutual route
    // in the row below.
    if (isBuyer && jastip && funded && !bonded)
        _hub.MakeFlexBtn(panel, "EscrowCancelUnacceptedBtn", T("Cancel & Refund Escrow", "Batal & Refund Escrow"),
                         CancelFill, CoralPop, 38, TouchMin, launch(true, EscrowAction::CancelUnaccepted, -1), {3, -4});
    if (bonded)
    {
        Node& row = MakeHRow(panel, "EscrowActRow3", TouchMin, 24, true);
        // Passes 0 units where every other button here passes -1. Keep that difference when adding
        // an action.
        _hub.MakeFlexBtn(row, "MutualCancelBtn", T("Mutual Cancel", "Batal Sepakat"), SoftRowBg, NavyInk, 38, TouchMin,
                         launch(jastip, EscrowAction::MutualCancel, 0), {3, -4});
        _hub.MakeFlexBtn(row, "TimeoutClaimBtn", "Timeout (25%)", TimeoutFill, TimeoutInk, 38, TouchMin,
                         launch(jastip, EscrowAction::ClaimDeliveryTimeout, -1), {3, -4});
    }
}

void PibboCommerceHubModal::OrderView::LockDemoOrder(const std::string& origin, const std::string& destination,
                                                     const std::string& summary, const std::string& merchant,
                                                     JastipServiceKind kind, const std::string& parcelItem)
{
    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    // Without an engine or a quote nothing is changed and no message is shown. The quote must be
    // tested before it is dereferenced below.
    if (!engine || !_state.CurrentQuote)
        return;
    const KorvaneWalletClient* wallet = KorvaneWalletClient::Instance();
    // The connected wallet's address is used if there is one; otherwise a fixed demonstration
    // address fills the field, so no wallet is needed to try the flow.
    const std::string address = wallet && wallet->IsConnected() ? wallet->ConnectedAddress() : DemoWalletAddress;
    engine->LockEscrowOrder(*_state.CurrentQuote, origin, destination, summary, merchant, address, _state.NoteText,
                            kind, parcelItem, false);
    // The creator starts on the buyer's side. Role and both tabs are set before the rebuild, so
    // the new order shows at once whether the hub is on rides or on Jastip.
    engine->SetActiveSimRole(CommerceSimRole::BuyerOrRider);
    _state.ActiveRideTab = RideTab::Order;
    _state.ActiveJastipTab = JastipTab::Order;
    _hub.RebuildAll();
    _hub.SetToast(T("Demo Escrow locked! Track progress above.", "Demo Escrow terkunci! Pantau progres di atas."),
                  false);
}

// Recognises messages that tell the user which escrow step is due, by looking for known phrases
// anywhere in the text and in any letter case. A message such as "ESCROW_NOT_FUNDED" matches
// through its prefix.
bool PibboCommerceHubModal::OrderView::IsEscrowGatePrompt(std::string_view message)
{
    if (message.empty())
        return false;
    // The phrases cover English, Indonesian and a code prefix. A reworded prompt that contains
    // none of them is no longer recognised, and the array size must be changed along with the
    // list.
    static constexpr std::array<std::string_view, 8> Prompts{
        "Lock Escrow", "Lock escrow funds", "Kunci dana escrow",   "Stake Bond",
        "Kunci bond",  "Release Fund",      "Cairkan dana escrow", "ESCROW_NOT_"};
    return std::ranges::any_of(
        Prompts, [message](std::string_view prompt) { return Text::ContainsIgnoreCase(message, prompt); });
}
} // namespace ZuviQuest::UI
