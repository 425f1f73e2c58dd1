/*
 * Takes damage until the break health is used up, then goes dark and reports the break to its
 * subscribers, among them the boss controller and the weakpoint registry. ResetWeakpoint restores
 * the health and the glow that was stored on waking.
 */
#include "Scripts/AR_Raid_Prototype/Monster/MonsterWeakpoint.h"

namespace ZuviQuest::ARRaid::Monster
{
namespace
{
constexpr std::string_view EmissionProperty = "_EmissionColor";
}

MonsterWeakpoint::MonsterWeakpoint(std::string name, float damageMultiplier, float maxBreakHealth)
    : _weakpointName(std::move(name)), _damageMultiplier(damageMultiplier), _maxBreakHealth(maxBreakHealth),
      _currentBreakHealth(maxBreakHealth)
{}

void MonsterWeakpoint::OnAwake()
{
    if (!_weakpointRenderer)
        _weakpointRenderer = GetNode().Get<Renderer>();
    if (const auto material = _weakpointRenderer ? _weakpointRenderer->SharedMaterial() : nullptr)
        _baseEmissionColor = material->GetColor(EmissionProperty);
}

void MonsterWeakpoint::TakeDamage(float rawDamage)
{
    if (!IsExposed())
        return;
    // The amount counts as given; _damageMultiplier is not applied here.
    _currentBreakHealth -= rawDamage;
    OnWeakpointDamaged.Raise(*this, rawDamage);
    if (_currentBreakHealth <= 0)
        Break();
}

void MonsterWeakpoint::Break()
{
    _isBroken = true;
    // Damage of 50 against 10 left gives -40, which is set back to zero before the break is
    // announced.
    _currentBreakHealth = 0;
    Log::Message("[MonsterWeakpoint] {} is broken.", _weakpointName);
    SetGlow(Color::Black);
    OnWeakpointBroken.Raise(*this);
}

void MonsterWeakpoint::ResetWeakpoint()
{
    _isBroken = false;
    _isExposed = true;
    _currentBreakHealth = _maxBreakHealth;
    SetGlow(_baseEmissionColor);
}

void MonsterWeakpoint::SetGlow(Color emission)
{
    // The override belongs to this renderer, so the shared material read in OnAwake keeps its
    // colour.
    if (_weakpointRenderer)
        _weakpointRenderer->Overrides.SetColor(EmissionProperty, emission);
}
} // namespace ZuviQuest::ARRaid::Monster
