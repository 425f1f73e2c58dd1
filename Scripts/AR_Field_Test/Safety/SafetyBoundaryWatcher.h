#pragma once

#include "Engine/Ui/Immediate/Gui.h"
#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
class ARTrackingController;
class WorldAnchorManager;

/// Pauses the field test while the person holding the phone walks: during an outdoor placement test, walking fast for
/// a moment or drifting beyond the safe radius from where the test began moves the tracking state to `SafetyPaused`
/// and shows a red notice until the camera has been calm for 2 s. Indoor tests and idle phases are exempt. Runs on
/// scaled frame time.
class SafetyBoundaryWatcher : public Component, public GuiHandler
{
public:
    float SpeedThreshold = 1.5f;         ///< m/s of sustained camera translation that means walking
    float SpeedMustPersist = 0.35f;      ///< seconds
    float SafeRadius = 3;                ///< metres from the origin
    float TrackingJumpThreshold = 0.75f; ///< metres in one frame: a relocalisation, not a step

    SafetyBoundaryWatcher(ARTrackingController* trackingController = nullptr,
                          WorldAnchorManager* anchorManager = nullptr);

    bool IsSafetyTriggered() const { return _isSafetyTriggered; }
    float CurrentSpeedMetersPerSecond() const { return _currentSpeed; }
    float DisplacementFromSafetyOrigin() const { return _displacement; }
    /// True when the pause starts, false when it ends.
    Event<bool> OnSafetyStatusChanged;

    void CheckPhysicalMovement(float frameSeconds);
    void ResetMotionBaseline();
    void ClearSafetyPause();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnGui(Gui& gui) override;
    Node* SafetyCamera();

    Ref<ARTrackingController> _trackingController;
    Ref<WorldAnchorManager> _anchorManager;
    bool _isSafetyTriggered = false;
    float _safetyCooldown = 0;
    float _speedAboveThresholdSeconds = 0;
    Vec3 _lastCameraPosition{};
    Vec3 _safetyOrigin{};
    Ref<Node> _safetyCamera;
    float _currentSpeed = 0;
    float _displacement = 0;
};
} // namespace ZuviQuest::ARRaid::Phase0
