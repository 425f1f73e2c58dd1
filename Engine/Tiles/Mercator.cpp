/*
 * Converts between degrees, Web Mercator metres and tile addresses. The projection puts the origin
 * in the middle of the map, while tiles count from the north-west corner, so the tile functions
 * shift by half a world and flip y.
 */
#include "Engine/Tiles/Mercator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{
constexpr double HalfWorldMeters = 20037508.342789244;
constexpr double MaxLatitudeDegrees = 89.9999;
using std::numbers::pi;

/// Places off the map, NaN included, still get an index that fits an int.
int TileIndex(double metersFromEdge, int zoom)
{
    const double reach = 2.0 * (1 << zoom);
    return static_cast<int>(std::fmin(std::fmax(std::floor(metersFromEdge / Mercator::TileSize(zoom)), -reach), reach));
}
} // namespace

TileId TileId::Ancestor(int zoom) const
{
    // Each zoom level halves the index. The shift rounds down, so column -1 stays -1 one level up.
    return {zoom, X >> (Zoom - zoom), Y >> (Zoom - zoom)};
}

TileId TileId::Wrapped() const
{
    // Keeps the low bits: at zoom 2, column -1 becomes 3 and column 4 becomes 0.
    return {Zoom, X & ((1 << Zoom) - 1), Y};
}

bool TileId::Exists() const
{
    return Y >= 0 && Y < (1 << Zoom);
}

std::string TileId::ToString() const
{
    return fmt::format("{}/{}/{}", Zoom, X, Y);
}

MercatorPoint Mercator::FromGeo(GeoPoint point)
{
    const double latitude = std::clamp(point.Latitude, -MaxLatitudeDegrees, MaxLatitudeDegrees);
    // The latitude is clamped because the logarithm has no finite value at the poles.
    return {point.Longitude * HalfWorldMeters / 180,
            std::log(std::tan((90 + latitude) * pi / 360)) * HalfWorldMeters / pi};
}

GeoPoint Mercator::ToGeo(MercatorPoint point)
{
    return {std::atan(std::sinh(point.Y * pi / HalfWorldMeters)) * 180 / pi, point.X * 180 / HalfWorldMeters};
}

double Mercator::GroundScale(MercatorPoint point)
{
    // Equals the cosine of the latitude: 0.5 at 60 degrees.
    return 1 / std::cosh(point.Y * pi / HalfWorldMeters);
}

double Mercator::TileSize(int zoom)
{
    return 2 * HalfWorldMeters / (1 << zoom);
}

TileId Mercator::TileAt(MercatorPoint point, int zoom)
{
    return {zoom, TileIndex(point.X + HalfWorldMeters, zoom), TileIndex(HalfWorldMeters - point.Y, zoom)};
}

MercatorPoint Mercator::TileCenter(TileId tile)
{
    const double size = TileSize(tile.Zoom);
    return {(tile.X + 0.5) * size - HalfWorldMeters, HalfWorldMeters - (tile.Y + 0.5) * size};
}
} // namespace Engine
