/*
 * Fades out buildings whose bounds cut the line from this node to the target. Three jobs run at
 * different rates: Rescan rebuilds the list of building renderers, TestOcclusion marks those in
 * the way, and AnimateFades moves each one's opacity towards its mark every frame. The list
 * carries the fade state between them. All timing is unscaled, so fading goes on while game time
 * is paused or slowed.
 */
#include "Scripts/Character/PlayerOcclusionFader.h"

#include "Engine/Render/Renderer.h"
#include "Engine/Tiles/BuildingGroup.h"

namespace ZuviQuest::Character
{
namespace
{
constexpr float OccludedOpacity = 0.08f;
constexpr float FadeOutSeconds = 0.14f;
constexpr float FadeInSeconds = 0.32f;
constexpr float VisibilityCheckSeconds = 0.08f;
constexpr float RendererRefreshSeconds = 1.5f;

constexpr float MinTargetHeightMeters = 0.1f;
constexpr float AimHeightShare = 0.85f;
constexpr float MinSightMeters = 0.1f;
constexpr float BoundsMarginMeters = 0.1f;
constexpr float ClearanceMeters = 0.05f;
} // namespace

// With a null target the tests and fades stop, while the list is still refreshed.
void PlayerOcclusionFader::SetTarget(Node* target, float height)
{
    _target = target;
    _targetHeight = std::max(height, MinTargetHeightMeters);
}

// Reflects the last occlusion test, not the fades, which may still be under way.
int PlayerOcclusionFader::OccludedRendererCount() const
{
    return static_cast<int>(std::ranges::count_if(_buildings, &Building::IsOccluding));
}

bool PlayerOcclusionFader::IsBuildingRenderer(const Renderer& renderer)
{
    // One matching material is enough; empty slots are skipped.
    return std::ranges::any_of(renderer.Materials, [](const MaterialPtr& material) {
        return material && material->Shader().Name == BuildingShaderName;
    });
}

void PlayerOcclusionFader::OnEnable()
{
    // Zero makes both jobs due in the first late update.
    _nextVisibilityCheck = 0;
    _nextRendererRefresh = 0;
}

void PlayerOcclusionFader::OnDisable()
{
    // Restores full opacity, so that no building stays faded while nothing updates it. The list is
    // emptied too, and the next enable starts with fresh entries.
    for (const Building& building : std::exchange(_buildings, {}))
        if (building.Renderer)
            building.Renderer->Overrides.SetFloat(OcclusionFadeId, 1);
}

void PlayerOcclusionFader::OnLateUpdate()
{
    const float now = Time::Unscaled();
    if (now >= _nextRendererRefresh)
    {
        Rescan();
        _nextRendererRefresh = now + RendererRefreshSeconds;
    }
    if (!_target)
        return;
    if (now >= _nextVisibilityCheck)
    {
        TestOcclusion();
        _nextVisibilityCheck = now + VisibilityCheckSeconds;
    }
    AnimateFades();
}

void PlayerOcclusionFader::Rescan()
{
    // The old entries are kept for the lookup below, so a building in mid-fade goes on from its
    // opacity instead of jumping.
    const std::vector<Building> earlier = std::exchange(_buildings, {});
    // Which building fades does not depend on the order, and a map with many pins has thousands of renderers to sort.
    for (Renderer* renderer : FindAllUnordered<Renderer>())
    {
        // A group's bounds hold a whole district; those of its buildings that could hide the avatar have left it.
        if (!renderer->IsEnabled() || !IsBuildingRenderer(*renderer) || renderer->GetNode().Get<BuildingGroup>())
            continue;
        const auto known = std::ranges::find(earlier, renderer, [](const Building& old) { return old.Renderer.Get(); });
        _buildings.push_back(known == earlier.end() ? Building{renderer} : *known);
    }
}

void PlayerOcclusionFader::TestOcclusion()
{
    const Vec3 eye = GetNode().Position();
    // Aims at 85% of the target's height: 0.89 m above its root for a height of 1.05.
    const Vec3 sight = _target->Position() + Vec3(0, AimHeightShare * _targetHeight, 0) - eye;
    const float distance = Length(sight);
    for (Building& building : _buildings)
    {
        building.IsOccluding = false;
        // The minimum distance also protects the division that normalizes the ray.
        if (distance <= MinSightMeters || !building.Renderer || !building.Renderer->IsActiveAndEnabled())
            continue;
        const Bounds bounds = building.Renderer->Bounds();
        const Bounds grown{bounds.Min - BoundsMarginMeters, bounds.Max + BoundsMarginMeters};
        // The ray has unit length, so the hit is in metres. A miss counts as infinitely far. With
        // the target 20 m away, a hit must lie nearer than 19.95 m to count.
        building.IsOccluding =
            grown.IntersectRay({eye, sight / distance}).value_or(Infinity) < distance - ClearanceMeters;
    }
}

void PlayerOcclusionFader::AnimateFades()
{
    for (Building& building : _buildings)
    {
        const float target = building.IsOccluding ? OccludedOpacity : 1;
        if (!building.Renderer || building.Fade == target)
            continue;
        const float seconds = target < building.Fade ? FadeOutSeconds : FadeInSeconds;
        // The durations are for the whole range from 0 to 1, so fading from 1 to 0.08 takes about
        // 0.13 s and returning about 0.29 s.
        building.Fade = StepToward(building.Fade, target, Time::UnscaledDelta() / seconds);
        building.Renderer->Overrides.SetFloat(OcclusionFadeId, building.Fade);
    }
}
} // namespace ZuviQuest::Character
