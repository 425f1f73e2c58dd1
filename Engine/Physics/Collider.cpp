/*
 * Works out the world-space shape of colliders for casts, and turns pointer presses into calls on
 * the handlers beside the collider that was hit. The first collider to wake creates the shared
 * press listener, which casts one ray from the main camera for a press that the interface does not
 * take.
 */
#include "Engine/Physics/Collider.h"

#include "Engine/Input/Input.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/World.h"
#include "Engine/Ui/PointerRouter.h"

#include <algorithm>

namespace Engine
{
namespace
{
class ColliderPresses : public Object
{
public:
    ColliderPresses() { World::Current().OnPointer.Subscribe(this, &ColliderPresses::Deliver); }

private:
    void Deliver()
    {
        const auto& pointer = Input::Get().Pointer();
        const auto* camera = pointer.WasPressed ? Camera::Main() : nullptr;
        if (!camera || PointerRouter::IsOverUi(pointer.Position))
            return;

        // Only layers in both the camera's culling mask and the default cast mask count, so a
        // press passes through a collider that the camera leaves out.
        const auto hit = Physics::Raycast(
            camera->ScreenPointToRay(pointer.Position),
            {.MaxDistance = camera->FarPlane, .LayerMask = camera->CullingMask & CastOptions().LayerMask});
        if (!hit)
            return;
        for (auto* handler : hit->Collider->GetNode().GetAll<ColliderPressHandler>())
            handler->OnColliderPressed();
    }
};
} // namespace

void Collider::OnAwake()
{
    Static<ColliderPresses>();
}

Vec3 Collider::WorldCenter() const
{
    return GetNode().TransformPoint(Center);
}

Vec3 BoxCollider::ClosestPoint(Vec3 point) const
{
    // Scaling the box instead of unscaling the point keeps a scale of zero harmless.
    const Vec3 center = WorldCenter();
    const Quat rotation = GetNode().Rotation();
    // Half the size in world units: a side of 2 at scale -3 gives 3, so a local x of 5 is clamped
    // to 3.
    const Vec3 extents = glm::abs(Size * GetNode().WorldScale()) * 0.5f;
    const Vec3 local = Inverse(rotation) * (point - center);
    const Vec3 nearest = glm::clamp(local, -extents, extents);
    // An inside point is returned untouched, so its distance is exactly 0, free of rounding from
    // the two rotations.
    return nearest == local ? point : center + rotation * nearest;
}

Bounds BoxCollider::Bounds() const
{
    return Engine::Bounds::Around(Center, glm::abs(Size)).Transformed(GetNode().WorldMatrix());
}

float SphereCollider::WorldRadius() const
{
    const Vec3 scale = glm::abs(GetNode().WorldScale());
    // With radius 0.5 and scale (1, 2, -3) this gives 1.5.
    return std::abs(Radius) * std::max({scale.x, scale.y, scale.z});
}

Vec3 SphereCollider::ClosestPoint(Vec3 point) const
{
    const Vec3 center = WorldCenter();
    const float radius = WorldRadius();
    const float distance = Distance(point, center);
    // The first case also takes a point at the very centre, where the division would be by zero.
    return distance <= radius ? point : center + (point - center) * (radius / distance);
}

Bounds SphereCollider::Bounds() const
{
    return Engine::Bounds::Around(WorldCenter(), Vec3(2 * WorldRadius()));
}
} // namespace Engine
