#pragma once

#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Scripts/AR_Raid_Prototype/Raid.h"

namespace ZuviQuest::ARRaid::Combat
{
/// Turns the frame's input into the view, the reticle, the trigger and dodges. Positions are screen pixels, y up.
class AimController final : public Component
{
public:
    Vec2 ScreenAimPoint() const;
    /// From the camera through the reticle; without a camera, along this node's forward axis.
    Ray CurrentAimRay();
    bool IsFiring() const { return _isFiring; }
    /// These three hold until this component's next update.
    bool JustReleasedFire() const { return _justReleasedFire; }
    bool JustFlickedLeft() const { return _justFlickedLeft; }
    bool JustFlickedRight() const { return _justFlickedRight; }

    /// Pulls the reticle toward a target that is near it. The pull adds up from frame to frame until the next drag.
    void ApplySoftAssistFriction(Vec2 target, float strength);

    /// -1 is left and 1 right.
    Event<int> OnQuickFlickDodge;

private:
    void OnUpdate() override;

    Camera* FindCamera();
    Vec2 ComputeAimPoint() const;
    void TurnCamera(const Input& input);
    void ReadDodgeKeys(const Input& input);
    void ReadTrigger(const PointerState& pointer);
    void Release(Vec2 position);
    void Flick(int direction);

    Vec2 _screenAimPoint;
    Vec2 _aimDragOffset;
    Vec2 _softAssistOffset;
    Vec2 _touchStartPos;
    float _touchStartTime = 0;
    bool _isFiring = false;
    bool _justReleasedFire = false;
    bool _justFlickedLeft = false;
    bool _justFlickedRight = false;
    float _yaw = 0;
    float _pitch = 0;
    /// The main camera by default.
    Ref<Camera> _arCamera;

    static constexpr float _mouseSensitivity = 2.5f; ///< Degrees per ten pixels.
    static constexpr float _dragSensitivity = 1.5f;
};
} // namespace ZuviQuest::ARRaid::Combat
