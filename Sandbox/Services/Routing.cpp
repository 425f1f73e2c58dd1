// A road-routing service in the public one's answer format, driving along the generated town's streets.

#include "Sandbox/Server.h"
#include "Sandbox/Town/Town.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"

#include <cmath>

namespace Sandbox
{
namespace
{
/// A town car's average speed.
constexpr double DrivingMetersPerSecond = 25.0 / 3.6;
// Decimal places kept for each coordinate in the encoded geometry; a client must decode with the
// same number it asked for.
constexpr int DefaultPrecision = 5;
constexpr int Polyline6Precision = 6;

/// "lon,lat", strictly.
std::optional<Town::Place> ParseCoordinate(std::string_view text)
{
    // Exactly two parts are accepted, so "106.8,-6.2,0" is refused rather than cut short.
    const auto parts = Text::Split(text, ',');
    if (parts.size() != 2)
        return std::nullopt;
    const auto lon = ParseDouble(parts[0]);
    const auto lat = ParseDouble(parts[1]);
    if (!lon || !lat || std::abs(*lat) > 90 || std::abs(*lon) > 180)
        return std::nullopt;
    // The text has longitude first but Place takes latitude first: "106.8,-6.2" becomes
    // Place{-6.2, 106.8}.
    return Town::Place{*lat, *lon};
}

Response Refuse(std::string_view code, std::string_view message)
{
    return {400, Json{{"code", code}, {"message", message}}};
}

// Turns a Place back into the longitude-first order of the answer format.
Json Waypoint(Town::Place place)
{
    return {{"hint", ""}, {"distance", 0}, {"name", ""}, {"location", Json::Array({place.Longitude, place.Latitude})}};
}

Response Drive(const Request& request)
{
    const auto ends = Text::Split(request.Segment("coordinates"), ';');
    if (ends.size() != 2)
        return Refuse("InvalidQuery", "Exactly two coordinates are routed here.");
    const auto from = ParseCoordinate(ends[0]);
    const auto to = ParseCoordinate(ends[1]);
    if (!from || !to)
        return Refuse("InvalidUrl", "URL string malformed close to the coordinates.");
    // An empty geometries counts as "polyline", which selects five decimals below.
    const std::string geometries = Text::OrIfEmpty(request.Query("geometries"), "polyline");
    if (geometries != "polyline" && geometries != "polyline6")
        return Refuse("InvalidOptions", "Only encoded polylines are served.");

    // The way needs at least one point, because front() and back() are read for the waypoints.
    const std::vector<Town::Place> way = Town::Route(*from, *to);
    // Adds up the stretches between neighbouring points; a way of one point gives 0 metres and 0
    // seconds.
    double meters = 0;
    for (std::size_t i = 1; i < way.size(); ++i)
        meters += Town::Meters(way[i - 1], way[i]);
    // Time comes from the unrounded metres, so rounding happens once per value: 1234.56 m gives
    // 177.777 s, sent as 1234.6 and 177.8.
    const double seconds = meters / DrivingMetersPerSecond;
    const double roundedMeters = std::round(meters * 10) / 10;
    const double roundedSeconds = std::round(seconds * 10) / 10;
    const int precision = geometries == "polyline6" ? Polyline6Precision : DefaultPrecision;

    // Two ends make a single leg, so its totals equal those of the route.
    const Json leg = {{"steps", Json::Array()},
                      {"summary", ""},
                      {"weight", roundedSeconds},
                      {"duration", roundedSeconds},
                      {"distance", roundedMeters}};
    const Json route = {{"geometry", Town::EncodePolyline(way, precision)},
                        {"legs", Json::Array({leg})},
                        {"weight_name", "routability"},
                        {"weight", roundedSeconds},
                        {"duration", roundedSeconds},
                        {"distance", roundedMeters}};
    // The waypoints are the ends of the way found, not the coordinates as asked.
    return Json{{"code", "Ok"},
                {"routes", Json::Array({route})},
                {"waypoints", Json::Array({Waypoint(way.front()), Waypoint(way.back())})}};
}
} // namespace

void InstallRouting(Server& server)
{
    server.Web("GET", "/osrm/route/v1/driving/{coordinates}", Drive);
}
} // namespace Sandbox
