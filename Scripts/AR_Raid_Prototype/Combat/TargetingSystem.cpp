/*
 * Casts along the aim ray each frame and keeps the monster, weakpoint, distance and point it
 * finds. With a target in front of the camera, it then pulls the reticle toward the hit point,
 * closing the loop with the aim controller.
 */
#include "Scripts/AR_Raid_Prototype/Combat/TargetingSystem.h"

#include "Engine/Physics/Physics.h"

namespace ZuviQuest::ARRaid::Combat
{
namespace
{
constexpr float SoftAssistStrength = 0.35f;
} // namespace

void TargetingSystem::OnUpdate()
{
    FindIfMissing(_aimController);
    if (!_aimController)
        return;
    Cast(_aimController->CurrentAimRay());
    const Camera* camera = Camera::Main();
    if (!HasTarget() || !camera)
        return;
    // A depth of zero or less lies behind the camera, where the screen position means nothing for
    // aiming.
    if (const Vec3 onScreen = camera->WorldToScreenPoint(_position); onScreen.z > 0)
        _aimController->ApplySoftAssistFriction(Vec2(onScreen), SoftAssistStrength);
}

void TargetingSystem::Cast(const Ray& ray)
{
    _monster = nullptr;
    _weakpoint = nullptr;
    // With no hit, the position is the ray's far end, while the distance keeps its last value.
    _position = ray.At(_maxRaycastDistance);

    const CastOptions reach{.MaxDistance = _maxRaycastDistance, .LayerMask = _targetLayers};
    // The thin ray goes first, so a direct hit wins over something merely near the ray.
    auto hit = Physics::Raycast(ray, reach);
    if (!hit)
        hit = Physics::SphereCast(ray, _softAssistRadius, reach);
    if (!hit)
        return;
    _distance = hit->Distance;
    _position = hit->Point;
    const Node& node = hit->Collider->GetNode();
    // The weakpoint must sit on the struck collider's own node, while the monster is sought up the
    // tree. Scenery in the way gives neither, and so no target.
    _weakpoint = node.Get<MonsterWeakpoint>();
    _monster = node.GetInParents<MonsterController>();
}

Vec2 TargetingSystem::ApplySoftAssist(Vec2 rawScreenPosition, float friction) const
{
    const Camera* camera = Camera::Main();
    if (!HasTarget() || !camera)
        return rawScreenPosition;
    return Lerp(rawScreenPosition, Vec2(camera->WorldToScreenPoint(_position)), friction);
}
} // namespace ZuviQuest::ARRaid::Combat
