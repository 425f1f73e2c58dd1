/*
 * Tracks weapon heat as shots add to it and time removes it. Each update takes exactly one path:
 * lockout, perfect cooldown, held trigger, grace period or cooling. Reaching full heat starts the
 * lockout, during which shots are refused and the gauge shows the time left. Changes are announced
 * through events.
 */
#include "Scripts/AR_Raid_Prototype/Combat/HeatSystem.h"

#include "Scripts/AR_Raid_Prototype/Combat/ARRaidAudioSynthesizer.h"

namespace ZuviQuest::ARRaid::Combat
{
bool HeatSystem::IsInSweetSpot() const
{
    // The margins take up the rounding of many added shots.
    return _currentHeat >= _weaponDefinition.sweetSpotMin - 0.0001f &&
           _currentHeat <= _weaponDefinition.sweetSpotMax + 0.0005f;
}

float HeatSystem::ActiveDamageMultiplier() const
{
    return HasActiveDamageBuff() ? _weaponDefinition.perfectCooldownDamageMultiplier : 1;
}

bool HeatSystem::TryAddShotHeat()
{
    if (_isOverheated)
        return false;
    // Every accepted shot restarts the grace period, so cooling waits until firing has paused.
    _cooldownDelayTimer = CoolingGracePeriod();
    SetHeat(_currentHeat + _weaponDefinition.heatPerShot);
    if (_currentHeat >= 1)
        Overheat();
    return true;
}

void HeatSystem::ConsumeBoostedShot()
{
    if (HasActiveDamageBuff())
        --_bonusBoostedShotsRemaining;
}

void HeatSystem::OnUpdate()
{
    if (_isOverheated)
        DrainLockout();
    else if (_aimController && _aimController->JustReleasedFire() && IsInSweetSpot())
        PerfectCooldown();
    else if (_aimController && _aimController->IsFiring())
        _cooldownDelayTimer = CoolingGracePeriod();
    else if (_cooldownDelayTimer > 0)
        _cooldownDelayTimer -= Time::Delta();
    else if (_currentHeat > 0)
        SetHeat(std::max(0.f, _currentHeat - _weaponDefinition.coolRatePerSec * Time::Delta()));
}

void HeatSystem::SetHeat(float heat)
{
    _currentHeat = heat;
    OnHeatChanged.Raise(heat);
}

void HeatSystem::Overheat()
{
    _isOverheated = true;
    // Cuts off any overshoot: 0.95 plus a shot of 0.08 gives 1.03 and becomes 1.
    _currentHeat = 1;
    _cooldownDelayTimer = 0;
    _overheatTimer = _weaponDefinition.overheatLockoutDuration;
    Log::Warning("[HeatSystem] The weapon overheated.");
    OnOverheatStarted.Raise();
    OnHeatChanged.Raise(1);
}

void HeatSystem::DrainLockout()
{
    _overheatTimer -= Time::Delta();
    // The gauge follows the lockout, not the cooling rate: with 0.5 s left of 2 s, it shows 0.25.
    SetHeat(InverseLerp(0, _weaponDefinition.overheatLockoutDuration, _overheatTimer));
    if (_overheatTimer > 0)
        return;
    // Unlocked before the events, so a listener can already fire again.
    _isOverheated = false;
    OnOverheatEnded.Raise();
    OnHeatChanged.Raise(0);
}

void HeatSystem::PerfectCooldown()
{
    _currentHeat = 0;
    _cooldownDelayTimer = 0;
    // Replaces what is left of an earlier boost instead of adding to it.
    _bonusBoostedShotsRemaining = _weaponDefinition.perfectCooldownBoostedShots;
    ARRaidAudioSynthesizer::Instance()->PlaySweetSpot();
    OnPerfectCooldownTriggered.Raise();
    OnHeatChanged.Raise(0);
}
} // namespace ZuviQuest::ARRaid::Combat
