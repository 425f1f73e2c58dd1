// The game server's ride service: quotes, booking, the driver's presence and offers, the trip's steps with the pickup
// PIN, and escrow verification against the chain. Orders must follow their stages: accepted, arrived, in trip,
// completed. Cancelling, the ride game and the scripted counterpart have files of their own.

#include "Sandbox/Services/Rides.Internal.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Sandbox/Services/Chain.h"

#include <algorithm>
#include <cmath>

namespace Sandbox::RideService
{
namespace
{
constexpr int Polyline6 = 6;
// Metres per second from 25 km/h, about 6.94; the motor's 30 km/h gives about 8.33. A 5 km trip is
// estimated at 720 seconds by car and 600 by motor.
constexpr double CarMetersPerSecond = 25.0 / 3.6;
constexpr double MotorMetersPerSecond = 30.0 / 3.6;
/// A KVN costs 0.05 KUSD, as in the chain's pool.
constexpr double KusdPerKvn = 0.05;
constexpr double MaxRideMeters = 60'000;
// Seconds a quoted price can still be booked: five minutes.
constexpr double QuoteSeconds = 300;
// Seconds after acceptance in which the rider can still cancel free of charge.
constexpr double GraceSeconds = 120;
constexpr double CoinSpacingMeters = 250;
constexpr int MaxCoins = 8;
constexpr double CoinReachMeters = 40;
constexpr int MaxPinFails = 5;
// With a million units to a KUSD, 10'000 units are one cent, the step to which the distance part
// of a fare is rounded.
constexpr std::int64_t UnitsPerCent = 10'000;
constexpr std::int64_t UnitsPerKusd = 1'000'000;
constexpr std::int64_t VeltsPerKvn = 100'000'000;
// Two KVN, at 100'000'000 velts each.
constexpr std::int64_t RideBondVelts = 200'000'000;
// Four hours in milliseconds.
constexpr std::int64_t DeliveryWindowMs = 14'400'000;

// Both amounts are in KUSD units: a car costs 1.00 KUSD plus 0.45 per kilometre, a motor 0.50 plus
// 0.25.
struct Tariff
{
    std::int64_t Base;
    std::int64_t PerKm;
};

Tariff TariffOf(std::string_view vehicle)
{
    // Any word other than "car" gets the motor's tariff, so a vehicle from a request has to pass
    // VehicleOf first.
    return vehicle == "car" ? Tariff{1'000'000, 450'000} : Tariff{500'000, 250'000};
}

// Rounds to whole cents and never below one: 1'234'567 becomes 1'230'000, and 3'000, which would
// round to nothing, becomes 10'000.
std::int64_t ToCents(double units)
{
    return std::max<std::int64_t>(UnitsPerCent, RoundToInt64(units / UnitsPerCent) * UnitsPerCent);
}

Json OptionalTime(const std::optional<DateTime>& time)
{
    return time ? Json(time->ToIso()) : Json();
}

// Reads the two numbers under `field`, such as "pickup.lat", and refuses a place off the map.
Town::Place PlaceOf(const Request& request, const std::string& field)
{
    const double lat = request.RequireNumber(field + ".lat");
    const double lon = request.RequireNumber(field + ".lon");
    // Finiteness has its own test because a NaN compares false with everything and would slip past
    // the range checks.
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::abs(lat) > 90 || std::abs(lon) > 180)
        throw Problem(400, "INVALID_POINT", "Titik di luar peta.");
    return {lat, lon};
}

// Missing, non-text and blank labels all end in the fallback, so a place is not shown without a
// name.
std::string Label(const Json& value, std::string_view fallback)
{
    return value.IsText() && !Text::IsBlank(value.Text()) ? value.Text() : std::string(fallback);
}

std::string VehicleOf(const Json& value)
{
    const std::string vehicle = value.Text();
    if (vehicle != "car" && vehicle != "motor")
        throw Problem(400, "INVALID_VEHICLE", "Kendaraan harus car atau motor.");
    return vehicle;
}

// Spreads the coins evenly and keeps them off both ends. A 1,000 m way gets 4, at 200, 400, 600
// and 800 m; under 250 m there are none, and from 2,000 m on the number stays at 8, further apart.
void PlaceCoins(Ride& ride)
{
    const double meters = WayMeters(ride.Way);
    const int count = std::min(MaxCoins, static_cast<int>(meters / CoinSpacingMeters));
    // Dividing by one more than the count leaves a gap before the first coin and after the last.
    for (int i = 1; i <= count; ++i)
        ride.Coins.push_back({Along(ride.Way, meters * i / (count + 1))});
}

Json PointJson(Town::Place place, const std::string& label)
{
    return Json{{"lat", place.Latitude}, {"lon", place.Longitude}, {"label", label}};
}

Json FareJson(const Ride& ride)
{
    return Json{{"baseUnits", ride.BaseUnits},           {"perKmUnits", ride.PerKmUnits},
                {"deliveryUnits", ride.DeliveryUnits},   {"adminFeeUnits", ride.AdminFeeUnits},
                {"insuranceUnits", ride.InsuranceUnits}, {"totalKusdUnits", ride.TotalKusdUnits}};
}
} // namespace

std::int64_t KusdToVelts(std::int64_t units)
{
    // Converted to floating point first, since whole-number division would turn any amount below
    // one KUSD into 0. 300'000 units are 0.3 KUSD, then 6 KVN, then 600'000'000 velts.
    return RoundToInt64(static_cast<double>(units) / UnitsPerKusd / KusdPerKvn * VeltsPerKvn);
}

double WayMeters(const std::vector<Town::Place>& way)
{
    double meters = 0;
    // Starting at the second place makes an empty way or a single place come out as 0 without a
    // special case.
    for (std::size_t i = 1; i < way.size(); ++i)
        meters += Town::Meters(way[i - 1], way[i]);
    return meters;
}

// Walks the legs, taking each one's length off `meters` until the rest fits. On legs of 100 and
// 200 m, 150 m leaves 50 for the second leg, a quarter of the way along it.
Town::Place Along(const std::vector<Town::Place>& way, double meters)
{
    for (std::size_t i = 1; i < way.size(); ++i)
    {
        const double leg = Town::Meters(way[i - 1], way[i]);
        // Two equal places in a row make a leg of length 0; skipping it avoids dividing by zero.
        if (meters <= leg && leg > 0)
        {
            const double t = meters / leg;
            return {way[i - 1].Latitude + (way[i].Latitude - way[i - 1].Latitude) * t,
                    way[i - 1].Longitude + (way[i].Longitude - way[i - 1].Longitude) * t};
        }
        meters -= leg;
    }
    // Beyond the end the last place is returned, so a caller may overshoot. An empty way gives a
    // default place.
    return way.empty() ? Town::Place{} : way.back();
}

// Produces a draft only: it has no id, rider or PIN and is not stored. A quote keeps such a draft,
// and Book turns it into a ride.
Ride Price(Server& server, Town::Place pickup, Town::Place dest, const std::string& vehicle)
{
    Ride ride;
    ride.Vehicle = vehicle;
    ride.Pickup = pickup;
    ride.Dest = dest;
    ride.Way = Town::Route(pickup, dest);
    const double meters = WayMeters(ride.Way);
    // Measured along the route, not in a straight line; exactly 60 km is still accepted.
    if (meters > MaxRideMeters)
        throw Problem(422, "OUT_OF_RANGE", "Tujuan terlalu jauh.");
    ride.DistanceM = static_cast<int>(std::lround(meters));
    ride.DurationS =
        static_cast<int>(std::lround(meters / (vehicle == "car" ? CarMetersPerSecond : MotorMetersPerSecond)));
    const Tariff tariff = TariffOf(vehicle);
    ride.BaseUnits = tariff.Base;
    ride.PerKmUnits = tariff.PerKm;
    // For 4 km by motor this is 250'000 * 4 = 1'000'000. With the base of 500'000 and the two
    // fixed fees of 50'000 and 20'000 the total is 1'570'000 units, or 1.57 KUSD, which is 31.4
    // KVN.
    ride.DeliveryUnits = ToCents(static_cast<double>(tariff.PerKm) * meters / 1000);
    ride.AdminFeeUnits = 50'000;
    ride.InsuranceUnits = 20'000;
    // Summed from the rounded parts, so the lines of the fare add up to the total the client sees.
    ride.TotalKusdUnits = ride.BaseUnits + ride.DeliveryUnits + ride.AdminFeeUnits + ride.InsuranceUnits;
    ride.TotalKvnVelts = KusdToVelts(ride.TotalKusdUnits);
    ride.KusdPerKvn = KusdPerKvn;
    ride.CreatedAt = server.Now();
    return ride;
}

// Takes its own copy of the draft and makes no checks: whether the rider is free and the asset is
// known is for the caller to settle.
Ride& Book(Server& server, const std::string& riderId, Ride draft, const std::string& asset)
{
    auto& state = server.State<RidesState>();
    draft.Id = server.NewUuid();
    draft.RiderId = riderId;
    // Replaces the time of pricing, which may be minutes old. The scripted driver's wait is
    // measured from here.
    draft.CreatedAt = server.Now();
    draft.PaymentAsset = asset;
    // Starting at 1000 avoids a leading zero, so the number and its text have the same digits.
    draft.Pin = std::to_string(server.RandomInt(1000, 10000));
    // Needs the id set above. Anyone who knows the id can work this value out again, so it serves
    // as a name, not as a secret.
    draft.EscrowOrderHex = Text::Left(Sha256Hex("order:" + draft.Id), 32);
    // A further fresh id goes into the hash and is not kept, so the secret cannot be derived from
    // the order id that both sides see.
    draft.ReleaseSecret = Text::Left(Sha256Hex("secret:" + draft.Id + server.NewUuid()), 32);
    draft.ReleasePinHash = Sha256Hex(draft.Pin);
    PlaceCoins(draft);
    // The cast to an rvalue moves nothing by itself; the draft is emptied by the assignment, after
    // its id has served as the key. The reference returned points into the stored map.
    return state.Rides[draft.Id] = std::move(draft);
}

// Turns the stored status into the stage that cancelling is judged by. A status not named here
// comes out as "finished".
std::string StageOf(const Ride& ride, DateTime now)
{
    if (ride.Status == "searching")
        return "searching";
    // One status covers two stages, split by the clock: 120 seconds after acceptance is still
    // grace, 121 is en route. The stage therefore changes with no event sent.
    if (ride.Status == "accepted")
        return ride.AcceptedAt && now.SecondsSince(*ride.AcceptedAt) <= GraceSeconds ? "accepted_grace"
                                                                                     : "driver_en_route";
    if (ride.Status == "arrived")
        return "driver_arrived";
    if (ride.Status == "in_trip")
        return "in_trip";
    return "finished";
}

// A new final status must be added to this list; otherwise OpenRideOf would keep treating the ride
// as open and its rider could not book again.
bool IsOver(const Ride& ride)
{
    return ride.Status == "completed" || ride.Status == "disputed" || ride.Status == "cancelled" ||
           ride.Status == "cancelled_no_driver";
}

const char* EscrowAssetId(const Ride& ride)
{
    if (ride.PaymentAsset == "KUSD")
        return "kvn:kusd";
    // Whatever is neither KUSD nor PIBBO settles in the native coin; Create admits just those two
    // and KVN.
    return ride.PaymentAsset == "PIBBO" ? Chain::PibboAssetId : "kvn:native";
}

/// The fare in the base units of the asset the ride settles in.
std::int64_t AmountDue(const Ride& ride)
{
    if (ride.PaymentAsset == "KUSD")
        return ride.TotalKusdUnits;
    // The multiplication stops at the largest value instead of wrapping round to a small or
    // negative fare.
    if (ride.PaymentAsset == "PIBBO")
        return SaturatingMultiply64(ride.TotalKvnVelts, Chain::PibboAtomsPerVelt);
    return ride.TotalKvnVelts;
}

// Builds the one form of a ride that the handlers return, for either side. The viewer's id decides
// the role and what is held back.
Json RideJson(Server& server, const Ride& ride, const std::string& viewerId)
{
    const bool rider = viewerId == ride.RiderId;
    Json coins = Json::Array();
    for (std::size_t i = 0; i < ride.Coins.size(); ++i)
        coins.Add(Json{{"i", static_cast<int>(i)},
                       {"lat", ride.Coins[i].Where.Latitude},
                       {"lon", ride.Coins[i].Where.Longitude},
                       {"collected", ride.Coins[i].Collected}});
    // The driver gets empty text here and for the PIN. StartTrip asks the driver for the PIN as a
    // sign that the rider is present, which would mean nothing if the app already had it.
    const std::string secret = rider ? ride.ReleaseSecret : "";
    // Total and courier share are the same amount and the merchant's ceiling is 0: the whole fare
    // is the driver's.
    Json escrow{{"contractId", Chain::EscrowContractId},
                {"orderHex", ride.EscrowOrderHex},
                {"assetId", EscrowAssetId(ride)},
                {"amountUnits", AmountDue(ride)},
                {"courierUnits", AmountDue(ride)},
                {"merchantCeilingUnits", 0},
                {"bondVelts", RideBondVelts},
                {"status", ride.EscrowStatus},
                {"lockTx", ride.LockTx},
                {"bondTx", ride.BondTx},
                {"releaseTx", ride.ReleaseTx},
                {"releasePinHash", ride.ReleasePinHash},
                {"releaseSecret", secret},
                {"deliveryWindowMs", DeliveryWindowMs},
                {"claimedMerchantUnits", 0}};
    Json order{
        {"id", ride.Id},
        {"role", rider ? "rider" : "driver"},
        {"status", ride.Status},
        {"stage", StageOf(ride, server.Now())},
        {"vehicle", ride.Vehicle},
        {"pickup", PointJson(ride.Pickup, ride.PickupLabel)},
        {"dest", PointJson(ride.Dest, ride.DestLabel)},
        {"distanceM", ride.DistanceM},
        {"durationS", ride.DurationS},
        {"polyline6", Town::EncodePolyline(ride.Way, Polyline6)},
        {"pickupPolyline6", ride.PickupWay.empty() ? Json() : Json(Town::EncodePolyline(ride.PickupWay, Polyline6))},
        {"fare", FareJson(ride)},
        {"totalKvnVelts", ride.TotalKvnVelts},
        {"kusdPerKvn", ride.KusdPerKvn},
        {"pin", rider ? ride.Pin : ""},
        {"pinLocked", ride.PinFails >= MaxPinFails},
        {"hasDriver", !ride.DriverId.empty()},
        {"acceptedAt", OptionalTime(ride.AcceptedAt)},
        {"pickupEtaS",
         ride.PickupWay.empty() ? Json() : Json(static_cast<int>(WayMeters(ride.PickupWay) / CarMetersPerSecond))},
        {"arrivedAt", OptionalTime(ride.ArrivedAt)},
        {"startedAt", OptionalTime(ride.StartedAt)},
        {"tripM", ride.TripM},
        {"completedAt", OptionalTime(ride.CompletedAt)},
        {"needsReview", ride.Status == "disputed"},
        {"cancelledAt", OptionalTime(ride.CancelledAt)},
        {"cancelBy", ride.CancelBy},
        {"feeDueKusdUnits", ride.FeeDueKusdUnits},
        {"feeDueKvnVelts", ride.FeeDueKvnVelts},
        {"feeTo", ride.FeeTo},
        {"paymentMode", "escrow"},
        {"paymentAsset", ride.PaymentAsset},
        {"escrowOrderHex", ride.EscrowOrderHex},
        {"escrowStatus", ride.EscrowStatus},
        {"escrow", std::move(escrow)},
        {"coins", std::move(coins)}};
    // Absent until a driver has accepted, and again after one hands the order back.
    if (ride.DriverAt)
        order.Set("driver", Json{{"lat", ride.DriverAt->Latitude},
                                 {"lon", ride.DriverAt->Longitude},
                                 {"updatedAt", server.Now().ToIso()}});
    return order;
}

Ride& PartyRide(Server& server, const Request& request)
{
    const User& caller = request.Caller();
    Ride* ride = server.State<RidesState>().Find(request.Segment("id"));
    // A ride of other people is answered like one that does not exist, so a stranger cannot tell
    // the two apart.
    if (!ride || (ride->RiderId != caller.Id && ride->DriverId != caller.Id))
        throw Problem(404, "RIDE_NOT_FOUND", "Order tidak ditemukan.");
    return *ride;
}

// Call it after the ride has been changed, since the message carries the status of this moment.
void Announce(Server& server, const Ride& ride)
{
    const Json payload{{"orderId", ride.Id}, {"status", ride.Status}};
    // There is no driver while the ride is searching, hence the test for an empty id.
    for (const std::string& user : {ride.RiderId, ride.DriverId})
        if (!user.empty())
            server.Push(user, "ride:status", payload);
}

void MoveDriver(Server& server, Ride& ride, Town::Place at)
{
    ride.DriverAt = at;
    server.Push(ride.RiderId, "ride:driver_location",
                Json{{"orderId", ride.Id}, {"lat", at.Latitude}, {"lon", at.Longitude}});
    // On the way to the pickup the driver may pass coins lying on the trip's route; they stay
    // until the trip has started.
    if (ride.Status != "in_trip")
        return;
    Json collected = Json::Array();
    for (std::size_t i = 0; i < ride.Coins.size(); ++i)
    {
        // Distance is taken from the reported position, not from the line since the last one. The
        // flag makes a coin count once, however often the driver passes.
        if (!ride.Coins[i].Collected && Town::Meters(ride.Coins[i].Where, at) <= CoinReachMeters)
        {
            ride.Coins[i].Collected = true;
            collected.Add(static_cast<int>(i));
        }
    }
    // Coins reached in one move go out as one message, and a move that reaches none sends nothing.
    if (collected.Size() > 0)
        for (const std::string& user : {ride.RiderId, ride.DriverId})
            server.Push(user, "ride:coin", Json{{"orderId", ride.Id}, {"idx", collected}});
}

// Does not check that the ride is still searching or the driver free; AcceptOffer and RunScript do
// so before calling it.
void Accept(Server& server, Ride& ride, const std::string& driverId)
{
    auto& state = server.State<RidesState>();
    ride.DriverId = driverId;
    ride.Status = "accepted";
    ride.AcceptedAt = server.Now();
    const auto& driver = state.Drivers[driverId];
    // A driver who has not reported a position is taken to start at the town's square (0, 0).
    const Town::Place start = driver.At ? *driver.At : Town::FromSquare(0, 0);
    ride.PickupWay = Town::Route(start, ride.Pickup);
    ride.DriverAt = start;
    ride.ScriptMeters = 0;
    // Compares by ride, so offers of it to other drivers would go as well.
    std::erase_if(state.Offers, [&](const auto& entry) { return entry.second.RideId == ride.Id; });
    Announce(server, ride);
}

// Shared by the driver's own "complete" step and the scripted driver, so both end a trip alike.
void Finish(Server& server, Ride& ride)
{
    ride.Status = "completed";
    ride.CompletedAt = server.Now();
    // The planned length of the route, not a distance measured on the way.
    ride.TripM = ride.DistanceM;
    ride.DriverAt = ride.Dest;
    // Counted before the announcement, so that a client which polls on hearing it finds its totals
    // up to date.
    CountTrip(server, ride);
    Announce(server, ride);
}

namespace
{
// Guards the driver's steps with three separate answers: 404 for a stranger, 403 for the rider,
// 409 when the ride is not in the status the step starts from.
Ride& DriverRide(Server& server, const Request& request, std::string_view status)
{
    Ride& ride = PartyRide(server, request);
    if (ride.DriverId != request.Caller().Id)
        throw Problem(403, "NOT_THE_DRIVER", "Hanya driver yang bisa melakukan ini.");
    if (ride.Status != status)
        throw Problem(409, "WRONG_STAGE", "Langkah ini tidak cocok dengan status order (" + ride.Status + ").");
    return ride;
}

Response Config(Server&, const Request&)
{
    return Json{{"success", true},
                {"paymentMode", "escrow"},
                {"escrow", Json{{"contractId", Chain::EscrowContractId},
                                {"contractAddress", "kv1escrowcontract0000000000000000"},
                                {"codeHash", Sha256Hex("pibbo-escrow-v1")},
                                {"dappUrl", ""},
                                {"treasuryAddress", "kv1treasury000000000000000000000"},
                                {"adminFeeBps", 0},
                                {"contractReady", true},
                                {"strict", true}}}};
}

Response QuoteRide(Server& server, const Request& request)
{
    const User& caller = request.Caller();
    // C++ leaves the order of these arguments open, so with several bad fields it is not fixed
    // which error is reported. Each is thrown before a quote is stored.
    Ride draft =
        Price(server, PlaceOf(request, "pickup"), PlaceOf(request, "dest"), VehicleOf(request.Body["vehicle"]));
    draft.PickupLabel = Label(request.Body["pickupLabel"], "Pickup point");
    draft.DestLabel = Label(request.Body["destLabel"], "Destination");
    RideQuote quote{server.NewId("quote"), caller.Id, std::move(draft), server.Now().AddSeconds(QuoteSeconds)};
    // Refers into `quote`, so the answer has to be built before the quote is moved into the map
    // below.
    const Ride& ride = quote.Draft;
    Json answer{{"id", quote.Id},
                {"vehicle", ride.Vehicle},
                {"distanceM", ride.DistanceM},
                {"durationS", ride.DurationS},
                {"polyline6", Town::EncodePolyline(ride.Way, Polyline6)},
                {"fare", FareJson(ride)},
                {"totalKvnVelts", ride.TotalKvnVelts},
                {"kusdPerKvn", ride.KusdPerKvn},
                {"ratePoolId", "pool_00000000000000000000a001"},
                {"expiresAt", quote.ExpiresAt.ToIso()}};
    auto& quotes = server.State<RidesState>().Quotes;
    // A caller asks again only after dropping its quote, so its expired ones can go: a long run keeps no pile of them,
    // and a quote still held answers "QUOTE_EXPIRED" rather than "not found".
    std::erase_if(quotes, [&](const auto& entry) {
        return entry.second.UserId == caller.Id && server.Now() > entry.second.ExpiresAt;
    });
    quotes[quote.Id] = std::move(quote);
    return Json{{"quote", std::move(answer)}};
}

Response Create(Server& server, const Request& request)
{
    const User& caller = request.Caller();
    auto& state = server.State<RidesState>();
    const auto quote = state.Quotes.find(request.RequireText("quoteId"));
    // Another user's quote is reported as not found, the same as an unknown id.
    if (quote == state.Quotes.end() || quote->second.UserId != caller.Id)
        throw Problem(404, "QUOTE_NOT_FOUND", "Harga tidak ditemukan. Minta harga baru.");
    if (server.Now() > quote->second.ExpiresAt)
        throw Problem(409, "QUOTE_EXPIRED", "Harga sudah kedaluwarsa. Minta harga baru.");
    // Counts rides on either side, so somebody who is driving cannot book one as a rider.
    if (state.OpenRideOf(caller.Id))
        throw Problem(409, "RIDE_ALREADY_ACTIVE", "Kamu masih punya order yang berjalan.");
    // Accepts any letter case and takes KVN when the field is empty.
    const std::string asset = Text::ToUpper(Text::OrIfEmpty(request.Body["paymentAsset"].Text(), "KVN"));
    if (asset != "KVN" && asset != "KUSD" && asset != "PIBBO")
        throw Problem(400, "INVALID_ASSET", "Aset pembayaran tidak didukung.");
    // Books the stored draft, so the rider pays the quoted price; nothing is priced again from the
    // request.
    Ride& ride = Book(server, caller.Id, quote->second.Draft, asset);
    // One quote gives one ride. It can go only now, because Book has just read its draft.
    state.Quotes.erase(quote);
    return Json{{"created", true}, {"order", RideJson(server, ride, caller.Id)}};
}

// Relies on the offer's ride being in the state, as the lookup is used without a test.
Json OfferJson(Server& server, const RideOffer& offer)
{
    const Ride& ride = *server.State<RidesState>().Find(offer.RideId);
    const auto& driver = server.State<RidesState>().Drivers[offer.DriverId];
    Json answer{{"id", offer.Id},
                {"orderId", ride.Id},
                {"vehicle", ride.Vehicle},
                {"pickup", PointJson(ride.Pickup, ride.PickupLabel)},
                {"dest", PointJson(ride.Dest, ride.DestLabel)},
                {"distanceM", ride.DistanceM},
                {"totalKusdUnits", ride.TotalKusdUnits},
                {"totalKvnVelts", ride.TotalKvnVelts},
                {"expiresAt", offer.ExpiresAt.ToIso()}};
    if (driver.At)
    {
        // Length along the streets from the driver's last position, worked out on each request, so
        // it shrinks as the driver approaches.
        const double meters = WayMeters(Town::Route(*driver.At, ride.Pickup));
        answer.Set("pickupRoadM", static_cast<int>(meters));
        answer.Set("pickupEtaS", static_cast<int>(meters / MotorMetersPerSecond));
    }
    return answer;
}

Response Active(Server& server, const Request& request)
{
    const User& caller = request.Caller();
    auto& state = server.State<RidesState>();
    // Starts as an empty object: a caller with neither a ride nor an offer gets no fields, not an
    // error.
    Json answer = Json::Object();
    if (const Ride* ride = state.OpenRideOf(caller.Id))
        answer.Set("order", RideJson(server, *ride, caller.Id));
    for (const auto& [id, offer] : state.Offers)
        if (offer.DriverId == caller.Id && server.Now() < offer.ExpiresAt)
            answer.Set("offer", OfferJson(server, offer));
    return answer;
}

Response One(Server& server, const Request& request)
{
    return Json{{"order", RideJson(server, PartyRide(server, request), request.Caller().Id)}};
}

Response Arrived(Server& server, const Request& request)
{
    Ride& ride = DriverRide(server, request, "accepted");
    ride.Status = "arrived";
    ride.ArrivedAt = server.Now();
    // The driver is put at the pickup itself, whatever position was last reported.
    ride.DriverAt = ride.Pickup;
    Announce(server, ride);
    return Json{{"created", false}, {"order", RideJson(server, ride, request.Caller().Id)}};
}

// Three conditions in turn: the PIN is not locked, it matches, and the fare is in escrow. An
// unfunded escrow is reported only after a correct PIN and uses up no attempt.
Response StartTrip(Server& server, const Request& request)
{
    Ride& ride = DriverRide(server, request, "arrived");
    // Comes before the comparison, so once locked even the right PIN is refused.
    if (ride.PinFails >= MaxPinFails)
        throw Problem(423, "PIN_LOCKED", "PIN terkunci setelah 5 kali salah. Hubungi bantuan.");
    if (request.Body["pin"].Text() != ride.Pin)
    {
        // Counted on the stored ride before the throw, so the failure is kept. The first wrong PIN
        // leaves 4 attempts, the fourth leaves 1, and the fifth locks.
        ++ride.PinFails;
        if (ride.PinFails >= MaxPinFails)
            throw Problem(423, "PIN_LOCKED", "PIN terkunci setelah 5 kali salah. Hubungi bantuan.");
        throw Problem(400, "PIN_MISMATCH",
                      "PIN salah. " + std::to_string(MaxPinFails - ride.PinFails) + " percobaan lagi.");
    }
    if (ride.EscrowStatus != "locked")
        throw Problem(409, "ESCROW_NOT_FUNDED", "Penumpang belum mengunci dana escrow.");
    ride.Status = "in_trip";
    ride.StartedAt = server.Now();
    // The same counter measured the way to the pickup; on the trip it starts again from the
    // beginning of the route.
    ride.ScriptMeters = 0;
    Announce(server, ride);
    return Json{{"created", false}, {"order", RideJson(server, ride, request.Caller().Id)}};
}

// Ends the trip but does not touch the escrow; completion is what lets a later "release" through
// in VerifyEscrow.
Response Complete(Server& server, const Request& request)
{
    Ride& ride = DriverRide(server, request, "in_trip");
    Finish(server, ride);
    return Json{{"created", false}, {"order", RideJson(server, ride, request.Caller().Id)}};
}

/// Which contract actions each verification verb takes.
std::vector<std::string_view> ActionsOf(std::string_view verb)
{
    if (verb == "lock")
        return {"create_and_fund_order"};
    if (verb == "bond")
        return {"accept_and_bond"};
    // Either action pays out, so a release counts whether it was confirmed or claimed
    // automatically.
    if (verb == "release")
        return {"confirm_release", "claim_auto_release"};
    if (verb == "refund")
        return {"claim_delivery_timeout"};
    if (verb == "dispute")
        return {"open_dispute"};
    if (verb == "cancel")
        return {"cancel_unaccepted", "mutual_cancel"};
    // An empty list is how VerifyEscrow recognises an unknown verb.
    return {};
}

// Brings the ride's escrow status into line with a transaction already on the chain; it sends none
// itself. The checks common to all verbs come first, then those of the single verb, and the ride
// changes only when they have passed.
Response VerifyEscrow(Server& server, const Request& request)
{
    Ride& ride = PartyRide(server, request);
    const User& caller = request.Caller();
    const std::string verb = request.RequireText("action");
    // Only asks for the current state, so it is answered before a transaction hash is required.
    if (verb == "sync")
        return Json{{"created", false}, {"order", RideJson(server, ride, caller.Id)}};
    const auto actions = ActionsOf(verb);
    if (actions.empty())
        throw Problem(400, "INVALID_ACTION", "Langkah escrow tidak dikenal.");

    const std::string hash = request.RequireText("txHash");
    auto& chain = server.State<Chain>();
    const auto found = chain.Transactions.find(hash);
    if (found == chain.Transactions.end())
        throw Problem(404, "TX_NOT_FOUND", "Transaksi tidak ditemukan di chain.");
    const Chain::Transaction& tx = found->second;
    // The transaction must name this ride and carry an action of this verb; a bond, for example,
    // cannot stand in for a lock.
    if (tx.OrderId != ride.Id || std::ranges::find(actions, tx.Action) == actions.end())
        throw Problem(409, "TX_MISMATCH", "Transaksi ini bukan untuk langkah order ini.");
    if (!caller.Wallet.empty() && tx.From != caller.Wallet)
        throw Problem(409, "TX_WRONG_SENDER", "Transaksi dikirim dari dompet lain.");
    auto& used = server.State<RidesState>().UsedTx;
    // The record is shared by all rides, so one transaction proves one step of one ride.
    if (used.contains(hash))
        throw Problem(409, "TX_ALREADY_USED", "Transaksi ini sudah dipakai.");

    if (verb == "lock")
    {
        if (caller.Id != ride.RiderId)
            throw Problem(403, "NOT_THE_RIDER", "Hanya penumpang yang mengunci dana.");
        // The asset is compared first because amounts are in its own base units: a fare of
        // 1'570'000 in KUSD is 3'140'000'000 in KVN. Locking more than is due is accepted.
        if (tx.Asset != ride.PaymentAsset || tx.Amount < AmountDue(ride))
            throw Problem(409, "ESCROW_AMOUNT_SHORT", "Dana yang dikunci kurang dari tarif.");
        ride.EscrowStatus = "locked";
        ride.LockTx = hash;
    }
    else if (verb == "bond")
        ride.BondTx = hash;
    else if (verb == "release")
    {
        // The PIN and the trip come before the money: funds cannot be marked as released while the
        // ride is still under way.
        if (ride.Status != "completed")
            throw Problem(409, "WRONG_STAGE", "Dana baru bisa dicairkan setelah perjalanan selesai.");
        ride.EscrowStatus = "released";
        ride.ReleaseTx = hash;
    }
    else if (verb == "refund" || verb == "cancel")
        ride.EscrowStatus = "refunded";
    else if (verb == "dispute")
        ride.EscrowStatus = "frozen";
    // Noted after the last check that can throw, so a hash refused for a wrong stage can be sent
    // again later.
    used[hash] = ride.Id;
    Announce(server, ride);
    return Json{{"created", false}, {"order", RideJson(server, ride, caller.Id)}};
}

// The driver's regular report. It keeps the vehicle and position that OfferRides and Accept use
// and, during a ride, passes the position on to the rider.
Response Presence(Server& server, const Request& request)
{
    const User& caller = request.Caller();
    const Json& online = request.Require("online");
    const std::string vehicle = VehicleOf(request.Require("vehicle"));
    const Town::Place at{request.RequireNumber("lat"), request.RequireNumber("lon")};
    RideDriver& driver = server.State<RidesState>().Drivers[caller.Id];
    // No timer ends a suspension; the first report at or after its end clears it.
    if (driver.SuspendedUntil && server.Now() >= *driver.SuspendedUntil)
        driver.SuspendedUntil.reset();
    // A suspended driver stays offline whatever is asked, and learns why from the reason in the
    // answer.
    driver.Online = online.Bool() && !driver.SuspendedUntil;
    driver.Vehicle = vehicle;
    driver.At = at;
    // The open ride may be one the caller takes as a rider; then the position is not the driver's
    // and must not be shown as such.
    if (Ride* ride = server.State<RidesState>().OpenRideOf(caller.Id); ride && ride->DriverId == caller.Id)
        MoveDriver(server, *ride, at);
    return Json{{"accepted", true},
                {"reason", driver.SuspendedUntil ? "SUSPENDED" : ""},
                {"suspendedUntil", OptionalTime(driver.SuspendedUntil)}};
}

// Returns a reference into the stored offers, valid until that offer is erased.
RideOffer& CallersOffer(Server& server, const Request& request)
{
    auto& offers = server.State<RidesState>().Offers;
    const auto found = offers.find(request.Segment("id"));
    if (found == offers.end() || found->second.DriverId != request.Caller().Id)
        throw Problem(404, "OFFER_NOT_FOUND", "Tawaran tidak ditemukan.");
    return found->second;
}

Response AcceptOffer(Server& server, const Request& request)
{
    // Copied on purpose: the entry is erased two lines down and a reference to it would dangle.
    const RideOffer offer = CallersOffer(server, request);
    auto& state = server.State<RidesState>();
    // Removed before the checks, so an offer can be answered once, whether or not the acceptance
    // succeeds.
    state.Offers.erase(offer.Id);
    if (server.Now() >= offer.ExpiresAt)
        throw Problem(410, "OFFER_EXPIRED", "Tawaran sudah habis waktunya.");
    Ride* ride = state.Find(offer.RideId);
    // Between offer and answer the rider may have cancelled or another driver may have taken the
    // ride.
    if (!ride || ride->Status != "searching")
        throw Problem(409, "OFFER_TAKEN", "Order sudah diambil driver lain.");
    if (state.OpenRideOf(request.Caller().Id))
        throw Problem(409, "RIDE_ALREADY_ACTIVE", "Selesaikan order yang berjalan dulu.");
    Accept(server, *ride, request.Caller().Id);
    return Json{{"created", false}, {"order", RideJson(server, *ride, request.Caller().Id)}};
}

Response DeclineOffer(Server& server, const Request& request)
{
    const RideOffer offer = CallersOffer(server, request);
    auto& state = server.State<RidesState>();
    state.Offers.erase(offer.Id);
    // Puts the driver on the ride's declined list, so the next script step turns to somebody else.
    if (Ride* ride = state.Find(offer.RideId))
        ride->DeclinedBy.push_back(offer.DriverId);
    return Json{{"declined", true}};
}
} // namespace
} // namespace Sandbox::RideService

namespace Sandbox
{
Ride* RidesState::Find(const std::string& id)
{
    // Looked up with find, since indexing would create an empty ride for an unknown id.
    const auto found = Rides.find(id);
    return found == Rides.end() ? nullptr : &found->second;
}

Ride* RidesState::OpenRideOf(const std::string& userId)
{
    Ride* latest = nullptr;
    // The map is ordered by id, which says nothing about age, so the creation times are compared
    // to find the newest open ride. Null means the user is free.
    for (auto& [id, ride] : Rides)
        if ((ride.RiderId == userId || ride.DriverId == userId) && !RideService::IsOver(ride) &&
            (!latest || ride.CreatedAt > latest->CreatedAt))
            latest = &ride;
    return latest;
}

void InstallRides(Server& server)
{
    using namespace RideService;
    server.Api("GET", "/rides/config", Config).Public();
    server.Api("POST", "/rides/quote", QuoteRide);
    server.Api("POST", "/rides", Create).Idempotent();
    server.Api("GET", "/rides/active", Active);
    server.Api("GET", "/rides/play", Play);
    server.Api("GET", "/rides/{id}", One);
    server.Api("POST", "/rides/{id}/cancel-preview", CancelPreview);
    server.Api("POST", "/rides/{id}/cancel", Cancel);
    server.Api("POST", "/rides/{id}/arrived", Arrived);
    server.Api("POST", "/rides/{id}/start", StartTrip);
    server.Api("POST", "/rides/{id}/complete", Complete);
    server.Api("POST", "/rides/{id}/escrow-verify", VerifyEscrow);
    server.Api("POST", "/driver/presence", Presence);
    server.Api("POST", "/driver/offers/{id}/accept", AcceptOffer);
    server.Api("POST", "/driver/offers/{id}/decline", DeclineOffer);
    // Offers, their expiry and the scripted counterpart all advance from this one timer. It holds
    // the server by reference, so the server must outlive it.
    server.Every(ScriptStepSeconds, [&server] { RunScript(server); });
}
} // namespace Sandbox
