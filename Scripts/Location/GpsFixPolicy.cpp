/*
 * Holds position readings against one window of age, which `IsValid` uses to admit them and
 * `Quality` to grade them.
 */
#include "Scripts/Location/GpsFixPolicy.h"

namespace ZuviQuest::Location
{
namespace
{
bool IsCurrent(double timestamp, double now)
{
    // With `now` at 1000, times from 970 to 1005 pass, both ends included.
    return timestamp > 0 && timestamp <= now + GpsFixPolicy::FutureToleranceSeconds &&
           now - timestamp <= GpsFixPolicy::StaleAfterSeconds;
}
} // namespace

double GpsFixPolicy::UtcNow()
{
    return static_cast<double>(Time::UnixMillis()) / 1000;
}

bool GpsFixPolicy::IsValid(double latitude, double longitude, float accuracy, double timestamp, double now)
{
    // A NaN coordinate fails too, since comparisons with NaN are false.
    return std::abs(latitude) <= 90 && std::abs(longitude) <= 180 && std::isfinite(accuracy) && accuracy > 0 &&
           std::isfinite(timestamp) && IsCurrent(timestamp, now);
}

GpsTrackingState GpsFixPolicy::Quality(float accuracy, double timestamp, double now)
{
    if (!IsCurrent(timestamp, now))
        return GpsTrackingState::Stale;
    return accuracy <= PreciseAccuracyMeters ? GpsTrackingState::Precise : GpsTrackingState::Approximate;
}
} // namespace ZuviQuest::Location
