#pragma once

#include "Scripts/AR_Raid_Prototype/Raid.h"

namespace ZuviQuest::ARRaid::Monster
{
class PortalGroundSpawner;

/// Moves `angle` for one frame in `direction` (1 or -1), which reverses at the limit on either side.
void SwingWithin(float& angle, float& direction, float degreesPerSecond, float limit);
/// On a circle about the world's vertical axis, `degrees` clockwise from forward.
Vec3 PointOnArc(float degrees, float radius, float height);

/// The boss's flight once it has left the portal: it hovers and sways, spins while dizzy, and falls when defeated.
class MonsterAerialMovement final : public Component
{
public:
    void SetTargetFlightPosition(Vec3 position) { _basePosition = position; }
    void TriggerDizzySpin(float seconds);
    /// Also sets the boss upright.
    void ClearDizzySpin();
    /// `onComplete` runs once, when the boss has shrunk away.
    void PlayDefeatDescent(std::function<void()> onComplete = {});

private:
    void OnStart() override;
    void OnUpdate() override;

    void Fall();
    void Wobble();
    void Hover();
    void FaceCamera();

    Ref<Node> _cameraTransform;
    Ref<PortalGroundSpawner> _portalSpawner;
    Vec3 _basePosition;
    float _currentStrafeAngle = 0;
    float _strafeDir = 1;
    float _hoverTimer = 0;
    bool _isDizzyStaggered = false;
    float _staggerRemaining = 0;
    bool _isDying = false;
    std::function<void()> _onDescentComplete;

    static constexpr float _hoverAmplitude = 0.35f; ///< Metres.
    static constexpr float _hoverFrequency = 1.4f;  ///< Hertz.
    static constexpr float _strafeSpeed = 0.25f;    ///< In units of 25 degrees per second.
    /// Keeps the boss inside a portrait view.
    static constexpr float _strafeMaxAngle = 9;
    static constexpr float _pitchTiltOffset = 15;  ///< Degrees, nose down.
    static constexpr float _dizzySpinSpeed = 360;  ///< Degrees per second.
    static constexpr float _deathFallSpeed = 4.5f; ///< Metres per second.
};
} // namespace ZuviQuest::ARRaid::Monster
