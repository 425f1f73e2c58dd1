// The hand-over of escrow steps to the wallet and their verification with the server, the escrow gate, the server's
// escrow configuration and the copy of a live ride's escrow data onto the active order. What each step asks of the
// contract is the checkout's (PibboEscrowCheckout.cpp).

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Scene/World.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/PibboJastipApi.h"
#include "Scripts/Network/PibboRideApi.h"

#include <utility>

namespace ZuviQuest::Core
{
namespace
{
using Network::PibboRideApi;

// Matches in any letter case: "kvn" gives KVN. An empty or unknown symbol gives no value, which
// lets the caller keep the token it has.
std::optional<KorvaneSettlementToken> TokenOf(std::string_view symbol)
{
    const std::string upper = Text::ToUpper(symbol);
    if (upper == "KUSD")
        return KorvaneSettlementToken::KUSD;
    if (upper == "KVN")
        return KorvaneSettlementToken::KVN;
    if (upper == "PIBBO")
        return KorvaneSettlementToken::PIBBO;
    return std::nullopt;
}
} // namespace

// Launching a step

Network::KorvaneWalletClient* PibboCommerceEngine::FindWallet()
{
    // The scene is searched only when no instance is registered; the result can still be null, so
    // callers check it.
    if (auto* wallet = Network::KorvaneWalletClient::Instance())
        return wallet;
    return FindFirst<Network::KorvaneWalletClient>();
}

void PibboCommerceEngine::LaunchEscrowActionForOrder(bool isJastip, const KnownWord<Network::EscrowAction>& action,
                                                     std::int64_t agreedCourierUnits)
{
    // A missing active order is not checked here; the overload below reports it.
    LaunchEscrowActionForOrder(_activeOrder, isJastip, action, agreedCourierUnits);
}

void PibboCommerceEngine::LaunchEscrowActionForOrder(const OrderView& order, bool isJastip,
                                                     const KnownWord<Network::EscrowAction>& action,
                                                     std::int64_t agreedCourierUnits)
{
    Network::KorvaneWalletClient* wallet = FindWallet();
    // A missing order and a missing wallet share one failure message, and nothing is opened.
    if (!order || !wallet)
    {
        OnEscrowActionFeedback.Raise(false,
                                     T("No active order or wallet client.", "Tidak ada order aktif atau dompet."));
        return;
    }
    // The user is now acting on the prompt, so it goes away; `ResolveAndRecordEscrowGate` records
    // a new one if the server refuses again.
    ClearEscrowGatePrompt();
    // The contract comes from the order or from the server, never from whatever page set it last.
    if (!order->EscrowContractId.empty())
        wallet->ActiveEscrowContractId = order->EscrowContractId;
    else if (_serverEscrowConfig && !_serverEscrowConfig->ContractId.empty())
        wallet->ActiveEscrowContractId = _serverEscrowConfig->ContractId;

    // The contract id is set on the wallet above, before the checkout opens.
    wallet->OpenEscrowContractCheckout(BuildEscrowCheckout(*order, isJastip, action, agreedCourierUnits));
    // Success here means only that the checkout was opened. The outcome of the transaction arrives
    // in `HandleEscrowTxResult`.
    OnEscrowActionFeedback.Raise(true, T("Opening Korvane Escrow...", "Membuka Korvane Escrow..."));
}

// The wallet's answer

void PibboCommerceEngine::HandleEscrowTxResult(bool ok, const std::string& txHash, const std::string& /*status*/,
                                               const std::string& orderId, const std::string& escrowAction)
{
    const PibboActiveOrder* order = _activeOrder.get();
    std::string id = orderId;
    // An answer without an order id is taken to be about the active order. The server's id is
    // preferred, as verification is done by the server; a demonstration order has only its display
    // id.
    if (id.empty() && order)
        id = order->ServerOrderId.empty() ? order->OrderId : order->ServerOrderId;

    if (!ok)
    {
        // On failure `txHash` is shown as it came, as the end of the message.
        OnEscrowActionFeedback.Raise(false, T("Escrow tx cancelled: " + txHash, "Transaksi escrow batal: " + txHash));
        return;
    }
    if (id.empty())
        return;

    // The answer does not say which kind of order it belongs to, so that is worked out here. The
    // active order counts if the wallet named no order, or named it by either of its ids.
    const bool activeIsJastip = order && order->ServiceType == PibboServiceType::Jastip &&
                                (orderId.empty() || orderId == order->ServerOrderId || orderId == order->OrderId);
    // Covers an answer for a personal-shopper order that is no longer the active one, for example
    // when a ride is active by then. Whatever matches neither test is verified as a ride.
    const bool isJastip = activeIsJastip || Text::EqualsIgnoreCase(LastLiveJastipOrderId(), id);
    Start(VerifyEscrowRoutine(isJastip, id, escrowAction, txHash));
}

Routine<> PibboCommerceEngine::VerifyEscrowRoutine(bool isJastip, std::string orderId, std::string escrowAction,
                                                   std::string txHash)
{
    // Copied before the first `co_await`, because the active order can change while the request is
    // pending.
    const std::string evidence = _activeOrder ? _activeOrder->EvidenceHash : "";
    // The server is asked with the normalized verb, while the final message shows the wallet's own
    // word.
    const std::string verb = NormalizeServerVerifyAction(escrowAction);
    if (isJastip)
    {
        const auto result = co_await Network::PibboJastipApi::VerifyEscrow(orderId, verb, txHash, evidence);
        // A successful answer without an order counts as a failure too, since there would be
        // nothing to apply. The gate prompt then stays up.
        if (!result.IsSuccess || !result.Data || !result.Data->Order)
            co_return OnEscrowActionFeedback.Raise(false, PibboRideApi::ErrorMessage(result));
        ClearEscrowGatePrompt();
        ApplyLiveJastipOrder(*result.Data->Order, true);
        RefreshJastipActive(nullptr);
    }
    else
    {
        const auto result = co_await PibboRideApi::VerifyEscrow(orderId, verb, txHash, evidence);
        if (!result.IsSuccess || !result.Data || !result.Data->Order)
            co_return OnEscrowActionFeedback.Raise(false, PibboRideApi::ErrorMessage(result));
        ClearEscrowGatePrompt();
        // Comes before the escrow data, because `CopyRideEscrowMeta` ignores a ride whose id is
        // not the active order's `ServerOrderId`.
        ApplyLiveRide(*result.Data->Order, true);
        ApplyRideEscrowMeta(*result.Data->Order);
        if (auto* live = PibboRideLive::Instance())
            live->SyncSoon();
    }
    OnEscrowActionFeedback.Raise(
        true, T("Escrow " + escrowAction + " verified!", "Escrow " + escrowAction + " terverifikasi!"));
}

// The gate

std::string PibboCommerceEngine::ResolveAndRecordEscrowGate(const Network::ApiOutcome& result)
{
    const std::string message = PibboRideApi::ErrorMessage(result);
    const Network::EscrowAction action = PibboRideApi::EscrowGateAction(result);
    // `Other` means the failure is not an escrow gate: the caller gets the message, but no prompt
    // is recorded and no event raised.
    if (action == Network::EscrowAction::Other)
        return message;
    // Both fields are set before the events, so listeners that redraw find the new prompt.
    _lastEscrowGateAction = action;
    _lastEscrowGateMessage = message;
    OnEscrowActionFeedback.Raise(false, message);
    OnOrderStateChanged.Raise();
    return message;
}

void PibboCommerceEngine::ClearEscrowGatePrompt()
{
    // Raises no event; callers that need the screen redrawn announce it themselves.
    _lastEscrowGateMessage.clear();
    _lastEscrowGateAction = {};
}

// The server's escrow data

void PibboCommerceEngine::RefreshRideAndEscrowConfig()
{
    // Allows one refresh at a time; a call during a running one is dropped, not queued.
    if (_fetchingConfig || !Network::ApiClient::Instance())
        return;
    Start(RefreshConfigRoutine());
}

Routine<> PibboCommerceEngine::RefreshConfigRoutine()
{
    // Held across the awaits and reset on every way out, including the early `co_return`s. Without
    // that, one failed fetch would block all later refreshes.
    const ScopedFlag fetching(_fetchingConfig);
    const auto takeContract = [this](const Network::EscrowConfigDto& config) {
        // The last configuration taken wins: if both the ride and the personal-shopper answers
        // carry escrow data, the latter stays. An empty contract id leaves the wallet's as it is.
        _serverEscrowConfig = config;
        if (auto* wallet = FindWallet(); wallet && !config.ContractId.empty())
            wallet->ActiveEscrowContractId = config.ContractId;
    };

    // Asked before the sign-in check, so the ride contract is requested even when signed out.
    const auto rides = co_await PibboRideApi::GetConfig();
    if (rides.IsSuccess && rides.Data && rides.Data->Escrow)
        takeContract(*rides.Data->Escrow);

    // Looked up again after the await, as the client may have gone in the meantime.
    const auto* api = Network::ApiClient::Instance();
    if (!api || !api->IsAuthenticated())
        co_return;
    const auto jastip = co_await Network::PibboJastipApi::GetConfig();
    if (!jastip.IsSuccess || !jastip.Data)
        co_return;
    _serverJastipConfig = *jastip.Data;
    if (jastip.Data->Escrow)
        takeContract(*jastip.Data->Escrow);
}

Routine<> PibboCommerceEngine::SyncRideEscrowMetaRoutine(std::string orderId)
{
    const auto result = co_await PibboRideApi::Get(std::move(orderId));
    // A failed fetch is silent and leaves the order as it was.
    if (result.IsSuccess && result.Data && result.Data->Order)
        ApplyRideEscrowMeta(*result.Data->Order);
}

void PibboCommerceEngine::ApplyRideEscrowMeta(const Network::RideOrderDto& ride)
{
    // An unchanged answer causes neither a save nor an event, so repeated syncing stays quiet.
    if (CopyRideEscrowMeta(ride))
        SaveAndAnnounce();
}

bool PibboCommerceEngine::CopyRideEscrowMeta(const Network::RideOrderDto& ride)
{
    // The empty-id test matters: a demonstration order has an empty `ServerOrderId`, which a ride
    // without an id would otherwise match.
    if (!_activeOrder || ride.Id.empty() || ride.Id != _activeOrder->ServerOrderId)
        return false;
    PibboActiveOrder& order = *_activeOrder;
    // Without an escrow record all its fields are empty or default, so each value below falls back
    // on the ride's flat field.
    const Network::OrderEscrowDto escrow = ride.Escrow.value_or(Network::OrderEscrowDto{});
    const auto pick = [](const std::string& fromRecord, const std::string& flat) {
        return fromRecord.empty() ? flat : fromRecord;
    };

    // These seven texts follow the server even when it sends nothing: empty in both places clears
    // the order's value. The secret and the amounts below fall back on what the order already
    // holds.
    const std::string orderHex = pick(escrow.OrderHex, ride.EscrowOrderHex);
    const std::string pinHash = pick(escrow.ReleasePinHash, ride.ReleasePinHash);
    const std::string contractId = pick(escrow.ContractId, ride.EscrowContractId);
    const std::string status = pick(escrow.Status.Word, ride.EscrowStatus.Word);
    const std::string lockTx = pick(escrow.LockTx, ride.EscrowLockTx);
    const std::string bondTx = pick(escrow.BondTx, ride.EscrowBondTx);
    const std::string releaseTx = pick(escrow.ReleaseTx, ride.EscrowReleaseTx);
    // Only the paying side may ever hold the secret.
    const std::string secret = ride.Role.CodeIgnoringCase() == Network::OrderRole::Driver
                                   ? ""
                                   : FirstNonEmpty({escrow.ReleaseSecret, ride.ReleaseSecret, order.ReleaseSecret});

    // Zero counts as not sent. If the record, the ride and the order all hold 0, the default
    // window applies.
    const std::int64_t window = FirstPositive({escrow.DeliveryWindowMs, ride.DeliveryWindowMs, order.DeliveryWindowMs},
                                              DefaultDeliveryWindowMs);
    const std::int64_t claimed =
        FirstPositive({escrow.ClaimedMerchantUnits, ride.ClaimedMerchantUnits}, order.ClaimedMerchantUnits);
    const std::int64_t amount = FirstPositive({escrow.AmountUnits}, order.EscrowAmountUnits);
    // Without a courier share the whole amount is used: courier 0 and amount 5,000,000 give
    // 5,000,000. The order's earlier share remains only if the amount is not positive either.
    const std::int64_t courier = FirstPositive({escrow.CourierUnits, amount}, order.EscrowCourierUnits);
    const std::int64_t ceiling = FirstPositive({escrow.MerchantCeilingUnits}, order.EscrowCeilingUnits);
    // Kept apart from `bond`, so that the bond fields are written below only from a value the
    // server really sent.
    const std::int64_t serverBond = FirstPositive({escrow.BondVelts, ride.BondVelts});
    const std::int64_t bond = serverBond > 0 ? serverBond : order.BondVelts;
    const std::string asset =
        Text::ToUpper(ride.PaymentAsset.empty() ? AssetSymbolFromAssetId(escrow.AssetId) : ride.PaymentAsset);

    // Has to be worked out before the assignments below, after which every comparison would come
    // out equal.
    const bool changed =
        orderHex != order.EscrowOrderHex || pinHash != order.ReleasePinHash || contractId != order.EscrowContractId ||
        status != order.EscrowStatus.Word || lockTx != order.EscrowLockTx || bondTx != order.EscrowBondTx ||
        releaseTx != order.EscrowReleaseTx || secret != order.ReleaseSecret || window != order.DeliveryWindowMs ||
        claimed != order.ClaimedMerchantUnits || amount != order.EscrowAmountUnits ||
        courier != order.EscrowCourierUnits || ceiling != order.EscrowCeilingUnits || bond != order.BondVelts ||
        (!asset.empty() && asset != order.PaymentAsset);

    order.EscrowOrderHex = orderHex;
    order.ReleasePinHash = pinHash;
    order.EscrowContractId = contractId;
    order.EscrowStatus = status;
    order.EscrowLockTx = lockTx;
    order.EscrowBondTx = bondTx;
    order.EscrowReleaseTx = releaseTx;
    order.ReleaseSecret = secret;
    order.DeliveryWindowMs = window;
    order.ClaimedMerchantUnits = claimed;
    order.EscrowAmountUnits = amount;
    order.EscrowCourierUnits = courier;
    order.EscrowCeilingUnits = ceiling;
    if (serverBond > 0)
    {
        // The provider's bond and the helper's locked bond are the same sum here, so both are set
        // together.
        order.BondVelts = serverBond;
        order.HelperBondLockedVelts = serverBond;
    }
    if (!asset.empty())
    {
        order.PaymentAsset = asset;
        // An unknown symbol is still kept in `PaymentAsset`, while `Token` stays at its last known
        // value.
        if (const auto token = TokenOf(asset))
            order.Token = *token;
    }
    return changed;
}
} // namespace ZuviQuest::Core
