/*
 * Runs the weapon from trigger to damage. Each update in an active fight counts down the fire
 * timer and, while the trigger is held, tries a shot. A shot must first be accepted by the heat
 * system, then costs time and makes its sound whether or not it hits. With a target, the damage is
 * worked out and passed to the boss and any weakpoint.
 */
#include "Scripts/AR_Raid_Prototype/Combat/DamageSystem.h"

#include "Engine/Core/Format.h"
#include "Scripts/AR_Raid_Prototype/Combat/ARRaidAudioSynthesizer.h"
#include "Scripts/AR_Raid_Prototype/Combat/CombatStateMachine.h"

namespace ZuviQuest::ARRaid::Combat
{
void DamageSystem::OnStart()
{
    FindIfMissing(_aimController);
    FindIfMissing(_targetingSystem);
    FindIfMissing(_heatSystem);
    // Without a weapon given here, the heat system keeps its own definition.
    if (_heatSystem && _weaponDefinition)
        _heatSystem->SetWeaponDefinition(*_weaponDefinition);
}

void DamageSystem::OnUpdate()
{
    if (!CombatStateMachine::IsFightOn())
        return;
    if (_fireTimer > 0)
        _fireTimer -= Time::Delta();
    if (_aimController && _aimController->IsFiring() && _fireTimer <= 0)
        TryShoot();
}

void DamageSystem::TryShoot()
{
    // Asking also adds the heat, so it is done only once the timer allows a shot. A refusal leaves
    // the timer alone, and the next frame asks again.
    if (_heatSystem && !_heatSystem->TryAddShotHeat())
        return;
    _fireTimer = 1 / WeaponDefinition().fireRate;
    ARRaidAudioSynthesizer::Instance()->PlayBlasterShot();
    OnShotFired.Raise();
    if (_targetingSystem && _targetingSystem->HasTarget())
        ResolveHit(*_targetingSystem->CurrentTargetMonster(), _targetingSystem->CurrentTargetWeakpoint(),
                   _targetingSystem->CurrentTargetDistance());
}

// Spends a boosted shot along with reading its multiplier. The multiplier is read first, since
// spending the last shot ends the buff. A shot without a target never gets here and keeps the
// boost.
float DamageSystem::TakeBoost()
{
    if (!_heatSystem)
        return 1;
    const float boost = _heatSystem->ActiveDamageMultiplier();
    _heatSystem->ConsumeBoostedShot();
    return boost;
}

void DamageSystem::ResolveHit(MonsterController& boss, MonsterWeakpoint* weakpoint, float distance)
{
    const auto weapon = WeaponDefinition();
    const float range = weapon.rangeProfile.value_or(CombatRangeProfile()).GetDamageMultiplier(distance);
    const bool critical =
        weakpoint && weakpoint->IsExposed() && CombatRangeProfile::IsWeakpointCriticalAllowed(distance);
    // A base of 10 at range factor 0.5, on a weakpoint worth 2 and with a boost of 1.5, deals 15.
    // A covered weakpoint counts as 1.
    const float damage = weapon.baseDamage * range * (critical ? weakpoint->DamageMultiplier() : 1) * TakeBoost();
    if (damage <= 0)
        return;

    // Counted first: a killing shot opens the victory card, which reads the total.
    _totalDamageDealt += damage;
    boss.TakeDamage(damage);
    if (weakpoint)
        weakpoint->TakeDamage(damage);

    auto& sounds = *ARRaidAudioSynthesizer::Instance();
    critical ? sounds.PlayCrit() : sounds.PlayHit();
    OnShotHitTarget.Raise(damage, critical, (weakpoint ? weakpoint->GetNode() : boss.GetNode()).Position());
    Log::Message("{}", Format("[DamageSystem] Hit! Dmg: {0:F0} (Crit: {1}, Dist: {2:F1}m, RangeMult: {3:F2})", damage,
                              critical, distance, range));
}
} // namespace ZuviQuest::ARRaid::Combat
