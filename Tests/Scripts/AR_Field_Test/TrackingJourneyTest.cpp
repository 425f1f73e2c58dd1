/*
 * Drives the field test with a simulated AR device and checks how tracking, calibration, placement
 * and the movement pause answer to it. The usual pattern is to change Sim(), let time pass with
 * Step or RunFor, and read the state through Tracking(), Safety(), Calibration() or Anchors().
 * Time limits are tested from both sides, with one check shortly before the limit and one shortly
 * after. The render rate test needs no device and calls a static function.
 */
#include "Tests/Scripts/AR_Field_Test/FieldTestFixture.h"

using namespace Testing;

TEST_F(FieldTest, WalkingPausesAnOutdoorTestUntilTheHolderStandsStill)
{
    PlaceReady([] { Anchors().StartDistanceValidation(20); });
    const Vec3 eye = Sim().DevicePosition();
    Sim().SetWalkVelocity({0, 0, 1.6f});
    RunFor(0.3);
    Sim().SetWalkVelocity({});
    // Gives a pause that was wrongly started by the short walk time to show itself.
    RunFor(0.1);
    EXPECT_FALSE(Safety().IsSafetyTriggered()); // under the 0.35 s that walking must last

    Sim().SetWalkVelocity({0, 0, 2});
    RunFor(0.5);
    Sim().SetWalkVelocity({});
    ExpectText("⚠ MOVEMENT DETECTED ⚠");
    EXPECT_EQ(Tracking().CurrentState(), TrackingState::SafetyPaused);
    EXPECT_TRUE(Anchors().IsPresentationSuppressed());
    TakePicture("field-test-movement-detected");
    // The two runs bracket the end of the pause: it still holds after 1.9 s of standing and is
    // gone 0.2 s later.
    RunFor(1.9);
    EXPECT_TRUE(Safety().IsSafetyTriggered());
    RunFor(0.2);
    EXPECT_FALSE(Safety().IsSafetyTriggered());
    EXPECT_EQ(Tracking().CurrentState(), TrackingState::Tracking);

    Sim().SetDevicePose(eye + Vec3(1, 0, 0), 0); // a relocalisation jump moves the origin, never pauses
    Step();
    EXPECT_FALSE(Safety().IsSafetyTriggered());
    EXPECT_EQ(Safety().DisplacementFromSafetyOrigin(), 0);
    // Five moves of 0.2 * 3.1 = 0.62 m, half a second apart, add up to 3.1 m. A single large move
    // would be taken for a jump like the one above and carry the origin along, so the circle would
    // never be left.
    Sim().SetDevicePose(eye + Vec3(1, 0, 0) + Vec3(0, 0, 3.1f) * 0.2f, 0);
    for (int step = 2; step <= 5; ++step) // slowly out of the 3 m circle
    {
        RunFor(0.5);
        Sim().SetDevicePose(eye + Vec3(1, 0, 0) + Vec3(0, 0, 3.1f) * (float(step) * 0.2f), 0);
    }
    Step();
    EXPECT_TRUE(Safety().IsSafetyTriggered());
    // The device is still 3.1 m out, so it is the end of the encounter that lifts the pause, not a
    // return to the circle.
    Anchors().StopEncounter();
    Step();
    EXPECT_FALSE(Safety().IsSafetyTriggered());
    EXPECT_EQ(Tracking().CurrentState(), TrackingState::Tracking);
}

TEST_F(FieldTest, CalibrationNeedsUninterruptedSessionTracking)
{
    ASSERT_TRUE(RunUntil([] { return Tracking().IsSubsystemTracking(); }));
    // Uses up most of the hold before the drop. If these 2 s still counted afterwards, calibration
    // would be over well before the 2.4 s checked below; instead it ends between 2.4 and 2.6 s
    // after tracking returns.
    RunFor(2);
    Sim().ForceState(Platform::ARSessionState::SessionInitializing); // one frame's drop restarts the full hold
    EXPECT_EQ(Tracking().CurrentState(), TrackingState::LimitedTracking);
    Step();
    Sim().ForceState(Platform::ARSessionState::SessionTracking);
    EXPECT_EQ(Tracking().CurrentState(), TrackingState::Tracking);
    EXPECT_TRUE(Calibration().IsCalibrating());
    RunFor(2.4);
    EXPECT_TRUE(Calibration().IsCalibrating());
    EXPECT_FALSE(Anchors().CanPlace());
    RunFor(0.2);
    EXPECT_FALSE(Calibration().IsCalibrating());
    EXPECT_TRUE(Anchors().CanPlace());
}

TEST_F(FieldTest, CalibrationHoldsForRealSecondsWhateverTheGameClock)
{
    // At a quarter of the speed, the 2.6 s run below are just 0.65 s of game time. A hold counted
    // on the game clock would still be going at the end.
    Time::SetScale(0.25f);
    ASSERT_TRUE(RunUntil([] { return Tracking().IsSubsystemTracking(); }));
    RunFor(2.4);
    EXPECT_TRUE(Calibration().IsCalibrating());
    RunFor(0.2);
    EXPECT_FALSE(Calibration().IsCalibrating());
}

TEST_F(FieldTest, UnsupportedDeviceFreezesOnItsNotice)
{
    Sim().SetUnsupported(true);
    RunFor(1);
    EXPECT_EQ(Tracking().CurrentState(), TrackingState::Unsupported);
    ExpectText("AR DEVICE UNSUPPORTED");
    // Longer than the hold that completes calibration in the tests above, so a calibration still
    // open here is really stopped and not merely late.
    RunFor(3);
    EXPECT_TRUE(Calibration().IsCalibrating());
    EXPECT_FALSE(Anchors().CanPlace());
}

TEST_F(FieldTest, DeviceThatNeedsTheServiceInstallsItFirst)
{
    Sim().SetNeedsInstall(true);
    Calibrate();
    EXPECT_EQ(Logged.Count("needs installing"), 1);
    EXPECT_EQ(Tracking().CameraPoseValiditySource(), "input_trackingState");
    EXPECT_EQ(Tracking().CameraPositionControl(), "/HandheldARInputDevice/devicePosition");
}

TEST(ARTrackingController, RenderRateFollowsTheDisplayWithinThirtyToSixty)
{
    // Rates above 60 are capped and those below 30 are raised. The ties 45.5 and 46.5 both give
    // 46, because halves round to the even number, and NaN falls back to 30.
    const struct
    {
        double Hertz;
        int Fps;
    } cases[] = {{59.94, 60}, {90, 60}, {120, 60}, {24, 30}, {30, 30}, {45.5, 46}, {46.5, 46}, {std::nan(""), 30}};
    for (const auto& each : cases)
        EXPECT_EQ(ARTrackingController::RenderRateFor(each.Hertz), each.Fps) << each.Hertz;
}

TEST_F(FieldTest, CameraPoseFollowsThePoseDeviceThatIsPluggedIn)
{
    Calibrate();
    Sim().SetDeviceConnected(false);
    // The loss shows in Tracking() at once, with -1 standing for no device. Placement is checked
    // after a further step.
    EXPECT_EQ(Tracking().CameraPoseDeviceId(), -1);
    EXPECT_FALSE(Tracking().IsTrackingActive());
    EXPECT_EQ(Tracking().CameraPoseValiditySource(), "none");
    Step();
    EXPECT_FALSE(Anchors().CanPlace());

    Sim().SetDeviceConnected(true, false); // back without its tracking-state control
    EXPECT_EQ(Logged.Count("Pose device change=Reconnected"), 1);
    EXPECT_EQ(Tracking().CameraPoseValiditySource(), "native_ar_session");
    // Without the tracking-state control there are no bits to read, which is reported as -1, yet
    // tracking counts as active because the native session vouches for the pose.
    EXPECT_EQ(Tracking().CameraPoseTrackingBits(), -1);
    EXPECT_TRUE(Tracking().IsTrackingActive());
    Sim().SetTrackingLost(true);
    EXPECT_FALSE(Tracking().CameraPoseIsValid()); // then only the native session decides
    Sim().SetTrackingLost(false);
    EXPECT_TRUE(Tracking().CameraPoseIsValid());
}
