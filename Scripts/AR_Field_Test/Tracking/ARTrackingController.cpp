/*
 * Merges the platform's support check, the session's state events and the camera's pose device
 * into one tracking state. Waking finds the camera, session and pose driver and rebinds the
 * driver; enabling selects a device; starting launches the support check, which subscribes to
 * session events once it succeeds. Session tracking alone does not end calibration:
 * `CalibrationController` does that through `SetTrackingState`. `_poseDevice` and
 * `_hasPoseTrackingState` describe the same selection and change together in `SelectPoseDevice`,
 * and `UpdatePoseDriverAvailability` derives from them whether the driver runs.
 */
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Platform/Display.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Session/ARNames.h"
#include "Scripts/AR_Field_Test/Session/ARSessionBehaviour.h"
#include "Scripts/AR_Field_Test/Session/TrackedPoseDriver.h"

namespace ZuviQuest::ARRaid::Phase0
{
using Platform::ARSessionState;

namespace
{
constexpr float LogIntervalSeconds = 2;
// Position is bit 1 and rotation bit 2, so both together are 3; this must agree with the bits in
// the pose driver.
constexpr int PositionAndRotationBits = 3;
constexpr std::string_view HandheldLayout = "HandheldARInputDevice";
constexpr std::string_view PositionControl = "devicePosition";
constexpr std::string_view RotationControl = "deviceRotation";
constexpr std::string_view TrackingStateControl = "trackingState";

std::string HandheldPath(std::string_view control)
{
    return "<" + std::string(HandheldLayout) + ">/" + std::string(control);
}

std::shared_ptr<PoseInputAction> NewAction(std::string name, std::string type, std::string binding)
{
    auto action =
        std::make_shared<PoseInputAction>(PoseInputAction{.Name = std::move(name), .ValueType = std::move(type)});
    // An empty path adds no entry at all, so `HasBinding` is false and the pose driver treats the
    // input as unbound.
    if (!binding.empty())
        action->Bindings.push_back(std::move(binding));
    return action;
}

/// A plain action is ours to dispose; a reference into a shared asset is not.
void Dispose(std::shared_ptr<PoseInputAction>& action)
{
    // Clearing the bindings reaches every holder of the same action, so a shared reference is
    // merely released.
    if (action && !action->IsReference)
        action->Bindings.clear();
    action.reset();
}

// Joins name and layout pairs for the log, as in "devicePosition:Vector3;trackingState:Integer".
std::string ControlList(const Platform::PoseDevice& device)
{
    std::string list;
    for (const auto& control : device.Controls)
        list += (list.empty() ? "" : ";") + control.Name + ":" + control.Layout;
    return list;
}
} // namespace

ARTrackingController::ARTrackingController(Camera* arCamera, ARSessionBehaviour* arSession)
    : _arCamera(arCamera), _arSession(arSession)
{}

bool ARTrackingController::IsTrackingActive() const
{
    // The state alone is not enough: it follows the session, while the pose device can vanish or
    // lose its pose independently.
    return (_currentState == TrackingState::Ready || _currentState == TrackingState::Tracking) &&
           CameraPoseInputReady() && CameraPoseIsValid();
}

bool ARTrackingController::IsSubsystemTracking() const
{
    const auto* session = ARSessionBehaviour::Subsystem();
    return session && session->State() == ARSessionState::SessionTracking;
}

bool ARTrackingController::CameraPoseInputReady() const
{
    return _poseDriver && _poseDriver->IsEnabled() && _poseDevice;
}

bool ARTrackingController::CameraPoseIsValid() const
{
    if (!_poseDevice)
        return false;
    if (_hasPoseTrackingState)
        return (CameraPoseTrackingBits() & PositionAndRotationBits) == PositionAndRotationBits;
    // Without a tracking-state control the device can't vouch for its own pose, so the session's
    // tracking stands in.
    return NativeSessionTracking();
}

bool ARTrackingController::NativeSessionTracking() const
{
    if (!_arSession)
        return false;
    const auto* session = ARSessionBehaviour::Subsystem();
    // Stricter than `IsSubsystemTracking`: the subsystem must exist and itself report full
    // tracking, besides the session's global state.
    return session && session->HasSubsystem() && session->State() == ARSessionState::SessionTracking &&
           session->SubsystemTracking() == Platform::TrackableTracking::Tracking;
}

std::optional<Platform::PoseDevice> ARTrackingController::CurrentDevice() const
{
    const auto* devices = FindService<Platform::PoseDevices>();
    // `_poseDevice` is a copy made at selection, so current values come from looking its id up
    // again.
    return _poseDevice && devices ? devices->Find(_poseDevice->Id) : std::nullopt;
}

int ARTrackingController::CameraPoseTrackingBits() const
{
    const auto device = CurrentDevice();
    return device && device->TrackingState ? *device->TrackingState : -1;
}

std::string ARTrackingController::CameraPoseValiditySource() const
{
    if (!_poseDevice)
        return "none";
    return _hasPoseTrackingState ? "input_trackingState" : "native_ar_session";
}

std::string ARTrackingController::CameraPositionControl() const
{
    return _poseDriver ? TrackedPoseDriver::ActiveControlPath(_poseDriver->PositionInput.get()) : "none";
}

std::string ARTrackingController::CameraRotationControl() const
{
    return _poseDriver ? TrackedPoseDriver::ActiveControlPath(_poseDriver->RotationInput.get()) : "none";
}

void ARTrackingController::SetTrackingState(TrackingState state)
{
    // Setting the same state again is silent, so listeners hear of real transitions only.
    if (state == _currentState)
        return;
    // The new state is stored before the event is raised, so a listener that asks for
    // `CurrentState` already sees it.
    const TrackingState old = std::exchange(_currentState, state);
    Log::Message("[ARTrackingController] Tracking State: {} -> {}", TrackingStateName(old), TrackingStateName(state));
    OnTrackingStateChanged.Raise(old, state);
}

int ARTrackingController::RenderRateFor(double hertz)
{
    // Catches NaN and infinity before they reach the rounding, and sends them to 30 like any slow
    // display.
    if (!std::isfinite(hertz) || hertz <= LowestRenderFps)
        return LowestRenderFps;
    // 59.94 Hz rounds to 60, 45 Hz stays 45, and 120 Hz is capped at 60.
    return Clamp(RoundToInt(hertz), LowestRenderFps, HighestRenderFps);
}

void ARTrackingController::ConfigureRenderRate()
{
    // The session's own frame-rate matching is turned off, as it would compete with the target set
    // below.
    if (auto* session = _arSession ? ARSessionBehaviour::Subsystem() : nullptr)
        session->SetMatchFrameRate(false);
    // NaN marks a missing display service, which `RenderRateFor` turns into the lowest rate.
    double hertz = std::numeric_limits<double>::quiet_NaN();
    if (const auto* display = FindService<Platform::Display>())
    {
        const auto rate = display->CurrentRefreshRate();
        // The rate is a fraction, so 60000/1001 gives about 59.94. Dividing as floats keeps the
        // decimals that an integer division would drop.
        hertz = double(float(rate.Numerator) / float(rate.Denominator));
    }
    _renderTargetFps = RenderRateFor(hertz);
    Screen::SetTargetFrameRate(_renderTargetFps);
}

void ARTrackingController::OnAwake()
{
    _executionMode = ARExecutionMode::FullARDeviceMode;
    if (!_arCamera)
        _arCamera = Camera::Main();
    FindIfMissing(_arSession);
    ConfigureRenderRate();
    TrackedPoseDriver* driver = GetNode().Get<TrackedPoseDriver>();
    // A driver on this node wins; the camera's node is searched only when there is none here.
    if (!driver && _arCamera)
        driver = _arCamera->GetNode().Get<TrackedPoseDriver>();
    if (driver)
    {
        _poseDriver = driver;
        ConfigureHandheldPoseDriver(*driver);
    }
}

void ARTrackingController::ConfigureHandheldPoseDriver(TrackedPoseDriver& driver)
{
    // The driver stays off while its inputs are replaced, and remains so until
    // `UpdatePoseDriverAvailability` finds a device for it.
    driver.SetEnabled(false);
    driver.TrackingType = PoseTrackingType::RotationAndPosition;
    driver.UpdateType = PoseUpdateType::UpdateAndBeforeRender;
    driver.IgnoreTrackingState = false;
    auto position = NewAction("Position", "Vector3", HandheldPath(PositionControl));
    auto rotation = NewAction("Rotation", "Quaternion", HandheldPath(RotationControl));
    auto tracking = NewAction("Tracking State", "Integer", HandheldPath(TrackingStateControl));
    Dispose(driver.PositionInput);
    Dispose(driver.RotationInput);
    Dispose(driver.TrackingStateInput);
    driver.PositionInput = std::move(position);
    driver.RotationInput = std::move(rotation);
    driver.TrackingStateInput = std::move(tracking);
}

bool ARTrackingController::IsUsablePoseDevice(const Platform::PoseDevice& device)
{
    // A tracking-state control is not demanded here, since `SelectPoseDevice` copes with devices
    // that lack one.
    return device.IsHandheldAR && device.IsAdded && device.IsEnabled &&
           device.FindControl(PositionControl, "Vector3") && device.FindControl(RotationControl, "Quaternion");
}

void ARTrackingController::SelectPoseDevice()
{
    if (!_poseDriver)
        return;
    std::optional<Platform::PoseDevice> choice;
    // The current device is kept for as long as it is usable, so a second one being added doesn't
    // move the camera to another source.
    if (const auto current = CurrentDevice(); current && IsUsablePoseDevice(*current))
        choice = current;
    else if (const auto* devices = FindService<Platform::PoseDevices>())
        for (const auto& device : devices->Devices())
            if (IsUsablePoseDevice(device))
            {
                choice = device;
                break;
            }
    // Compares by id; having no choice counts as unchanged only if no device was selected before.
    // This spares the rebinding and the log line below.
    const auto sameAsBefore = [&] { return choice ? _poseDevice && _poseDevice->Id == choice->Id : !_poseDevice; };
    if (sameAsBefore())
    {
        // The selection stands, but session tracking may have changed since, so the driver's
        // switch is still refreshed.
        UpdatePoseDriverAvailability();
        return;
    }
    TrackedPoseDriver& driver = *_poseDriver;
    driver.SetEnabled(false);
    _poseDevice = choice;
    _hasPoseTrackingState = choice && choice->FindControl(TrackingStateControl, "Integer");
    // A binding to a control the device lacks would read as 0 in the driver's `Apply` and freeze
    // the camera. It is replaced by an unbound action, which lets the pose through.
    if (!_hasPoseTrackingState && driver.TrackingStateInput && driver.TrackingStateInput->HasBinding())
    {
        Dispose(driver.TrackingStateInput);
        driver.TrackingStateInput = NewAction("Tracking State", "Integer", {});
    }
    else if (_hasPoseTrackingState && (!driver.TrackingStateInput || !driver.TrackingStateInput->HasBinding()))
    {
        Dispose(driver.TrackingStateInput);
        driver.TrackingStateInput = NewAction("Tracking State", "Integer", HandheldPath(TrackingStateControl));
    }
    // Replaces binding 0, the one the driver reads, creating it if needed. The general layout path
    // becomes the chosen device's own path, so another device of that layout can't answer instead.
    const auto overrideBinding = [](PoseInputAction* action, std::string path) {
        if (!action)
            return;
        if (action->Bindings.empty())
            action->Bindings.emplace_back();
        action->Bindings[0] = std::move(path);
    };
    overrideBinding(driver.PositionInput.get(), choice ? choice->ControlPath(PositionControl) : "");
    overrideBinding(driver.RotationInput.get(), choice ? choice->ControlPath(RotationControl) : "");
    // `choice` may be read without a check because `_hasPoseTrackingState` is true only when a
    // device was chosen.
    if (_hasPoseTrackingState)
        overrideBinding(driver.TrackingStateInput.get(), choice->ControlPath(TrackingStateControl));
    UpdatePoseDriverAvailability();
    Log::Message(
        "[ARTrackingController] Camera pose device={}, ready={}, layout={}, trackingBits={}, validitySource={}",
        CameraPoseDeviceId(), CameraPoseInputReady() ? "True" : "False", choice ? choice->Layout : std::string("none"),
        CameraPoseTrackingBits(), CameraPoseValiditySource());
}

void ARTrackingController::UpdatePoseDriverAvailability()
{
    // A device with its own tracking state may run at once, as the driver checks the bits itself.
    // One without must wait for the native session, or unverified poses would reach the camera.
    if (_poseDriver)
        _poseDriver->SetEnabled(_poseDevice && (_hasPoseTrackingState || NativeSessionTracking()));
}

void ARTrackingController::HandlePoseDeviceChange(const Platform::PoseDevice& device, Platform::PoseDeviceChange change)
{
    if (change == Platform::PoseDeviceChange::Added || change == Platform::PoseDeviceChange::Reconnected)
        Log::Message("[ARTrackingController] Pose device change={}, id={}, layout={}, controls={}",
                     change == Platform::PoseDeviceChange::Added ? "Added" : "Reconnected", device.Id, device.Layout,
                     ControlList(device));
    // Runs for every kind of change, removals included, so a lost device is replaced or dropped
    // here.
    SelectPoseDevice();
}

void ARTrackingController::OnEnable()
{
    if (auto* devices = FindService<Platform::PoseDevices>())
        devices->OnDeviceChange.Subscribe(this, &ARTrackingController::HandlePoseDeviceChange);
    // Devices already present raise no change event, so they are picked up by this direct call.
    SelectPoseDevice();
}

void ARTrackingController::OnDisable()
{
    if (auto* devices = FindService<Platform::PoseDevices>())
        devices->OnDeviceChange.Unsubscribe(this);
    // `_poseDevice` is kept, so enabling again with the same device takes the short path in
    // `SelectPoseDevice` and turns the driver back on.
    if (_poseDriver)
        _poseDriver->SetEnabled(false);
}

void ARTrackingController::OnDestroy()
{
    if (auto* session = ARSessionBehaviour::Subsystem())
        session->OnStateChanged.Unsubscribe(this);
    if (_poseDriver)
    {
        _poseDriver->SetEnabled(false);
        Dispose(_poseDriver->PositionInput);
        Dispose(_poseDriver->RotationInput);
        Dispose(_poseDriver->TrackingStateInput);
    }
}

void ARTrackingController::OnStart()
{
    // Repeats the setup from waking, so a display rate or session that has changed since then is
    // taken into account.
    ConfigureRenderRate();
    LogInputDevices();
    World::Spawn(*this, CheckSupport());
}

void ARTrackingController::LogInputDevices() const
{
    if (const auto* devices = FindService<Platform::PoseDevices>())
        for (const auto& device : devices->Devices())
            Log::Message("[ARTrackingController] InputDevice: {}, Type: {}, Layout: {}, Controls: {}", device.Name,
                         device.TypeName, device.Layout, ControlList(device));
}

namespace
{
/// Waits for one of the platform's asynchronous steps.
Routine<> AwaitPlatform(void (Platform::ARSession::*step)(std::function<void()>))
{
    auto* session = ARSessionBehaviour::Subsystem();
    // With no session there is nothing to wait for; the caller finds the null session itself
    // afterwards.
    if (!session)
        co_return;
    // The flag is shared with the callback, so a late answer still writes to valid memory if the
    // routine has gone by then.
    const auto done = std::make_shared<bool>(false);
    (session->*step)([done] { *done = true; });
    co_await Until([done] { return *done; });
}
} // namespace

Routine<> ARTrackingController::CheckSupport()
{
    SetTrackingState(TrackingState::CheckingSupport);
    co_await AwaitPlatform(&Platform::ARSession::CheckAvailability);
    // The component may be destroyed during a wait, so no member may be touched after one until
    // this check has passed.
    if (!IsAlive())
        co_return;
    auto* session = ARSessionBehaviour::Subsystem();
    if (session && session->State() == ARSessionState::NeedsInstall)
    {
        Log::Message("[ARTrackingController] AR service needs installing; requesting the install.");
        co_await AwaitPlatform(&Platform::ARSession::Install);
        if (!IsAlive())
            co_return;
        // Fetched again because the pointer from before the wait may no longer hold.
        session = ARSessionBehaviour::Subsystem();
    }
    if (!session || session->State() == ARSessionState::Unsupported)
    {
        Log::Warning("[ARTrackingController] Full AR tracking is unsupported on this device.");
        SetTrackingState(TrackingState::Unsupported);
        co_return;
    }
    Log::Message("[ARTrackingController] {} Initializing Session.", SessionStateName(session->State()));
    // Session events are followed only from here on, so states passed through during the check and
    // install don't reach `HandleSessionState`. The flag prevents a second subscription.
    if (!_isSubscribedToSession)
    {
        session->OnStateChanged.Subscribe(this, &ARTrackingController::HandleSessionState);
        _isSubscribedToSession = true;
    }
    SetTrackingState(TrackingState::Calibrating);
}

void ARTrackingController::HandleSessionState(ARSessionState state)
{
    // A safety pause outranks the session: its events are ignored until another caller sets a
    // different state.
    if (_currentState == TrackingState::SafetyPaused)
        return;
    switch (state)
    {
    case ARSessionState::None:
    case ARSessionState::NeedsInstall: SetTrackingState(TrackingState::TrackingLost); break;
    case ARSessionState::Unsupported: SetTrackingState(TrackingState::Unsupported); break;
    case ARSessionState::SessionInitializing: SetTrackingState(TrackingState::LimitedTracking); break;
    case ARSessionState::SessionTracking:
        // While calibrating, a tracking session is not enough; `CalibrationController` must first
        // see it last for its minimum duration.
        if (_currentState != TrackingState::Calibrating)
            SetTrackingState(TrackingState::Tracking);
        break;
    case ARSessionState::CheckingAvailability:
    case ARSessionState::Installing:
    case ARSessionState::Ready: break;
    }
}

void ARTrackingController::OnUpdate()
{
    // Polled every frame because the subsystem's tracking, which a device without tracking state
    // depends on, is read here and not announced to this class.
    UpdatePoseDriverAvailability();
    _logTimer -= Time::Delta();
    if (_logTimer <= 0)
    {
        // Restarts at the full interval instead of adding to the remainder, so a long frame causes
        // one log line and no burst.
        _logTimer = LogIntervalSeconds;
        if (_arCamera)
        {
            const Node& camera = _arCamera->GetNode();
            const Vec3 position = camera.Position(), angles = EulerAngles(camera.Rotation());
            Log::Message("[ARTrackingController] Cam Pos: ({:.2f}, {:.2f}, {:.2f}), Cam Rot: ({:.2f}, {:.2f}, {:.2f}), "
                         "State: {}",
                         position.x, position.y, position.z, angles.x, angles.y, angles.z,
                         TrackingStateName(_currentState));
        }
    }
}
} // namespace ZuviQuest::ARRaid::Phase0
