/*
 * Simulates an AR session with a ground, a table, anchors and one handheld device moved by mouse
 * and keys. Requests are put in lists and settled by Step, which runs on the world's OnPlatform
 * event. Step first moves the session on, then the device, then the anchors, and last reports the
 * anchor changes and a camera frame. Planes, raycasts, anchors and the device's tracking state
 * depend on the one session state, which SetState changes. StartSession replaces the anchor
 * service, so a service handed out earlier stops working while the anchors themselves stay.
 */
#include "Platform/Desktop/SimulatedARWorld.h"

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/World.h"

#include <algorithm>

namespace Platform
{
using namespace Engine;

namespace
{
constexpr int AvailabilityFrames = 2;
constexpr int InstallFrames = 3;
constexpr int RegistrationFrames = 2;
constexpr double InitialisingSeconds = 0.5;
constexpr float LookDegreesPerPixel = 0.25f;
constexpr float HighestPitch = 80;
constexpr float GroundHalfSize = 40;
constexpr Vec2 TableHalfSize{0.6f, 0.4f};
constexpr int DeviceId = 1;
constexpr int TrackedBits = 3;
constexpr Quat Identity{1, 0, 0, 0};

// The corners go round the edge in order, as InsideOutline needs. TableHalfSize gives a table of
// 1.2 by 0.8.
std::vector<Vec2> Rectangle(Vec2 half)
{
    return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
}

// Counts the edges that lie on the larger-x side of the point; an odd number means inside. For a
// square from -1 to 1, the point (0, 0) has only the right edge on that side and is inside, while
// (2, 0) has none. An empty outline gives false.
bool InsideOutline(const std::vector<Vec2>& outline, Vec2 q)
{
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
    {
        const Vec2 a = outline[i], b = outline[j];
        // The first test drops level edges, so the division never meets a zero height.
        if ((q.y < b.y) != (q.y < a.y) && q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}
} // namespace

/// The anchor service of one run of the session.
class SimulatedARWorld::SimulatedAnchors final : public ARAnchorService
{
public:
    // Callers share ownership of the service and may keep it longer than the world lives, so the
    // world pointer is cleared by Stop and tested before use.
    explicit SimulatedAnchors(SimulatedARWorld& world) : _world(&world) {}

    void Stop() { _world = nullptr; }
    bool IsRunning() const override { return _world && _world->State() >= ARSessionState::SessionInitializing; }

    // The callback does not run inside this call. A request made while the session is not running
    // is queued too, and AnswerAdds decides by the state at that later moment.
    void Add(const Pose& pose, std::function<void(AnchorResult)> done) override
    {
        if (_world)
            _world->_pendingAdds.push_back({pose, std::move(done)});
        else
            World::Spawn(Answer(std::move(done), AnchorResult{.Status = 2, .NativeStatus = -2}));
    }

    // Unlike Add, this answers at once, yet the new anchor is missing from Anchors() until Step
    // registers it.
    std::optional<AnchorData> Attach(TrackableId plane, const Pose& pose) override
    {
        if (!IsRunning() || _world->_refuseAdd)
            return std::nullopt;
        const auto found =
            std::ranges::find_if(_world->_planes, [&](const PlaneData& each) { return each.Id == plane; });
        if (found == _world->_planes.end())
            return std::nullopt;
        return _world->MakeAnchor(pose, plane);
    }

    bool Remove(TrackableId id) override
    {
        if (!IsRunning() || _world->_refuseRemoval)
            return false;
        auto& anchors = _world->_anchors;
        const auto found = std::ranges::find_if(anchors, [&](const SimAnchor& each) { return each.Data.Id == id; });
        if (found == anchors.end())
            return false;
        // An anchor that was not yet reported as added disappears without a report.
        if (found->IsRegistered)
            _world->_changes.Removed.push_back(id);
        anchors.erase(found);
        return true;
    }

private:
    // Static, with its parameters held by value, so the answer still arrives when the service is
    // destroyed before the next frame.
    static Routine<> Answer(std::function<void(AnchorResult)> done, AnchorResult result)
    {
        co_await NextFrame();
        done(result);
    }

    SimulatedARWorld* _world;
};

SimulatedARWorld& SimulatedARWorld::Provide()
{
    auto& world = Engine::Provide<ARSession, SimulatedARWorld>();
    // A pointer aliased to an empty one owns nothing, so letting go of the two entries below does
    // not delete the world. They are valid only as long as the session entry.
    const std::shared_ptr<void> keep(std::shared_ptr<void>{}, &world); // the session entry owns it
    Services::Add(Services::KeyOf<PoseDevices>(),
                  std::shared_ptr<PoseDevices>(keep, static_cast<PoseDevices*>(&world)));
    Services::Add(Services::KeyOf<Display>(), std::shared_ptr<Display>(keep, static_cast<Display*>(&world)));
    return world;
}

SimulatedARWorld::SimulatedARWorld()
{
    _planes.push_back({.Id = GroundId,
                       .Pose = {{0, 0, 0}, Identity},
                       .Tracking = TrackableTracking::Tracking,
                       .Alignment = PlaneAlignment::HorizontalUp,
                       .Boundary = Rectangle(Vec2(GroundHalfSize))});
    _planes.push_back({.Id = TableId,
                       .Pose = {TableCentre, Identity},
                       .Tracking = TrackableTracking::Tracking,
                       .Alignment = PlaneAlignment::HorizontalUp,
                       .Boundary = Rectangle(TableHalfSize)});
    World::Current().OnPlatform.Subscribe(this, &SimulatedARWorld::Step);
}

SimulatedARWorld::~SimulatedARWorld()
{
    // Cuts off a service that someone still holds, which would otherwise reach into a destroyed
    // world.
    if (auto* anchors = dynamic_cast<SimulatedAnchors*>(_service.get()))
        anchors->Stop();
}

// The session

TrackableTracking SimulatedARWorld::SubsystemTracking() const
{
    return IsTracking()                                    ? TrackableTracking::Tracking
           : _state == ARSessionState::SessionInitializing ? TrackableTracking::Limited
                                                           : TrackableTracking::None;
}

void SimulatedARWorld::CheckAvailability(std::function<void()> done)
{
    SetState(ARSessionState::CheckingAvailability);
    // The flags are read when the answer is due, not when the question was asked, and lack of
    // support outweighs a missing install.
    _later.emplace_back(AvailabilityFrames, [this, done = std::move(done)] {
        SetState(_unsupported    ? ARSessionState::Unsupported
                 : _needsInstall ? ARSessionState::NeedsInstall
                                 : ARSessionState::Ready);
        if (_state == ARSessionState::Ready)
            StartSession();
        done();
    });
}

void SimulatedARWorld::Install(std::function<void()> done)
{
    SetState(ARSessionState::Installing);
    _later.emplace_back(InstallFrames, [this, done = std::move(done)] {
        _needsInstall = false;
        SetState(ARSessionState::Ready);
        StartSession();
        done();
    });
}

void SimulatedARWorld::StartSession()
{
    // From here on the old service reports that it is not running, even when the session tracks
    // again.
    if (auto* old = dynamic_cast<SimulatedAnchors*>(_service.get()))
        old->Stop();
    _service = std::make_shared<SimulatedAnchors>(*this);
    _initialisingSeconds = InitialisingSeconds;
    // When this is called from an action that Step is running, the entry is reached in the same
    // pass. The session then goes from Ready to SessionInitializing within one Step, after `done`
    // has been called.
    _later.emplace_back(1, [this] { SetState(ARSessionState::SessionInitializing); });
}

void SimulatedARWorld::SetState(ARSessionState state)
{
    if (state == _state)
        return;
    _state = state;
    // The order matters: tracking has no reason and missing support hides a loss, so Relocalizing
    // is given for the remaining states while `_trackingLost` is set.
    _reason = state == ARSessionState::SessionTracking ? NotTrackingReason::None
              : state == ARSessionState::Unsupported   ? NotTrackingReason::Unsupported
              : _trackingLost                          ? NotTrackingReason::Relocalizing
                                                       : NotTrackingReason::Initializing;
    const auto tracking = IsTracking() ? TrackableTracking::Tracking : TrackableTracking::Limited;
    for (auto& plane : _planes)
        plane.Tracking = tracking;
    for (auto& anchor : _anchors)
        if (anchor.Data.Tracking != tracking)
        {
            anchor.Data.Tracking = tracking;
            // An unregistered anchor takes the new tracking silently, since its later Added entry
            // carries it.
            if (anchor.IsRegistered)
                _changes.Updated.push_back(anchor.Data);
        }
    // Raised last, so that listeners find the reason, the planes and the anchors already in step
    // with the new state.
    OnStateChanged.Raise(state);
}

void SimulatedARWorld::SetTrackingLost(bool lost)
{
    // The flag comes first because SetState reads it for the reason. Before the session is ready
    // only the flag changes, and Step then holds the session at SessionInitializing until the loss
    // is over.
    _trackingLost = lost;
    if (_state >= ARSessionState::Ready || _state == ARSessionState::None)
        SetState(lost ? ARSessionState::None : ARSessionState::SessionTracking);
}

void SimulatedARWorld::ForceState(ARSessionState state)
{
    // Infinity less a frame's time is still infinity, so the countdown in Step does not run out.
    // StartSession sets a finite wait again.
    _initialisingSeconds = std::numeric_limits<double>::infinity(); // held until forced again
    SetState(state);
}

// Planes and raycasts

bool SimulatedARWorld::IsPlaneServiceRunning() const
{
    return _planesEnabled && _state >= ARSessionState::SessionInitializing;
}

PlaneDetectionMode SimulatedARWorld::CurrentDetectionMode() const
{
    return IsPlaneServiceRunning() ? _requestedMode : PlaneDetectionMode::None;
}

// Empty until Step has met a tracking session with the plane service running. Losing tracking
// later does not empty it again.
std::vector<PlaneData> SimulatedARWorld::Planes() const
{
    return _planesDetected ? _planes : std::vector<PlaneData>{};
}

bool SimulatedARWorld::IsRaycastServiceRunning() const
{
    return _raycastsEnabled && _state >= ARSessionState::SessionInitializing;
}

std::vector<RaycastHit> SimulatedARWorld::Raycast(const Ray& ray) const
{
    std::vector<RaycastHit> hits;
    if (!IsRaycastServiceRunning())
        return hits;
    for (const auto& plane : Planes())
    {
        const Vec3 normal = plane.Pose.Rotation * Axis::Up;
        const float facing = Dot(ray.Direction, normal);
        // A ray along the plane would divide by nearly zero below.
        if (std::abs(facing) < 1e-6f)
            continue;
        // From 1.5 above the ground, looking straight down, this is -1.5 / -1 = 1.5. A negative
        // result lies behind the ray. The value is a true distance only for a direction of length
        // 1.
        const float distance = Dot(plane.Pose.Position - ray.Origin, normal) / facing;
        if (distance <= 0)
            continue;
        const Vec3 point = ray.At(distance);
        // The outline is given in the plane's own axes, so the point is turned back into them
        // before the test.
        const Vec3 local = Inverse(plane.Pose.Rotation) * (point - plane.Pose.Position);
        if (InsideOutline(plane.Boundary, {local.x, local.z}))
            hits.push_back({plane.Id, {point, plane.Pose.Rotation}, distance});
    }
    // Nearest first: a ray down onto the table also hits the ground below it, and the table leads.
    std::ranges::sort(hits, {}, &RaycastHit::Distance);
    return hits;
}

void SimulatedARWorld::MergePlane(TrackableId plane, TrackableId into)
{
    // The merged plane stays in the list, and raycasts still hit it until RemovePlane takes it
    // out.
    for (auto& each : _planes)
        if (each.Id == plane)
            each.SubsumedBy = into;
}

void SimulatedARWorld::RemovePlane(TrackableId plane)
{
    std::erase_if(_planes, [&](const PlaneData& each) { return each.Id == plane; });
}

void SimulatedARWorld::MovePlane(TrackableId plane, const Pose& pose)
{
    for (auto& each : _planes)
        if (each.Id == plane)
            each.Pose = pose;
}

// Anchors

std::shared_ptr<ARAnchorService> SimulatedARWorld::AnchorService() const
{
    return _service;
}

std::vector<AnchorData> SimulatedARWorld::Anchors() const
{
    std::vector<AnchorData> registered;
    for (const auto& anchor : _anchors)
        if (anchor.IsRegistered)
            registered.push_back(anchor.Data);
    return registered;
}

// Includes anchors that are not registered yet, which Anchors() leaves out.
std::vector<TrackableId> SimulatedARWorld::AnchorIds() const
{
    std::vector<TrackableId> ids;
    for (const auto& anchor : _anchors)
        ids.push_back(anchor.Data.Id);
    return ids;
}

AnchorData SimulatedARWorld::MakeAnchor(const Pose& pose, TrackableId parent)
{
    // Minus one keeps Step from counting, so such an anchor exists but is not reported as added.
    SimAnchor anchor{.Data = {.Id = NewId(),
                              .Pose = pose,
                              .Tracking = IsTracking() ? TrackableTracking::Tracking : TrackableTracking::Limited,
                              .ParentId = parent},
                     .FramesToRegister = _neverRegister ? -1 : RegistrationFrames};
    _anchors.push_back(anchor);
    return anchor.Data;
}

TrackableId SimulatedARWorld::NewId()
{
    return {0xA0, ++_nextId};
}

void SimulatedARWorld::NudgeAnchor(TrackableId id, Vec3 offset, float yawDegrees)
{
    for (auto& anchor : _anchors)
        if (anchor.Data.Id == id)
        {
            anchor.Data.Pose.Position += offset;
            // Multiplying from the left turns the anchor about the world's up axis, not its own.
            // Normalising keeps rounding errors from building up over many nudges.
            anchor.Data.Pose.Rotation = glm::normalize(AngleAxis(yawDegrees, Axis::Up) * anchor.Data.Pose.Rotation);
            if (anchor.IsRegistered)
                _changes.Updated.push_back(anchor.Data);
        }
}

void SimulatedARWorld::DropAnchor(TrackableId id)
{
    // Works even while the service is stopped or refuses removals, unlike Remove.
    std::erase_if(_anchors, [&](const SimAnchor& anchor) {
        if (anchor.Data.Id != id)
            return false;
        if (anchor.IsRegistered)
            _changes.Removed.push_back(id);
        return true;
    });
}

void SimulatedARWorld::RestartAnchorService()
{
    StartSession();
}

// Cameras and devices

std::vector<CameraConfiguration> SimulatedARWorld::CameraConfigurations() const
{
    return {{1920, 1080, 30}, {1280, 720, 30}, {640, 480, 60}};
}

std::optional<CameraConfiguration> SimulatedARWorld::CurrentCameraConfiguration() const
{
    return CameraConfiguration{1920, 1080, 30};
}

std::vector<PoseDevice> SimulatedARWorld::Devices() const
{
    const auto device = Find(DeviceId);
    return device ? std::vector{*device} : std::vector<PoseDevice>{};
}

std::optional<PoseDevice> SimulatedARWorld::Find(int id) const
{
    if (id != DeviceId || !_deviceConnected)
        return std::nullopt;
    // The stored pitch has its sign turned here, so SetDevicePose and the mouse share one
    // convention.
    PoseDevice device{.Id = DeviceId,
                      .Name = "HandheldARInputDevice",
                      .Layout = "HandheldARInputDevice",
                      .TypeName = "HandheldARInputDevice",
                      .IsHandheldAR = true,
                      .Controls = {{"devicePosition", "Vector3"}, {"deviceRotation", "Quaternion"}},
                      .Position = _position,
                      .Rotation = Euler(-_pitch, _yaw, 0)};
    if (_deviceHasTrackingState)
    {
        device.Controls.push_back({"trackingState", "Integer"});
        device.TrackingState = IsTracking() ? TrackedBits : 0;
    }
    return device;
}

void SimulatedARWorld::SetDeviceConnected(bool connected, bool withTrackingState)
{
    if (connected)
        _deviceHasTrackingState = withTrackingState;
    // Taken before the flag changes, because Find returns nothing for a disconnected device and
    // the event should still describe the one that went. On connecting, Find is asked again after
    // the change and so has a value.
    const auto device = Find(DeviceId);
    const PoseDevice changed = device ? *device : PoseDevice{.Id = DeviceId, .Name = "HandheldARInputDevice"};
    _deviceConnected = connected;
    OnDeviceChange.Raise(connected ? *Find(DeviceId) : changed,
                         connected ? PoseDeviceChange::Reconnected : PoseDeviceChange::Disconnected);
}

void SimulatedARWorld::SetDevicePose(Vec3 position, float yawDegrees, float pitchDegrees)
{
    _position = position;
    _yaw = yawDegrees;
    _pitch = Clamp(pitchDegrees, -HighestPitch, HighestPitch);
}

// Frames

void SimulatedARWorld::Step()
{
    const float seconds = Time::UnscaledDelta();
    // Each action is moved out and erased before it runs, since it may add to this list. The index
    // stays put after an erase, because the next entry has moved into its place.
    for (std::size_t i = 0; i < _later.size();)
        if (--_later[i].first <= 0)
        {
            auto action = std::move(_later[i].second);
            _later.erase(_later.begin() + std::ptrdiff_t(i));
            action();
        }
        else
            ++i;
    // The time counts down only while initialising with tracking not lost. With frames of 0.25
    // seconds, the 0.5 seconds end in the second Step.
    if (_state == ARSessionState::SessionInitializing && !_trackingLost && (_initialisingSeconds -= seconds) <= 0)
        SetState(ARSessionState::SessionTracking);
    if (IsPlaneServiceRunning() && IsTracking())
        _planesDetected = true;
    StepKeys(seconds);
    _position += _walkVelocity * seconds;
    // Answered before the loop below, so a new anchor's first countdown falls in the same Step.
    // Its count goes 2, 1, 0, -1, which registers it two Steps after the answer.
    AnswerAdds();
    for (auto& anchor : _anchors)
        if (!anchor.IsRegistered && anchor.FramesToRegister >= 0 && --anchor.FramesToRegister < 0)
        {
            anchor.IsRegistered = true;
            _changes.Added.push_back(anchor.Data);
        }
    Report();
    OnCameraFrame.Raise(CameraFrame{.TimestampNs = std::int64_t(Time::UnscaledPrecise() * 1e9)});
}

void SimulatedARWorld::AnswerAdds()
{
    while (!_pendingAdds.empty())
    {
        // Removed from the queue before the callback runs. A callback that adds another anchor
        // gets its answer in this same loop.
        PendingAdd add = std::move(_pendingAdds.front());
        _pendingAdds.pop_front();
        AnchorResult result{.Status = 1, .NativeStatus = -1};
        if (_service && _service->IsRunning() && !_refuseAdd)
            result = {.Status = 0, .NativeStatus = 0, .Anchor = MakeAnchor(add.Pose, {})};
        add.Done(result);
    }
}

void SimulatedARWorld::Report()
{
    if (_changes.Added.empty() && _changes.Updated.empty() && _changes.Removed.empty())
        return;
    // The list is emptied before listeners run, so changes they cause go into the next report.
    const AnchorChanges changes = std::exchange(_changes, {});
    OnAnchorsChanged.Raise(changes);
}

void SimulatedARWorld::StepKeys(float seconds)
{
    const auto& input = Input::Get();
    // Looking round comes before the typing check and so works while a text field has the
    // keyboard. A drag of 40 pixels turns the view by 10 degrees.
    if (input.RightButton().IsPressed)
    {
        const Vec2 delta = input.Mouse().Delta;
        _yaw = Wrap360(_yaw + delta.x * LookDegreesPerPixel);
        _pitch = Clamp(_pitch + delta.y * LookDegreesPerPixel, -HighestPitch, HighestPitch);
    }
    if (input.IsTyping || input.IsPressed(Key::Control))
        return;
    const float ahead = float(input.IsPressed(Key::W)) - float(input.IsPressed(Key::S));
    const float aside = float(input.IsPressed(Key::D)) - float(input.IsPressed(Key::A));
    // Opposite keys cancel out, and a zero vector must not reach Normalized.
    if (ahead == 0 && aside == 0)
        return;
    // Pitch is left out, so looking up or down neither lifts the walker nor slows the pace.
    // Normalising keeps a diagonal, such as W with D, from being about 1.41 times as fast.
    const Quat heading = Euler(0, _yaw, 0);
    const Vec3 way = Normalized(heading * Vec3(aside, 0, ahead));
    _position += way * (input.IsPressed(Key::Shift) ? RunSpeed : WalkSpeed) * seconds;
}
} // namespace Platform
