/*
 * Applies server progress and local gains to the player record. Each method stores its new values
 * before it raises an event, so listeners read a finished state.
 */
#include "Scripts/Data/PlayerData.h"

namespace ZuviQuest::Data
{
namespace
{
constexpr float ThresholdGrowth = 1.5f;
}

void PlayerData::ApplyServerProgress(int level, std::int64_t lifetimeXp, Decimal balance)
{
    Level = std::max(1, level);
    CurrentXP = std::max(0, ClampToInt(lifetimeXp));
    // Zero switches off the level-up branch of AddXP, so later gains only add to the total.
    MaxXP = 0;
    ZuviTokenBalance = balance;
    OnZuviBalanceChanged.Raise(balance);
    OnLevelChanged.Raise(Level);
    OnXpChanged.Raise(CurrentXP, 0);
}

void PlayerData::AddZuviTokens(Decimal amount)
{
    ZuviTokenBalance += amount;
    OnZuviBalanceChanged.Raise(ZuviTokenBalance);
}

void PlayerData::AddXP(int amount)
{
    CurrentXP = SaturatingAdd(CurrentXP, amount);
    if (MaxXP > 0 && CurrentXP >= MaxXP)
    {
        Level = SaturatingAdd(Level, 1);
        CurrentXP -= MaxXP;
        // With 950 of 1000, a gain of 100 leaves 50 and makes the next threshold 1500.
        MaxXP = SaturateToInt(float(MaxXP) * ThresholdGrowth);
        OnLevelChanged.Raise(Level);
    }
    OnXpChanged.Raise(CurrentXP, MaxXP);
}
} // namespace ZuviQuest::Data
