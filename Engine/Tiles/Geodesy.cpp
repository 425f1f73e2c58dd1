/*
 * Solves distance, bearing and destination on a sphere with the haversine formula and spherical
 * trigonometry. Angles enter and leave in degrees; `Sin` and `Cos` convert them, while arcs
 * already in radians go straight to the standard functions.
 */
#include "Engine/Tiles/Geodesy.h"

#include "Engine/Core/Math.h"

namespace Engine
{
namespace
{
constexpr double EarthRadiusMeters = 6'371'000;
constexpr double RadiansPerDegree = std::numbers::pi / 180;

double Sin(double degrees)
{
    return std::sin(degrees * RadiansPerDegree);
}

double Cos(double degrees)
{
    return std::cos(degrees * RadiansPerDegree);
}
} // namespace

double GreatCircleMeters(GeoPoint from, GeoPoint to)
{
    const double north = Sin((to.Latitude - from.Latitude) / 2);
    const double east = Sin((to.Longitude - from.Longitude) / 2);
    // Rounding could push this just past 1 for opposite points, and the root of `1 - a` would be
    // NaN.
    const double a = Clamp(north * north + Cos(from.Latitude) * Cos(to.Latitude) * east * east, 0, 1);
    return 2 * EarthRadiusMeters * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

double BearingDegrees(GeoPoint from, GeoPoint to)
{
    const double span = to.Longitude - from.Longitude;
    const double east = Sin(span) * Cos(to.Latitude);
    const double north = Cos(from.Latitude) * Sin(to.Latitude) - Sin(from.Latitude) * Cos(to.Latitude) * Cos(span);
    // `atan2` gives -180 to 180 degrees, so -90 becomes 270, and 90 becomes 450 and then 90 again.
    return std::fmod(std::atan2(east, north) / RadiansPerDegree + 360, 360);
}

GeoPoint Travel(GeoPoint from, double bearingDegrees, double meters)
{
    const double arc = meters / EarthRadiusMeters;
    const double sine =
        Clamp(Sin(from.Latitude) * std::cos(arc) + Cos(from.Latitude) * std::sin(arc) * Cos(bearingDegrees), -1, 1);
    const double span =
        std::atan2(Sin(bearingDegrees) * std::sin(arc) * Cos(from.Latitude), std::cos(arc) - Sin(from.Latitude) * sine);
    // Brings the longitude back across the date line: 179 + 2 = 181 becomes -179.
    return {std::asin(sine) / RadiansPerDegree, std::remainder(from.Longitude + span / RadiansPerDegree, 360)};
}
} // namespace Engine
