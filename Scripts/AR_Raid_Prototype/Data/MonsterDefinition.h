#pragma once

#include <string>

namespace ZuviQuest::ARRaid::Data
{
/// The tuning of a boss.
struct MonsterDefinition
{
    std::string monsterId = "scout_beast_01";
    std::string displayName = "Obsidian Rift Beast";
    float maxHealth = 3000;
    float baseAttackDamage = 25;
    /// Seconds the telegraph warning glows before the strike lands.
    float telegraphDuration = 1.3f;
    /// Seconds between consecutive monster attacks.
    float attackInterval = 4.5f;
    /// Seconds monster remains stunned/groggy upon organ break.
    float staggerDuration = 3.5f;
    /// Target distance from player camera in virtual meters.
    float defaultVirtualDistance = 20;
    /// Maximum lateral angle in degrees.
    float forwardConeAngle = 70;
    /// Visual scale multiplier for distance readability in AR camera.
    float visualScale = 2.5f;
};
} // namespace ZuviQuest::ARRaid::Data
