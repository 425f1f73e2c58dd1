/*
 * Runs a countdown that finishes only after unbroken session tracking, then moves the tracking
 * controller to `Tracking`. `OnUpdate` advances `_timer`, while `OnGui` reads the same timer and
 * flag along with the controller's state to draw at most one notice. Both components are looked up
 * at start if none were passed in.
 */
#include "Scripts/AR_Field_Test/Tracking/CalibrationController.h"

#include "Engine/Render/Screen.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/FieldTest.h"
#include "Scripts/AR_Field_Test/Tracking/ARTrackingController.h"

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
constexpr Color UnsupportedTint{0.9f, 0.2f, 0.2f, 0.95f};
constexpr Color CalibratingTint{0.1f, 0.1f, 0.15f, 0.85f};
constexpr Color LostTint{0.9f, 0.5f, 0.1f, 0.9f};
constexpr Color Cyan{0, 1, 1, 1};
constexpr Color BarGrey{0.35f, 0.35f, 0.4f, 1};
constexpr float NoticeTopShare = 0.4f;
constexpr float BarWidth = 300;

float ScreenWidth()
{
    return Screen::Size().x;
}

float NoticeTop()
{
    return Screen::Size().y * NoticeTopShare;
}

Rect Centred(float width, float height, float top)
{
    // A 340 wide box on a 1080 wide screen starts at x = 370.
    return {(ScreenWidth() - width) / 2, top, width, height};
}

/// A tinted box with nothing on it.
void Panel(Gui& gui, const Rect& rect, Color tint)
{
    gui.Tint = tint;
    gui.Box(rect);
    // The tint stays set on the GUI, so it goes back to white before the labels are drawn over the
    // box.
    gui.Tint = Color::White;
}
} // namespace

CalibrationController::CalibrationController(ARTrackingController* trackingController,
                                             WorldAnchorManager* anchorManager)
    : _trackingController(trackingController), _anchorManager(anchorManager)
{}

float CalibrationController::CalibrationProgress() const
{
    // A zero or negative duration would make the division below meaningless, so it counts as
    // complete.
    if (MinimumCalibrationDuration <= 0)
        return 1;
    // With 1 s left of 2.5 s this gives 0.6; the clamp covers a timer that has run below zero.
    return Clamp01(1 - _timer / MinimumCalibrationDuration);
}

void CalibrationController::StartCalibration()
{
    // May be called again at any time: it restarts the full countdown but leaves the controller's
    // tracking state alone.
    _isCalibrating = true;
    _timer = MinimumCalibrationDuration;
}

void CalibrationController::OnStart()
{
    FindIfMissing(_trackingController);
    FindIfMissing(_anchorManager);
    StartCalibration();
}

void CalibrationController::OnUpdate()
{
    if (!_isCalibrating)
        return;
    const bool tracking = _trackingController && _trackingController->IsSubsystemTracking();
    // Returns with `_isCalibrating` still set, which is why `OnGui` must test for an unsupported
    // device first.
    if (_trackingController && _trackingController->CurrentState() == TrackingState::Unsupported)
        return;
    if (!tracking)
    {
        // Any loss rewinds the whole countdown: 2.4 s of tracking followed by one bad frame starts
        // again at 2.5 s. Without a controller this branch is always taken and calibration never
        // ends.
        _timer = MinimumCalibrationDuration;
        return;
    }
    // Unscaled time keeps the required stretch in real seconds even if the game's time is slowed
    // or paused.
    _timer -= Time::UnscaledDelta();
    if (_timer > 0)
        return;
    // Cleared before the state change, so its listeners already find calibration finished.
    _isCalibrating = false;
    if (_trackingController && _trackingController->CurrentState() != TrackingState::Unsupported)
        _trackingController->SetTrackingState(TrackingState::Tracking);
    Log::Message("[CalibrationController] Calibration complete! Tracking active. Target remains at authoritative world "
                 "position.");
}

void CalibrationController::OnGui(Gui& gui)
{
    const TrackingState state = _trackingController ? _trackingController->CurrentState() : TrackingState::Initializing;
    if (state == TrackingState::Unsupported)
        DrawUnsupported(gui);
    else if (_isCalibrating)
        DrawCalibrating(gui);
    else if (state == TrackingState::TrackingLost)
        DrawTrackingLost(gui);
}

void CalibrationController::DrawUnsupported(Gui& gui) const
{
    const Rect box = Centred(360, 90, NoticeTop());
    Panel(gui, box, UnsupportedTint);
    gui.Label({box.X, box.Y + 10, box.Width, 30}, "AR DEVICE UNSUPPORTED",
              {.size = 16, .align = Align::Center, .bold = true});
    gui.Label({box.X + 10, box.Y + 45, box.Width - 20, 40},
              "This device does not support full AR world tracking.\nThe field test needs a compatible Android device.",
              {.size = 12, .align = Align::Center});
}

void CalibrationController::DrawCalibrating(Gui& gui) const
{
    const Rect box = Centred(340, 100, NoticeTop());
    Panel(gui, box, CalibratingTint);
    const bool checking = _trackingController && _trackingController->CurrentState() == TrackingState::CheckingSupport;
    gui.Label({box.X, box.Y + 10, box.Width, 22},
              checking ? "CHECKING AR HARDWARE SUPPORT..." : "MENYIAPKAN TRACKING KAMERA...",
              {.size = 15, .color = Cyan, .align = Align::Center, .bold = true});
    gui.Label({box.X, box.Y + 35, box.Width, 22}, "Gerakkan HP perlahan ke area bertekstur dan terang.",
              {.size = 12, .color = Cyan, .align = Align::Center});
    // The 300 wide bar fits the 340 box with 20 on each side, so the two widths must change
    // together; at progress 0.6, 180 is filled.
    gui.Fill({box.X + 20, box.Y + 65, BarWidth, 10}, BarGrey);
    gui.Fill({box.X + 20, box.Y + 65, BarWidth * CalibrationProgress(), 10}, Cyan);
}

void CalibrationController::DrawTrackingLost(Gui& gui)
{
    const Rect box = Centred(320, 70, 50);
    Panel(gui, box, LostTint);
    // These label tops are absolute, 10 and 35 below the box's top at 50, so moving the box means
    // moving them too.
    gui.Label({box.X, 60, box.Width, 22}, "⚠ TRACKING LOST", {.size = 14, .align = Align::Center, .bold = true});
    gui.Label({box.X, 85, box.Width, 22}, "Slowly pan the camera to realign world anchor.",
              {.size = 11, .align = Align::Center});
}
} // namespace ZuviQuest::ARRaid::Phase0
