#pragma once

#include "Engine/Render/Renderer.h"
#include "Scripts/AR_Raid_Prototype/Raid.h"

namespace ZuviQuest::ARRaid::Monster
{
/// A part of the boss, with a collider on its own node, that takes critical hits and breaks.
class MonsterWeakpoint final : public Component
{
public:
    explicit MonsterWeakpoint(std::string name = "Core Crystal", float damageMultiplier = 2.5f,
                              float maxBreakHealth = 500);

    const std::string& WeakpointName() const { return _weakpointName; }
    float DamageMultiplier() const { return _damageMultiplier; }
    float MaxBreakHealth() const { return _maxBreakHealth; }
    float CurrentBreakHealth() const { return _currentBreakHealth; }
    bool IsExposed() const { return _isExposed && !_isBroken; }
    bool IsBroken() const { return _isBroken; }

    /// Ignored unless it is exposed.
    void TakeDamage(float rawDamage);
    void SetExposed(bool exposed) { _isExposed = exposed; }
    /// Whole, exposed and glowing again.
    void ResetWeakpoint();

    Event<MonsterWeakpoint&, float> OnWeakpointDamaged;
    Event<MonsterWeakpoint&> OnWeakpointBroken;

private:
    void OnAwake() override;
    void Break();
    void SetGlow(Color emission);

    std::string _weakpointName;
    float _damageMultiplier;
    float _maxBreakHealth;
    float _currentBreakHealth;
    bool _isExposed = true;
    bool _isBroken = false;
    Color _baseEmissionColor = Color::Clear;
    /// What stops glowing at the break; the renderer on this node by default.
    Ref<Renderer> _weakpointRenderer;
};
} // namespace ZuviQuest::ARRaid::Monster
