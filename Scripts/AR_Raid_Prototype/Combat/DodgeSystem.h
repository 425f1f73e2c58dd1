#pragma once

#include "Scripts/AR_Raid_Prototype/Combat/AimController.h"

namespace ZuviQuest::ARRaid::Combat
{
/// The short window in which a strike misses, and the cooldown after it.
class DodgeSystem final : public Component
{
public:
    bool IsDodgeActive() const { return _isDodgeActive; }
    bool CanDodge() const { return _cooldownTimer <= 0 && !_isDodgeActive; }
    float DodgeWindowRemaining() const { return std::max(0.f, _dodgeActiveTimer); }

    /// Negative is left and positive right. Nothing happens for 0, or unless `CanDodge`.
    void PerformDodge(int direction);
    /// For the attack that met an open window.
    void NotifySuccessfulDodge();

    Event<int> OnDodgeInitiated;
    Event<> OnDodgeEnded;
    Event<> OnPerfectDodgeSuccess;

private:
    void OnStart() override;
    void OnUpdate() override;

    float _dodgeActiveTimer = 0;
    float _cooldownTimer = 0;
    bool _isDodgeActive = false;
    Ref<AimController> _aimController;

    static constexpr float _dodgeWindowDuration = 0.55f; ///< Seconds.
    static constexpr float _dodgeCooldown = 0.75f;       ///< Seconds.
};
} // namespace ZuviQuest::ARRaid::Combat
