/*
 * Builds four cubes under a root node at start and circles them from frame to frame while that
 * root is active. Stagger and death events, from a MonsterController on this node or above it,
 * switch the root on and off. The angle stands still while the root is off, so a later stagger
 * carries on from where the last one stopped.
 */
#include "Scripts/AR_Raid_Prototype/Monster/OrbitingDizzyStars.h"

#include "Engine/Render/Primitives.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterController.h"

namespace ZuviQuest::ARRaid::Monster
{
void OrbitingDizzyStars::OnStart()
{
    if (auto* boss = GetNode().GetInParents<MonsterController>())
    {
        boss->OnStaggerStarted.Subscribe(this, &OrbitingDizzyStars::ShowStars);
        boss->OnStaggerEnded.Subscribe(this, &OrbitingDizzyStars::HideStars);
        boss->OnMonsterDied.Subscribe(this, &OrbitingDizzyStars::HideStars);
    }
    BuildStars();
}

void OrbitingDizzyStars::BuildStars()
{
    _orbitRoot = GetNode().AddChild("DizzyStars_OrbitRoot", false).SetLocalPosition({0, _orbitHeightOffset, 0});
    const auto material = Material::Lit({1, 0.88f, 0.15f}, Color{2.2f, 1.87f, 0.33f, 2.2f});
    for (int i = 0; i < _starCount; ++i)
        AddPrimitive(*_orbitRoot, fmt::format("DizzyStar_{0}", i), Primitive::Cube, material, {.Scale = Vec3(0.2f)});
}

void OrbitingDizzyStars::SetShown(bool shown)
{
    if (_orbitRoot)
        _orbitRoot->SetActive(shown);
}

void OrbitingDizzyStars::OnUpdate()
{
    if (!_orbitRoot || !_orbitRoot->IsActiveSelf())
        return;
    _currentAngle += _orbitSpeed * Time::Delta();
    for (int i = 0; i < _starCount; ++i)
    {
        // The stars stand 90 degrees apart: with _currentAngle at 30, star 1 is at 120 degrees.
        const float degrees = 360.f / _starCount * float(i) + _currentAngle;
        // Twice the orbit's angle, offset by 45 degrees per star, so they don't rise together.
        const float bob = 0.12f * std::sin((45 * float(i) + 2 * _currentAngle) * DegToRad);
        _orbitRoot->Child(i)
            .SetLocalPosition(
                {_orbitRadius * std::cos(degrees * DegToRad), bob, _orbitRadius * std::sin(degrees * DegToRad)})
            .SetLocalRotation(Euler(degrees, degrees / 2, 0));
    }
}

void OrbitingDizzyStars::OnDestroy()
{
    if (_orbitRoot)
        _orbitRoot->Destroy();
}
} // namespace ZuviQuest::ARRaid::Monster
