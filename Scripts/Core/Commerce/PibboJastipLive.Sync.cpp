// The user's live personal-shopper order and the open jobs, kept in step with the server.

#include "Scripts/Core/Commerce/PibboJastipLive.h"

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Scope.h"
#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/PibboJastipApi.h"
#include "Scripts/Network/PibboRideApi.h"

namespace ZuviQuest::Core
{
namespace
{
using Network::JastipOrderDto;
using Network::OrderRole;
using Network::OrderStatus;

/// A parcel is placed with no partner and a ceiling of exactly this; anything above it buys goods.
constexpr std::int64_t ParcelCeilingKusdUnits = 10'000;
// Used by Bond when the server names no positive bond anywhere.
constexpr std::int64_t DefaultBondVelts = 250'000'000;
// Four hours in milliseconds: 4 x 3'600 x 1'000.
constexpr std::int64_t DefaultDeliveryWindowMs = 14'400'000;
constexpr auto NotSignedIn = "Not signed in.";
// Used while a jastip order is open or helper mode is on, and for the open offers. Otherwise the
// active order is looked up at the slower rate below.
constexpr float FastPollSeconds = 4;
constexpr float IdleJastipPollSeconds = 25;

std::int64_t ValueOr0(const std::optional<std::int64_t>& value)
{
    return value.value_or(0);
}

std::int64_t UnixOr0(const std::optional<DateTime>& time)
{
    return time ? time->UnixSeconds() : 0;
}

// Helper and Driver are the same side for this code. Any other role, an unknown or empty one
// included, is treated as the buyer's side.
bool IsHelperSide(const JastipOrderDto& order)
{
    const OrderRole role = order.Role.CodeIgnoringCase();
    return role == OrderRole::Helper || role == OrderRole::Driver;
}

struct Point
{
    std::string Name;
    double Lat = 0;
    double Lon = 0;
};

/// The record's values, each falling back on the flat copy where the record has none.
template <class Record>
Point PointOf(const std::optional<Record>& record, std::string_view recordName, const std::string& flatName,
              double flatLat, double flatLon)
{
    // Without a record the flat values are taken whole. With one, each value falls back by itself:
    // a record with Lat 1.1 and Lon 0 beside a flat Lon of 104 gives 1.1 and 104.
    if (!record)
        return {flatName, flatLat, flatLon};
    return {recordName.empty() ? flatName : std::string(recordName), record->Lat != 0 ? record->Lat : flatLat,
            record->Lon != 0 ? record->Lon : flatLon};
}

// The name is passed as a view into the order, so it costs no copy; PointOf makes its own string
// before returning.
Point StorePoint(const JastipOrderDto& order)
{
    return PointOf(order.Store, order.Store ? std::string_view(order.Store->Name) : "", order.StoreName, order.StoreLat,
                   order.StoreLon);
}

Point DropPoint(const JastipOrderDto& order)
{
    return PointOf(order.Drop, order.Drop ? std::string_view(order.Drop->Label) : "", order.DropLabel, order.DropLat,
                   order.DropLon);
}

// The first six characters in upper case, for display only: "a1b2c3d4" becomes "A1B2C3". Orders
// are matched by the full server id, never by this short form.
std::string ShortServerId(std::string_view id)
{
    return Text::ToUpper(Text::Left(id, 6));
}

std::string CancelledSummary(std::string_view id)
{
    return "PJ-" + ShortServerId(id) + ": " + T("cancelled", "dibatalkan");
}

/// The first present order of the answer, in the order the server names them.
const JastipOrderDto* PickActiveOrder(const Network::JastipActiveResponse& reply)
{
    // The result points into the reply, so the reply must outlive its use. An empty optional is
    // passed over, and the buyer's order wins over the helper's when both are present.
    for (const auto* candidate : {&reply.BuyerOrder, &reply.HelperOrder, &reply.Order})
        if (*candidate)
            return &**candidate;
    if (reply.Orders && !reply.Orders->empty() && reply.Orders->front())
        return &*reply.Orders->front();
    if (!reply.RecentOrder)
        return nullptr;
    // A recent order that was cancelled or completed is not active. Returning null for it lets
    // LoadJastipActive close the copy held on the device.
    const OrderStatus recent = reply.RecentOrder->Status.CodeIgnoringCase();
    if (recent != OrderStatus::Cancelled && recent != OrderStatus::Completed)
        return &*reply.RecentOrder;
    return nullptr;
}

// Takes the first total of at least 1 and adds up the parts only when the server gave neither. The
// sum saturates, so very large parts cannot wrap round to a negative total.
std::int64_t LockedTotal(const JastipOrderDto& order)
{
    if (ValueOr0(order.TotalLockedKusdUnits) >= 1)
        return *order.TotalLockedKusdUnits;
    if (ValueOr0(order.TotalKusdUnits) >= 1)
        return *order.TotalKusdUnits;
    std::int64_t sum = 0;
    for (const auto& part : {order.ItemCeilingKusdUnits, order.DeliveryFeeKusdUnits, order.TipKusdUnits,
                             order.ServiceFeeKusdUnits, order.AdminFeeKusdUnits, order.InsuranceUnits})
        sum = SaturatingAdd64(sum, ValueOr0(part));
    return sum;
}

std::int64_t AutoRefund(const JastipOrderDto& order)
{
    // A refund the server states is taken even when it is 0, because only its presence is tested.
    if (order.CeilingRefundKusdUnits)
        return *order.CeilingRefundKusdUnits;
    const std::int64_t ceiling = ValueOr0(order.ItemCeilingKusdUnits);
    const std::int64_t actual = ValueOr0(order.ActualItemKusdUnits);
    // Both amounts must be known, otherwise the whole ceiling would look like a refund before
    // anything was bought. A ceiling of 50'000 and an actual cost of 42'000 gives 8'000; a cost of
    // 60'000 gives 0.
    if (ceiling >= 1 && actual >= 1)
        return std::max<std::int64_t>(0, ceiling - actual);
    return 0;
}

// Tries the escrow record, then the required bond, then the plain bond, and skips any value below
// 1. The result is therefore at least 1 in each case.
std::int64_t Bond(const JastipOrderDto& order)
{
    if (order.Escrow && order.Escrow->BondVelts >= 1)
        return order.Escrow->BondVelts;
    if (ValueOr0(order.BondRequiredKvnVelts) >= 1)
        return *order.BondRequiredKvnVelts;
    const std::int64_t bond = ValueOr0(order.BondVelts);
    return bond < 1 ? DefaultBondVelts : bond;
}

// The escrow record comes first, then the flat field, then the window already held by the order,
// so a reply that omits it does not reset a known window to the default.
std::int64_t DeliveryWindow(const JastipOrderDto& order, std::int64_t previous)
{
    if (order.Escrow && order.Escrow->DeliveryWindowMs > 0)
        return order.Escrow->DeliveryWindowMs;
    if (ValueOr0(order.DeliveryWindowMs) > 0)
        return *order.DeliveryWindowMs;
    return previous > 0 ? previous : DefaultDeliveryWindowMs;
}

// Matches against the display names of the three listed tokens without regard to case. An unknown
// name gives no value, and the caller keeps the token it had.
std::optional<KorvaneSettlementToken> TokenNamed(std::string_view name)
{
    for (const auto token : {KorvaneSettlementToken::KUSD, KorvaneSettlementToken::KVN, KorvaneSettlementToken::PIBBO})
        if (Text::EqualsIgnoreCase(TokenName(token), name))
            return token;
    return std::nullopt;
}
/// Fills the active order from the server order; `helperSide` says whose copy it is.
void FillFromServerOrder(PibboActiveOrder& order, const JastipOrderDto& server, bool helperSide)
{
    // Runs on each poll over an order that may already be filled. Most fields are overwritten
    // outright, while a few below are written only when the server sends something usable, so that
    // a sparse reply does not erase them. The stage is not set here; ApplyLiveJastipOrder needs
    // the old one for comparison.
    const Point store = StorePoint(server);
    const Point drop = DropPoint(server);
    const std::int64_t ceiling = ValueOr0(server.ItemCeilingKusdUnits);
    const auto& escrow = server.Escrow;

    order.ServerOrderId = server.Id;
    order.OrderId = "PJ-" + ShortServerId(server.Id);
    order.ServerStatus = server.Status;
    order.ServerStage = server.Status.Word;
    // An empty role word is read as the buyer, in line with IsHelperSide.
    order.LiveRole = server.Role.Word.empty() ? KnownWord<OrderRole>(OrderRole::Buyer) : server.Role;
    order.Vehicle = PibboCommerceText::VehicleFromCode(server.Vehicle);
    order.IsIncomingDriverJob = helperSide;
    order.StoreMode = server.PartnerId.empty() ? JastipStoreMode::NonPartnerMall : JastipStoreMode::PartnerPibboShop;
    // With no partner, a ceiling of 10'000 or a missing one is a parcel, and 10'001 is already a
    // purchase. With a partner the ceiling does not matter.
    order.JastipKind = !server.PartnerId.empty() || ceiling > ParcelCeilingKusdUnits ? JastipServiceKind::BuyForMe
                                                                                     : JastipServiceKind::SendPackage;
    order.OriginName = store.Name.empty() ? T("Pickup / Store", "Ambil / Toko") : store.Name;
    order.MerchantName = order.OriginName;
    order.DestinationName = drop.Name.empty() ? T("Drop-off", "Tujuan") : drop.Name;
    order.Items = server.Items.value_or(std::vector<Network::JastipOrderItemDto>{});
    // The item list is turned into text first, and the server's own summary serves only when there
    // are no items. The same text then feeds the cart, item and package names.
    order.CartSummary = PibboJastipLive::BuildCartSummary(server.Items, server.ItemsSummary);
    order.ItemSummary = order.CartSummary.empty() ? "Jastip Order" : order.CartSummary;
    order.PackageItemName = order.ItemSummary;
    order.OrderNote = server.ReceiptNote;
    order.DropNote = server.DropNote;
    order.MerchantAckStatus = server.MerchantAckStatus;
    order.BondDeadlineUnix = UnixOr0(server.BondDeadlineAt);
    order.BuyerApprovalState = server.BuyerApprovalState;
    const auto& proposal = server.BuyerApprovalPayload;
    order.BuyerApprovalSummary =
        proposal
            ? PibboCommerceEngine::FirstNonEmpty({proposal->ProposedSummary, proposal->Reason, proposal->DecisionNote})
            : "";
    // Zero stands for no proposal as well as for a proposal without an amount.
    order.BuyerApprovalProposedUnits = proposal ? ValueOr0(proposal->ProposedActualKusdUnits) : 0;
    order.MutualCancelBuyer = server.MutualCancelBuyer;
    order.MutualCancelHelper = server.MutualCancelHelper;
    order.AutoReleaseUnix = UnixOr0(server.AutoReleaseAt);
    // Has to run before ReceiptEvidenceId is overwritten below, since the change of id is what
    // shows that the cached photo is out of date.
    if (order.ReceiptEvidenceId != server.ReceiptEvidenceId)
    {
        // The photo on the device is of the old receipt.
        order.CachedReceiptBytes.clear();
        order.CachedReceiptEvidenceId.clear();
    }
    order.ReceiptEvidenceId = server.ReceiptEvidenceId;
    order.DropoffEvidenceId = server.DropoffEvidenceId;
    order.DropoffDistanceM = server.DropoffDistanceM.value_or(0);
    order.RequiresCashAdvance = server.RequiresCashAdvance;
    order.DisputeCategory = server.DisputeCategory;
    order.DisputeEvidenceId = server.DisputeEvidenceId;
    // An absent time reads as 0 and leaves the known one standing. The delivery time follows the
    // same rule.
    if (const std::int64_t accepted = UnixOr0(server.AcceptedAt); accepted > 0)
        order.AcceptedUnix = accepted;
    if (const std::int64_t delivered = UnixOr0(server.DeliveredAt); delivered > 0)
        order.DeliveredUnix = delivered;

    order.ItemCeilingKusdUnits = ceiling;
    order.ActualReceiptKusdUnits = ValueOr0(server.ActualItemKusdUnits);
    // The server's distance is in metres; 2'500 becomes 2.5 km and a missing distance becomes 0.
    order.RoadDistanceKm = static_cast<float>(server.DistanceM.value_or(0)) / 1000.0f;
    order.AutoRefundKusdUnits = AutoRefund(server);
    order.DeliveryFeeKusdUnits = ValueOr0(server.DeliveryFeeKusdUnits);
    order.TipKusdUnits = ValueOr0(server.TipKusdUnits);
    order.JastipServiceFeeKusdUnits = ValueOr0(server.ServiceFeeKusdUnits);
    order.EscrowProtocolFeeKusdUnits = ValueOr0(server.AdminFeeKusdUnits);
    order.InsurancePoolKusdUnits = ValueOr0(server.InsuranceUnits);
    order.TotalLockedKusdUnits = LockedTotal(server);
    // The rate must be settled before the token totals, because both conversions below use it. A
    // missing, zero or negative rate gives way to the engine's fallback.
    const double rate =
        server.KusdPerKvn.value_or(0) > 0 ? *server.KusdPerKvn : PibboCommerceEngine::FallbackDexKusdPerKvn;
    order.LiveDexKusdPerKvn = rate;
    // The server's own KVN total is preferred; only without one is it converted from the locked
    // KUSD total, which therefore has to be set first.
    order.TotalLockedKvnVelts = ValueOr0(server.TotalKvnVelts) >= 1
                                    ? *server.TotalKvnVelts
                                    : PibboCommerceEngine::KusdToKvnVelts(order.TotalLockedKusdUnits, rate);
    // Converted on the device in each case, as no server total is read for this token.
    order.TotalLockedPibboAtoms = PibboCommerceEngine::KusdToPibboAtoms(order.TotalLockedKusdUnits, rate);

    order.PaymentAsset = Text::ToUpper(PibboCommerceEngine::FirstNonEmpty(
        {server.PaymentAsset, escrow ? PibboCommerceEngine::AssetSymbolFromAssetId(escrow->AssetId) : std::string(),
         "KVN"}));
    // A symbol that TokenNamed does not know leaves Token unchanged, which for a new order is the
    // KVN set by ApplyLiveJastipOrder.
    if (const auto token = TokenNamed(order.PaymentAsset))
        order.Token = *token;
    // The helper's copy shows dashes even if the server sends a PIN, so the PIN has to come from
    // the buyer at handover. The buyer sees dashes too until a PIN exists.
    order.PickupOrHandoverPin = helperSide || server.Pin.empty() ? "----" : server.Pin;
    order.PinLocked = server.PinLocked;
    order.MerchantAddress = PibboCommerceEngine::FirstNonEmpty({server.MerchantKvAddress, server.MerchantAddress});

    // From here on the nested escrow record is preferred and the flat field fills its gaps, one
    // value at a time. A reply may thus carry some values in one place and the rest in the other.
    order.EscrowOrderHex = PibboCommerceEngine::FirstNonEmpty({escrow ? escrow->OrderHex : "", server.EscrowOrderHex});
    order.ReleasePinHash =
        PibboCommerceEngine::FirstNonEmpty({escrow ? escrow->ReleasePinHash : "", server.ReleasePinHash});
    order.EscrowContractId =
        PibboCommerceEngine::FirstNonEmpty({escrow ? escrow->ContractId : "", server.EscrowContractId});
    order.EscrowStatus =
        PibboCommerceEngine::FirstNonEmpty({escrow ? escrow->Status.Word : "", server.EscrowStatus.Word});
    order.EscrowLockTx = PibboCommerceEngine::FirstNonEmpty({escrow ? escrow->LockTx : "", server.EscrowLockTx});
    order.EscrowBondTx = PibboCommerceEngine::FirstNonEmpty({escrow ? escrow->BondTx : "", server.EscrowBondTx});
    order.EscrowReleaseTx =
        PibboCommerceEngine::FirstNonEmpty({escrow ? escrow->ReleaseTx : "", server.EscrowReleaseTx});
    // Only the paying side may hold what releases the escrow.
    order.ReleaseSecret = helperSide ? ""
                                     : PibboCommerceEngine::FirstNonEmpty({escrow ? escrow->ReleaseSecret : "",
                                                                           server.ReleaseSecret, order.ReleaseSecret});
    // Passes in the current window as the last resort before the default, so this reads the field
    // before writing it.
    order.DeliveryWindowMs = DeliveryWindow(server, order.DeliveryWindowMs);
    // These amounts are replaced only by positive values. A reply without an escrow record keeps
    // what an earlier one brought.
    if (escrow && escrow->AmountUnits > 0)
        order.EscrowAmountUnits = escrow->AmountUnits;
    if (escrow && escrow->CourierUnits > 0)
        order.EscrowCourierUnits = escrow->CourierUnits;
    if (escrow && escrow->MerchantCeilingUnits > 0)
        order.EscrowCeilingUnits = escrow->MerchantCeilingUnits;
    if (escrow && escrow->ClaimedMerchantUnits > 0)
        order.ClaimedMerchantUnits = escrow->ClaimedMerchantUnits;
    else if (ValueOr0(server.ClaimedMerchantUnits) > 0)
        order.ClaimedMerchantUnits = *server.ClaimedMerchantUnits;
    // Both bond fields get the same amount, so they agree after each update.
    order.BondVelts = Bond(server);
    order.HelperBondLockedVelts = order.BondVelts;
    order.EvidenceHash = server.EvidenceHash;
    order.ReceiptVerified = ValueOr0(server.ActualItemKusdUnits) > 0;
    order.PaymentMode = "escrow";
    if (helperSide)
        order.HelperName = T("You (helper)", "Kamu (kurir)");
    else
        order.HelperName =
            server.HelperId.empty() ? T("Waiting helper...", "Mencari kurir...") : T("Jastip Helper", "Kurir Jastip");
    // Both ends must be known before the geometry is used, with latitude 0 taken as unknown. If
    // one is missing, the pickup, destination and flag from an earlier reply remain.
    if (store.Lat != 0 && drop.Lat != 0)
    {
        order.PickupLat = store.Lat;
        order.PickupLon = store.Lon;
        order.DestLat = drop.Lat;
        order.DestLon = drop.Lon;
        order.HasRideGeometry = true;
    }
}
} // namespace

void PibboJastipLive::RefreshJastipBackendFlag()
{
    // The client may not exist yet, so a null instance counts as signed out.
    const auto* api = Network::ApiClient::Instance();
    _backendLive = api && api->IsAuthenticated();
}

// Reads the sign-in state afresh, and on refusal calls done itself. A caller that gets false must
// not report to done again.
bool PibboJastipLive::SignedInOrRefuse(const std::string& refusal, const ActionCallback& done)
{
    RefreshJastipBackendFlag();
    if (!_backendLive && done)
        done(false, refusal);
    return _backendLive;
}

// Passing no callback makes a refusal silent when nobody is signed in.
void PibboJastipLive::LoadJastipSession()
{
    RefreshJastipCatalog(nullptr);
    RefreshJastipActive(nullptr);
}

void PibboJastipLive::ForgetJastipSession()
{
    // Listeners are told after the list is empty. The catalogue and the active order are left
    // alone here.
    _backendLive = false;
    _openOffers.clear();
    OnJastipOpenOffersChanged.Raise();
}

bool PibboJastipLive::IsJastipOrderOpen() const
{
    // Only a jastip order counts. That keeps an empty answer from the jastip server from closing
    // an order of another service in LoadJastipActive.
    const auto& order = Host()._activeOrder;
    return PibboCommerceEngine::IsLive(order) && order->ServiceType == PibboServiceType::Jastip &&
           !PibboCommerceEngine::IsTerminalStatus(order->ServerStatus);
}

void PibboJastipLive::UpdateJastipPolls(float now)
{
    // A timer whose request is still in flight keeps its due time and looks again next frame.
    const bool helperMode = Host().IsHelperModeOn();
    if (now >= _nextActivePoll && !_fetchingActive)
    {
        const bool fast = IsJastipOrderOpen() || helperMode;
        // The due time moves on before the request is made, so a refused or failed one waits a
        // full interval, 4 or 25 seconds, instead of repeating on each frame.
        _nextActivePoll = now + (fast ? FastPollSeconds : IdleJastipPollSeconds);
        RefreshJastipActive(nullptr);
    }
    // Offers are polled only in helper mode, on a timer of their own, so a slow active-order
    // request does not hold them up.
    if (helperMode && now >= _nextOffersPoll && !_fetchingOffers)
    {
        _nextOffersPoll = now + FastPollSeconds;
        RefreshJastipOpenOffers(nullptr);
    }
}

void PibboJastipLive::RefreshJastipActive(ActionCallback done)
{
    if (SignedInOrRefuse(NotSignedIn, done) && !_fetchingActive)
        Host().Start(LoadJastipActive(std::move(done)));
}

void PibboJastipLive::RefreshJastipOpenOffers(ActionCallback done)
{
    if (SignedInOrRefuse(NotSignedIn, done) && !_fetchingOffers)
        Host().Start(LoadJastipOpenOffers(std::move(done)));
}

Routine<> PibboJastipLive::LoadJastipActive(ActionCallback done)
{
    const ScopedFlag busy(_fetchingActive);
    const auto result = co_await Network::PibboJastipApi::Active();
    // A failed request says nothing about the order, so the one on the device stays. A successful
    // answer with no order in it is different: it closes an open jastip order below.
    if (!result.IsSuccess)
    {
        if (done)
            done(false, Network::PibboRideApi::ErrorMessage(result));
        co_return;
    }
    // Points into result, which the coroutine frame keeps alive until after the order has been
    // applied.
    const JastipOrderDto* picked = result.Data ? PickActiveOrder(*result.Data) : nullptr;
    if (picked)
        ApplyLiveJastipOrder(*picked, false);
    else if (IsJastipOrderOpen())
    {
        PibboCommerceEngine& engine = Host();
        // The summary takes its id from the active order, so it has to be written before that
        // order is cleared.
        engine._lastCancelSummary = engine._activeOrder->OrderId + ": " + T("order closed", "order selesai/dibatalkan");
        engine.ClearActiveOrder();
    }
    if (done)
        done(true, "");
}

Routine<> PibboJastipLive::LoadJastipOpenOffers(ActionCallback done)
{
    const ScopedFlag busy(_fetchingOffers);
    const auto result = co_await Network::PibboJastipApi::OpenOffers();
    if (!result.IsSuccess)
    {
        if (done)
            done(false, Network::PibboRideApi::ErrorMessage(result));
        co_return;
    }
    const std::optional<std::vector<JastipOrderDto>>* jobs = nullptr;
    // Offers wins when it is present, even if it is empty; Orders is read only when Offers is
    // absent. With neither, an empty list is applied and the old offers disappear. A failed
    // request returns earlier and keeps them.
    if (result.Data)
        jobs = result.Data->Offers ? &result.Data->Offers : &result.Data->Orders;
    ApplyJastipOpenOffers(jobs && *jobs ? **jobs : std::vector<JastipOrderDto>{});
    if (done)
        done(true, "");
}

void PibboJastipLive::ApplyJastipOpenOffers(const std::vector<JastipOrderDto>& jobs)
{
    _openOffers.clear();
    // Jobs without an id are dropped, as nothing could refer to them later.
    for (const JastipOrderDto& job : jobs)
        if (!job.Id.empty())
            _openOffers.push_back(job);
    OnJastipOpenOffersChanged.Raise();
}

// Reduces the server's many status words to the few stages the device shows. ApplyLiveJastipOrder
// handles Cancelled before calling this; here it would fall into the default and look like a
// locked escrow.
PibboEscrowStage PibboJastipLive::JastipStageFromStatus(const KnownWord<OrderStatus>& status)
{
    switch (status.CodeIgnoringCase())
    {
    case OrderStatus::Accepted:
    case OrderStatus::Bonded:
    case OrderStatus::Shopping: return PibboEscrowStage::DriverBondedAccepted;
    case OrderStatus::Bought:
    case OrderStatus::ReceiptSubmitted:
    case OrderStatus::PickedUp: return PibboEscrowStage::ReceiptVerified;
    case OrderStatus::InTransit:
    case OrderStatus::Delivering: return PibboEscrowStage::InTransit;
    case OrderStatus::Arrived:
    case OrderStatus::Delivered:
    case OrderStatus::PinReady: return PibboEscrowStage::PinHandshakeReady;
    case OrderStatus::Completed:
    case OrderStatus::Released: return PibboEscrowStage::Completed;
    case OrderStatus::Disputed: return PibboEscrowStage::DisputeFrozen;
    default:
        // "open", "pending", "escrow_pending", "searching" and whatever the server adds.
        return PibboEscrowStage::EscrowLocked;
    }
}

std::string PibboJastipLive::BuildCartSummary(const std::optional<std::vector<Network::JastipOrderItemDto>>& items,
                                              std::string_view fallback)
{
    std::vector<std::string> lines;
    // Each item becomes a line such as "2x Kopi". A quantity below 1 is shown as 1, and an item
    // without a name is shown by its id.
    if (items)
        for (const Network::JastipOrderItemDto& item : *items)
            lines.push_back(std::to_string(std::max(1, item.Qty)) + "x " +
                            (item.Name.empty() ? item.ItemId : item.Name));
    // Reached with no list as well as with an empty one.
    if (lines.empty())
        return std::string(fallback);
    return Text::Join(lines, ", ");
}

void PibboJastipLive::ApplyLiveJastipOrder(const JastipOrderDto& server, bool forceReplace)
{
    // The id is what ties a reply to the order on the device, so a reply without one changes
    // nothing.
    if (server.Id.empty())
        return;
    _lastOrderId = server.Id;
    PibboCommerceEngine& engine = Host();
    auto& active = engine._activeOrder;
    // The service type is compared as well as the id, so an order of another service is never
    // updated as if it were this one.
    const bool sameOrder =
        active && active->ServiceType == PibboServiceType::Jastip && active->ServerOrderId == server.Id;

    if (server.Status.CodeIgnoringCase() == OrderStatus::Cancelled)
    {
        // A cancellation of some other order must not clear the one in progress. With no active
        // order there is nothing to clear, but the summary is still stored and the event raised so
        // that it can be shown.
        if (active && !sameOrder)
            return;
        engine._lastCancelSummary = CancelledSummary(server.Id);
        if (active)
            engine.ClearActiveOrder();
        else
            engine.OnOrderStateChanged.Raise();
        return;
    }

    // Stays empty for a new order, which makes the audit line below appear on first sight. For a
    // known order it is copied now, because FillFromServerOrder overwrites ServerStatus.
    std::optional<KnownWord<OrderStatus>> previousStatus;
    if (sameOrder)
        previousStatus = active->ServerStatus;
    else if (active && !forceReplace && active->Stage != PibboEscrowStage::Completed)
        return; // a poll never displaces an order in progress
    else
    {
        // Built when there is no active order, when the caller forces the change, or when the
        // current order has completed. The fields set here are those the server reply does not
        // supply or may leave unsettled.
        auto fresh = std::make_shared<PibboActiveOrder>();
        fresh->EscrowRef = "SERVER-JASTIP";
        fresh->ServiceType = PibboServiceType::Jastip;
        fresh->Token = KorvaneSettlementToken::KVN;
        fresh->CreatedUnix = PibboCommerceEngine::NowUnix();
        active = std::move(fresh);
    }

    PibboActiveOrder& order = *active;
    const bool helperSide = IsHelperSide(server);
    // Taken before the stage changes. Polls repeat the same status every few seconds, and
    // comparing with the old stage makes the count, the sound and the dispute setup happen on
    // entering the stage, not on each poll.
    const PibboEscrowStage stageBefore = order.Stage;
    FillFromServerOrder(order, server, helperSide);

    const PibboEscrowStage stage = JastipStageFromStatus(server.Status);
    if (stage == PibboEscrowStage::Completed && stageBefore != PibboEscrowStage::Completed)
    {
        engine.IncrementCompletedOrdersCount();
        PibboSfx::PlayHandshakeComplete();
    }
    if (stage == PibboEscrowStage::DisputeFrozen && stageBefore != PibboEscrowStage::DisputeFrozen)
    {
        order.DisputeTier = DisputeMediationTier::Tier0_AutoRuleEngine;
        // Set only on entry into the dispute, so later polls do not overwrite the tier, reason or
        // verdict while the dispute lasts.
        order.DisputeReason = server.DisputeReason.empty() ? "Jastip order dispute" : server.DisputeReason;
        order.DisputeVerdictSummary =
            T("Escrow frozen for 2/3 guardian mediation.", "Escrow dibekukan untuk mediasi 2/3.");
    }
    order.Stage = stage;
    // The role follows the server's view of this order, so the device switches sides when a reply
    // names the user as helper.
    engine._activeSimRole = helperSide ? CommerceSimRole::DriverOrCourier : CommerceSimRole::BuyerOrRider;

    // Logs changes of status only; a poll that brings the same status adds no line.
    if (!previousStatus || *previousStatus != server.Status)
        engine.AppendAudit("[JASTIP] " + server.Status.Word);
    // Comes last, once details, stage and role agree, so that what is saved and announced is one
    // consistent state.
    engine.SaveAndAnnounce();
}

} // namespace ZuviQuest::Core
