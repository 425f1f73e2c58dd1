/*
 * Opens a dodge window on a flick and closes it by timer. An update counts down the cooldown, then
 * the window, whose end starts the next cooldown.
 */
#include "Scripts/AR_Raid_Prototype/Combat/DodgeSystem.h"

#include "Scripts/AR_Raid_Prototype/Combat/ARRaidAudioSynthesizer.h"

namespace ZuviQuest::ARRaid::Combat
{
void DodgeSystem::OnStart()
{
    FindIfMissing(_aimController);
    if (_aimController)
        _aimController->OnQuickFlickDodge.Subscribe(this, &DodgeSystem::PerformDodge);
}

void DodgeSystem::OnUpdate()
{
    if (_cooldownTimer > 0)
        _cooldownTimer -= Time::Delta();
    // The window's timer runs only while a dodge is active.
    if (!_isDodgeActive || (_dodgeActiveTimer -= Time::Delta()) > 0)
        return;
    _isDodgeActive = false;
    // Starts when the window closes, so dodges begin at least 0.55 + 0.75 = 1.3 s apart. Set
    // before the event, so listeners already find CanDodge false.
    _cooldownTimer = _dodgeCooldown;
    OnDodgeEnded.Raise();
}

void DodgeSystem::PerformDodge(int direction)
{
    if (direction == 0 || !CanDodge())
        return;
    _isDodgeActive = true;
    _dodgeActiveTimer = _dodgeWindowDuration;
    Log::Message("[DodgeSystem] Dodge {}", direction < 0 ? "LEFT" : "RIGHT");
    ARRaidAudioSynthesizer::Instance()->PlayDodge();
    OnDodgeInitiated.Raise(direction);
}

void DodgeSystem::NotifySuccessfulDodge()
{
    Log::Message("[DodgeSystem] The strike was dodged.");
    OnPerfectDodgeSuccess.Raise();
}
} // namespace ZuviQuest::ARRaid::Combat
