#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Render/RenderTarget.h"
#include "Engine/Scene/Node.h"

namespace Engine
{

/// A perspective view along its node's forward axis. While enabled it draws every frame, into its target or else over
/// the screen.
///
/// Screen points are pixels of the target, or of the virtual screen, from the bottom left; viewport points run from 0
/// to 1. Their z is the distance in metres in front of the camera, negative behind it.
class Camera : public Component
{
public:
    /// The first enabled camera that draws on the screen, or null.
    static Camera* Main();

    /// Width over height: that of what it draws into, unless one was set.
    float Aspect() const;
    void SetAspect(std::optional<float> aspect) { _aspect = aspect; }
    Vec2 PixelSize() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    Vec3 WorldToViewportPoint(Vec3 position) const;
    Vec3 WorldToScreenPoint(Vec3 position) const;
    Vec3 ViewportToWorldPoint(Vec3 point) const;
    /// The rays start on the near plane.
    Ray ViewportPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point) const;

    /// Draws into `Target` now, even when disabled. Without a target it does nothing.
    void Render();
    /// A multisampled picture of the scene alone, without the interface, at the aspect of that size.
    Bitmap Capture(int width, int height);

    /// Vertical, in degrees.
    float FieldOfView = 60;
    float NearPlane = 0.3f;
    float FarPlane = 1000;
    /// Shown where nothing is drawn. The sky, when there is one, replaces an opaque background.
    Color Background{0.19f, 0.3f, 0.47f};
    std::uint32_t CullingMask = Layers::All;
    RenderTargetPtr Target;

private:
    void OnAwake() override;
    /// Half the view's width and height at a distance of one metre.
    Vec2 HalfExtent() const;

    std::optional<float> _aspect;
};

} // namespace Engine
