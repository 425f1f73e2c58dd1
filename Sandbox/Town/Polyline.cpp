/*
 * Measures the distance between two places on a sphere and packs a way into polyline text, where
 * each point is stored as its difference from the one before.
 */
#include "Sandbox/Town/Town.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace Sandbox::Town
{
namespace
{
constexpr double EarthRadiusMeters = 6'371'000;

void AppendValue(std::string& text, std::int64_t value)
{
    // Moves the sign into the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3 and small steps either
    // way stay short. Five bits go out at a time, lowest first, with 0x20 marking that more
    // follow: 16 becomes 32 and is written as "_@".
    std::uint64_t bits = (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    for (; bits >= 0x20; bits >>= 5)
        text += static_cast<char>((0x20 | (bits & 0x1f)) + 63);
    text += static_cast<char>(bits + 63);
}
} // namespace

double Meters(Place a, Place b)
{
    constexpr double toRadians = std::numbers::pi / 180;
    const double dLat = (b.Latitude - a.Latitude) * toRadians;
    const double dLon = (b.Longitude - a.Longitude) * toRadians;
    const double h = std::pow(std::sin(dLat / 2), 2) + std::cos(a.Latitude * toRadians) *
                                                           std::cos(b.Latitude * toRadians) *
                                                           std::pow(std::sin(dLon / 2), 2);
    // Rounding can push the root just above 1 for places on opposite sides of the earth, where
    // asin would give NaN.
    return 2 * EarthRadiusMeters * std::asin(std::min(1.0, std::sqrt(h)));
}

std::string EncodePolyline(const std::vector<Place>& way, int precision)
{
    const double scale = std::pow(10.0, precision);
    std::string text;
    std::int64_t lastLat = 0;
    std::int64_t lastLon = 0;
    for (const Place& place : way)
    {
        // Rounds before taking the difference, so rounding errors do not add up along the way.
        const auto lat = static_cast<std::int64_t>(std::llround(place.Latitude * scale));
        const auto lon = static_cast<std::int64_t>(std::llround(place.Longitude * scale));
        AppendValue(text, lat - lastLat);
        AppendValue(text, lon - lastLon);
        lastLat = lat;
        lastLon = lon;
    }
    return text;
}
} // namespace Sandbox::Town
