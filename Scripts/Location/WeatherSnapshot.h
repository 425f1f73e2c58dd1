#pragma once

#include <memory>
#include <string>

namespace ZuviQuest::Location
{
enum class RainTier
{
    None,
    Light,
    Moderate,
    Heavy
};

/// The weather of one forecast slot. It never changes once it is published.
struct WeatherSnapshot
{
    float TemperatureC = 0;
    float PrecipitationMm = 0;
    float RainMm = 0; ///< The precipitation, when the tier says that it rains.
    float ShowersMm = 0;
    float CloudCoverPercent = 0;
    int WeatherCode = 0;
    int WwoCode = 0;
    float WindSpeedKmh = 0;
    float WindDirDeg = 0;
    float PrecipProbPercent = 0;
    std::string ConditionDesc{}; ///< Indonesian.
    std::string ConditionDescEn{};
    std::string Adm4{};      ///< The village's code.
    std::string Kecamatan{}; ///< The district.
    std::string Desa{};      ///< The village.
    bool IsDay = false;
    int UtcOffsetSeconds = 0;
    std::string ObservedAt{}; ///< The slot's local time, as received.
    std::string Source{};
    RainTier Tier = RainTier::None;

    /// 0..1.
    float RainStrength() const;
};

/// Null stands for no weather.
using WeatherSnapshotPtr = std::shared_ptr<const WeatherSnapshot>;
} // namespace ZuviQuest::Location
