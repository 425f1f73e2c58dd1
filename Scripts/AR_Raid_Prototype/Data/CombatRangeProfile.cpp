/*
 * Sorts a distance into bands, once as a damage factor and once as a category. Both test the outer
 * limit first, and a distance exactly on an upper limit still belongs to the nearer band.
 */
#include "Scripts/AR_Raid_Prototype/Data/CombatRangeProfile.h"

namespace ZuviQuest::ARRaid::Data
{
namespace
{
constexpr float PreciseRangeMeters = 40;
}

float CombatRangeProfile::GetDamageMultiplier(float distance) const
{
    if (distance > maxRange)
        return 0;
    if (distance >= optimalMin && distance <= optimalMax)
        return 1;
    if (distance > optimalMax && distance <= PreciseRangeMeters)
        return 0.9f;
    if (distance > PreciseRangeMeters && distance <= effectiveMax)
        return 0.7f;
    // With the default limits, 35 gives 0.9, 45 gives 0.7 and 55 gives 0.5. Distances below
    // optimalMin get the 1 here.
    return distance > effectiveMax ? 0.5f : 1;
}

RangeCategory CombatRangeProfile::GetCategory(float distance) const
{
    if (distance > maxRange)
        return RangeCategory::OutOfRange;
    if (distance > effectiveMax)
        return RangeCategory::Falloff;
    if (distance > optimalMax)
        return RangeCategory::Effective;
    if (distance <= impactRange)
        return RangeCategory::Impact;
    return distance <= dangerRange ? RangeCategory::Danger : RangeCategory::Optimal;
}

bool CombatRangeProfile::IsWeakpointCriticalAllowed(float distance)
{
    return distance <= PreciseRangeMeters;
}
} // namespace ZuviQuest::ARRaid::Data
