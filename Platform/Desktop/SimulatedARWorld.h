#pragma once

#include "Platform/ARSession.h"
#include "Platform/Display.h"
#include "Platform/PoseDevices.h"

#include <deque>

namespace Platform
{
/// The desktop's AR session: a simulated world of open ground reaching 40 m each way and a table about 1.6 m ahead to
/// the right, seen through a handheld device that the right mouse button turns and W/A/S/D walk (Shift runs). Faults
/// can be injected by key or, in tests, by call. It steps itself at the start of every frame.
class SimulatedARWorld final : public ARSession, public PoseDevices, public Display, public Engine::Object
{
public:
    static constexpr TrackableId GroundId{1, 1};
    static constexpr TrackableId TableId{1, 2};
    static constexpr float EyeHeight = 1.5f;
    static constexpr float WalkSpeed = 1.2f; ///< metres a second
    static constexpr float RunSpeed = 2.4f;
    static constexpr float TableTop = 0.75f;
    /// Its red mark is at the centre of its top.
    static constexpr Engine::Vec3 TableCentre{0.9f, TableTop, 1.3f};

    /// Provides itself as the world's session, pose devices and display, and subscribes to the frames.
    static SimulatedARWorld& Provide();

    SimulatedARWorld();
    ~SimulatedARWorld() override;

    // ARSession
    ARSessionState State() const override { return _state; }
    NotTrackingReason Reason() const override { return _reason; }
    bool HasSubsystem() const override { return _state != ARSessionState::Unsupported; }
    TrackableTracking SubsystemTracking() const override;
    void CheckAvailability(std::function<void()> done) override;
    void Install(std::function<void()> done) override;
    bool MatchFrameRate() const override { return _matchFrameRate; }
    void SetMatchFrameRate(bool match) override { _matchFrameRate = match; }
    int FrameRate() const override { return 30; }
    bool ArePlanesEnabled() const override { return _planesEnabled; }
    void SetPlanesEnabled(bool enabled) override { _planesEnabled = enabled; }
    bool IsPlaneServiceRunning() const override;
    PlaneDetectionMode RequestedDetectionMode() const override { return _requestedMode; }
    void SetRequestedDetectionMode(PlaneDetectionMode mode) override { _requestedMode = mode; }
    PlaneDetectionMode CurrentDetectionMode() const override;
    std::vector<PlaneData> Planes() const override;
    bool AreRaycastsEnabled() const override { return _raycastsEnabled; }
    void SetRaycastsEnabled(bool enabled) override { _raycastsEnabled = enabled; }
    bool IsRaycastServiceRunning() const override;
    std::vector<RaycastHit> Raycast(const Engine::Ray& ray) const override;
    std::shared_ptr<ARAnchorService> AnchorService() const override;
    std::vector<AnchorData> Anchors() const override;
    std::vector<CameraConfiguration> CameraConfigurations() const override;
    std::optional<CameraConfiguration> CurrentCameraConfiguration() const override;

    // PoseDevices
    std::vector<PoseDevice> Devices() const override;
    std::optional<PoseDevice> Find(int id) const override;

    // Display
    RefreshRate CurrentRefreshRate() const override { return _refreshRate; }

    // The simulation, for the keys and for tests

    /// The device's eye: position and, in degrees, yaw clockwise from north and pitch up.
    void SetDevicePose(Engine::Vec3 position, float yawDegrees, float pitchDegrees = 0);
    Engine::Vec3 DevicePosition() const { return _position; }
    float Yaw() const { return _yaw; }
    /// Walks at this velocity, metres a second, until told otherwise.
    void SetWalkVelocity(Engine::Vec3 velocity) { _walkVelocity = velocity; }
    void SetRefreshRate(RefreshRate rate) { _refreshRate = rate; }

    // Faults

    /// Set before the availability check.
    void SetUnsupported(bool unsupported) { _unsupported = unsupported; }
    void SetNeedsInstall(bool needsInstall) { _needsInstall = needsInstall; }
    /// Loses world tracking (session state none) or regains it.
    void SetTrackingLost(bool lost);
    /// Moves the session to any state, as a device might, and holds it there.
    void ForceState(ARSessionState state);
    /// Answers anchor requests with a failure.
    void SetRefuseAdd(bool refuse) { _refuseAdd = refuse; }
    bool RefusesAdd() const { return _refuseAdd; }
    void SetRefuseRemoval(bool refuse) { _refuseRemoval = refuse; }
    bool RefusesRemoval() const { return _refuseRemoval; }
    /// Created anchors are never registered.
    void SetNeverRegister(bool never) { _neverRegister = never; }
    bool NeverRegisters() const { return _neverRegister; }
    /// Moves an anchor by a world offset and a turn about world up.
    void NudgeAnchor(TrackableId id, Engine::Vec3 offset, float yawDegrees = 0);
    /// The session drops an anchor by itself.
    void DropAnchor(TrackableId id);
    void MergePlane(TrackableId plane, TrackableId into);
    void RemovePlane(TrackableId plane);
    /// Tilts or lifts a plane.
    void MovePlane(TrackableId plane, const Engine::Pose& pose);
    /// Restarts the session: a new anchor service, so the old one's anchors can no longer be removed.
    void RestartAnchorService();
    std::vector<TrackableId> AnchorIds() const;
    /// Unplugs or plugs back the handheld device, which may come back without its "trackingState" control.
    void SetDeviceConnected(bool connected, bool withTrackingState = true);

private:
    struct SimAnchor
    {
        AnchorData Data;
        bool IsRegistered = false;
        int FramesToRegister = 0;
    };
    struct PendingAdd
    {
        Engine::Pose Pose;
        std::function<void(AnchorResult)> Done;
    };
    class SimulatedAnchors;

    void Step();
    void StepKeys(float seconds);
    void SetState(ARSessionState state);
    void StartSession();
    void AnswerAdds();
    AnchorData MakeAnchor(const Engine::Pose& pose, TrackableId parent);
    TrackableId NewId();
    void Report();
    bool IsTracking() const { return _state == ARSessionState::SessionTracking; }

    ARSessionState _state = ARSessionState::None;
    NotTrackingReason _reason = NotTrackingReason::Initializing;
    bool _unsupported = false, _needsInstall = false, _matchFrameRate = true;
    bool _planesEnabled = false, _raycastsEnabled = false, _planesDetected = false, _trackingLost = false;
    bool _refuseAdd = false, _refuseRemoval = false, _neverRegister = false;
    bool _deviceConnected = true, _deviceHasTrackingState = true;
    PlaneDetectionMode _requestedMode = PlaneDetectionMode::Both;
    RefreshRate _refreshRate{60, 1};
    std::vector<PlaneData> _planes;
    std::vector<SimAnchor> _anchors;
    std::deque<PendingAdd> _pendingAdds;
    std::vector<std::pair<int, std::function<void()>>> _later;
    AnchorChanges _changes;
    std::shared_ptr<ARAnchorService> _service;
    std::uint64_t _nextId = 100;
    Engine::Vec3 _position{0, EyeHeight, 0};
    Engine::Vec3 _walkVelocity{};
    float _yaw = 0, _pitch = 0;
    double _initialisingSeconds = 0;
};
} // namespace Platform
