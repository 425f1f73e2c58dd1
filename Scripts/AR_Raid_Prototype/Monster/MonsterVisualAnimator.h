#pragma once

#include "Engine/Render/Animation/Animator.h"
#include "Scripts/AR_Raid_Prototype/Raid.h"

namespace ZuviQuest::ARRaid::Monster
{
/// The states that the boss's model offers.
namespace BossStates
{
inline constexpr const char* Idle = "T1_Ghost_Idle";
inline constexpr const char* Telegraph = "T1_Ghost_Telegraph";
inline constexpr const char* Attack = "T1_Ghost_Attack";
inline constexpr const char* Hit = "T1_Ghost_Hit";
inline constexpr const char* Stagger = Hit;
inline constexpr const char* Defeat = "T1_Ghost_Defeat";
} // namespace BossStates

class MonsterAttackController;
class MonsterController;

/// While enabled, cross-fades the model's animation as the boss beside it warns, strikes, is hit, staggers and dies.
class MonsterVisualAnimator final : public Component
{
public:
    /// By default the first one on this node or below it.
    Animator* GetAnimator() const { return _animator.Get(); }
    void SetAnimator(Animator* animator) { _animator = animator; }
    /// A state that the animator lacks is ignored.
    void PlayAnimationState(std::string_view state, float fadeSeconds);

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ReactToDamage();

    Ref<Animator> _animator;
    Ref<MonsterController> _monsterController;
    Ref<MonsterAttackController> _attackController;
    /// Owns the subscriptions, which end with it.
    std::optional<Object> _listening;
    float _lastDamageTime = 0;
};
} // namespace ZuviQuest::ARRaid::Monster
