/*
 * Does the geometry of ride routes: it reads and writes polyline text, thins and measures paths,
 * finds points on them and converts between coordinates and map pixels. A path is a flat list of
 * degrees, latitude then longitude, so point i sits at 2i and 2i + 1. `PointCount` halves the
 * length, which means an odd last number is ignored. Distances are in km and come from the
 * engine's `HaversineKm`. The functions keep no state.
 */
#include "Scripts/Core/Commerce/PibboRideGeo.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboRidePoint.h"

#include <cmath>
#include <numbers>

namespace ZuviQuest::Core
{
namespace
{
constexpr double EarthRadiusKm = 6'371;
// At this latitude the Mercator world is exactly square, so y reaches the top or bottom edge.
constexpr double MaxMercatorLatitude = 85.05112878;
// The world's width at zoom 0. It doubles with each level, so zoom 3 is 4,096 pixels wide.
constexpr double TilePixels = 512;
constexpr double DegreesToRadians = std::numbers::pi / 180;
/// Segments shorter than this have no direction to interpolate along.
constexpr double MinSegmentKm = 1e-9;
/// A polyline value is at most seven chunks of five bits.
constexpr int LastChunkShift = 29;
// Added to every chunk so that it becomes a printable character.
constexpr int PolylineOffset = 63;
// A chunk with more to follow carries an extra 32, so its character is at least 63 + 32 = 95.
constexpr int ContinuationAbove = 94;

std::size_t PointCount(std::span<const double> latLon)
{
    return latLon.size() / 2;
}

double DistanceKm(std::span<const double> latLon, std::size_t from, std::size_t to)
{
    return PibboCommerceEngine::HaversineKm(latLon[2 * from], latLon[2 * from + 1], latLon[2 * to], latLon[2 * to + 1]);
}

double WorldScale(double zoom)
{
    return std::pow(2.0, zoom) * TilePixels;
}
} // namespace

std::string PibboRidePoint::CoordText() const
{
    // Five decimals of a degree are about 1.1 m of latitude.
    return Format("{0:F5}, {1:F5}", Lat, Lon);
}

// Reads one signed number and moves `index` past it. False means the text ended inside the number;
// `index` is then at the end and `value` is 0.
bool PibboRideGeo::TryReadValue(std::string_view text, std::size_t& index, int& value)
{
    value = 0;
    std::uint32_t result = 0;
    int shift = 0;
    while (true)
    {
        if (index >= text.size())
            return false;
        const int c = static_cast<unsigned char>(text[index++]);
        // Unsigned, so that the seventh chunk's bits may fall off the top.
        result |= (static_cast<std::uint32_t>(c - PolylineOffset) & 31u) << shift;
        // The seventh chunk has shift 30 and ends the number even if it is marked as continued,
        // which keeps the shift below the width of the type.
        if (shift > LastChunkShift)
            break;
        shift += 5;
        if (c <= ContinuationAbove)
            break;
    }
    const auto bits = static_cast<std::int32_t>(result);
    // Undoes the zigzag form, where the lowest bit holds the sign. The character "D" is 68, so 5
    // after the offset; 5 >> 1 is 2, and 2 ^ -1 is -3.
    value = (bits >> 1) ^ -(bits & 1);
    return true;
}

std::vector<double> PibboRideGeo::DecodePolyline(std::string_view encoded, int precision)
{
    std::vector<double> latLon;
    const double scale = std::pow(10.0, precision);
    std::int64_t lat = 0;
    std::int64_t lon = 0;
    std::size_t index = 0;
    while (index < encoded.size())
    {
        int dLat = 0;
        int dLon = 0;
        // Text cut off inside a point ends the path there: complete points are kept and the
        // half-read one is dropped.
        if (!TryReadValue(encoded, index, dLat) || !TryReadValue(encoded, index, dLon))
            break;
        // Each number is the step from the previous point, so the totals run on in 64 bits, where
        // many 32-bit steps fit.
        lat += dLat;
        lon += dLon;
        latLon.push_back(static_cast<double>(lat) / scale);
        latLon.push_back(static_cast<double>(lon) / scale);
    }
    return latLon;
}

void PibboRideGeo::WriteValue(std::string& builder, std::int64_t value)
{
    // Zigzag form folds the sign into the lowest bit, so small steps either way stay short. 100
    // becomes 200, written as 8 + 95 and 6 + 63, which is "gE".
    std::uint64_t u = (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
    while (u >= 32)
    {
        builder += static_cast<char>((u & 31) + 95);
        u /= 32;
    }
    builder += static_cast<char>(u + PolylineOffset);
}

std::string PibboRideGeo::EncodePolyline(std::span<const double> latLon, int precision)
{
    std::string encoded;
    const double scale = std::pow(10.0, precision);
    std::int64_t lastLat = 0;
    std::int64_t lastLon = 0;
    for (std::size_t i = 0; i < PointCount(latLon); ++i)
    {
        // Steps are taken between rounded positions. Rounding the steps themselves would let the
        // error grow along the path.
        const std::int64_t lat = RoundToInt64(latLon[2 * i] * scale);
        const std::int64_t lon = RoundToInt64(latLon[2 * i + 1] * scale);
        WriteValue(encoded, SaturatingSubtract64(lat, lastLat));
        WriteValue(encoded, SaturatingSubtract64(lon, lastLon));
        lastLat = lat;
        lastLon = lon;
    }
    return encoded;
}

// Null gives an empty path, never null. A path that needs no thinning comes back as the same
// shared object, not a copy.
PibboPath PibboRideGeo::Downsample(const PibboPath& latLon, int maxPoints)
{
    if (!latLon)
        return std::make_shared<const std::vector<double>>();
    const std::size_t n = PointCount(*latLon);
    // A limit of 1 or less means no thinning, which also keeps the division by `maxPoints - 1`
    // below from dividing by zero.
    if (maxPoints <= 1 || static_cast<std::size_t>(maxPoints) >= n)
        return latLon;
    std::vector<double> thinned;
    thinned.reserve(2 * static_cast<std::size_t>(maxPoints));
    for (int k = 0; k < maxPoints; ++k)
    {
        // Spreads the picks evenly and always keeps both ends: 10 points cut to 4 take 0, 3, 6 and
        // 9.
        const auto source = static_cast<std::size_t>(
            RoundToInt64(static_cast<double>(k) * static_cast<double>(n - 1) / (maxPoints - 1)));
        thinned.push_back((*latLon)[2 * source]);
        thinned.push_back((*latLon)[2 * source + 1]);
    }
    return std::make_shared<const std::vector<double>>(std::move(thinned));
}

double PibboRideGeo::PathLengthKm(std::span<const double> latLon)
{
    double km = 0;
    for (std::size_t i = 1; i < PointCount(latLon); ++i)
        km += DistanceKm(latLon, i - 1, i);
    return km;
}

// Measures from the position straight to the nearest point of the path, then along the path to its
// end. Nearness is judged by points, not by the lines between them.
double PibboRideGeo::RemainingPathKm(std::span<const double> latLon, double lat, double lon)
{
    const std::size_t n = PointCount(latLon);
    if (n == 0)
        return 0;
    if (n == 1)
        return PibboCommerceEngine::HaversineKm(lat, lon, latLon[0], latLon[1]);

    std::size_t nearest = 0;
    double nearestKm = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < n; ++i)
    {
        const double km = PibboCommerceEngine::HaversineKm(lat, lon, latLon[2 * i], latLon[2 * i + 1]);
        // On a tie the earlier point wins, which gives the longer remainder.
        if (km < nearestKm)
        {
            nearest = i;
            nearestKm = km;
        }
    }
    // With 5 points and the nearest at index 2, this takes 6 numbers from position 4: the last
    // three points.
    return nearestKm + PathLengthKm(latLon.subspan(2 * nearest, 2 * (n - nearest)));
}

// Walks the segments and uses up `km` as it goes. On segments of 2 and 3 km, 3.5 km leaves 1.5 for
// the second, so the result lies halfway along it. An empty path gives 0, 0, and a distance past
// the end gives the last point.
void PibboRideGeo::PointAlongPath(std::span<const double> latLon, double km, double& lat, double& lon)
{
    lat = 0;
    lon = 0;
    const std::size_t n = PointCount(latLon);
    if (n == 0)
        return;
    lat = latLon[0];
    lon = latLon[1];
    if (km <= 0 || n == 1)
        return;
    for (std::size_t i = 1; i < n; ++i)
    {
        const double d = DistanceKm(latLon, i - 1, i);
        // Points that nearly coincide are passed over, so the division below never has a divisor
        // near zero.
        if (km <= d && d > MinSegmentKm)
        {
            const double f = km / d;
            lat = latLon[2 * (i - 1)] + (latLon[2 * i] - latLon[2 * (i - 1)]) * f;
            lon = latLon[2 * (i - 1) + 1] + (latLon[2 * i + 1] - latLon[2 * (i - 1) + 1]) * f;
            return;
        }
        km -= d;
    }
    lat = latLon[2 * (n - 1)];
    lon = latLon[2 * (n - 1) + 1];
}

// Follows a great circle on a sphere, with the bearing clockwise from north: 0 goes north and 90
// starts east. The longitude is not wrapped, so a start near 180 can end above it.
void PibboRideGeo::Offset(double lat, double lon, double km, double bearingDeg, double& outLat, double& outLon)
{
    const double phi1 = lat * DegreesToRadians;
    const double lambda1 = lon * DegreesToRadians;
    const double delta = km / EarthRadiusKm;
    const double theta = bearingDeg * DegreesToRadians;
    const double phi2 =
        std::asin(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta));
    const double lambda2 = lambda1 + std::atan2(std::sin(theta) * std::sin(delta) * std::cos(phi1),
                                                std::cos(delta) - std::sin(phi1) * std::sin(phi2));
    outLat = phi2 / DegreesToRadians;
    outLon = lambda2 / DegreesToRadians;
}

void PibboRideGeo::LatLonToWorldPx(double lat, double lon, double zoom, double& x, double& y)
{
    const double scale = WorldScale(zoom);
    // Without the limit, a pole would make 1 - s or 1 + s zero and y infinite.
    const double s = std::sin(std::clamp(lat, -MaxMercatorLatitude, MaxMercatorLatitude) * DegreesToRadians);
    x = (lon + 180) / 360 * scale;
    // y is 0 at the northern edge and grows southwards. The equator gives s = 0 and so half the
    // scale, 256 at zoom 0.
    y = scale * (0.5 - std::log((1 + s) / (1 - s)) / (4 * std::numbers::pi));
}

// The inverse of `LatLonToWorldPx` at the same zoom, except that latitudes beyond the Mercator
// limit come back as that limit.
void PibboRideGeo::WorldPxToLatLon(double x, double y, double zoom, double& lat, double& lon)
{
    const double scale = WorldScale(zoom);
    lon = x / scale * 360 - 180;
    const double n = std::numbers::pi - 2 * std::numbers::pi * y / scale;
    lat = std::atan(std::sinh(n)) / DegreesToRadians;
}
} // namespace ZuviQuest::Core
