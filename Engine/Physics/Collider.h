#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"

namespace Engine
{
/// A convex shape that casts can hit while it is enabled. It follows its node's position, rotation and scale.
class Collider : public Component
{
public:
    /// In the node's space.
    Vec3 Center;
    /// Casts can be told to pass through triggers.
    bool IsTrigger = false;

    /// In world space. A point inside gives itself.
    virtual Vec3 ClosestPoint(Vec3 point) const = 0;
    virtual Engine::Bounds Bounds() const = 0;

protected:
    explicit Collider(Vec3 center) : Center(center) {}

    Vec3 WorldCenter() const;

private:
    void OnAwake() override;
};

class BoxCollider final : public Collider
{
public:
    explicit BoxCollider(Vec3 size = Vec3(1), Vec3 center = {}) : Collider(center), Size(size) {}

    Vec3 Size;

    Vec3 ClosestPoint(Vec3 point) const override;
    Engine::Bounds Bounds() const override;
};

/// It stays round: the radius grows with the node's largest scale.
class SphereCollider final : public Collider
{
public:
    explicit SphereCollider(float radius = 0.5f, Vec3 center = {}) : Collider(center), Radius(radius) {}

    float Radius;

    Vec3 ClosestPoint(Vec3 point) const override;
    Engine::Bounds Bounds() const override;

private:
    float WorldRadius() const;
};

/// For a component beside a collider: it hears when the pointer is pressed on that collider, as the main camera sees
/// it, unless the interface takes the press.
class ColliderPressHandler
{
public:
    virtual ~ColliderPressHandler() = default;
    virtual void OnColliderPressed() = 0;
};
} // namespace Engine
