#pragma once

#include "Engine/Core/Decimal.h"
#include "Scripts/Data/CharacterGender.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Data
{
/// The signed-in player, in memory only. A sign-in replaces the record, and late answers compare it by identity, so
/// hold it by shared pointer.
struct PlayerData
{
    std::string Username = "CitizenExplorer";
    CharacterGender SelectedGender = CharacterGender::Female;
    int HairColorIndex = 0;
    int Level = 1;
    /// Within the level while `MaxXP` is positive; otherwise the server's lifetime experience.
    int CurrentXP = 0;
    /// What the next level needs; 0 when the server drives progression.
    int MaxXP = 1000;
    Decimal ZuviTokenBalance;
    Decimal EthBalance;
    std::string WalletAddress;
    bool IsGpsActive = false;
    std::string CurrentCity;
    float TotalDistanceKm = 0;
    int DailySteps = 0;
    int DiscoveredLandmarks = 0;
    int TotalLandmarks = 0;
    int CompletedQuests = 0;

    Event<Decimal> OnZuviBalanceChanged;
    Event<int> OnLevelChanged;
    /// With `CurrentXP` and `MaxXP`.
    Event<int, int> OnXpChanged;

    /// Hands progression to the server, and raises the three events even when nothing changed.
    void ApplyServerProgress(int level, std::int64_t lifetimeXp, Decimal balance);
    /// A spend is a negative amount; there is no lower bound.
    void AddZuviTokens(Decimal amount);
    /// Gains at most one level a call.
    void AddXP(int amount);
};
} // namespace ZuviQuest::Data
