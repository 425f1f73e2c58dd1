#pragma once

#include "Scripts/Data/PlayerData.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
struct PlayerProgressOptions
{
    int level = 12;
    int currentXP = 2480;
    int baseXPRequired = 400;
    float xpGrowth = 1.233f;
};

/// A mirror of the signed-in player's level and experience with its own experience curve. It follows the app's
/// current player record, also after a sign-in replaces it; without one it keeps its own values.
class PlayerProgress final : public Component
{
public:
    explicit PlayerProgress(PlayerProgressOptions options = {});

    /// With the current experience, the requirement and the level.
    Event<int, int, int> XPChanged;
    /// With the new level.
    Event<int> LevelUp;

    int Level() const { return _level; }
    int CurrentXP() const { return _currentXP; }
    /// What the current level needs: 4000 at level 12 on the default base, else the base times the growth to the
    /// power of level - 1, in single precision, rounded half to even, and at least 1.
    int XPRequired() const { return RequiredFor(_level); }
    int RequiredFor(int level) const;
    /// 0 to 1.
    float Progress01() const;

    /// Amounts of 0 or less are ignored. Levels up as often as the experience allows, then passes the amount on to
    /// the player record, whose events then set the mirror again.
    void AddXP(int amount);
    /// Folds surplus experience into levels without level-up events.
    void SetProgress(int level, int experience);

private:
    void OnStart() override;
    void OnUpdate() override;

    void Follow(std::shared_ptr<PlayerData> player);
    /// Turns whole requirements of the current experience into levels.
    void FoldLevels(bool announce);

    PlayerProgressOptions _options;
    int _level;
    int _currentXP;
    std::shared_ptr<PlayerData> _player;
    bool _started = false;
};
} // namespace ZuviQuest::Core
