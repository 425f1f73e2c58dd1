#pragma once

#include "Engine/Render/Camera.h"
#include "Platform/ARSession.h"
#include "Platform/PoseDevices.h"
#include "Scripts/AR_Field_Test/Tracking/TrackingState.h"
#include "Scripts/Game.h"

namespace ZuviQuest::ARRaid::Phase0
{
class ARSessionBehaviour;
class TrackedPoseDriver;

/// Decides whether the AR camera may be trusted: checks (and installs) the device's AR support, follows the
/// session's state, keeps the camera's pose driver bound to a usable handheld pose device, caps the render rate to the
/// display, and owns the field test's `TrackingState`, announced on every change.
class ARTrackingController : public Component
{
public:
    static constexpr int LowestRenderFps = 30;
    static constexpr int HighestRenderFps = 60;

    /// Both may be null: the main camera and the first session in the scene are taken at wake-up.
    ARTrackingController(Camera* arCamera = nullptr, ARSessionBehaviour* arSession = nullptr);

    TrackingState CurrentState() const { return _currentState; }
    ARExecutionMode ExecutionMode() const { return _executionMode; }
    /// `Ready` or `Tracking`, with a usable and valid camera pose.
    bool IsTrackingActive() const;
    /// The session's global state is session tracking.
    bool IsSubsystemTracking() const;
    bool CameraPoseInputReady() const;
    bool CameraPoseIsValid() const;
    bool NativeSessionTracking() const;
    int CameraPoseDeviceId() const { return _poseDevice ? _poseDevice->Id : -1; }
    int CameraPoseTrackingBits() const;
    std::string CameraPoseValiditySource() const;
    std::string CameraPositionControl() const;
    std::string CameraRotationControl() const;
    int RenderTargetFps() const { return _renderTargetFps; }
    /// The one way the state changes.
    void SetTrackingState(TrackingState state);

    Event<TrackingState, TrackingState> OnTrackingStateChanged;

    /// The render rate that a display of this rate gets.
    static int RenderRateFor(double hertz);

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ConfigureRenderRate();
    void ConfigureHandheldPoseDriver(TrackedPoseDriver& driver);
    void SelectPoseDevice();
    static bool IsUsablePoseDevice(const Platform::PoseDevice& device);
    std::optional<Platform::PoseDevice> CurrentDevice() const;
    void UpdatePoseDriverAvailability();
    void HandlePoseDeviceChange(const Platform::PoseDevice& device, Platform::PoseDeviceChange change);
    void HandleSessionState(Platform::ARSessionState state);
    void LogInputDevices() const;
    Routine<> CheckSupport();

    Ref<Camera> _arCamera;
    Ref<ARSessionBehaviour> _arSession;
    ARExecutionMode _executionMode = ARExecutionMode::EditorSimulation;
    TrackingState _currentState = TrackingState::Initializing;
    int _renderTargetFps = -1;
    Ref<TrackedPoseDriver> _poseDriver;
    std::optional<Platform::PoseDevice> _poseDevice;
    bool _hasPoseTrackingState = false;
    float _logTimer = 2;
    bool _isSubscribedToSession = false;
};
} // namespace ZuviQuest::ARRaid::Phase0
