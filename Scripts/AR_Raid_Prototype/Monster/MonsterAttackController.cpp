/*
 * Runs the boss's attacks as a cycle of waiting, warning and striking. OnUpdate counts down one
 * timer at a time; Strike then settles the dodge, tells the listeners and either schedules the
 * next wait or ends in the player's defeat. Both timers stand still while the fight is off or the
 * boss is staggered or dead, and without a boss controller no attack starts.
 */
#include "Scripts/AR_Raid_Prototype/Monster/MonsterAttackController.h"

#include "Engine/Core/Format.h"
#include "Scripts/AR_Raid_Prototype/Combat/ARRaidAudioSynthesizer.h"
#include "Scripts/AR_Raid_Prototype/Combat/CombatStateMachine.h"

namespace ZuviQuest::ARRaid::Monster
{
namespace
{
constexpr float FinalBurstIntervalShare = 0.65f;
}

void MonsterAttackController::OnStart()
{
    if (!_monsterController)
        _monsterController = GetNode().Get<MonsterController>();
    FindIfMissing(_telegraphSystem);
    FindIfMissing(_dodgeSystem);
    ScheduleAttack();
}

void MonsterAttackController::OnUpdate()
{
    // Tested before the state of the fight, so a warning is also taken down when the fight is off.
    if (!_monsterController || _monsterController->IsDead() || _monsterController->IsStaggered())
        return CancelTelegraph();
    if (!CombatStateMachine::IsFightOn())
        return;
    if (!_isTelegraphing)
    {
        if ((_attackTimer -= Time::Delta()) <= 0)
            StartTelegraph();
    }
    else if ((_telegraphTimer -= Time::Delta()) <= 0)
        Strike();
}

void MonsterAttackController::ScheduleAttack()
{
    // The wait counts from the last strike. With the default 4.5 seconds and a warning of 1.3,
    // strikes land about 5.8 seconds apart.
    _attackTimer =
        _monsterController ? _monsterController->Definition().attackInterval : MonsterDefinition().attackInterval;
    // Shortens 4.5 seconds to about 2.9. A wait that is already running when the burst starts
    // keeps its length.
    if (_monsterController && _monsterController->IsInFinalBurst())
        _attackTimer *= FinalBurstIntervalShare;
}

void MonsterAttackController::StartTelegraph()
{
    _isTelegraphing = true;
    _telegraphTimer = _monsterController->Definition().telegraphDuration;
    Log::Message("{}", Format("[MonsterAttackController] Telegraph started! ({0:F1}s to dodge)", _telegraphTimer));
    if (_telegraphSystem)
        _telegraphSystem->ShowTelegraph(_telegraphTimer,
                                        (_threatOriginTransform ? *_threatOriginTransform : GetNode()).Position());
    OnAttackTelegraphed.Raise();
}

void MonsterAttackController::CancelTelegraph()
{
    _isTelegraphing = false;
    if (_telegraphSystem)
        _telegraphSystem->HideTelegraph();
}

void MonsterAttackController::Strike()
{
    CancelTelegraph();
    // Only this moment counts: a dodge that has ended before the warning runs out does not help.
    const bool dodged = _dodgeSystem && _dodgeSystem->IsDodgeActive();
    if (dodged)
    {
        _dodgeSystem->NotifySuccessfulDodge();
        ARRaidAudioSynthesizer::Instance()->PlayDodge();
    }
    else
    {
        ARRaidAudioSynthesizer::Instance()->PlayHit();
        OnPlayerHealthChanged.Raise(++_playerHitsTaken, _maxPlayerHits);
    }
    // Raised before defeat is handled, so listeners also get the strike that beats the player.
    OnAttackExecuted.Raise(dodged);
    if (!dodged && IsPlayerDefeated())
        return TriggerPlayerDefeat(fmt::format("{} strikes were not dodged", _playerHitsTaken));
    ScheduleAttack();
}

void MonsterAttackController::TriggerPlayerDefeat(std::string_view reason)
{
    Log::Message("<color=red>[MonsterAttackController] PLAYER DEFEATED: {}</color>", reason);
    CancelTelegraph();
    OnPlayerDefeated.Raise();
    CombatStateMachine::ChangeIfActive(CombatState::Defeat);
}

void MonsterAttackController::ResetPlayerHealth()
{
    _playerHitsTaken = 0;
    OnPlayerHealthChanged.Raise(0, _maxPlayerHits);
}
} // namespace ZuviQuest::ARRaid::Monster
