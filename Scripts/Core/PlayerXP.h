#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
struct PlayerXPOptions
{
    int level = 12;
    int currentXP = 2480;
    int baseXPRequired = 100;
    float xpMultiplier = 1.25f;
};

/// An older level and experience keeper with a flatter curve, kept for scenes that carry it. It reaches no record.
class PlayerXP final : public Component
{
public:
    explicit PlayerXP(PlayerXPOptions options = {});

    /// With the current experience, the requirement and the level.
    Event<int, int, int> OnXPChanged;
    Event<int> OnLevelUp;

    int Level() const { return _level; }
    int CurrentXP() const { return _currentXP; }
    /// 4000 at level 12 on the default curve; else the multiplier to the power of level - 1 times the base, rounded
    /// half to even. Unusual settings may make it 0 or less.
    int XPRequired() const;
    /// 0 when the requirement is 0 or less.
    float XPProgress() const;

    void AddXP(int amount);
    void LevelUp();
    void SetXP(int level, int experience);

private:
    void OnStart() override;
    void FoldLevels(bool announce);

    PlayerXPOptions _options;
    int _level;
    int _currentXP;
};
} // namespace ZuviQuest::Core
