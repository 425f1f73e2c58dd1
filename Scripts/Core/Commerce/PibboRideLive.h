#pragma once

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Network/Dtos/RideDtos.h"

#include <functional>
#include <optional>
#include <string>

namespace ZuviQuest::Network
{
class RealtimeClient;
} // namespace ZuviQuest::Network

namespace ZuviQuest::Core
{
/// The bridge between the commerce engine's active order and the game server's ride service. While `Ready`, it polls
/// the user's ride and driver offer (every 3 s while driver mode is on or the order is live, else every 30 s),
/// reports the driver's presence every 5 s while driver mode is on, follows the socket's "ride:" events and fetches
/// the ride game statistics after a completed trip. It changes the order only through the engine's live-ride
/// operations.
///
/// It also runs the hub's ride actions, one at a time: a second while one runs is refused with "Please wait...". Each
/// reports exactly once through its callback (which may be empty), on the main thread; a failure also lands in
/// `LastError`, plays the error sound and asks for a poll. App-lifetime; main thread only.
class PibboRideLive final : public Singleton<PibboRideLive>
{
public:
    static constexpr float SyncActiveSeconds = 3;
    static constexpr float SyncIdleSeconds = 30;
    static constexpr float PresenceSeconds = 5;

    using ActionCallback = PibboCommerceEngine::ActionCallback;
    using QuoteCallback =
        std::function<void(bool ok, const std::string& message, const std::optional<Network::RideQuoteDto>& quote)>;

    /// Makes the bridge on its own node, unless there is one.
    static void Bootstrap();
    /// Rides run against the server, and the engine and a signed-in transport exist.
    static bool Ready();

    /// A user action is running.
    bool IsBusy() const { return _isBusy; }
    /// The text of the last failed action.
    const std::string& LastError() const { return _lastError; }
    /// Local "HH:mm" until which the server suspends the driver; "" when not suspended.
    const std::string& SuspendedUntilText() const { return _suspendedUntilText; }
    /// The last ride game statistics; none until fetched.
    const std::optional<Network::RidePlayResponse>& LastPlay() const { return _lastPlay; }
    /// The raw error code of the last failed booking; none after a success.
    const std::optional<std::string>& LastBookErrorCode() const { return _lastBookErrorCode; }
    /// After `LastPlay` was replaced.
    Event<> OnPlayUpdated;

    /// The next frame polls.
    void SyncSoon() { _nextSync = 0; }
    /// Fetches the statistics, after that order's trip when `orderId` is not empty, unless a fetch runs.
    void RefreshPlay(std::string orderId);

    /// The server's price of a ride. It is not an action: it neither waits for nor blocks one.
    void GetQuote(const PibboRidePoint& from, const PibboRidePoint& to, std::string pickupLabel, std::string destLabel,
                  PibboVehicleType vehicle, QuoteCallback done);
    /// Books the quoted ride paid in `asset`, whatever the asset. KVN, the server's default, is not named on the wire.
    /// A failure leaves the server's raw code in `LastBookErrorCode`.
    void Book(std::optional<Network::RideQuoteDto> quote, KorvaneSettlementToken asset, ActionCallback done);
    /// `actor` is not sent: the server knows the user's side.
    void Cancel(PibboRideCancelActor actor, bool noShow, bool sos, ActionCallback done);
    /// For an offer of the server (with a `ServerOfferId`). Either way the pending offer is dropped.
    void AcceptOffer(PibboCommerceEngine::OfferPtr offer, ActionCallback done);
    /// Tells the server, without waiting and without the action lock; the hub drops the offer itself.
    void DeclineOffer(const PibboCommerceEngine::OfferPtr& offer);
    void Arrived(ActionCallback done);
    void StartTrip(std::string pin, ActionCallback done);
    void Complete(ActionCallback done);

private:
    enum class Step
    {
        Arrived,
        Start,
        Complete
    };

    void OnUpdate() override;
    void OnDestroy() override;

    void HookRealtime();
    void HandleDomainEvent(const std::string& name, const std::string& payloadJson);
    Routine<> Poll();
    Routine<> ReportPresence(bool online);
    Routine<> FetchPlay(std::string orderId);
    /// After each poll and successful action: a newly completed live ride fetches its statistics once.
    void CheckPlay();

    /// True when the action may start; otherwise it has answered `done`.
    bool Admit(const ActionCallback& done);
    void Fail(const ActionCallback& done, const std::string& message);
    Routine<> QuoteRoutine(PibboRidePoint from, PibboRidePoint to, std::string pickupLabel, std::string destLabel,
                           bool car, QuoteCallback done);
    Routine<> BookRoutine(Network::RideQuoteDto quote, KorvaneSettlementToken asset, ActionCallback done);
    Routine<> CancelRoutine(std::string orderId, bool noShow, bool sos, ActionCallback done);
    Routine<> AcceptRoutine(std::string offerId, ActionCallback done);
    Routine<> DeclineRoutine(std::string offerId);
    Routine<> StepRoutine(Step step, std::string orderId, std::string pin, ActionCallback done);

    bool _isBusy = false;
    std::string _lastError;
    std::string _suspendedUntilText;
    std::optional<Network::RidePlayResponse> _lastPlay;
    std::optional<std::string> _lastBookErrorCode;
    /// The order whose statistics were last asked for.
    std::string _playFetchedFor;
    bool _playBusy = false;
    /// Unscaled seconds; 0 is due at once.
    float _nextSync = 0;
    float _nextPresence = 0;
    bool _syncing = false;
    bool _presenceBusy = false;
    /// The server last accepted the driver as online.
    bool _wasOnline = false;
    Ref<Network::RealtimeClient> _realtime;
};
} // namespace ZuviQuest::Core
