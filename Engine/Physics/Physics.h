#pragma once

#include "Engine/Physics/Collider.h"
#include "Engine/Scene/Node.h"

namespace Engine
{
struct CastOptions
{
    float MaxDistance = Infinity;
    std::uint32_t LayerMask = ~Layers::Mask(Layers::IgnoreRaycast);
    bool HitsTriggers = true;
};

struct RaycastHit
{
    Ref<Engine::Collider> Collider;
    Vec3 Point; ///< On the collider's surface.
    Vec3 Normal;
    float Distance = 0; ///< How far the ray, or the sphere's centre, went.
};

/// Casts against the current world's colliders, exact to about a millimetre. A cast never hits a collider that it
/// starts inside, nor one that is scaled to nothing.
namespace Physics
{
std::optional<RaycastHit> Raycast(const Ray& ray, const CastOptions& options = {});
/// Nearest first.
std::vector<RaycastHit> RaycastAll(const Ray& ray, const CastOptions& options = {});
/// The first collider that a sphere touches as its centre moves along the ray.
std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, const CastOptions& options = {});
/// The node of the nearest collider under a screen point, as the main camera sees it no farther than `maxDistance`;
/// null without a main camera or a hit. For use at once: keep a `Ref`, not the pointer.
Node* NodeAtScreenPoint(Vec2 screenPoint, float maxDistance);
} // namespace Physics
} // namespace Engine
