/*
 * Turns the boss's events into cross-fades. The controllers are looked up on waking, because
 * OnEnable subscribes only to those already found. Enabling makes a fresh owner for the
 * subscriptions and disabling destroys it, so switching on and off does not pile them up.
 */
#include "Scripts/AR_Raid_Prototype/Monster/MonsterVisualAnimator.h"

#include "Scripts/AR_Raid_Prototype/Monster/MonsterAttackController.h"

namespace ZuviQuest::ARRaid::Monster
{
namespace
{
constexpr float HitReactionGapSeconds = 0.45f;
}

void MonsterVisualAnimator::OnAwake()
{
    if (!_animator)
        _animator = GetNode().GetInChildren<Animator>();
    _monsterController = GetNode().Get<MonsterController>();
    _attackController = GetNode().Get<MonsterAttackController>();
}

void MonsterVisualAnimator::OnEnable()
{
    const Object* owner = &_listening.emplace();
    const auto play = [this](const char* state, float fadeSeconds) {
        // Captures by value, since the handler runs after `play` and its arguments are gone.
        return [=, this] { PlayAnimationState(state, fadeSeconds); };
    };
    if (_attackController)
    {
        _attackController->OnAttackTelegraphed.Subscribe(owner, play(BossStates::Telegraph, 0.15f));
        _attackController->OnAttackExecuted.Subscribe(owner, play(BossStates::Attack, 0.08f));
    }
    if (_monsterController)
    {
        _monsterController->OnHealthChanged.Subscribe(owner, [this] { ReactToDamage(); });
        _monsterController->OnStaggerStarted.Subscribe(owner, play(BossStates::Stagger, 0.15f));
        _monsterController->OnStaggerEnded.Subscribe(owner, play(BossStates::Idle, 0.25f));
        _monsterController->OnMonsterDied.Subscribe(owner, play(BossStates::Defeat, 0.1f));
    }
}

void MonsterVisualAnimator::OnDisable()
{
    _listening.reset();
}

void MonsterVisualAnimator::ReactToDamage()
{
    // Skipped hits leave the stored time alone, so steady fire still shows reactions: of hits at
    // 1.0, 1.2, 1.4 and 1.6 seconds, those at 1.0 and 1.6 play. A stagger or death keeps its own
    // animation.
    if (_monsterController->IsDead() || _monsterController->IsStaggered() ||
        Time::Now() - _lastDamageTime <= HitReactionGapSeconds)
        return;
    _lastDamageTime = Time::Now();
    PlayAnimationState(BossStates::Hit, 0.08f);
}

void MonsterVisualAnimator::PlayAnimationState(std::string_view state, float fadeSeconds)
{
    if (_animator && _animator->HasState(state))
        _animator->CrossFade(state, fadeSeconds);
}
} // namespace ZuviQuest::ARRaid::Monster
