#pragma once

#include "Scripts/Core/Commerce/PibboActiveOrder.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ZuviQuest::Core
{
/// The geometry of rides. A path is a flat array of alternating latitude and longitude in degrees; distances are great
/// circles, as `PibboCommerceEngine::HaversineKm` measures them.
class PibboRideGeo
{
public:
    /// The path of a shared one, or an empty one.
    static std::span<const double> View(const PibboPath& path) { return path ? *path : std::span<const double>(); }

    /// Decodes an encoded polyline up to its last whole point. Precision 6 for the game server and the routing
    /// service, 5 for the static map images.
    static std::vector<double> DecodePolyline(std::string_view encoded, int precision);
    /// Reads one signed value at `index` and moves past it; false when the text ends first.
    static bool TryReadValue(std::string_view text, std::size_t& index, int& value);
    /// An odd last number is ignored; fewer than two numbers give "".
    static std::string EncodePolyline(std::span<const double> latLon, int precision);
    static void WriteValue(std::string& builder, std::int64_t value);

    /// Exactly `maxPoints` points spread evenly, first and last kept; the path itself when it has no more than that.
    static PibboPath Downsample(const PibboPath& latLon, int maxPoints);
    static double PathLengthKm(std::span<const double> latLon);
    /// From the path point nearest the position to the end, plus the way to that point.
    static double RemainingPathKm(std::span<const double> latLon, double lat, double lon);
    /// The position `km` along the path; its last point beyond the end, (0, 0) for no path.
    static void PointAlongPath(std::span<const double> latLon, double km, double& lat, double& lon);
    /// The point `km` away on the bearing (degrees clockwise from north). The longitude is not wrapped.
    static void Offset(double lat, double lon, double km, double bearingDeg, double& outLat, double& outLon);

    /// Web-mercator world pixels for 512-pixel tiles.
    static void LatLonToWorldPx(double lat, double lon, double zoom, double& x, double& y);
    static void WorldPxToLatLon(double x, double y, double zoom, double& lat, double& lon);
};
} // namespace ZuviQuest::Core
