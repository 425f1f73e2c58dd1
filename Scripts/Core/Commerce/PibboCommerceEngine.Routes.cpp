// Road routes from the routing service, with an offline estimate when it fails, and the ride's geometry on the order.

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"
#include "Scripts/Network/ApiClient.h"

#include <cmath>

namespace ZuviQuest::Core
{
namespace
{
// Turns two points into a road distance, a travel time and a path to draw. RoadRoute refuses pairs
// that are too far apart, spaces out its requests, asks the routing service and falls back to an
// estimate from the straight line when the answer is unusable. FetchRoadRoute wraps that routine
// for callers with a callback. Paths are flat lists of latitude and longitude in turn, shared as
// read-only data. SetRideGeometry later puts the chosen points and path on the active order.
constexpr auto RoutingBaseSetting = "routing.osrmBaseUrl";
constexpr float RequestSpacingSeconds = 1.05f;
constexpr float RequestTimeoutSeconds = 6;
// Must match the polyline6 format asked for in the request; decoding with 5 would put every point
// ten times too far out.
constexpr int PolylinePrecision = 6;
/// A shorter road answer is no route at all.
constexpr double MinRoadMeters = 10;
constexpr float MinRoadKm = 0.4f;
constexpr int MinRoadMinutes = 4;
constexpr int MaxRoadMinutes = 90;
constexpr int RoadExtraMinutes = 3;
constexpr double OfflineDetourFactor = 1.38;
constexpr float MinOfflineKm = 0.8f;
constexpr float OfflineMinutesPerKm = 3;
constexpr int MinOfflineMinutes = 5;
constexpr int MaxOfflineMinutes = 180;

PibboPath StraightPath(double fromLat, double fromLon, double toLat, double toLon)
{
    return std::make_shared<const std::vector<double>>(std::vector<double>{fromLat, fromLon, toLat, toLon});
}

int CeilToInt(double value)
{
    return SaturateToInt(std::ceil(value));
}

RoadRouteEstimate OfflineEstimate(double straightKm, PibboPath straight)
{
    RoadRouteEstimate estimate;
    // For 10 km in a straight line the road guess is 13.8 km; at 3 minutes per km that is 41.4,
    // rounded up to 42, plus 3 extra gives 45 minutes. A 0.5 km line gives 0.69 km and is raised
    // to 0.8.
    estimate.RoadDistanceKm = std::max(MinOfflineKm, static_cast<float>(straightKm * OfflineDetourFactor));
    estimate.EtaMinutes =
        std::clamp(SaturatingAdd(CeilToInt(OfflineMinutesPerKm * estimate.RoadDistanceKm), RoadExtraMinutes),
                   MinOfflineMinutes, MaxOfflineMinutes);
    estimate.SourceLabel = RoadRouteEstimate::OfflineLabel;
    estimate.PathLatLon = std::move(straight);
    return estimate;
}

/// The answer's first route, or null. Only the first is read: it is the one the service ranks best.
Json FirstRoute(std::string_view body)
{
    const Json answer = Json::ParseOrNull(body);
    const Json& route = answer["routes"][0];
    return route.IsObject() ? route : Json();
}

/// The whole route's totals; a multi-leg route also lists each leg's, which are not what the ride covers.
bool ReadRouteTotals(const Json& route, double& meters, double& seconds)
{
    const Json& distance = route["distance"];
    const Json& duration = route["duration"];
    meters = distance.IsNumber() ? distance.Double() : 0;
    seconds = duration.IsNumber() ? duration.Double() : 0;
    return distance.IsNumber() && duration.IsNumber();
}

std::string RouteGeometry(const Json& route)
{
    const Json& geometry = route["geometry"];
    return geometry.IsText() ? geometry.Text() : std::string();
}

// Returns nothing for any answer that cannot be used, which is what sends RoadRoute to the offline
// estimate. A usable distance with a missing or undecodable geometry still counts as a road route
// and keeps the straight path.
std::optional<RoadRouteEstimate> RoadAnswer(const HttpResponse& response, PibboPath straight)
{
    if (!response.IsSuccess() || response.Body.empty())
        return std::nullopt;
    const Json route = FirstRoute(response.Body);
    double meters = 0;
    double seconds = 0;
    // Written as a negated comparison so that a NaN distance is refused too; a plain less-or-equal
    // test would let it through.
    if (!ReadRouteTotals(route, meters, seconds) || !(meters > MinRoadMeters) || !std::isfinite(meters) ||
        !std::isfinite(seconds))
        return std::nullopt;

    RoadRouteEstimate estimate;
    // An answer of 5000 m and 600 s becomes 5 km and 10 + 3 = 13 minutes. One of 100 m and 0 s is
    // raised to the minimums, 0.4 km and 4 minutes.
    estimate.RoadDistanceKm = std::max(MinRoadKm, static_cast<float>(meters / 1000));
    estimate.EtaMinutes =
        std::clamp(SaturatingAdd(CeilToInt(seconds / 60), RoadExtraMinutes), MinRoadMinutes, MaxRoadMinutes);
    estimate.IsRealOsrmRoute = true;
    estimate.SourceLabel = RoadRouteEstimate::LiveLabel;
    estimate.PathLatLon = std::move(straight);
    auto road = PibboRideGeo::DecodePolyline(RouteGeometry(route), PolylinePrecision);
    // Two points take four numbers, so anything shorter cannot form a line and the straight path
    // stays.
    if (road.size() > 3)
        estimate.PathLatLon = std::make_shared<const std::vector<double>>(std::move(road));
    return estimate;
}
} // namespace

Routine<RoadRouteEstimate> PibboCommerceEngine::RoadRoute(double fromLat, double fromLon, double toLat, double toLon)
{
    const double straightKm = HaversineKm(fromLat, fromLon, toLat, toLon);
    PibboPath straight = StraightPath(fromLat, fromLon, toLat, toLon);
    // Too far for a ride: the answer comes back without a request and without using up the request
    // spacing. It carries the straight distance, not a road estimate, so callers must check
    // OutOfRange.
    if (straightKm > MaxRideStraightKm)
    {
        RoadRouteEstimate far;
        far.RoadDistanceKm = static_cast<float>(straightKm);
        far.SourceLabel = RoadRouteEstimate::OutOfRangeLabel;
        far.PathLatLon = std::move(straight);
        far.OutOfRange = true;
        co_return far;
    }

    // The public routing service asks its users to keep about a second between requests.
    const float wait = _lastOsrmRequestRealtime + RequestSpacingSeconds - Time::Real();
    // With the last request at 10.0 s and the clock at 10.4 s, this waits 0.65 s.
    if (wait > 0)
        co_await RealSeconds(wait);
    // The clock is read again because the wait has moved it; the next request is spaced from the
    // moment this one is sent.
    _lastOsrmRequestRealtime = Time::Real();

    // The service takes longitude before latitude, the reverse of this function's parameters and
    // of the stored paths.
    const std::string url = Settings::Text(RoutingBaseSetting) +
                            Format("/route/v1/driving/{0:F6},{1:F6};{2:F6},{3:F6}?overview=full&geometries=polyline6",
                                   fromLon, fromLat, toLon, toLat);
    const HttpResponse response = co_await Http::Send({.Url = url, .TimeoutSeconds = RequestTimeoutSeconds});
    // The straight path is passed as a shared copy, since the offline estimate below still needs
    // it if this answer is refused.
    if (auto road = RoadAnswer(response, straight))
        co_return std::move(*road);
    co_return OfflineEstimate(straightKm, std::move(straight));
}

void PibboCommerceEngine::FetchRoadRoute(double fromLat, double fromLon, double toLat, double toLon,
                                         std::function<void(RoadRouteEstimate)> onDone)
{
    Start(RoadRoute(fromLat, fromLon, toLat, toLon), [onDone = std::move(onDone)](RoadRouteEstimate route) {
        if (onDone)
            onDone(std::move(route));
    });
}

// Gives the totals as the service sent them, without the minimum distance or finite checks that
// RoadAnswer applies. On false, a total that was missing or not a number is 0, while the other may
// still be set.
bool PibboCommerceEngine::TryParseOsrmMetersAndSeconds(std::string_view json, double& distanceMeters,
                                                       double& durationSeconds)
{
    return ReadRouteTotals(FirstRoute(json), distanceMeters, durationSeconds);
}

// A plain text scan, not a JSON parse. Only blanks are skipped after the key, so the key must
// include its quotes and colon: searching for "distance": in "distance": 12.5, gives 12.5. The
// value is 0 whenever the result is false.
bool PibboCommerceEngine::TryExtractJsonNumber(std::string_view json, std::string_view key, std::size_t startIndex,
                                               double& value)
{
    value = 0;
    const std::size_t found = json.find(key, startIndex);
    if (found == std::string_view::npos)
        return false;
    std::size_t begin = found + key.size();
    while (begin < json.size() && (json[begin] == ' ' || json[begin] == '\t'))
        ++begin;
    std::size_t end = begin;
    while (end < json.size() && (Text::IsAsciiDigit(json[end]) || json[end] == '.' || json[end] == '-'))
        ++end;
    const auto number = ParseDouble(json.substr(begin, end - begin), NumberStyle::Plain);
    if (!number)
        return false;
    value = *number;
    return true;
}

bool PibboCommerceEngine::TryParseOsrmGeometry(std::string_view json, std::string& encoded)
{
    encoded = RouteGeometry(FirstRoute(json));
    return !encoded.empty();
}

// Does nothing unless there is an active order and both points are known, so the order never holds
// half a geometry.
void PibboCommerceEngine::SetRideGeometry(const std::optional<PibboRidePoint>& pickup,
                                          const std::optional<PibboRidePoint>& dest, const PibboPath& path)
{
    PibboActiveOrder* order = _activeOrder.get();
    if (!order || !pickup || !dest)
        return;
    order->HasRideGeometry = true;
    order->PickupLat = pickup->Lat;
    order->PickupLon = pickup->Lon;
    order->DestLat = dest->Lat;
    order->DestLon = dest->Lon;
    // The path is shared with the caller, not copied. One too short to form a line is replaced by
    // the straight line between the two points.
    order->RoutePathLatLon =
        path && path->size() > 3 ? path : StraightPath(pickup->Lat, pickup->Lon, dest->Lat, dest->Lon);
    const auto* api = Network::ApiClient::Instance();
    // Escrow needs all of these at once: the ride switch on, a server order id, and a signed-in
    // client. Otherwise the order is marked as a demo, and calling this again recomputes the mode.
    const bool escrow = RideBackendLive() && IsLive(order) && api && api->IsAuthenticated();
    order->PaymentMode = escrow ? "escrow" : "demo";
    SaveActiveOrder();
    OnRideGeometryChanged.Raise();
}
} // namespace ZuviQuest::Core
