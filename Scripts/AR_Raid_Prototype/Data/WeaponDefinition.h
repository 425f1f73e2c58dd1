#pragma once

#include "Scripts/AR_Raid_Prototype/Data/CombatRangeProfile.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class Sprite;
}

namespace ZuviQuest::ARRaid::Data
{
/// The tuning of a weapon. Heat runs from 0 to 1.
struct WeaponDefinition
{
    std::string weaponName = "Rift Pulse Rifle";
    std::shared_ptr<const Engine::Sprite> weaponIcon;
    float baseDamage = 50;
    /// Rounds fired per second when holding trigger.
    float fireRate = 5;
    /// Not applied: each weakpoint has its own.
    float criticalMultiplier = 2.5f;
    float heatPerShot = 0.05f;
    float coolRatePerSec = 0.4f;
    /// Seconds.
    float overheatLockoutDuration = 1.5f;
    /// Releasing the trigger between these two is a perfect cooldown.
    float sweetSpotMin = 0.8f;
    float sweetSpotMax = 0.9f;
    float perfectCooldownDamageMultiplier = 1.15f;
    int perfectCooldownBoostedShots = 3;
    /// Without one, a default profile's bands apply.
    std::optional<CombatRangeProfile> rangeProfile;
};
} // namespace ZuviQuest::ARRaid::Data
