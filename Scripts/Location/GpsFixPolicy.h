#pragma once

#include "Scripts/Location/GpsLocation.h"

namespace ZuviQuest::Location
{
/// The rules by which every feature judges a position reading. Accuracies are metres, times Unix seconds.
class GpsFixPolicy
{
public:
    static constexpr float PreciseAccuracyMeters = 30;
    static constexpr double StaleAfterSeconds = 30;
    static constexpr double FutureToleranceSeconds = 5;

    /// To the millisecond.
    static double UtcNow();
    /// On the earth, of a known accuracy, and neither stale nor from the future.
    static bool IsValid(double latitude, double longitude, float accuracy, double timestamp, double now);
    /// `Stale`, `Precise` or `Approximate`.
    static GpsTrackingState Quality(float accuracy, double timestamp, double now);
};
} // namespace ZuviQuest::Location
