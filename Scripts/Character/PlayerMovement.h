#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class Animator;
}

namespace ZuviQuest::Character
{
class CharacterFootAnchor;
class CuteChibiAnimator;
class DeviceHeadingController;

/// Speeds are m/s.
struct PlayerMovementOptions
{
    float walkSpeed = 1.35f;
    float runSpeed = 3.6f;
    float acceleration = 4.5f;
    float deceleration = 6;
    int totalIdleVariations = 4;
    float gpsRunThreshold = 3.8f;
    /// How long a walk goes on without a sign of motion.
    float gpsMotionHoldSeconds = 1.2f;
};

/// On the avatar's root, and how the rest of the game finds the player. The map driver moves the root; this turns that
/// motion into standing, walking or running, faces the body, feeds the animators and keeps the feet on the ground.
class PlayerMovement final : public Component
{
public:
    explicit PlayerMovement(PlayerMovementOptions options = {}) : _options(options) {}

    /// Either may be null.
    void BindAnimator(Animator* animator);
    void BindChibiAnimator(CuteChibiAnimator* animator);
    /// Counts the model animator's idle states and gives its parameters their first values.
    void ConfigureBoundAnimator();

    /// m/s, ramped between standing, walking and running.
    float CurrentMovementSpeed() const { return _currentMoveSpeed; }
    /// Only the GPS ever moves the avatar.
    bool IsMovingLocally() const { return false; }

    void HandleHeadingUpdated(float degrees) { _targetCompassHeading = degrees; }

private:
    int ExecutionOrder() const override { return 100; }
    void OnAwake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override { StopListening(); }
    void OnUpdate() override;

    void ListenToCompass();
    void StopListening();
    void MeasureMotion(float dt);
    float SpeedSample() const;
    void UpdateWalkLatch(float sample, float dt);
    void RampSpeed(float dt);
    void FaceWalkingDirection(float dt);
    void FaceCompass(float dt);
    void UpdateIdle(bool isMoving);
    void PickNewIdle();
    void Animate(bool isMoving);
    void StandOnGround();

    PlayerMovementOptions _options;
    Ref<Animator> _animator;
    Ref<CuteChibiAnimator> _chibiAnimator;
    Ref<CharacterFootAnchor> _footAnchor;
    Ref<DeviceHeadingController> _headingController;
    float _groundY = 0.0035f;

    float _idleVariationTimer = 0;
    float _idleVariationInterval = 8.5f;
    bool _wasMoving = false;
    int _currentIdleIndex = 0;
    int _availableIdleVariations = 1;

    Vec3 _lastGpsWorldPos;
    float _gpsWindowElapsed = 0;
    Vec3 _gpsAccumulatedDisp;
    Vec3 _gpsLastNetDir = Axis::Forward;
    float _gpsRollingSpeed = 0;

    bool _gpsIsWalkingLatched = false;
    float _gpsMoveSustainTimer = 0;
    float _gpsMotionHoldUntil = 0;
    float _lastMeasuredGpsSpeed = 0;

    float _currentMoveSpeed = 0;
    float _currentAnimSpeedParam = 0;

    std::optional<float> _targetCompassHeading;
    std::optional<float> _compassFilteredYaw;
    float _compassYawVelocity = 0;
};
} // namespace ZuviQuest::Character
