// Live rides: the server's ride order written onto the one active order, its coins, the driver's position and the
// server's job offers.

#include "Scripts/Core/Commerce/PibboLiveRideState.h"

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Time.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Network/PibboRideApi.h"

#include <algorithm>
#include <cmath>

namespace ZuviQuest::Core
{
namespace
{
// Used for both the pickup path and the route, so the two encoded strings must share one scale.
constexpr int PolylinePrecision = 6;
/// A path needs two points.
constexpr std::size_t MinPickupPathNumbers = 4;
// Paths are flat lists of latitude, longitude, latitude, longitude, so two points are four
// numbers. A shorter route makes `WriteEnds` draw a straight line instead.
constexpr std::size_t MinRouteNumbers = 4;
constexpr double SecondsPerMinute = 60;
constexpr double MetersPerKm = 1000;
/// An offer with no more time than this left is not shown.
constexpr double MinOfferSecondsLeft = 1;
// Stands in for the PIN on the driver's side, and on the rider's side while the server has sent
// none.
constexpr auto HiddenPin = "----";

using Network::OrderRole;
using Network::OrderStatus;
using Network::RideOfferDto;
using Network::RideOrderDto;

bool IsCancelled(OrderStatus status)
{
    return status == OrderStatus::Cancelled || status == OrderStatus::CancelledNoDriver;
}

// Rounds up and never gives less than 1: 61 seconds become 2 minutes, and 0 seconds become 1.
int MinutesAtLeastOne(int seconds)
{
    return std::max(1, static_cast<int>(std::ceil(static_cast<double>(seconds) / SecondsPerMinute)));
}

std::string LabelOr(const std::optional<Network::RidePointDto>& point, std::string fallback)
{
    // An absent point and a point with an empty label both give the fallback.
    return point && !point->Label.empty() ? point->Label : fallback;
}

std::string CancelSummary(const RideOrderDto& ride)
{
    const std::string code = PibboCommerceEngine::ShortOrderId(ride.Id) + ": ";
    // Tested before the fee, so this outcome reads as free whatever fee the ride carries.
    if (ride.Status == OrderStatus::CancelledNoDriver)
        return code + T("no driver found, free", "tidak ada driver, gratis");
    // A zero or negative fee reads as no fee; only a positive amount is printed.
    if (ride.FeeDueKusdUnits <= 0)
        return code + T("cancelled, no fee", "dibatalkan, gratis");
    return code + T("cancelled", "dibatalkan") + " • " + T("fee", "biaya") + " " +
           PibboCommerceEngine::FormatKvnWithKusd(ride.FeeDueKvnVelts, ride.FeeDueKusdUnits);
}

// Gives null when fewer than `minNumbers` numbers come out. The pickup path keeps that null, while
// the route replaces it with a straight line.
PibboPath Decoded(std::string_view encoded, std::size_t minNumbers)
{
    auto path = PibboRideGeo::DecodePolyline(encoded, PolylinePrecision);
    if (path.size() < minNumbers)
        return nullptr;
    return std::make_shared<const std::vector<double>>(std::move(path));
}

// Runs on every applied update, so names, role and vehicle follow the server. It overwrites
// `ServerStatus`; a caller that needs the old status must read it first.
void WriteIdentity(PibboActiveOrder& order, const RideOrderDto& ride, bool driver)
{
    order.ServerOrderId = ride.Id;
    order.OrderId = PibboCommerceEngine::ShortOrderId(ride.Id);
    order.ServerStatus = ride.Status;
    order.ServerStage = ride.Stage;
    order.LiveRole = ride.Role;
    order.Vehicle = PibboCommerceEngine::VehicleFromCode(ride.Vehicle);
    order.IsIncomingDriverJob = driver;
    order.OriginName = LabelOr(ride.Pickup, T("Pickup point", "Titik jemput"));
    order.DestinationName = LabelOr(ride.Dest, T("Destination", "Tujuan"));
    // Built from the vehicle and destination written just above, so it has to come after them.
    order.ItemSummary = Format("{0} Ride to {1}", VehicleName(order.Vehicle), order.DestinationName);
    if (driver)
        order.HelperName = T("You (driver)", "Kamu (driver)");
    else
        order.HelperName =
            ride.HasDriver ? T("PibboRide driver", "Driver PibboRide") : T("Searching driver...", "Mencari driver...");
}

void WriteTrip(PibboActiveOrder& order, const RideOrderDto& ride, bool driver)
{
    using Network::PibboRideApi;
    // Metres to kilometres: 3500 becomes 3.5.
    order.RoadDistanceKm = static_cast<float>(ride.DistanceM / MetersPerKm);
    order.IsRealRoadRoute = true;
    order.EtaMinutes = MinutesAtLeastOne(ride.DurationS);
    // An update without a fare leaves the amounts from an earlier one in place.
    if (ride.Fare)
    {
        order.DeliveryFeeKusdUnits = ride.Fare->DeliveryUnits;
        order.EscrowProtocolFeeKusdUnits = ride.Fare->AdminFeeUnits;
        order.InsurancePoolKusdUnits = ride.Fare->InsuranceUnits;
        order.TotalLockedKusdUnits = ride.Fare->TotalKusdUnits;
    }
    order.TotalLockedKvnVelts = ride.TotalKvnVelts;
    order.LiveDexKusdPerKvn = ride.KusdPerKvn;
    // The driver learns the PIN from the rider, never from the server.
    order.PickupOrHandoverPin = driver || ride.Pin.empty() ? HiddenPin : ride.Pin;
    order.PinLocked = ride.PinLocked;
    order.PaymentMode = ride.PaymentMode.empty() ? "demo" : ride.PaymentMode;
    order.AcceptedUnix = PibboRideApi::UnixOrZero(ride.AcceptedAt);
    order.ArrivedUnix = PibboRideApi::UnixOrZero(ride.ArrivedAt);
    order.StartedUnix = PibboRideApi::UnixOrZero(ride.StartedAt);
    order.PickupEtaS = ride.PickupEtaS.value_or(0);
    order.TripM = ride.TripM;
    // Follows each update, but the coordinates below are written only when a driver is present.
    // After a driver disappears the old position remains, so check this flag before reading it.
    order.HasLiveDriver = ride.Driver.has_value();
    if (ride.Driver)
    {
        order.LiveDriverLat = ride.Driver->Lat;
        order.LiveDriverLon = ride.Driver->Lon;
    }
}

/// True when the pickup path changed.
bool WritePickupPath(PibboActiveOrder& order, const RideOrderDto& ride)
{
    // An absent path counts as an empty one, so a path that the server stops sending is a change
    // too.
    const std::string encoded = ride.PickupPolyline6.value_or("");
    // Comparing the encoded text spares decoding, and a geometry event, when a poll repeats the
    // same path.
    if (encoded == order.PickupPolyline6)
        return false;
    order.PickupPolyline6 = encoded;
    order.PickupPathLatLon = Decoded(encoded, MinPickupPathNumbers);
    return true;
}

void WriteEnds(PibboActiveOrder& order, const RideOrderDto& ride, bool geometryChanged)
{
    // Both ends are needed; with either missing, the coordinates already stored stay as they are.
    if (ride.Pickup && ride.Dest)
    {
        order.HasRideGeometry = true;
        order.PickupLat = ride.Pickup->Lat;
        order.PickupLon = ride.Pickup->Lon;
        order.DestLat = ride.Dest->Lat;
        order.DestLon = ride.Dest->Lon;
    }
    // The route is decoded only for a new order, a missing route or a changed pickup path. A
    // different `Polyline6` alone does not get past this line.
    if (!geometryChanged)
        return;
    PibboPath route = Decoded(ride.Polyline6, MinRouteNumbers);
    // The straight line from pickup to destination uses the coordinates written above, so the ends
    // must be stored before the route.
    if (!route)
        route = std::make_shared<const std::vector<double>>(
            std::vector<double>{order.PickupLat, order.PickupLon, order.DestLat, order.DestLon});
    order.RoutePathLatLon = std::move(route);
}
/// A fresh live ride order at the start of its life.
PibboCommerceEngine::OrderPtr NewLiveRideOrder()
{
    auto order = std::make_shared<PibboActiveOrder>();
    order->EscrowRef = "SERVER";
    order->ServiceType = PibboServiceType::Ride;
    order->Token = KorvaneSettlementToken::KVN;
    // Read from the clock when this side first builds the order, not taken from the ride.
    order->CreatedUnix = PibboCommerceEngine::NowUnix();
    return order;
}
} // namespace

// Accepted and arrived share one stage; code that must tell them apart reads `ServerStatus`.
// Cancelled statuses would land in the default, but `ApplyLiveRide` returns before asking for
// their stage.
PibboEscrowStage PibboLiveRideState::StageFromStatus(const KnownWord<OrderStatus>& status)
{
    switch (status.Code)
    {
    case OrderStatus::Accepted:
    case OrderStatus::Arrived: return PibboEscrowStage::DriverBondedAccepted;
    case OrderStatus::InTrip: return PibboEscrowStage::InTransit;
    case OrderStatus::Completed: return PibboEscrowStage::Completed;
    case OrderStatus::Disputed: return PibboEscrowStage::DisputeFrozen;
    default: return PibboEscrowStage::EscrowLocked;
    }
}

void PibboLiveRideState::ApplyLiveRide(const Network::RideOrderDto& ride, bool ownAction)
{
    PibboCommerceEngine& engine = Host();
    // A reference to the engine's own slot, not a copy of the pointer: once a new order is
    // assigned to `_activeOrder` below, `active` points to it too.
    PibboCommerceEngine::OrderPtr& active = engine._activeOrder;
    if (ride.Id.empty())
        return;
    const bool same = active && !active->ServerOrderId.empty() && active->ServerOrderId == ride.Id;
    // True for a demonstration order as well as for a different server order, since neither
    // carries this ride's id.
    const bool other = active && !same;

    if (IsCancelled(ride.Status.Code))
    {
        // A cancellation touches only its own order, so a late one for an earlier ride cannot
        // clear the current order.
        if (other)
            return;
        // Written before the event below, so its handlers already find the new summary.
        engine._lastCancelSummary = CancelSummary(ride);
        if (active)
            engine.ClearActiveOrder();
        else
            engine.OnOrderStateChanged.Raise();
        return;
    }

    // A demonstration order in progress keeps the slot against a poll, not against the user's own booking.
    if (other && !PibboCommerceEngine::IsLive(active) && active->Stage != PibboEscrowStage::Completed && !ownAction)
        return;

    // Stays empty for a new order. An empty value differs from every status, so the first update
    // of an order counts as a status change.
    std::optional<KnownWord<OrderStatus>> previousStatus;
    bool geometryChanged = false;
    if (!active || other)
    {
        // A finished ride does not fill an empty slot; otherwise a poll that repeats it would
        // bring it back after it was cleared.
        if (!active && PibboCommerceEngine::IsTerminalStatus(ride.Status))
            return;
        engine._activeOrder = NewLiveRideOrder();
        geometryChanged = true;
    }
    else
    {
        // Must be read before `WriteIdentity` overwrites the status, or the change checks below
        // would compare the new status with itself.
        previousStatus = active->ServerStatus;
        // An order that has no route yet gets one built, even when its pickup path is unchanged.
        geometryChanged = !active->RoutePathLatLon;
    }

    PibboActiveOrder& order = *active;
    const bool driver = ride.Role == OrderRole::Driver;
    WriteIdentity(order, ride, driver);
    WriteTrip(order, ride, driver);
    // An update without a coin list keeps the present coins. The event this may raise comes before
    // the new route and stage are written.
    if (ride.Coins)
        ApplyCoinList(order, *ride.Coins);
    // The call stands on the left because `||` skips its right side when the left is true; the
    // other way round, a new order would never get its pickup path.
    geometryChanged = WritePickupPath(order, ride) || geometryChanged;
    WriteEnds(order, ride, geometryChanged);

    const PibboEscrowStage stage = StageFromStatus(ride.Status);
    // Counts and sounds once per order: the next poll finds `Completed` as the previous status and
    // passes by.
    if (stage == PibboEscrowStage::Completed && previousStatus != OrderStatus::Completed)
    {
        engine.IncrementCompletedOrdersCount();
        PibboSfx::PlayHandshakeComplete();
    }
    // `order.Stage` still holds the old stage here, so the dispute texts are written only on
    // entering the dispute. Assigning the stage earlier would make this never true.
    if (stage == PibboEscrowStage::DisputeFrozen && order.Stage != PibboEscrowStage::DisputeFrozen)
    {
        order.DisputeTier = DisputeMediationTier::Tier0_AutoRuleEngine;
        order.DisputeReason =
            ride.CancelBy == OrderRole::Driver ? "Driver stopped the trip (SOS)" : "Rider SOS during trip";
        order.DisputeVerdictSummary = T("Under review by PibboGo support. Nothing is charged meanwhile.",
                                        "Sedang ditinjau tim PibboGo. Tidak ada biaya selama peninjauan.");
    }
    order.Stage = stage;
    engine._activeSimRole = driver ? CommerceSimRole::DriverOrCourier : CommerceSimRole::BuyerOrRider;
    // Only a change of status adds a line, so repeated polls do not fill the audit log.
    if (previousStatus != ride.Status)
        engine.AppendAudit("[SERVER] " + ride.Status.Word + (ride.NeedsReview ? " (review)" : ""));

    engine.CopyRideEscrowMeta(ride);
    engine.SaveAndAnnounce();
    // Raised last, when the order is completely written and saved.
    if (geometryChanged)
        engine.OnRideGeometryChanged.Raise();
}

void PibboLiveRideState::ApplyCoinList(PibboActiveOrder& order, const std::vector<Network::RideCoinDto>& coins)
{
    PibboCommerceEngine& engine = Host();
    // Without earlier coins there is nothing to compare with, so coins already collected in a
    // first list are not reported as new.
    const bool hadCoins = !order.RideCoins.empty();
    std::vector<PibboRideCoin> fresh;
    std::vector<int> collected;
    fresh.reserve(coins.size());
    for (const Network::RideCoinDto& coin : coins)
    {
        fresh.push_back({.Index = coin.I, .Lat = coin.Lat, .Lon = coin.Lon, .Collected = coin.Collected});
        // Matched by index, not by position, so the server may reorder the list. With coin 1 open
        // and coin 2 collected before, and both collected now, only 1 is reported.
        const auto old = std::ranges::find(order.RideCoins, coin.I, &PibboRideCoin::Index);
        const bool wasCollected = old != order.RideCoins.end() && old->Collected;
        if (coin.Collected && hadCoins && !wasCollected)
            collected.push_back(coin.I);
    }
    // Replaced before the event, so handlers that read the order see the new coins.
    order.RideCoins = std::move(fresh);
    if (!collected.empty())
        engine.OnRideCoinsCollected.Raise(collected);
}

void PibboLiveRideState::DropLiveRide(std::string_view summary)
{
    PibboCommerceEngine& engine = Host();
    if (!PibboCommerceEngine::IsLive(engine._activeOrder))
        return;
    engine._lastCancelSummary = summary;
    engine.ClearActiveOrder();
}

void PibboLiveRideState::ApplyLiveCoinsCollected(std::string_view orderId,
                                                 const std::optional<std::vector<int>>& indexes)
{
    PibboCommerceEngine& engine = Host();
    PibboCommerceEngine::OrderPtr& active = engine._activeOrder;
    // News about another order, or without indexes, is ignored.
    if (!PibboCommerceEngine::IsLive(active) || active->ServerOrderId != orderId || !indexes)
        return;
    std::vector<int> collected;
    for (PibboRideCoin& coin : active->RideCoins)
    {
        // Coins already collected are skipped and unknown indexes match nothing. If 2 is already
        // collected, a message with 2 and 3 reports only 3.
        if (!coin.Collected && std::ranges::find(*indexes, coin.Index) != indexes->end())
        {
            // The mark also keeps `ApplyCoinList` from reporting the same coin again when the next
            // poll brings it as collected.
            coin.Collected = true;
            collected.push_back(coin.Index);
        }
    }
    // Not saved: the next poll's coin list says the same.
    if (!collected.empty())
        engine.OnRideCoinsCollected.Raise(collected);
}

int PibboLiveRideState::CollectedCoins(const PibboActiveOrder* order)
{
    if (!order)
        return 0;
    // Counted from the coin list at each call, so there is no separate total to keep in step.
    return static_cast<int>(std::ranges::count(order->RideCoins, true, &PibboRideCoin::Collected));
}

void PibboLiveRideState::ApplyLiveDriverLocation(std::string_view orderId, double lat, double lon)
{
    PibboCommerceEngine& engine = Host();
    PibboCommerceEngine::OrderPtr& active = engine._activeOrder;
    // The driver's own copy of the order is left alone; only the rider's side follows this
    // position.
    if (!PibboCommerceEngine::IsLive(active) || active->ServerOrderId != orderId ||
        active->LiveRole != OrderRole::Rider)
        return;
    active->LiveDriverLat = lat;
    active->LiveDriverLon = lon;
    active->HasLiveDriver = true;
}

void PibboLiveRideState::ApplyLiveOffer(const std::optional<Network::RideOfferDto>& offer)
{
    PibboCommerceEngine& engine = Host();
    if (!offer)
    {
        // Only an offer with a server id is withdrawn; one without it stays when the server has
        // nothing to offer.
        if (engine._pendingIncomingOffer && !engine._pendingIncomingOffer->ServerOfferId.empty())
            engine.DeclineIncomingOffer();
        return;
    }
    // The same offer seen again changes nothing, so its deadline is not restarted and the horn
    // does not sound twice. An offer with another id replaces the pending one.
    if ((engine._pendingIncomingOffer && engine._pendingIncomingOffer->ServerOfferId == offer->Id) ||
        !engine.IsDriverModeOn())
        return;

    double lifetime = PibboCommerceEngine::OfferLifeSeconds;
    // The difference is taken in whole milliseconds and then divided as a double, which keeps
    // fractions: 12500 ms left gives 12.5 seconds. An expired offer gives a negative value and is
    // dropped below.
    if (offer->ExpiresAt)
        lifetime = static_cast<double>(offer->ExpiresAt->UnixMilliseconds() - Time::UnixMillis()) / 1000;
    if (lifetime <= MinOfferSecondsLeft)
        return;

    auto pending = std::make_shared<PibboCommerceEngine::IncomingOrderOffer>();
    pending->OfferId = offer->Id;
    // This id is what later marks the offer as the server's, both for recognising a repeat and for
    // withdrawing it.
    pending->ServerOfferId = offer->Id;
    pending->ServerOrderId = offer->OrderId;
    pending->ServiceType = PibboServiceType::Ride;
    pending->Vehicle = PibboCommerceEngine::VehicleFromCode(offer->Vehicle);
    pending->Dimension = JastipDimensionClass::Small_S;
    pending->CustomerName = T("PibboGo rider", "Penumpang PibboGo");
    pending->PickupLabel = LabelOr(offer->Pickup, T("Pickup point", "Titik jemput"));
    pending->DestinationLabel = LabelOr(offer->Dest, T("Destination", "Tujuan"));
    pending->ItemSummary = Format("{0} Ride to {1}", VehicleName(pending->Vehicle), pending->DestinationLabel);
    pending->PickupDistanceKm = static_cast<float>(offer->PickupRoadM.value_or(0) / MetersPerKm);
    pending->TripDistanceKm = static_cast<float>(offer->DistanceM / MetersPerKm);
    // With no estimate from the server this reads 1 minute, while the distance above reads 0 km.
    pending->EtaMinutes = MinutesAtLeastOne(offer->PickupEtaS.value_or(0));
    pending->PayoutKusdUnits = offer->TotalKusdUnits;
    if (offer->Pickup)
    {
        pending->PickupLat = offer->Pickup->Lat;
        pending->PickupLon = offer->Pickup->Lon;
    }
    // Turns the time left into a deadline on the `Time::Real` clock. An offer with longer to run
    // is cut to `OfferLifeSeconds`; a shorter one keeps its own time.
    pending->ExpiresAtRealtime =
        Time::Real() + static_cast<float>(std::min<double>(PibboCommerceEngine::OfferLifeSeconds, lifetime));

    // Stored before the event, so handlers find the same offer in the engine as in the argument.
    engine._pendingIncomingOffer = pending;
    PibboSfx::PlayRideHonk();
    engine.OnIncomingOfferChanged.Raise(pending);
}
} // namespace ZuviQuest::Core
