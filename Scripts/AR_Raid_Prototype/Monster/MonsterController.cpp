/*
 * Holds the boss's health and moves it through its phases. TakeDamage leads to the final burst or
 * to death, a broken weakpoint leads to a stagger, and OnUpdate runs the timers of burst and
 * stagger. A change of phase sets its flags first, then raises its event and passes the new state
 * to the combat state machine. A flight component on the same node takes over the movement;
 * without one the boss strafes here.
 */
#include "Scripts/AR_Raid_Prototype/Monster/MonsterController.h"

#include "Scripts/AR_Raid_Prototype/Combat/ARRaidAudioSynthesizer.h"
#include "Scripts/AR_Raid_Prototype/Combat/CombatStateMachine.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterAerialMovement.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterAttackController.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterWeakpoint.h"

namespace ZuviQuest::ARRaid::Monster
{
namespace
{
constexpr float FinalBurstHealthShare = 0.08f;
constexpr float FinalBurstSeconds = 12;
constexpr float StrafeDegreesPerSecond = 10;
constexpr float StrafeFollowPerSecond = 3;
} // namespace

void MonsterController::SetDefinition(MonsterDefinition definition)
{
    _definition = std::move(definition);
    _currentHealth = _definition.maxHealth;
    _currentDistance = _definition.defaultVirtualDistance;
}

float MonsterController::NormalizedHealth() const
{
    return MaxHealth() > 0 ? Clamp01(_currentHealth / MaxHealth()) : 0;
}

void MonsterController::OnAwake()
{
    _anchorPosition = GetNode().Position();
    _aerialMovement = GetNode().Get<MonsterAerialMovement>();
    // Inactive weakpoints are included, so one that is activated later staggers the boss too.
    for (MonsterWeakpoint* weakpoint : GetNode().GetAllInChildren<MonsterWeakpoint>(Inactive::Include))
        weakpoint->OnWeakpointBroken.Subscribe(this, [this] { TriggerStagger(_definition.staggerDuration); });
}

void MonsterController::OnStart()
{
    if (_modelTransform)
        _modelTransform->SetLocalScale(_definition.visualScale);
}

void MonsterController::OnUpdate()
{
    if (_isDead)
        return;
    // The first test lets the countdown cross zero only once, so running out of time asks for
    // Defeat once. The burst keeps counting during a stagger.
    if (_finalBurstTimer > 0 && (_finalBurstTimer -= Time::Delta()) <= 0)
        CombatStateMachine::ChangeIfActive(CombatState::Defeat);

    if (!_isStaggered && !_aerialMovement)
        StrafeOnArc();
    else if (_isStaggered && (_staggerTimer -= Time::Delta()) <= 0)
        EndStagger();
}

void MonsterController::TakeDamage(float amount)
{
    if (_isDead)
        return;
    _currentHealth = std::max(_currentHealth - amount, 0.f);
    // Goes out before death is settled, so on the final blow its listeners still see IsDead as
    // false.
    OnHealthChanged.Raise(_currentHealth, MaxHealth());
    // Death is tested first. With 3000 health the burst starts at 240 or less, but a blow from 300
    // down to 0 kills the boss without one.
    if (_currentHealth <= 0)
        Die();
    else if (!_isInFinalBurst && NormalizedHealth() <= FinalBurstHealthShare)
        StartFinalBurst();
}

void MonsterController::StartFinalBurst()
{
    _isInFinalBurst = true;
    _finalBurstTimer = FinalBurstSeconds;
    OnFinalBurstStarted.Raise();
    CombatStateMachine::ChangeIfActive(CombatState::FinalBurst);
}

void MonsterController::TriggerStagger(float seconds)
{
    if (_isDead)
        return;
    _isStaggered = true;
    _staggerTimer = seconds;
    ARRaidAudioSynthesizer::Instance()->PlayStagger();
    if (_aerialMovement)
        _aerialMovement->TriggerDizzySpin(seconds);
    OnStaggerStarted.Raise();
    CombatStateMachine::ChangeIfActive(CombatState::BossStaggered);
}

void MonsterController::EndStagger()
{
    _isStaggered = false;
    if (_aerialMovement)
        _aerialMovement->ClearDizzySpin();
    OnStaggerEnded.Raise();
    // A stagger can overlap the burst, and the fight must then return to the burst rather than to
    // ordinary combat.
    const bool isNearDeath = _isInFinalBurst || NormalizedHealth() <= FinalBurstHealthShare;
    CombatStateMachine::ChangeIfActive(isNearDeath ? CombatState::FinalBurst : CombatState::ActiveCombat);
}

void MonsterController::Die()
{
    _isDead = true;
    // Cleared without raising OnStaggerEnded, whose listener in the animator would fade a dying
    // boss to idle.
    _isStaggered = false;
    if (_aerialMovement)
    {
        _aerialMovement->ClearDizzySpin();
        _aerialMovement->PlayDefeatDescent();
    }
    ARRaidAudioSynthesizer::Instance()->PlayVictory();
    OnMonsterDied.Raise();
    if (auto* attacks = GetNode().Get<MonsterAttackController>())
        attacks->CancelTelegraph();
    CombatStateMachine::ChangeIfActive(CombatState::Victory);
}

void MonsterController::StrafeOnArc()
{
    // The limit is half the cone on either side: 70 degrees allow 35 each way, a sweep of seven
    // seconds from edge to edge.
    SwingWithin(_strafeAngle, _strafeDirection, StrafeDegreesPerSecond, _definition.forwardConeAngle / 2);
    const Vec3 target = PointOnArc(_strafeAngle, _currentDistance, _anchorPosition.y);
    Node& node = GetNode();
    node.SetPosition(Lerp(node.Position(), target, StrafeFollowPerSecond * Time::Delta())).LookAt({});
}
} // namespace ZuviQuest::ARRaid::Monster
