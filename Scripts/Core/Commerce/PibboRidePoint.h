#pragma once

#include <string>

namespace ZuviQuest::Core
{
/// Where a ride point came from.
enum class PibboRidePointSource
{
    Gps = 0,
    Map = 1,
    Preset = 2,
    DemoFallback = 3
};

/// A picked pickup or destination, in degrees.
struct PibboRidePoint
{
    double Lat = 0;
    double Lon = 0;
    std::string Label;
    PibboRidePointSource Source = PibboRidePointSource::Gps;

    PibboRidePoint() = default;
    PibboRidePoint(double lat, double lon, std::string label, PibboRidePointSource source)
        : Lat(lat), Lon(lon), Label(std::move(label)), Source(source)
    {}

    /// "1.12618, 104.04638".
    std::string CoordText() const;
};
} // namespace ZuviQuest::Core
