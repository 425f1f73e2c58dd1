#pragma once

namespace Engine
{
/// A place on the earth, in degrees.
struct GeoPoint
{
    double Latitude = 0;
    double Longitude = 0;

    /// Within [-90, 90] and [-180, 180]; false for NaN.
    bool IsOnEarth() const { return Latitude >= -90 && Latitude <= 90 && Longitude >= -180 && Longitude <= 180; }

    bool operator==(const GeoPoint&) const = default;
};
} // namespace Engine
