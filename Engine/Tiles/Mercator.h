#pragma once

#include "Engine/Tiles/GeoPoint.h"

#include <compare>
#include <string>

namespace Engine
{
/// A place in Web Mercator metres (EPSG:3857): x grows east, y north.
struct MercatorPoint
{
    double X = 0;
    double Y = 0;
};

/// The address of a map tile. Column 0 starts at 180° west and row 0 at the northern edge.
struct TileId
{
    int Zoom = 0;
    int X = 0;
    int Y = 0;

    auto operator<=>(const TileId&) const = default;

    /// The tile that covers this one at `zoom`, which must not be deeper than this tile's own.
    TileId Ancestor(int zoom) const;
    /// The same place with its column brought back from beyond the date line.
    TileId Wrapped() const;
    /// False for rows beyond the poles.
    bool Exists() const;
    /// "16/51709/32562"
    std::string ToString() const;
};

namespace Mercator
{
/// The poles have no finite place; they are put far outside every tile.
MercatorPoint FromGeo(GeoPoint point);
GeoPoint ToGeo(MercatorPoint point);

/// Metres on the ground per Mercator metre: 1 on the equator, less toward the poles.
double GroundScale(MercatorPoint point);

/// The side of a tile in Mercator metres.
double TileSize(int zoom);
TileId TileAt(MercatorPoint point, int zoom);
MercatorPoint TileCenter(TileId tile);
} // namespace Mercator
} // namespace Engine
