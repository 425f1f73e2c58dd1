/*
 * Converts between world, viewport and screen points, and has the shared scene renderer draw the
 * view. Screen conversions go through the viewport ones, which rest on the node's pose and the
 * view's half extent. Drawing goes into the camera's own target or, for a capture, into a
 * temporary one.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{

Camera* Camera::Main()
{
    for (Camera* camera : FindAll<Camera>())
        if (camera->IsEnabled() && !camera->Target)
            return camera;
    return nullptr;
}

void Camera::OnAwake()
{
    Static<SceneRenderer>();
}

float Camera::Aspect() const
{
    const Vec2 size = PixelSize();
    return _aspect.value_or(size.x / size.y);
}

Vec2 Camera::PixelSize() const
{
    return Target ? Vec2(Target->Width(), Target->Height()) : Screen::Size();
}

Mat4 Camera::ViewMatrix() const
{
    // The inverse of the node's pose: it moves the camera to the origin first, then undoes the
    // rotation.
    return glm::translate(glm::mat4_cast(Inverse(GetNode().Rotation())), -GetNode().Position());
}

Mat4 Camera::ProjectionMatrix(float aspect) const
{
    return glm::perspectiveLH_NO(FieldOfView * DegToRad, aspect, NearPlane, FarPlane);
}

Vec2 Camera::HalfExtent() const
{
    // 60 degrees at an aspect of 2 give about (1.15, 0.58).
    return Vec2(Aspect(), 1) * std::tan(FieldOfView * DegToRad / 2);
}

Vec3 Camera::WorldToViewportPoint(Vec3 position) const
{
    const Vec3 local = Inverse(GetNode().Rotation()) * (position - GetNode().Position());
    // A point level with the camera has no projection, and its z would be a zero divisor.
    if (local.z == 0)
        return {};
    return {0.5f + 0.5f * Vec2(local) / (HalfExtent() * local.z), local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 position) const
{
    return WorldToViewportPoint(position) * Vec3(PixelSize(), 1);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const
{
    const Vec3 local = Vec3((2.0f * Vec2(point) - 1.0f) * HalfExtent(), 1) * point.z;
    return GetNode().Position() + GetNode().Rotation() * local;
}

Ray Camera::ViewportPointToRay(Vec2 point) const
{
    // Left unnormalised, its forward part is 1, so scaling by the near distance reaches the near
    // plane even towards the corners.
    const Vec3 oneMetreAhead = GetNode().Rotation() * Vec3((2.0f * point - 1.0f) * HalfExtent(), 1);
    return {GetNode().Position() + oneMetreAhead * NearPlane, Normalized(oneMetreAhead)};
}

Ray Camera::ScreenPointToRay(Vec2 point) const
{
    return ViewportPointToRay(point / PixelSize());
}

void Camera::Render()
{
    if (Target)
        Static<SceneRenderer>().Draw(*this, Aspect(), *Target);
}

Bitmap Camera::Capture(int width, int height)
{
    RenderTarget target(width, height, true);
    // The aspect passed on is this target's own, not one set by `SetAspect`.
    Static<SceneRenderer>().Draw(*this, static_cast<float>(target.Width()) / target.Height(), target);
    return target.ReadPixels();
}

} // namespace Engine
