#pragma once

namespace ZuviQuest::ARRaid::Data
{
enum class RangeCategory
{
    Optimal,
    Effective,
    Falloff,
    Danger,
    Impact,
    OutOfRange
};

/// How distance, in virtual metres, changes a shot.
struct CombatRangeProfile
{
    float optimalMin = 10;
    float optimalMax = 30;
    float effectiveMax = 50;
    /// Shots beyond it deal nothing.
    float maxRange = 60;
    float dangerRange = 10;
    float impactRange = 5;

    float GetDamageMultiplier(float distance) const;
    RangeCategory GetCategory(float distance) const;
    static bool IsWeakpointCriticalAllowed(float distance);
};
} // namespace ZuviQuest::ARRaid::Data
