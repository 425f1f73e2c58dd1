/*
 * Keeps the engine's live ride in step with the server and runs the user's ride actions. Each
 * frame, `OnUpdate` starts a poll or a presence report when its timer is due, while socket events
 * either patch the order directly or pull the next poll forward. Actions pass `Admit`, hold an
 * `ActionScope` during their request, hand the returned order to the engine and then answer the
 * callback. A separate busy flag for polls, presence, statistics and actions keeps each kind from
 * overlapping itself. Routines that use the engine after a `co_await` look it up again, because it
 * may have gone meanwhile.
 */
#include "Scripts/Core/Commerce/PibboRideLive.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Scope.h"
#include "Engine/Core/Time.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/PibboRideApi.h"
#include "Scripts/Network/RealtimeClient.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr int NotFound = 404;
constexpr auto LiveModeOff = "Live mode is off.";
constexpr auto NoLiveRide = "No live ride.";

using Network::PibboRideApi;

PibboCommerceEngine* Engine()
{
    return PibboCommerceEngine::Instance();
}

/// The active order when it is a live ride that has not ended.
const PibboActiveOrder* OpenLiveRide()
{
    const auto* engine = Engine();
    const PibboActiveOrder* order = engine ? engine->ActiveOrder().get() : nullptr;
    // `IsLive` is tested first because the later operands dereference `order`, which is null
    // without an engine or an active order.
    if (!PibboCommerceEngine::IsLive(order) || order->ServiceType != PibboServiceType::Ride ||
        PibboCommerceEngine::IsTerminalStatus(order->ServerStatus))
        return nullptr;
    return order;
}

// Unlike `OpenLiveRide`, this also returns the id of a live order that has ended. "" stands for no
// live order, which the actions answer with `NoLiveRide` before they take the lock.
std::string LiveOrderId()
{
    const auto* engine = Engine();
    return engine && PibboCommerceEngine::IsLive(engine->ActiveOrder()) ? engine->ActiveOrder()->ServerOrderId : "";
}

void Answer(const PibboRideLive::ActionCallback& done, bool ok, const std::string& message)
{
    if (done)
        done(ok, message);
}

/// Holds the action lock while an action runs, and asks for a poll when it ends or is stopped.
class ActionScope
{
public:
    // The references point into the bridge, so it must outlive the scope. Construct this as the
    // first statement of an action routine: the lock then covers the whole request, and every
    // `co_return` releases it.
    ActionScope(bool& busy, float& nextSync) : _busy(busy), _nextSync(nextSync) { _busy = true; }
    ~ActionScope()
    {
        _busy = false;
        // Zero makes the poll due at once, so the outcome of the action is checked against the
        // server without waiting out the 3 or 30 seconds.
        _nextSync = 0;
    }
    // A copy would release the lock a second time, possibly while a later action holds it.
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    bool& _busy;
    float& _nextSync;
};

/// The coin indexes of a "ride:coin" payload: none when the key is absent; false when it is not a list of numbers.
bool ReadCoinIndexes(const Json& payload, std::optional<std::vector<int>>& indexes)
{
    // An absent key and an explicit null both leave `indexes` empty, whereas an empty list gives
    // an engaged, empty vector. The engine receives that difference.
    const Json& list = payload["idx"];
    if (list.IsNull())
        return true;
    if (!list.IsArray())
        return false;
    indexes.emplace();
    for (const Json& item : list.Items())
    {
        // One bad item rejects the whole payload: for [3, "x"] the 3 is already in `indexes`, but
        // the false result makes the caller ignore it.
        if (!item.IsNumber())
            return false;
        indexes->push_back(item.Int());
    }
    return true;
}
} // namespace

void PibboRideLive::Bootstrap()
{
    Ensure();
}

bool PibboRideLive::Ready()
{
    const auto* api = Network::ApiClient::Instance();
    // `OnUpdate` dereferences `Engine()` without a check of its own and relies on this test having
    // passed in the same frame.
    return PibboCommerceEngine::RideBackendLive() && Engine() && api && api->IsAuthenticated();
}

void PibboRideLive::OnUpdate()
{
    if (!Ready())
        return;
    // Done every frame, since the realtime client can appear, vanish or be replaced while the
    // bridge lives on.
    HookRealtime();
    const bool online = Engine()->IsDriverModeOn();
    const float now = Time::Unscaled();
    if (now >= _nextSync && !_syncing)
    {
        const bool active = online || PibboCommerceEngine::IsLive(Engine()->ActiveOrder());
        // The next time is set before the poll starts, so the interval runs from start to start: a
        // poll at 100 s with a live order makes the next due at 103 s. If `SyncSoon` zeroes it
        // during a poll, `_syncing` holds the new poll back until the running one ends.
        _nextSync = now + (active ? SyncActiveSeconds : SyncIdleSeconds);
        Start(Poll());
    }
    // Going offline must still be reported. `_wasOnline` stays true until the server accepts the
    // offline report, so reports go on every 5 seconds until then and stop afterwards.
    if (!online && !_wasOnline)
        return;
    if (now >= _nextPresence && !_presenceBusy)
    {
        _nextPresence = now + PresenceSeconds;
        Start(ReportPresence(online));
    }
}

void PibboRideLive::OnDestroy()
{
    // The client may already be gone, hence the test. If it still exists, it must not keep a
    // handler that points to this destroyed component.
    if (auto* realtime = _realtime.Get())
        realtime->OnDomainEvent.Unsubscribe(this);
    _realtime = {};
}

// The socket

void PibboRideLive::HookRealtime()
{
    auto* current = Network::RealtimeClient::Instance();
    if (current == _realtime.Get())
        return;
    // Leave the old client first; otherwise both could deliver events and a ride event would be
    // handled twice.
    if (auto* old = _realtime.Get())
        old->OnDomainEvent.Unsubscribe(this);
    _realtime = current;
    if (current)
        current->OnDomainEvent.Subscribe(this, &PibboRideLive::HandleDomainEvent);
}

void PibboRideLive::HandleDomainEvent(const std::string& name, const std::string& payloadJson)
{
    if (!name.starts_with("ride:"))
        return;
    // Only driver positions and coins are applied straight from the socket. Any other "ride:"
    // event is just a hint that something changed: its payload is not read, and the next poll
    // fetches the state.
    if (name != "ride:driver_location" && name != "ride:coin")
        return SyncSoon();
    auto* engine = Engine();
    const auto payload = Json::Parse(payloadJson);
    if (!engine || !payload || !payload->IsObject())
        return;
    const std::string orderId = (*payload)["orderId"].Text();
    if (name == "ride:coin")
    {
        std::optional<std::vector<int>> indexes;
        if (ReadCoinIndexes(*payload, indexes))
            engine->ApplyLiveCoinsCollected(orderId, indexes);
        return;
    }
    const Json& lat = (*payload)["lat"];
    const Json& lon = (*payload)["lon"];
    // Both coordinates must be numbers, so a payload with only one of them never moves the driver.
    if (lat.IsNumber() && lon.IsNumber())
        engine->ApplyLiveDriverLocation(orderId, lat.Double(), lon.Double());
}

// Polling

Routine<> PibboRideLive::Poll()
{
    // Cleared on every way out, so that a failed poll never stops the polling.
    const ScopedFlag syncing(_syncing);
    const auto active = co_await PibboRideApi::Active();
    auto* engine = Engine();
    if (!active.IsSuccess || !engine)
        co_return;

    // A successful answer without an order does not yet mean that the ride is gone. The order held
    // here is then fetched by its id, which can still bring its final state.
    if (active.Data && active.Data->Order)
        engine->ApplyLiveRide(*active.Data->Order);
    else if (const PibboActiveOrder* open = OpenLiveRide())
    {
        // Copied before the wait, because the engine may replace or drop the order while the
        // request runs and `open` would then dangle.
        const std::string displayCode = open->OrderId;
        const auto one = co_await PibboRideApi::Get(open->ServerOrderId);
        engine = Engine();
        if (!engine)
            co_return;
        // Only a 404 drops the ride. On any other failure, such as a lost connection, the order
        // stays as it is and the next poll tries again.
        if (one.IsSuccess && one.Data && one.Data->Order)
            engine->ApplyLiveRide(*one.Data->Order);
        else if (!one.IsSuccess && one.HttpStatus == NotFound)
            engine->DropLiveRide(displayCode + ": " + T("order released", "order dilepas"));
    }

    // With driver mode off, or without an offer in the answer, the engine is told explicitly that
    // there is none, so an offer the server no longer lists is not simply left unmentioned.
    std::optional<Network::RideOfferDto> offer;
    if (engine->IsDriverModeOn() && active.Data)
        offer = active.Data->Offer;
    engine->ApplyLiveOffer(offer);
    CheckPlay();
}

Routine<> PibboRideLive::ReportPresence(bool online)
{
    const auto* gps = GPSLocationService::Instance();
    // Without a real fix nothing is sent, not even the offline report. `_wasOnline` stays
    // unchanged, so `OnUpdate` tries again after `PresenceSeconds`.
    if (!gps || !gps->HasRealFix())
        co_return;
    const ScopedFlag busy(_presenceBusy);
    const bool car = Engine()->DriverVehicleFilter() == PibboVehicleType::Mobil;
    const auto result = co_await PibboRideApi::Presence(online, car, gps->CurrentLatitude(), gps->CurrentLongitude());
    if (!result.IsSuccess)
        co_return;
    // Recorded only after success: a failed report keeps both the previous online state and the
    // previous suspension text.
    _wasOnline = online;
    _suspendedUntilText.clear();
    // The server's time is shifted to local time before formatting: with a local offset of 7 hours
    // (25200 s), an end at 05:30 shows as "12:30".
    if (result.Data && result.Data->SuspendedUntil)
        _suspendedUntilText = result.Data->SuspendedUntil->AddSeconds(Time::LocalOffset().count()).ToString("HH:mm");
}

// Statistics

void PibboRideLive::CheckPlay()
{
    const auto* engine = Engine();
    const PibboActiveOrder* order = engine ? engine->ActiveOrder().get() : nullptr;
    // A fetch that cannot start now is left for the next poll rather than marked as asked.
    if (!PibboCommerceEngine::IsLive(order) || order->ServerStatus != Network::OrderStatus::Completed ||
        _playFetchedFor == order->ServerOrderId || _playBusy || !Ready())
        return;
    // Marked before the request starts, so the polls that follow every few seconds do not ask
    // again for the same order. `FetchPlay` removes the mark if the request fails.
    _playFetchedFor = order->ServerOrderId;
    RefreshPlay(order->ServerOrderId);
}

void PibboRideLive::RefreshPlay(std::string orderId)
{
    if (!Ready() || _playBusy)
        return;
    Start(FetchPlay(std::move(orderId)));
}

Routine<> PibboRideLive::FetchPlay(std::string orderId)
{
    const ScopedFlag busy(_playBusy);
    const auto result = co_await PibboRideApi::Play(orderId);
    if (result.IsSuccess && result.Data)
    {
        _lastPlay = *result.Data;
        OnPlayUpdated.Raise();
    }
    else if (!result.IsSuccess && !orderId.empty() && _playFetchedFor == orderId)
        _playFetchedFor.clear();
}

// Actions

bool PibboRideLive::Admit(const ActionCallback& done)
{
    // This checks the mode and the lock but does not set the lock; the routine's `ActionScope`
    // does that. Callers therefore start the routine right after a true result and must not answer
    // `done` themselves after a false one.
    if (!PibboCommerceEngine::RideBackendLive())
    {
        Answer(done, false, LiveModeOff);
        return false;
    }
    if (_isBusy)
    {
        Answer(done, false, T("Please wait...", "Tunggu sebentar..."));
        return false;
    }
    return true;
}

void PibboRideLive::Fail(const ActionCallback& done, const std::string& message)
{
    // The error is stored before the callback runs, so the callback can already read it from
    // `LastError`.
    _lastError = message;
    PibboSfx::PlayError();
    _nextSync = 0;
    Answer(done, false, message);
}

void PibboRideLive::GetQuote(const PibboRidePoint& from, const PibboRidePoint& to, std::string pickupLabel,
                             std::string destLabel, PibboVehicleType vehicle, QuoteCallback done)
{
    if (!PibboCommerceEngine::RideBackendLive())
    {
        if (done)
            done(false, LiveModeOff, std::nullopt);
        return;
    }
    // The strings and points are handed over by value because the routine outlives this call, and
    // references to the caller's arguments could dangle after its first wait.
    Start(QuoteRoutine(from, to, std::move(pickupLabel), std::move(destLabel), vehicle == PibboVehicleType::Mobil,
                       std::move(done)));
}

Routine<> PibboRideLive::QuoteRoutine(PibboRidePoint from, PibboRidePoint to, std::string pickupLabel,
                                      std::string destLabel, bool car, QuoteCallback done)
{
    const auto result = co_await PibboRideApi::Quote(from.Lat, from.Lon, to.Lat, to.Lon, car, std::move(pickupLabel),
                                                     std::move(destLabel));
    // Without a callback there is nobody to give the price to, as a quote changes no state here.
    if (!done)
        co_return;
    if (result.IsSuccess && result.Data && result.Data->Quote)
        done(true, "", result.Data->Quote);
    else
        done(false, PibboRideApi::ErrorMessage(result), std::nullopt);
}

void PibboRideLive::Book(std::optional<Network::RideQuoteDto> quote, KorvaneSettlementToken asset, ActionCallback done)
{
    if (!quote || quote->Id.empty())
        return Answer(done, false, "No price yet.");
    // `Admit` borrows `done` and may answer through it, so the callback is moved into the routine
    // only after admission.
    if (Admit(done))
        Start(BookRoutine(std::move(*quote), asset, std::move(done)));
}

Routine<> PibboRideLive::BookRoutine(Network::RideQuoteDto quote, KorvaneSettlementToken asset, ActionCallback done)
{
    const ActionScope action(_isBusy, _nextSync);
    // Cleared at the start, so a code from an earlier attempt cannot be taken for the result of
    // this one.
    _lastBookErrorCode.reset();
    const std::string assetName(TokenName(asset));
    const auto result =
        co_await PibboRideApi::Create(quote.Id, asset == KorvaneSettlementToken::KVN ? std::string() : assetName);
    auto* engine = Engine();
    if (!result.IsSuccess || !result.Data || !result.Data->Order || !engine)
    {
        _lastBookErrorCode = result.ErrorCode;
        co_return Fail(done, PibboRideApi::ErrorMessage(result));
    }
    // The user was told that the ride is booked, so it takes the slot even from a demonstration in progress. The
    // order's escrow record, with the asset it settles in, comes with it.
    engine->ApplyLiveRide(*result.Data->Order, true);
    // The longer message below gives the price in KVN and KUSD, so a booking in another asset
    // names just the asset.
    if (asset != KorvaneSettlementToken::KVN)
        co_return Answer(done, true, T("Booked with " + assetName + "!", "Dipesan dengan " + assetName + "!"));
    const std::string km = PibboRideApi::Km(quote.DistanceM);
    // A quote without a fare breakdown counts as 0 KUSD units here; only the text is affected, not
    // the booking.
    const std::string amount =
        PibboCommerceEngine::FormatKvnWithKusd(quote.TotalKvnVelts, quote.Fare ? quote.Fare->TotalKusdUnits : 0);
    Answer(done, true,
           T("Searching driver • " + km + " km by road • " + amount,
             "Mencari driver • " + km + " km lewat jalan • " + amount));
}

void PibboRideLive::Cancel(PibboRideCancelActor /*actor*/, bool noShow, bool sos, ActionCallback done)
{
    const std::string orderId = LiveOrderId();
    if (orderId.empty())
        return Answer(done, false, NoLiveRide);
    if (Admit(done))
        Start(CancelRoutine(orderId, noShow, sos, std::move(done)));
}

Routine<> PibboRideLive::CancelRoutine(std::string orderId, bool noShow, bool sos, ActionCallback done)
{
    const ActionScope action(_isBusy, _nextSync);
    const auto result = co_await PibboRideApi::Cancel(std::move(orderId), noShow, sos, "");
    auto* engine = Engine();
    if (!result.IsSuccess || !engine)
        co_return Fail(done, PibboRideApi::ErrorMessage(result));
    // A returned order carries the new state, for instance a cancelled ride. Success without one
    // means that the ride no longer belongs to this user, so the local order is dropped.
    if (result.Data && result.Data->Order)
        engine->ApplyLiveRide(*result.Data->Order, true);
    else
        engine->DropLiveRide(
            T("Order handed back; the rider gets another driver.", "Order dilepas; penumpang dicarikan driver lain."));
    const auto& outcome = result.Data ? result.Data->Outcome : std::nullopt;
    Answer(done, true, outcome ? T(outcome->ReasonEn, outcome->ReasonId) : "");
}

void PibboRideLive::AcceptOffer(PibboCommerceEngine::OfferPtr offer, ActionCallback done)
{
    if (!offer || offer->ServerOfferId.empty())
        return Answer(done, false, "");
    if (Admit(done))
        Start(AcceptRoutine(offer->ServerOfferId, std::move(done)));
}

Routine<> PibboRideLive::AcceptRoutine(std::string offerId, ActionCallback done)
{
    const ActionScope action(_isBusy, _nextSync);
    const auto result = co_await PibboRideApi::AcceptOffer(std::move(offerId));
    auto* engine = Engine();
    // The pending offer goes before the result is examined, so a refused or expired offer does not
    // stay on screen, and it is cleared before the accepted ride takes the slot.
    if (engine)
        engine->DeclineIncomingOffer();
    if (!result.IsSuccess || !result.Data || !result.Data->Order || !engine)
        co_return Fail(done, PibboRideApi::ErrorMessage(result));
    engine->ApplyLiveRide(*result.Data->Order, true);
    CheckPlay();
    Answer(done, true, "");
}

void PibboRideLive::DeclineOffer(const PibboCommerceEngine::OfferPtr& offer)
{
    if (offer && !offer->ServerOfferId.empty())
        Start(DeclineRoutine(offer->ServerOfferId));
}

Routine<> PibboRideLive::DeclineRoutine(std::string offerId)
{
    // The result is ignored; the poll that follows shows whether the server still offers the ride.
    co_await PibboRideApi::DeclineOffer(std::move(offerId));
    SyncSoon();
}

void PibboRideLive::Arrived(ActionCallback done)
{
    const std::string orderId = LiveOrderId();
    if (orderId.empty())
        return Answer(done, false, NoLiveRide);
    if (Admit(done))
        Start(StepRoutine(Step::Arrived, orderId, "", std::move(done)));
}

void PibboRideLive::StartTrip(std::string pin, ActionCallback done)
{
    const std::string orderId = LiveOrderId();
    if (orderId.empty())
        return Answer(done, false, NoLiveRide);
    if (Admit(done))
        Start(StepRoutine(Step::Start, orderId, std::move(pin), std::move(done)));
}

void PibboRideLive::Complete(ActionCallback done)
{
    const std::string orderId = LiveOrderId();
    if (orderId.empty())
        return Answer(done, false, NoLiveRide);
    if (Admit(done))
        Start(StepRoutine(Step::Complete, orderId, "", std::move(done)));
}

// The three trip steps share one routine because they differ only in the request; `pin` is used by
// `Start` alone. The callback runs while the lock is still held, so an action begun directly
// inside it is refused as busy.
Routine<> PibboRideLive::StepRoutine(Step step, std::string orderId, std::string pin, ActionCallback done)
{
    const ActionScope action(_isBusy, _nextSync);
    Network::ApiResult<Network::RideOrderResponse> result;
    if (step == Step::Arrived)
        result = co_await PibboRideApi::Arrived(std::move(orderId));
    else if (step == Step::Start)
        result = co_await PibboRideApi::Start(std::move(orderId), std::move(pin));
    else
        result = co_await PibboRideApi::Complete(std::move(orderId));
    auto* engine = Engine();
    if (!result.IsSuccess || !result.Data || !result.Data->Order || !engine)
        co_return Fail(done, PibboRideApi::ErrorMessage(result));
    engine->ApplyLiveRide(*result.Data->Order, true);
    // Completing the trip is what normally makes this fetch the statistics; for the other steps
    // the status test inside ends it at once.
    CheckPlay();
    Answer(done, true, "");
}
} // namespace ZuviQuest::Core
