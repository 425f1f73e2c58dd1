#pragma once

#include "Engine/Tiles/GeoPoint.h"
#include "Scripts/Game.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ZuviQuest::Location
{
enum class GpsTrackingState : std::int32_t
{
    Stopped,
    Searching,
    Precise,
    Approximate,
    Stale,
    Disabled,
    Denied,
    Failed,
    Simulated
};

/// A position, as the GPS service holds and announces it.
struct GpsLocation
{
    GeoPoint LatitudeLongitude{};
    /// Both are the smoothed compass heading when the record was made, in degrees.
    float UserHeading = 0;
    float DeviceOrientation = 0;
    double Timestamp = 0;      ///< Unix seconds of the latest reading that confirmed it; 0 unless the device made it.
    float Accuracy = Infinity; ///< Metres.
    bool IsLocationServiceEnabled = false;
    bool IsLocationUpdated = false;
    /// True for a reading of the device, false for the start position and a manual one.
    std::optional<bool> HasGpsFix{};
    std::string Provider{};
};
} // namespace ZuviQuest::Location
