/*
 * Finds what a ray or a moving sphere meets by stepping towards each collider with the help of its
 * `ClosestPoint`. All casts go through `SweepAll`, which filters the world's colliders, sweeps
 * them one by one and sorts the hits; a ray is a sphere of radius 0.
 */
#include "Engine/Physics/Physics.h"

#include "Engine/Render/Camera.h"
#include "Engine/Scene/World.h"

#include <algorithm>

namespace Engine::Physics
{
namespace
{
constexpr float TouchingMeters = 0.001f;
constexpr int MaxSteps = 64;

bool IsCandidate(const Collider& collider, const CastOptions& options)
{
    // Only bounds that are zero on all three axes rule a collider out; a flat box can still be
    // hit.
    return collider.IsEnabled() && (options.HitsTriggers || !collider.IsTrigger) &&
           (options.LayerMask & Layers::Mask(collider.GetNode().Layer())) != 0 && collider.Bounds().Size() != Vec3();
}

/// A convex shape lies wholly behind the plane through its nearest point, so the sphere can always move on as far as
/// that plane. A few such steps either reach the shape or leave the sphere moving away from it.
std::optional<RaycastHit> Sweep(Collider& collider, const Ray& ray, float radius, float maxDistance)
{
    RaycastHit hit;
    for (int step = 0; step < MaxSteps && hit.Distance <= maxDistance; ++step)
    {
        const Vec3 center = ray.At(hit.Distance);
        hit.Point = collider.ClosestPoint(center);
        const float separation = Distance(center, hit.Point);
        // At contact a ray is too close to the surface to tell a direction, so the normal of the
        // step before is kept.
        if (separation > TouchingMeters)
            hit.Normal = (center - hit.Point) / separation;

        const float gap = separation - radius;
        if (gap <= TouchingMeters)
        {
            hit.Collider = collider;
            // Contact at step 0 means that the cast began inside or touching, which is no hit.
            return step == 0 ? std::nullopt : std::optional(hit);
        }

        const float approach = -Dot(hit.Normal, ray.Direction);
        // Written as a negation so that NaN also stops the sweep. Moving along the plane gives 0,
        // which must not reach the division below.
        if (!(approach > 0))
            break;
        // With a gap of 4 and a ray at 60 degrees to the plane's normal, `approach` is 0.5 and the
        // centre moves on by 8.
        hit.Distance += gap / approach;
    }
    return std::nullopt;
}

std::vector<RaycastHit> SweepAll(const Ray& ray, float radius, const CastOptions& options)
{
    std::vector<RaycastHit> hits;
    for (auto* collider : FindAll<Collider>())
    {
        if (!IsCandidate(*collider, options))
            continue;
        // The direction must have length 1, or `Distance` and `MaxDistance` would not be in world
        // units.
        if (auto hit = Sweep(*collider, {ray.Origin, Normalized(ray.Direction)}, radius, options.MaxDistance))
            hits.push_back(std::move(*hit));
    }
    std::ranges::stable_sort(hits, {}, &RaycastHit::Distance);
    return hits;
}
} // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, const CastOptions& options)
{
    return SphereCast(ray, 0, options);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, const CastOptions& options)
{
    return SweepAll(ray, 0, options);
}

std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, const CastOptions& options)
{
    const auto hits = SweepAll(ray, radius, options);
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

Node* NodeAtScreenPoint(Vec2 screenPoint, float maxDistance)
{
    const Camera* camera = Camera::Main();
    if (!camera)
        return nullptr;
    const auto hit = Raycast(camera->ScreenPointToRay(screenPoint), {.MaxDistance = maxDistance});
    return hit && hit->Collider ? &hit->Collider->GetNode() : nullptr;
}
} // namespace Engine::Physics
