#pragma once

#include "Scripts/AR_Raid_Prototype/Combat/HeatSystem.h"
#include "Scripts/AR_Raid_Prototype/Combat/TargetingSystem.h"

namespace ZuviQuest::ARRaid::Combat
{
/// Fires at the weapon's rate while the trigger is held, and deals each shot's damage to what is targeted.
class DamageSystem final : public Component
{
public:
    /// A weapon given here is also handed to the heat system.
    explicit DamageSystem(std::optional<Data::WeaponDefinition> weapon = {}) : _weaponDefinition(std::move(weapon)) {}

    float TotalDamageDealt() const { return _totalDamageDealt; }
    Data::WeaponDefinition WeaponDefinition() const { return _weaponDefinition.value_or(Data::WeaponDefinition()); }

    Event<> OnShotFired;
    /// The damage, whether it was critical, and where the weakpoint or the boss is.
    Event<float, bool, Vec3> OnShotHitTarget;

private:
    void OnStart() override;
    void OnUpdate() override;

    void TryShoot();
    void ResolveHit(MonsterController& boss, MonsterWeakpoint* weakpoint, float distance);
    float TakeBoost();

    std::optional<Data::WeaponDefinition> _weaponDefinition;
    float _fireTimer = 0;
    float _totalDamageDealt = 0;
    Ref<AimController> _aimController;
    Ref<TargetingSystem> _targetingSystem;
    Ref<HeatSystem> _heatSystem;
};
} // namespace ZuviQuest::ARRaid::Combat
