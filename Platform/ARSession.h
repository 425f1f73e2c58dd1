#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The device's AR session: world tracking, detected planes, raycasts against them, world anchors, camera frames and
/// the handheld pose that drives the AR camera, which `PoseDevices` reports. The game puts it into its scenes through
/// managers of its own. Every call and every event happens on the main thread, between or inside frames.
///
/// Space: the session's own space, which the scene puts under its session origin's trackables parent. Poses and
/// positions here are in session space unless a name says otherwise.
namespace Platform
{
/// Identifies a plane or an anchor for as long as the session runs. Two zero halves are the invalid id.
struct TrackableId
{
    std::uint64_t SubId1 = 0;
    std::uint64_t SubId2 = 0;

    static constexpr TrackableId Invalid() { return {}; }
    bool IsValid() const { return SubId1 != 0 || SubId2 != 0; }
    /// Two sixteen-digit upper-case hex halves joined by '-'.
    std::string ToString() const;
    bool operator==(const TrackableId&) const = default;
};

/// How well the platform knows a trackable (or the session's own pose). Not the game's tracking state.
enum class TrackableTracking
{
    None,
    Limited,
    Tracking
};

/// The session's global state, in the order in which a session normally passes them.
enum class ARSessionState
{
    None,
    Unsupported,
    CheckingAvailability,
    NeedsInstall,
    Installing,
    Ready,
    SessionInitializing,
    SessionTracking
};

/// Why the session is not tracking, for logs.
enum class NotTrackingReason
{
    None,
    Initializing,
    Relocalizing,
    InsufficientLight,
    InsufficientFeatures,
    ExcessiveMotion,
    Unsupported
};

enum class PlaneAlignment
{
    None,
    HorizontalUp,
    HorizontalDown,
    Vertical,
    NotAxisAligned
};

/// Bit flags.
enum class PlaneDetectionMode
{
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Both = 3
};

/// One detected surface. Its outline lies in the plane's own x-z, around its pose.
struct PlaneData
{
    TrackableId Id;
    Engine::Pose Pose{{}, Engine::Quat(1, 0, 0, 0)};
    TrackableTracking Tracking = TrackableTracking::None;
    PlaneAlignment Alignment = PlaneAlignment::None;
    /// The plane that this one was merged into; invalid while it stands alone.
    TrackableId SubsumedBy;
    std::vector<Engine::Vec2> Boundary;
};

struct AnchorData
{
    TrackableId Id;
    Engine::Pose Pose{{}, Engine::Quat(1, 0, 0, 0)};
    TrackableTracking Tracking = TrackableTracking::None;
    /// The plane it is attached to; invalid for a free-standing anchor.
    TrackableId ParentId;
};

/// The answer to a request for an anchor. `Status` 0 is success; `NativeStatus` is the device's own code.
struct AnchorResult
{
    int Status = 0;
    int NativeStatus = 0;
    AnchorData Anchor;

    bool IsSuccess() const { return Status == 0; }
};

/// What changed among the session's anchors since the last report.
struct AnchorChanges
{
    std::vector<AnchorData> Added;
    std::vector<AnchorData> Updated;
    std::vector<TrackableId> Removed;
};

/// A hit against the inside of a plane's outline.
struct RaycastHit
{
    TrackableId Id;
    Engine::Pose Pose{{}, Engine::Quat(1, 0, 0, 0)};
    /// From the ray's origin, in metres.
    float Distance = 0;
};

struct CameraFrame
{
    std::optional<std::int64_t> TimestampNs;
};

struct CameraConfiguration
{
    int Width = 0;
    int Height = 0;
    std::optional<int> FrameRate;

    bool operator==(const CameraConfiguration&) const = default;
};

/// The anchor half of a session. A session makes a new one whenever it restarts; an anchor can only be removed
/// through the service that made it.
class ARAnchorService
{
public:
    virtual ~ARAnchorService() = default;

    virtual bool IsRunning() const = 0;
    /// Answers later, on the main thread, exactly once; never while this call runs.
    virtual void Add(const Engine::Pose& pose, std::function<void(AnchorResult)> done) = 0;
    /// Attaches a new anchor to a plane at once; null when that is refused.
    virtual std::optional<AnchorData> Attach(TrackableId plane, const Engine::Pose& pose) = 0;
    /// False when the platform refuses or does not know the id.
    virtual bool Remove(TrackableId anchor) = 0;
};

/// The device's AR session. A world provides at most one.
class ARSession
{
public:
    virtual ~ARSession() = default;

    // The session

    virtual ARSessionState State() const = 0;
    virtual NotTrackingReason Reason() const = 0;
    /// Whether the session's tracking subsystem exists, and how well it tracks itself.
    virtual bool HasSubsystem() const = 0;
    virtual TrackableTracking SubsystemTracking() const = 0;
    /// Finds out whether the device can run AR; `done` runs on a later frame, when `State` tells the answer.
    virtual void CheckAvailability(std::function<void()> done) = 0;
    /// Installs the AR service when `State` is `NeedsInstall`; `done` runs on a later frame.
    virtual void Install(std::function<void()> done) = 0;
    /// Whether rendering follows the camera's frame rate.
    virtual bool MatchFrameRate() const = 0;
    virtual void SetMatchFrameRate(bool match) = 0;
    /// The camera's frames per second.
    virtual int FrameRate() const = 0;
    Engine::Event<ARSessionState> OnStateChanged;

    // Planes

    virtual bool ArePlanesEnabled() const = 0;
    /// Switching planes off stops their updates; the planes found so far stay.
    virtual void SetPlanesEnabled(bool enabled) = 0;
    virtual bool IsPlaneServiceRunning() const = 0;
    virtual PlaneDetectionMode RequestedDetectionMode() const = 0;
    virtual void SetRequestedDetectionMode(PlaneDetectionMode mode) = 0;
    virtual PlaneDetectionMode CurrentDetectionMode() const = 0;
    /// Every plane found so far, subsumed ones included, oldest first.
    virtual std::vector<PlaneData> Planes() const = 0;

    // Raycasts

    virtual bool AreRaycastsEnabled() const = 0;
    virtual void SetRaycastsEnabled(bool enabled) = 0;
    virtual bool IsRaycastServiceRunning() const = 0;
    /// Hits against the inside of every plane's outline, nearest first.
    virtual std::vector<RaycastHit> Raycast(const Engine::Ray& ray) const = 0;

    // Anchors

    /// The current anchor service; null while the session has none.
    virtual std::shared_ptr<ARAnchorService> AnchorService() const = 0;
    /// The anchors that the session tracks and has registered; an added anchor may appear some frames after its
    /// answer.
    virtual std::vector<AnchorData> Anchors() const = 0;
    /// Raised once a frame when anything changed.
    Engine::Event<AnchorChanges> OnAnchorsChanged;

    // The camera

    Engine::Event<CameraFrame> OnCameraFrame;
    virtual std::vector<CameraConfiguration> CameraConfigurations() const = 0;
    virtual std::optional<CameraConfiguration> CurrentCameraConfiguration() const = 0;
};
} // namespace Platform
