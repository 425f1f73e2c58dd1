/*
 * Measures the main camera's movement each frame as a speed between frames and a distance from an
 * origin, and either one can start the safety pause. Exemptions are checked first, then loss of
 * tracking, and only then is the movement measured and the pause started, kept or counted down.
 * One flag holds the pause: it decides when the event is raised, when the tracking state changes
 * and whether the notice is drawn, so a pause that lasts many frames is announced once.
 */
#include "Scripts/AR_Field_Test/Safety/SafetyBoundaryWatcher.h"

#include "Engine/Render/Screen.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr float CalmSeconds = 2;
// Floor for the divisor of the speed, which keeps it finite when scaled time stands still and a
// frame lasts zero seconds.
constexpr float ShortestFrameSeconds = 0.001f;
constexpr Color NoticeTint{0.95f, 0.2f, 0.2f, 0.95f};
} // namespace

SafetyBoundaryWatcher::SafetyBoundaryWatcher(ARTrackingController* trackingController,
                                             WorldAnchorManager* anchorManager)
    : _trackingController(trackingController), _anchorManager(anchorManager)
{}

/// The main camera, looked up again whenever it is gone.
Node* SafetyBoundaryWatcher::SafetyCamera()
{
    if (!_safetyCamera)
        if (const Camera* camera = MainCamera())
            _safetyCamera = camera->GetNode();
    return _safetyCamera.Get();
}

void SafetyBoundaryWatcher::OnStart()
{
    FindIfMissing(_trackingController);
    FindIfMissing(_anchorManager);
    if (const Node* camera = SafetyCamera())
        _safetyOrigin = _lastCameraPosition = camera->Position();
}

void SafetyBoundaryWatcher::OnUpdate()
{
    CheckPhysicalMovement(Time::Delta());
}

void SafetyBoundaryWatcher::ResetMotionBaseline()
{
    if (const Node* camera = SafetyCamera())
        _safetyOrigin = _lastCameraPosition = camera->Position();
    _currentSpeed = 0;
    _displacement = 0;
    _speedAboveThresholdSeconds = 0;
}

void SafetyBoundaryWatcher::CheckPhysicalMovement(float frameSeconds)
{
    // While exempt, the origin moves along with the camera, so a test that becomes active measures
    // from where the camera last was, not from a place left long ago.
    if (!_anchorManager || !_anchorManager->IsValidationActive() || _anchorManager->IsIndoorTestActive)
    {
        ResetMotionBaseline();
        ClearSafetyPause();
        return;
    }
    // A running pause survives this early return, and its countdown stands still until tracking is
    // back.
    if (_trackingController && !_trackingController->IsSubsystemTracking())
    {
        ResetMotionBaseline();
        return;
    }
    _currentSpeed = 0;
    if (const Node* camera = SafetyCamera())
    {
        const Vec3 position = camera->Position();
        _displacement = Distance(position, _safetyOrigin);
        const float step = Distance(position, _lastCameraPosition);
        _lastCameraPosition = position;
        // With the default limits, 0.05 m in a 0.02 s frame is 2.5 m/s and counts as walking,
        // while 0.8 m in one frame is taken as a jump: speed stays zero and the origin moves to
        // the new position.
        if (step <= TrackingJumpThreshold)
            _currentSpeed = step / std::max(frameSeconds, ShortestFrameSeconds);
        else
        {
            _safetyOrigin = position;
            _displacement = 0;
            _speedAboveThresholdSeconds = 0;
        }
    }
    // One slower frame resets the timer, so the speed has to stay high without a break.
    if (_currentSpeed > SpeedThreshold)
        _speedAboveThresholdSeconds += frameSeconds;
    else
        _speedAboveThresholdSeconds = 0;

    if (_displacement > SafeRadius || _speedAboveThresholdSeconds >= SpeedMustPersist)
    {
        if (!_isSafetyTriggered)
        {
            _isSafetyTriggered = true;
            if (_trackingController)
                _trackingController->SetTrackingState(TrackingState::SafetyPaused);
            OnSafetyStatusChanged.Raise(true);
        }
        // Refilled on every frame over a limit, so the calm period counts from the last such
        // frame.
        _safetyCooldown = CalmSeconds;
    }
    else if (_isSafetyTriggered)
    {
        _safetyCooldown -= frameSeconds;
        if (_safetyCooldown <= 0)
            ClearSafetyPause();
    }
}

void SafetyBoundaryWatcher::ClearSafetyPause()
{
    if (!_isSafetyTriggered)
        return;
    // Cleared before the state change and the event, so a handler that calls back in here returns
    // at once.
    _isSafetyTriggered = false;
    // A state that something else has set during the pause is left alone.
    if (_trackingController && _trackingController->CurrentState() == TrackingState::SafetyPaused)
        _trackingController->SetTrackingState(_trackingController->IsSubsystemTracking() ? TrackingState::Tracking
                                                                                         : TrackingState::TrackingLost);
    OnSafetyStatusChanged.Raise(false);
}

void SafetyBoundaryWatcher::OnGui(Gui& gui)
{
    if (!_isSafetyTriggered)
        return;
    const Vec2 screen = Screen::Size();
    const Rect box{screen.x * 0.15f, screen.y * 0.35f, screen.x * 0.7f, 120};
    gui.Tint = NoticeTint;
    gui.Box(box);
    gui.Tint = Color::White;
    gui.Label({box.X, box.Y + 15, box.Width, 30}, "⚠ MOVEMENT DETECTED ⚠",
              {.size = 18, .align = Align::Center, .bold = true});
    gui.Label({box.X, box.Y + 50, box.Width, 50},
              "For your physical safety, please stop walking\nbefore looking through the camera.",
              {.size = 13, .align = Align::Center});
}
} // namespace ZuviQuest::ARRaid::Phase0
