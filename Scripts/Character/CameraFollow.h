#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Character
{
class PlayerOcclusionFader;

struct CameraFollowOptions
{
    float targetHeight = 0.86f; ///< Metres above the target's root at which the camera looks.
    float minDistance = 4;      ///< The reach of pinch and wheel, in metres.
    float maxDistance = 32;
    bool is3DMode = true;
    float pitch2D = 82;
    float distance2D = 26;
    float orbitSensitivityX = 0.25f; ///< Degrees per pixel dragged.
    float orbitSensitivityY = 0.2f;
    float zoomSensitivity = 2.5f;
    float followSmoothTime = 0.12f; ///< Seconds.
    float rotationSmoothSpeed = 12; ///< Per second.
};

/// The map camera. It orbits the avatar as the player drags, pinches and scrolls, in a tilted or a top-down view, can
/// look elsewhere for a while, and has an aerial mode that other screens steer. Find it with `FindFirst`.
///
/// Yaw 0 looks north and 90 east; pitch is the angle above the horizon.
class CameraFollow final : public Component
{
public:
    explicit CameraFollow(Node* target = nullptr, CameraFollowOptions options = {});

    Node* Target() const { return _target.Get(); }
    /// The camera starts turned toward the target's face.
    void SetTarget(Node* target);

    bool Is3DMode() const { return _is3DMode; }
    /// The 2D view also turns north up.
    void SetViewMode(bool is3D);
    void Toggle2D3D() { SetViewMode(!_is3DMode); }
    void ResetToNorth() { _wanted.Yaw = 0; }

    bool IsFocusing() const { return _hasFocus; }
    /// Looks at a world point for at least half a second.
    void FocusOn(Vec3 point, float seconds);
    void ClearFocus() { _hasFocus = false; }

    /// Whether a press at this screen point belongs to the interface rather than to the map.
    bool IsPointerOverInteractiveUI(Vec2 screenPoint) const;

    // Outside aerial mode, all of these but `EnterAerialMode` do nothing.

    bool IsAerialMode() const { return _aerialMode; }
    bool IsAerialTopDown() const { return _aerialTopDown; }
    Vec3 AerialCenter() const { return _aerialCenter; }
    void EnterAerialMode();
    /// Glides back to the view from before.
    void ExitAerialMode();
    void ToggleAerialTilt();
    void RecenterAerial();
    /// The distance is kept within 38..150 m.
    void FocusAerial(Vec3 worldPosition, float distance);
    /// Drags the ground by so many pixels, to at most 420 m from the target.
    void PanAerial(Vec2 screenDelta);
    void ZoomAerial(float deltaDistance);

    /// True for the 3D view.
    Event<bool> OnViewModeChanged;

private:
    struct Orbit
    {
        float Yaw = 0;
        float Pitch = 42;
        float Distance = 13.5f;
    };

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    bool ReadPinch();
    void ReadDrag();
    void ReadWheel();
    void Zoom(float meters);
    Vec3 EyeLevel(Vec3 point) const { return point + Vec3(0, _options.targetHeight, 0); }
    void GlideAerial();
    void GlideFollow();
    void Approach(const Orbit& wanted, float share);

    CameraFollowOptions _options;
    Ref<Node> _target;
    Ref<PlayerOcclusionFader> _occlusionFader;
    bool _is3DMode;
    bool _isDragging = false;

    Orbit _wanted;
    Orbit _current;
    Vec3 _followVelocity;
    Vec3 _smoothTargetCenter;

    bool _hasFocus = false;
    Vec3 _focusPoint;
    float _focusUntil = 0;

    bool _aerialMode = false;
    bool _aerialTopDown = false;
    Vec3 _aerialCenter;
    float _aerialTargetDistance = 0;
    float _aerialTargetPitch = 0;
    Orbit _savedBeforeAerial;
};
} // namespace ZuviQuest::Character
