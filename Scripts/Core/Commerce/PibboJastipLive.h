#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Scene/Routine.h"
#include "Scripts/Core/Commerce/PartnerCatalogItem.h"
#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Core/Commerce/PibboCommerceEnginePart.h"
#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/JastipDtos.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZuviQuest::Core
{
/// The live personal-shopper side of the commerce engine: the user's server order, the open jobs a helper may take,
/// the partner stores and their catalogue, and the polls that keep them in step with the server. It owns those lists,
/// its loads and its poll timers; the order it loads becomes the engine's active order, through the engine.
///
/// Only the engine derives from it, and its operations are the engine's under the engine's name. Every callback is
/// called at most once, on the main thread; an absent one is simply not called. A poll or the hub may start the
/// loads; each runs once at a time, and a call while one runs is dropped without a callback.
///
/// Files: PibboJastipLive.Sync.cpp (the order, the open jobs, the polls), .Actions.cpp (what the buyer and the helper
/// do to the order), .Catalog.cpp (the partner stores).
class PibboJastipLive : public PibboCommerceEnginePart<PibboJastipLive>
{
public:
    /// How actions report, once: whether it worked, and the text to show.
    using ActionCallback = std::function<void(bool ok, const std::string& message)>;
    /// How an evidence upload reports: the stored record on success.
    using EvidenceCallback =
        std::function<void(bool ok, const std::optional<Network::JastipEvidenceDto>& evidence, const std::string&)>;
    /// How a chat load reports: the messages on success.
    using MessagesCallback = std::function<void(
        bool ok, const std::optional<std::vector<Network::JastipMessageDto>>& messages, const std::string&)>;
    /// How a photo download reports: its bytes on success.
    using BytesCallback = std::function<void(bool ok, const std::string& bytes, const std::string& message)>;

    // What it holds

    /// The REST transport is signed in, so personal-shopper orders go to the server.
    bool JastipBackendLive() const { return _backendLive; }
    /// The live catalogue, sorted; emptied and refilled, never replaced.
    const std::vector<PartnerCatalogItem>& LivePartnerCatalog() const { return _catalog; }
    /// The partner stores with their menus, in the server's order.
    const std::vector<Network::JastipPartnerDto>& LivePartners() const { return _partners; }
    /// Open personal-shopper jobs that a helper may take; emptied and refilled, never replaced.
    const std::vector<Network::JastipOrderDto>& LiveJastipOpenOffers() const { return _openOffers; }

    // Events, raised on the main thread in subscription order

    Event<> OnJastipCatalogChanged;
    Event<> OnJastipOpenOffersChanged;
    Event<> OnJastipMessagesChanged;

    // The order and the open jobs (Sync.cpp)

    /// Loads the user's order on either side and applies it; clears a shown open order that the server no longer has.
    void RefreshJastipActive(ActionCallback done);
    /// Reloads the open jobs, then raises `OnJastipOpenOffersChanged`. A failed load keeps the list.
    void RefreshJastipOpenOffers(ActionCallback done);
    /// The open jobs become the server's list, less any without an id, and `OnJastipOpenOffersChanged` is raised.
    void ApplyJastipOpenOffers(const std::vector<Network::JastipOrderDto>& jobs);
    /// `JastipBackendLive` becomes whether a transport is signed in.
    void RefreshJastipBackendFlag();
    /// Maps a server personal-shopper order onto the active order, saves it and raises `OnOrderStateChanged`. A
    /// cancelled one leaves with a line in `LastCancelSummary`. Without `forceReplace` (a poll), another order in
    /// progress is left alone and only a `Completed` one is replaced; the answer to the user's own action passes
    /// `forceReplace` and replaces any order.
    void ApplyLiveJastipOrder(const Network::JastipOrderDto& order, bool forceReplace);
    /// The stage of a server status in any letter case; unknown statuses are `EscrowLocked`.
    static PibboEscrowStage JastipStageFromStatus(const KnownWord<Network::OrderStatus>& status);
    /// "2x Tea, 1x x9": each item's quantity (at least 1) and name (its id when unnamed); else the fallback.
    static std::string BuildCartSummary(const std::optional<std::vector<Network::JastipOrderItemDto>>& items,
                                        std::string_view fallback);

    // The partner stores (Catalog.cpp)

    /// Loads the partner stores into `LivePartners` and `LivePartnerCatalog`, then raises `OnJastipCatalogChanged`. A
    /// failed load keeps both lists.
    void RefreshJastipCatalog(ActionCallback done);

    // Actions on the order (Actions.cpp), each one call of the server: a step's answer replaces the active order; the
    // proof photos, the chat and the receipt photo touch at most the order's caches

    /// Places a live order as the buyer; "car" goes for `Mobil`, else "motor". Money in KUSD units.
    void CreateLiveJastipOrder(std::string partnerId, std::string storeName, std::string dropLabel,
                               std::string itemsSummary, PibboVehicleType vehicle, int distanceM,
                               std::int64_t itemCeilingKusdUnits, double storeLat, double storeLon, double dropLat,
                               double dropLon, std::int64_t deliveryFeeKusdUnits, std::int64_t tipKusdUnits,
                               std::string paymentAsset, ActionCallback done);
    /// The same with the cart and the buyer's note for the drop-off.
    void CreateLiveJastipOrder(std::string partnerId, std::string storeName, std::string dropLabel,
                               std::string itemsSummary, PibboVehicleType vehicle, int distanceM,
                               std::int64_t itemCeilingKusdUnits, double storeLat, double storeLon, double dropLat,
                               double dropLon, std::int64_t deliveryFeeKusdUnits, std::int64_t tipKusdUnits,
                               std::string paymentAsset, std::optional<std::vector<Network::JastipCartLineInput>> items,
                               std::optional<std::string> dropNote, ActionCallback done);
    /// Takes an open job as the helper; the job leaves `LiveJastipOpenOffers`. A missing bond sets the gate prompt.
    void AcceptLiveJastipOffer(std::string orderId, ActionCallback done);
    /// Stores a JPEG photo ("receipt", "dropoff" or "dispute"); the active order is not touched.
    void UploadLiveJastipEvidence(std::string orderId, std::string kind, std::string jpegBytes,
                                  std::optional<double> lat, std::optional<double> lon, std::optional<double> accuracyM,
                                  std::optional<std::string> note, EvidenceCallback done);
    void SubmitLiveJastipReceipt(std::string orderId, std::int64_t actualKusdUnits, std::string note,
                                 std::string evidenceHash, ActionCallback done);
    /// The helper's receipt amount, with the photo that proves it.
    void SubmitLiveJastipReceiptWithEvidence(std::string orderId, std::int64_t actualKusdUnits, std::string note,
                                             std::string evidenceHash, std::string evidenceId, ActionCallback done);
    void MarkLiveJastipDelivered(std::string orderId, std::string evidenceHash, ActionCallback done);
    void MarkLiveJastipDeliveredWithEvidence(std::string orderId, std::string evidenceHash, std::string evidenceId,
                                             std::optional<double> lat, std::optional<double> lon, ActionCallback done);
    /// The buyer's hand-over PIN, which completes the order.
    void ConfirmLiveJastipOrder(std::string orderId, std::string pin, ActionCallback done);
    /// Cancels an order that no helper took; an answer without an order clears the active order.
    void CancelLiveJastipOrder(std::string orderId, std::string reason, ActionCallback done);
    void DisputeLiveJastipOrder(std::string orderId, std::string reason, std::string evidenceHash, ActionCallback done);
    void DisputeLiveJastipOrderStructured(std::string orderId, std::string category, std::string reason,
                                          std::string evidenceHash, std::string evidenceId, ActionCallback done);
    /// The helper proposes another item list or price to the buyer.
    void ProposeLiveJastipChange(std::string orderId, std::string reason, std::string proposedSummary,
                                 std::optional<std::int64_t> proposedActualKusdUnits, std::string evidenceId,
                                 ActionCallback done);
    void ApproveLiveJastipChange(std::string orderId, bool approved, std::string note, ActionCallback done);
    /// Records this side's consent; an answer without an order reloads the active order.
    void MutualCancelLiveJastipOrder(std::string orderId, std::string reason, ActionCallback done);
    /// Loads the order chat into the active order's `CachedMessages`; `OnJastipMessagesChanged` follows a change in
    /// the number of messages. Failures report without a sound.
    void RefreshJastipMessages(std::string orderId, MessagesCallback done);
    void SendLiveJastipMessage(std::string orderId, std::string text, std::string evidenceId, ActionCallback done);
    /// The receipt photo, from the active order's cache when it holds that evidence, else downloaded and cached.
    void FetchLiveReceiptPhoto(std::string orderId, std::string evidenceId, BytesCallback done);

protected:
    PibboJastipLive() = default;
    ~PibboJastipLive() = default;
    PibboJastipLive(const PibboJastipLive&) = delete;
    PibboJastipLive& operator=(const PibboJastipLive&) = delete;

    // What the engine's life calls (Sync.cpp)

    /// Whether a transport is signed in, as the engine's session watch saw it.
    void SetJastipBackendLive(bool live) { _backendLive = live; }
    /// The first loads after signing in: the catalogue, then the user's order.
    void LoadJastipSession();
    /// The polls that are due: the user's order (fast while one is open or helper mode is on), and the open jobs in
    /// helper mode. A poll whose request is still in flight waits.
    void UpdateJastipPolls(float now);
    /// Signing out: not live, no open jobs, and `OnJastipOpenOffersChanged`. The order itself outlives the session.
    void ForgetJastipSession();
    /// The server id of the last live order applied, which an escrow answer may name after the order has gone.
    const std::string& LastLiveJastipOrderId() const { return _lastOrderId; }

private:
    bool IsJastipOrderOpen() const;
    /// Looks again whether a transport is signed in; when not, `done` hears `refusal`.
    bool SignedInOrRefuse(const std::string& refusal, const ActionCallback& done);
    Routine<> LoadJastipActive(ActionCallback done);
    Routine<> LoadJastipOpenOffers(ActionCallback done);
    Routine<> LoadJastipCatalog(ActionCallback done);
    void ApplyCatalog(const Network::JastipCatalogResponse& reply);
    /// The end of an order action: the order applied, the sound played and the caller told; or the failure.
    enum class FailureText
    {
        Plain,
        Gate
    };
    /// `beforeApply` runs on success before the order is applied, `sound` (may be null) after it.
    Routine<> RunJastipOrderAction(Routine<Network::ApiResult<Network::JastipOrderResponse>> call,
                                   std::function<void()> beforeApply, void (*sound)(), std::string successText,
                                   FailureText failureText, ActionCallback done);
    Routine<> RunJastipCancel(Routine<Network::ApiResult<Network::JastipOrderResponse>> call, bool mutual,
                              ActionCallback done);
    Routine<> RunEvidenceUpload(std::string orderId, std::string kind, std::string jpegBytes, std::optional<double> lat,
                                std::optional<double> lon, std::optional<double> accuracyM,
                                std::optional<std::string> note, EvidenceCallback done);
    Routine<> RunMessagesRefresh(std::string orderId, MessagesCallback done);
    Routine<> RunSendMessage(std::string orderId, std::string text, std::string evidenceId, ActionCallback done);
    Routine<> RunReceiptDownload(std::string orderId, std::string evidenceId, BytesCallback done);

    bool _backendLive = false;
    std::vector<PartnerCatalogItem> _catalog;
    std::vector<Network::JastipPartnerDto> _partners;
    std::vector<Network::JastipOrderDto> _openOffers;
    bool _fetchingActive = false;
    bool _fetchingOffers = false;
    bool _fetchingCatalog = false;
    /// Unscaled seconds at which the poll is due; 0 is due at once.
    float _nextActivePoll = 0;
    float _nextOffersPoll = 0;
    std::string _lastOrderId;
};
} // namespace ZuviQuest::Core
