/*
 * Animates a monster through arrival, combat and death from one accumulated clock. The late update
 * adds unscaled seconds and then runs either the sway or the death step, which rewrites the
 * visual's pose and the renderers' visibility and flash. Sway poses are computed from the cached
 * base pose, so they do not drift. PrepareArrival must come before BeginCombat, since it clears
 * the combat flag, and hits count only between BeginCombat and the fifth hit.
 */
#include "Scripts/AR_Field_Test/Presentation/FloatingMonsterPresentation.h"

#include <cmath>
#include <numbers>

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
// 0.18 m/s for 1.4 s, about 0.25 m in total.
constexpr float DeathRiseMeters = 0.18f * FloatingMonsterPresentation::DeathSeconds;
constexpr float DeathShrink = 0.18f;
constexpr float DeathFlash = 0.7f;
constexpr float HitPushMeters = 0.06f;
constexpr int LastOrder = 100000;
} // namespace

FloatingMonsterPresentation::FloatingMonsterPresentation(Node* visual, MeshRenderer* cloth)
    : _visual(visual), _cloth(cloth)
{}

void FloatingMonsterPresentation::OnAwake()
{
    CacheBasePose();
}

int FloatingMonsterPresentation::ExecutionOrder() const
{
    return LastOrder; // the sway lands after everything else has moved the monster this frame
}

void FloatingMonsterPresentation::OnLateUpdate()
{
    AdvancePresentation(Time::UnscaledDelta());
}

bool FloatingMonsterPresentation::IsAlive() const
{
    return !_isPresentationPaused && _isInCombat && !_isDying && _health > 0;
}

void FloatingMonsterPresentation::SetPresentationPaused(bool paused)
{
    _isPresentationPaused = paused;
}

void FloatingMonsterPresentation::Configure(Node* visual, MeshRenderer* cloth)
{
    _visual = visual;
    _cloth = cloth;
    // Dropping the flag lets the next call capture the new visual's pose; otherwise the old one
    // would stay in force.
    _isCached = false;
    CacheBasePose();
}

void FloatingMonsterPresentation::CacheBasePose()
{
    // Captured once, because a later call would take a swayed pose for the base.
    if (_isCached || !_visual)
        return;
    _isCached = true;
    _baseLocalPosition = _visual->LocalPosition();
    _baseLocalRotation = _visual->LocalRotation();
    _baseScale = _visual->LocalScale();
    if (_cloth)
        _cloth->Overrides = {};
    _trim.clear();
    for (Renderer* renderer : _visual->GetAllInChildren<Renderer>(Inactive::Include))
        if (renderer != _cloth.Get())
            _trim.emplace_back(renderer);
    _hitVolume = GetNode().FindChild("Monster_HitVolume");
    _flutterIndex = _cloth ? _cloth->BlendShapeIndex("RobeFlutter") : -1;
}

void FloatingMonsterPresentation::PrepareArrival()
{
    CacheBasePose();
    _health = MaxHealth;
    _isInCombat = false;
    _isDying = false;
    _presentationTime = 0;
    // Ten seconds before the restarted clock, so the flash term, 1 - 10 / 0.24, clamps to zero at
    // first.
    _hitTime = -10;
    _motionTime = 0;
    if (_visual)
        _visual->SetLocalPosition(_baseLocalPosition).SetLocalRotation(_baseLocalRotation).SetLocalScale(_baseScale);
    if (_hitVolume)
        _hitVolume->SetActive(false);
    SetAppearance(0, 0);
}

void FloatingMonsterPresentation::SetAppearance(float visibility, float flash)
{
    if (!_cloth)
        return;
    _cloth->Overrides.SetFloat("_Visibility", visibility);
    _cloth->Overrides.SetFloat("_HitFlash", flash);
    for (const auto& renderer : _trim)
        if (renderer)
        {
            renderer->Overrides.SetFloat("_Visibility", visibility);
            renderer->Overrides.SetFloat("_HitFlash", flash);
        }
}

void FloatingMonsterPresentation::BeginCombat()
{
    _isInCombat = true;
    if (_hitVolume)
        _hitVolume->SetActive(true);
}

void FloatingMonsterPresentation::ReceiveHit()
{
    if (_isPresentationPaused || !_isInCombat || _isDying || _health <= 0)
        return;
    --_health;
    _hitTime = _presentationTime;
    Log::Message("[FloatingMonster] Hit; health={}/5", _health);
    if (_health > 0)
        return;
    _isDying = true;
    _deathTime = _presentationTime;
    // The death starts from the swayed position, so the monster does not jump back to its base
    // first.
    _deathStartPosition = _visual ? _visual->LocalPosition() : Vec3{};
    if (_hitVolume)
        _hitVolume->SetActive(false);
    Log::Message("[FloatingMonster] Death animation started; hitbox disabled.");
}

void FloatingMonsterPresentation::AdvancePresentation(float seconds)
{
    // A skipped step adds no time, so a paused death resumes where it stopped.
    if (!_visual || _isPresentationPaused || !GetNode().IsActive() || !std::isfinite(seconds) || seconds < 0)
        return;
    _presentationTime += seconds;
    if (_isDying)
        AdvanceDeath();
    else if (_isInCombat)
        AdvanceCombat(seconds);
}

void FloatingMonsterPresentation::AdvanceDeath()
{
    const float t = Clamp01((_presentationTime - _deathTime) / DeathSeconds);
    _visual->SetLocalPosition(_deathStartPosition + Axis::Up * (DeathRiseMeters * t))
        .SetLocalRotation(Euler(-18 * t, 28 * t, 12 * t) * _baseLocalRotation)
        .SetLocalScale(_baseScale * (1 - DeathShrink * t));
    // Halfway, after 0.7 s, the flash is 0.35, the rise 0.126 m and the scale 0.91 of the base.
    SetAppearance(1 - SmoothStep01(t), DeathFlash * (1 - t));
    if (t < 1)
        return;
    Log::Message("[FloatingMonster] Death animation completed; monster hidden.");
    GetNode().SetActive(false);
}

void FloatingMonsterPresentation::AdvanceCombat(float seconds)
{
    // This clock runs only in combat, so the sway sets out from zero offset at the base pose.
    _motionTime += seconds;
    const float m = _motionTime;
    // Falls from 1 at the hit to 0 after 0.24 s. At 0.12 s it is 0.5, where the recoil sine below
    // is -1 and the push reaches its full 6 cm.
    const float h = Clamp01(1 - (_presentationTime - _hitTime) / HitFlashSeconds);
    SetAppearance(1, h);
    // Each hit also pushes the monster back by up to 6 cm.
    const Vec3 offset{0.22f * std::sin(0.72f * m), 0.075f * std::sin(1.55f * m),
                      0.14f * std::sin(0.46f * m) + HitPushMeters * std::sin(-std::numbers::pi_v<float> * h)};
    _visual->SetLocalPosition(_baseLocalPosition + offset)
        .SetLocalRotation(_baseLocalRotation *
                          Euler(1.5f * std::sin(1.2f * m), 7 * std::sin(0.65f * m), 2.2f * std::sin(0.9f * m)));
    // The hit volume takes the same offset, so it follows both the sway and the recoil.
    if (_hitVolume)
        _hitVolume->SetLocalPosition(offset);
    if (_cloth && _flutterIndex >= 0)
        _cloth->SetBlendShapeWeight(_flutterIndex,
                                    std::clamp(38 + 24 * std::sin(2.7f * m) + 8 * std::sin(5.1f * m), 0.f, 100.f));
}
} // namespace ZuviQuest::ARRaid::Phase0
