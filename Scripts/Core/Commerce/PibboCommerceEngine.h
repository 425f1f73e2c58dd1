#pragma once

#include "Engine/Net/Http.h"
#include "Scripts/Core/Commerce/CommerceFareQuote.h"
#include "Scripts/Core/Commerce/PartnerCatalogItem.h"
#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Core/Commerce/PibboCommercePlaces.h"
#include "Scripts/Core/Commerce/PibboCommercePricing.h"
#include "Scripts/Core/Commerce/PibboCommerceText.h"
#include "Scripts/Core/Commerce/PibboDemoOrders.h"
#include "Scripts/Core/Commerce/PibboEscrowCheckout.h"
#include "Scripts/Core/Commerce/PibboJastipLive.h"
#include "Scripts/Core/Commerce/PibboLiveRideState.h"
#include "Scripts/Core/Commerce/PibboLocationPreset.h"
#include "Scripts/Core/Commerce/PibboParcelSteps.h"
#include "Scripts/Core/Commerce/PibboRideCancelPolicy.h"
#include "Scripts/Core/Commerce/PibboRidePoint.h"
#include "Scripts/Core/Commerce/RoadRouteEstimate.h"
#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/JastipDtos.h"
#include "Scripts/Network/Dtos/RideDtos.h"
#include "Scripts/Network/KorvaneWalletClient.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZuviQuest::Network
{
class ApiClient;
} // namespace ZuviQuest::Network

namespace ZuviQuest::Core
{
/// The app-lifetime service behind every commerce screen: the one active order, the driver and helper modes, the
/// pending job offer, ride progress and cancelling, road routes and the escrow hand-over. Its other topics are parts
/// of their own, each with its header, reachable under the engine's name too: the stateless local prices and amount
/// texts, built-in places, text helpers and escrow checkouts (`PibboCommercePricing`, `PibboCommercePlaces`,
/// `PibboCommerceText`, `PibboEscrowCheckout`), and the parts that work on the active order through the engine
/// (`PibboCommerceEnginePart`): demonstration orders and offers (`PibboDemoOrders`), the parcel steps
/// (`PibboParcelSteps`), live rides (`PibboLiveRideState`) and live personal-shopper orders (`PibboJastipLive`, which
/// owns its lists and polls).
///
/// It is the only owner of the active order. Every step that changes the order appends an audit line, saves the
/// whole order, then raises `OnOrderStateChanged`, in that order, unless its contract says otherwise. Screens keep no
/// copy: they read `ActiveOrder()` on every rebuild. Main thread only; nothing throws.
///
/// Each group of operations below names the file (PibboCommerceEngine.<name>.cpp) that holds it. The ride's server
/// side runs through the live ride bridge (`PibboRideLive`), which writes its answers back through the live-ride
/// operations of `PibboLiveRideState`.
class PibboCommerceEngine final : public Singleton<PibboCommerceEngine>,
                                  public PibboCommercePricing,
                                  public PibboCommercePlaces,
                                  public PibboCommerceText,
                                  public PibboEscrowCheckout,
                                  public PibboJastipLive,
                                  public PibboParcelSteps,
                                  public PibboLiveRideState,
                                  public PibboDemoOrders
{
public:
    using IncomingOrderOffer = PibboIncomingOrderOffer;

    using OfferPtr = std::shared_ptr<IncomingOrderOffer>;
    using OrderPtr = std::shared_ptr<PibboActiveOrder>;
    /// The active order as screens and services see it: read-only, and shared so that a caller may hold it across a
    /// step that clears the engine's.
    using OrderView = std::shared_ptr<const PibboActiveOrder>;

    static constexpr std::int64_t RateLockDurationSeconds = 600;
    static constexpr double DemoDriverStartKm = 1.5;
    static constexpr double DemoDriverSpeedKmh = 30.0;
    /// How long a job offer waits, in real seconds.
    static constexpr float OfferLifeSeconds = 20;
    static constexpr std::size_t MaxAuditLines = 16;

    static constexpr auto PrefActiveOrderKey = "pibbogo.commerce.active_order_native_v2";
    static constexpr auto PrefCompletedCountKey = "pibbogo.commerce.completed_count_v2";
    static constexpr auto PrefDriverModeOnKey = "pibbogo.commerce.driver_mode_on_v1";
    static constexpr auto PrefHelperModeOnKey = "pibbogo.commerce.helper_mode_on_v1";
    static constexpr auto PrefDriverVehicleKey = "pibbogo.commerce.driver_vehicle_v1";
    static constexpr auto PrefDemoStrikesKey = "pibbogo.commerce.demo_driver_strikes_v1";

    /// Makes the engine, which loads the saved order at once, unless there is one.
    static void Bootstrap();

    // Switches of the whole app, and the clock (the .cpp)

    /// Rides run against the server; true from the start.
    static bool RideBackendLive();
    static void SetRideBackendLive(bool live);
    /// Whether new orders of the service run against the server: rides by the switch above, personal-shopper orders
    /// by the engine's `JastipBackendLive` (false without an engine).
    static bool IsServiceLive(PibboServiceType service);
    /// Unix seconds of the world's clock.
    static double Now();
    static std::int64_t NowUnix();

    // State

    /// The one order, or null. Only the engine's steps change it.
    OrderView ActiveOrder() const { return _activeOrder; }
    /// Makes an order built elsewhere the active one as it stands (null forgets it), neither saving nor announcing
    /// it. For test fixtures and the tour's scenes, which set up in one step what the flows reach in many and announce
    /// it themselves; the program never calls it.
    void AdoptActiveOrder(OrderPtr order) { _activeOrder = std::move(order); }
    /// The active order, writable, for the same fixtures to put it into a state of their choosing.
    const OrderPtr& FixtureOrder() const { return _activeOrder; }
    /// The job offer waiting for accept or decline, or null.
    const OfferPtr& PendingIncomingOffer() const { return _pendingIncomingOffer; }
    /// The user's side in the current order.
    CommerceSimRole ActiveSimRole() const { return _activeSimRole; }
    void SetActiveSimRole(CommerceSimRole role) { _activeSimRole = role; }
    /// The server's escrow and personal-shopper settings, once fetched.
    const std::optional<Network::EscrowConfigDto>& ServerEscrowConfig() const { return _serverEscrowConfig; }
    const std::optional<Network::JastipConfigResponse>& ServerJastipConfig() const { return _serverJastipConfig; }
    /// The token chosen for new orders.
    KorvaneSettlementToken SelectedOrderAsset() const { return _selectedOrderAsset; }
    void SetSelectedOrderAsset(KorvaneSettlementToken token) { _selectedOrderAsset = token; }
    /// The escrow gate prompt.
    const std::string& LastEscrowGateMessage() const { return _lastEscrowGateMessage; }
    /// The step that the gate asks for; none when no gate is up.
    const KnownWord<Network::EscrowAction>& LastEscrowGateAction() const { return _lastEscrowGateAction; }
    /// One line about the last cancelled order, which the hub shows once.
    const std::string& LastCancelSummary() const { return _lastCancelSummary; }
    void ClearLastCancelSummary() { _lastCancelSummary.clear(); }

    // Events, raised on the main thread in subscription order

    /// The active order changed, was saved after a step, or was cleared.
    Event<> OnOrderStateChanged;
    /// Driver or helper mode changed value, or the driver's vehicle was set.
    Event<> OnDriverModeChanged;
    /// A job offer arrived (the offer), or was accepted, declined or dropped (null).
    Event<OfferPtr> OnIncomingOfferChanged;
    /// Results of escrow hand-overs and of live personal-shopper actions.
    Event<bool, std::string> OnEscrowActionFeedback;
    /// The pickup, destination or route path of the ride changed.
    Event<> OnRideGeometryChanged;
    /// Indexes of route coins just collected on a live ride.
    Event<std::vector<int>> OnRideCoinsCollected;

    // Modes, kept in the preferences, and the pending job offer (Modes.cpp)

    bool IsDriverModeOn() const;
    /// Switching off drops a pending ride offer without an event. The event follows a change only.
    void SetDriverModeOn(bool on);
    bool IsHelperModeOn() const;
    /// Switching off drops a pending personal-shopper offer without an event.
    void SetHelperModeOn(bool on);
    /// Drops the pending job offer, of either kind, and raises `OnIncomingOfferChanged` with null.
    void DeclineIncomingOffer();
    PibboVehicleType DriverVehicleFilter() const;
    /// Raises `OnDriverModeChanged` every time.
    void SetDriverVehicleFilter(PibboVehicleType vehicle);
    int CompletedOrdersCount() const;
    /// One more completed order, saved at once.
    void IncrementCompletedOrdersCount();

    // The order record (Order.cpp)

    /// Stores the whole order, its secrets encrypted, under `PrefActiveOrderKey`; nothing without an order. The store
    /// holds the old record or the new one, never a mix.
    void SaveActiveOrder();
    /// Takes the stored order, unless it is missing, unreadable or has no `OrderId`; then the order and what is stored
    /// stay as they were.
    void LoadActiveOrder();
    /// Forgets the order and what is stored, and raises `OnOrderStateChanged`, also when there was no order.
    void ClearActiveOrder();
    /// Where the receipt photo of the active order was written on the device. It does not save: the receipt step that
    /// follows does.
    void NoteReceiptPhoto(std::string path);
    /// "HH:mm:ss " and the line, local time, dropping the oldest beyond 16 lines. It does not save.
    void AppendAudit(std::string_view line);
    static bool IsLive(const PibboActiveOrder* order);
    static bool IsLive(const OrderView& order) { return IsLive(order.get()); }
    /// Exactly "completed", "cancelled", "cancelled_no_driver" and "disputed", in that case.
    static bool IsTerminalStatus(const KnownWord<Network::OrderStatus>& status);

    // A ride's progress and cancelling it (RideCancel.cpp), read alike for both kinds of ride through
    // `PibboRideProgress`

    /// Where the driver of the active order is: simulated for a demonstration ride, reported by the server for a live
    /// one.
    bool TryGetDriverPosition(double& lat, double& lon) const;
    /// Negative while the driver is still on the way; -1 when unknown.
    double SecondsWaitedAtPickup(const PibboActiveOrder* order) const;
    PibboRideCancelStage GetRideCancelStage(const PibboActiveOrder* order) const;
    static PibboRideCancelStage CancelStageFromServer(const KnownWord<Network::RideStage>& stage);
    /// What cancelling the active ride would do, changing nothing.
    PibboRideCancelOutcome PreviewRideCancel(PibboRideCancelActor actor, bool riderNoShowClaim, bool isSos) const;
    static PibboRideCancelOutcome PreviewLiveRideCancel(const PibboActiveOrder& order, PibboRideCancelActor actor,
                                                        bool riderNoShowClaim, bool isSos);
    /// Cancels a demonstration ride by the policy; a live ride is cancelled by the server.
    PibboRideCancelOutcome CancelActiveRide(PibboRideCancelActor actor, bool riderNoShowClaim, bool isSos);
    void AddDemoDriverStrikes(int count);
    int DemoDriverStrikesLast24h() const;

    // Road routes (Routes.cpp)

    /// A road route from the routing service, an offline estimate when it fails, or "Out of range" beyond 60 km.
    /// Requests are spaced at least 1.05 s apart.
    Routine<RoadRouteEstimate> RoadRoute(double fromLat, double fromLon, double toLat, double toLon);
    /// The same, reporting exactly once unless the engine goes first.
    void FetchRoadRoute(double fromLat, double fromLon, double toLat, double toLon,
                        std::function<void(RoadRouteEstimate)> onDone);
    /// The first route's total distance and duration in a routing answer; false unless it is JSON with both numbers.
    static bool TryParseOsrmMetersAndSeconds(std::string_view json, double& distanceMeters, double& durationSeconds);
    /// The first route's encoded geometry in a routing answer; false when it has none.
    static bool TryParseOsrmGeometry(std::string_view json, std::string& encoded);
    static bool TryExtractJsonNumber(std::string_view json, std::string_view key, std::size_t startIndex,
                                     double& value);
    /// Stores the ride's ends and path (the straight line without one) on the active order, and raises
    /// `OnRideGeometryChanged`.
    void SetRideGeometry(const std::optional<PibboRidePoint>& pickup, const std::optional<PibboRidePoint>& dest,
                         const PibboPath& path);

    // Escrow steps, handed to the wallet app and verified with the server (Escrow.cpp); what the contract is asked
    // for each step is `PibboEscrowCheckout`'s

    /// Hands the step, by its code or by a name or alias, to the wallet for the active order; `agreedCourierUnits`
    /// counts only for `MutualCancel` (the hub passes -1 elsewhere). The result comes back through
    /// `HandleEscrowTxResult`.
    void LaunchEscrowActionForOrder(bool isJastip, const KnownWord<Network::EscrowAction>& action,
                                    std::int64_t agreedCourierUnits);
    /// The same for an order held by the caller, such as a copy taken before a cancel cleared the active order.
    void LaunchEscrowActionForOrder(const OrderView& order, bool isJastip,
                                    const KnownWord<Network::EscrowAction>& action, std::int64_t agreedCourierUnits);
    /// The user text of a failed result. The three escrow codes also set the gate prompt and raise
    /// `OnEscrowActionFeedback` and `OnOrderStateChanged`.
    std::string ResolveAndRecordEscrowGate(const Network::ApiOutcome& result);
    void ClearEscrowGatePrompt();
    /// Copies a server ride's escrow data onto the active order of the same id; saves and announces a change only.
    void ApplyRideEscrowMeta(const Network::RideOrderDto& ride);

    /// Fetches the escrow configuration, unless a fetch runs or there is no transport.
    void RefreshRideAndEscrowConfig();
    /// One escrow sync of a live ride.
    Routine<> SyncRideEscrowMetaRoutine(std::string orderId);
    /// The wallet's answer to an escrow hand-over: verified with the server, which answers with the order.
    void HandleEscrowTxResult(bool ok, const std::string& txHash, const std::string& status, const std::string& orderId,
                              const std::string& escrowAction);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void HookExternalServices();
    void Unhook();
    void HandleAuthSessionChanged();
    void HandleAuthCleared();
    void UpdateRideEscrowSync(float now);
    Routine<> RefreshConfigRoutine();
    /// `ApplyRideEscrowMeta` without saving; true when something changed.
    bool CopyRideEscrowMeta(const Network::RideOrderDto& ride);
    Routine<> VerifyEscrowRoutine(bool isJastip, std::string orderId, std::string escrowAction, std::string txHash);
    /// The wallet client, or the scene's first one.
    static Network::KorvaneWalletClient* FindWallet();

    /// Saves, then raises `OnOrderStateChanged`: the end of every step.
    void SaveAndAnnounce();

    /// The parts end their steps as the engine's own do.
    friend class PibboJastipLive;
    friend class PibboParcelSteps;
    friend class PibboLiveRideState;
    friend class PibboDemoOrders;

    OrderPtr _activeOrder;
    OfferPtr _pendingIncomingOffer;
    CommerceSimRole _activeSimRole = CommerceSimRole::BuyerOrRider;
    std::optional<Network::EscrowConfigDto> _serverEscrowConfig;
    std::optional<Network::JastipConfigResponse> _serverJastipConfig;
    KorvaneSettlementToken _selectedOrderAsset = KorvaneSettlementToken::KVN;
    std::string _lastEscrowGateMessage;
    KnownWord<Network::EscrowAction> _lastEscrowGateAction;
    std::string _lastCancelSummary;
    Ref<Network::ApiClient> _hookedApi;
    Ref<Network::KorvaneWalletClient> _hookedWallet;
    bool _fetchingConfig = false;
    /// Unscaled seconds at which the sync is due; 0 is due at once.
    float _nextRideEscrowMetaSync = 0;
    /// Real seconds of the last road-route request; far enough back that the first never waits.
    float _lastOsrmRequestRealtime = -10;
};
} // namespace ZuviQuest::Core
