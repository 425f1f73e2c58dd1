#pragma once

#include "Scripts/AR_Raid_Prototype/Combat/AimController.h"
#include "Scripts/AR_Raid_Prototype/Data/WeaponDefinition.h"

namespace ZuviQuest::ARRaid::Combat
{
/// The weapon's heat, from 0 to 1. Full heat locks it for a while; releasing the trigger in the sweet spot dumps the
/// heat and boosts the next shots.
class HeatSystem final : public Component
{
public:
    float CurrentHeat() const { return _currentHeat; }
    bool IsOverheated() const { return _isOverheated; }
    bool IsInSweetSpot() const;
    /// Seconds after the trigger's release before cooling begins.
    float CoolingGracePeriod() const { return _coolingGracePeriod; }
    float CooldownDelayRemaining() const { return _cooldownDelayTimer; }
    int BoostedShotsRemaining() const { return _bonusBoostedShotsRemaining; }
    bool HasActiveDamageBuff() const { return _bonusBoostedShotsRemaining > 0; }
    float ActiveDamageMultiplier() const;

    /// False while overheated. The shot that fills the gauge is still allowed.
    bool TryAddShotHeat();
    void ConsumeBoostedShot();
    void SetWeaponDefinition(WeaponDefinition weapon) { _weaponDefinition = std::move(weapon); }

    Event<float> OnHeatChanged;
    Event<> OnOverheatStarted;
    Event<> OnOverheatEnded;
    Event<> OnPerfectCooldownTriggered;

private:
    void OnStart() override { FindIfMissing(_aimController); }
    void OnUpdate() override;

    void SetHeat(float heat);
    void Overheat();
    void DrainLockout();
    void PerfectCooldown();

    static constexpr float _coolingGracePeriod = 0.3f;

    WeaponDefinition _weaponDefinition;
    float _currentHeat = 0;
    bool _isOverheated = false;
    float _overheatTimer = 0;
    float _cooldownDelayTimer = 0;
    int _bonusBoostedShotsRemaining = 0;
    Ref<AimController> _aimController;
};
} // namespace ZuviQuest::ARRaid::Combat
