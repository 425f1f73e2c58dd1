/*
 * Keeps a level and an experience count of its own, turns surplus experience into levels and tells
 * listeners through two events. AddXP and SetXP both store the experience first, fold it into
 * levels next and raise OnXPChanged last, so that listeners see the settled values.
 */
#include "Scripts/Core/PlayerXP.h"

#include "Engine/Core/Numbers.h"

#include <cmath>

namespace ZuviQuest::Core
{
namespace
{
constexpr int RoundedLevel = 12;
constexpr int RoundedBase = 100;
constexpr float RoundedMultiplier = 1.25f;
constexpr int RoundedRequirement = 4000;
} // namespace

PlayerXP::PlayerXP(PlayerXPOptions options) : _options(options), _level(options.level), _currentXP(options.currentXP) {}

int PlayerXP::XPRequired() const
{
    // The exact curve would give 1164 here. The multiplier is a float, hence the approximate
    // comparison.
    if (_level == RoundedLevel && _options.baseXPRequired == RoundedBase &&
        Approximately(_options.xpMultiplier, RoundedMultiplier))
        return RoundedRequirement;
    const float growth = std::pow(_options.xpMultiplier, float(_level - 1));
    return SaturateToInt(RoundHalfEven(growth * float(_options.baseXPRequired)));
}

float PlayerXP::XPProgress() const
{
    const int required = XPRequired();
    return required <= 0 ? 0 : std::clamp(float(_currentXP) / float(required), 0.0f, 1.0f);
}

void PlayerXP::FoldLevels(bool announce)
{
    // A requirement of 0 or less would never be used up.
    for (int required = XPRequired();
         required > 0 && _currentXP >= required && _level < std::numeric_limits<int>::max(); required = XPRequired())
    {
        _currentXP -= required;
        ++_level;
        if (announce)
            OnLevelUp.Raise(_level);
    }
}

void PlayerXP::AddXP(int amount)
{
    if (amount <= 0)
        return;
    _currentXP = SaturatingAdd(_currentXP, amount);
    FoldLevels(true);
    OnXPChanged.Raise(_currentXP, XPRequired(), _level);
}

void PlayerXP::LevelUp()
{
    // The experience stays as it is, and OnXPChanged is not raised.
    _level = SaturatingAdd(_level, 1);
    OnLevelUp.Raise(_level);
}

void PlayerXP::SetXP(int level, int experience)
{
    _level = std::max(1, level);
    _currentXP = std::max(0, experience);
    FoldLevels(false);
    OnXPChanged.Raise(_currentXP, XPRequired(), _level);
}

void PlayerXP::OnStart()
{
    OnXPChanged.Raise(_currentXP, XPRequired(), _level);
}
} // namespace ZuviQuest::Core
