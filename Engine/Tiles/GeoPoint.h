#pragma once

namespace Engine
{
/// A place on the earth, in degrees.
struct GeoPoint
{
    double Latitude = 0;
    double Longitude = 0;

    bool operator==(const GeoPoint&) const = default;
};
} // namespace Engine
