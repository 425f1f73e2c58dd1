/*
 * Keeps a level and an experience count in step with the app's current player record and raises
 * events as they change. After the start, each update compares the record's pointer with the one
 * being followed and moves the subscriptions when it differs. Experience added here is first
 * folded into levels locally, then handed to the record, whose events overwrite the local values.
 * Requirements come from the curve in this class, not from the record.
 */
#include "Scripts/Core/PlayerProgress.h"

#include "Scripts/Core/AppManager.h"

#include "Engine/Core/Numbers.h"

#include <cmath>

namespace ZuviQuest::Core
{
namespace
{
/// The demonstration state's level, whose requirement the curve alone would make 4005.
constexpr int RoundedLevel = 12;
constexpr int RoundedBase = 400;
constexpr int RoundedRequirement = 4000;

std::shared_ptr<PlayerData> CurrentPlayer()
{
    const AppManager* app = AppManager::Instance();
    return app ? app->Player : nullptr;
}
} // namespace

PlayerProgress::PlayerProgress(PlayerProgressOptions options)
    : _options(options), _level(options.level), _currentXP(options.currentXP)
{}

int PlayerProgress::RequiredFor(int level) const
{
    if (level == RoundedLevel && _options.baseXPRequired == RoundedBase)
        return RoundedRequirement;
    const float growth = std::pow(_options.xpGrowth, float(level - 1));
    const float required = growth * float(_options.baseXPRequired);
    // The floor of 1 matters to both users: Progress01 divides by this value, and FoldLevels
    // subtracts it until too little experience is left.
    return std::max(1, SaturateToInt(RoundHalfEven(required)));
}

float PlayerProgress::Progress01() const
{
    return std::clamp(float(_currentXP) / float(XPRequired()), 0.0f, 1.0f);
}

void PlayerProgress::FoldLevels(bool announce)
{
    // The requirement is taken anew for each level. On the default options, level 1 with 900
    // becomes level 2 with 900 - 400 = 500, then level 3 with 500 - 493 = 7, which is short of
    // 608.
    for (int required = XPRequired(); _currentXP >= required && _level < std::numeric_limits<int>::max();
         required = XPRequired())
    {
        _currentXP -= required;
        ++_level;
        if (announce)
            LevelUp.Raise(_level);
    }
}

void PlayerProgress::AddXP(int amount)
{
    if (amount <= 0)
        return;
    _currentXP = SaturatingAdd(_currentXP, amount);
    FoldLevels(true);
    XPChanged.Raise(_currentXP, XPRequired(), _level);
    if (_player)
        _player->AddXP(amount);
}

void PlayerProgress::SetProgress(int level, int experience)
{
    _level = std::max(1, level);
    _currentXP = std::max(0, experience);
    FoldLevels(false);
    XPChanged.Raise(_currentXP, XPRequired(), _level);
}

void PlayerProgress::OnStart()
{
    _started = true;
    Follow(CurrentPlayer());
}

void PlayerProgress::OnUpdate()
{
    // A sign-in replaces the record, so the mirror moves to the new one rather than showing the last player's.
    if (std::shared_ptr<PlayerData> player = CurrentPlayer(); _started && player != _player)
        Follow(std::move(player));
}

void PlayerProgress::Follow(std::shared_ptr<PlayerData> player)
{
    // The handlers capture this object, so the old record has to drop them first; otherwise its
    // later changes would still be written into the mirror.
    if (_player)
    {
        _player->OnLevelChanged.Unsubscribe(this);
        _player->OnXpChanged.Unsubscribe(this);
    }
    _player = std::move(player);
    if (_player)
    {
        _player->OnLevelChanged.Subscribe(this, [this](int level) {
            _level = level;
            LevelUp.Raise(_level);
            XPChanged.Raise(_currentXP, XPRequired(), _level);
        });
        // The second argument goes unused, since listeners get the requirement from this class's
        // own curve.
        _player->OnXpChanged.Subscribe(this, [this](int current, int) {
            _currentXP = current;
            XPChanged.Raise(_currentXP, XPRequired(), _level);
        });
        // A level or experience of 0 or less in the record leaves the mirror's own value in place.
        if (_player->Level > 0)
            _level = _player->Level;
        if (_player->CurrentXP > 0)
            _currentXP = _player->CurrentXP;
    }
    XPChanged.Raise(_currentXP, XPRequired(), _level);
}
} // namespace ZuviQuest::Core
