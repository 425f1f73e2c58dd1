/*
 * Follows anchored placements in the field-test scene from request to end, mostly by calling
 * Anchors() directly and reading its label, last error and event lines. A placement needs tracking
 * to be ready, shows the Anchoring label while the native anchor is added and registered, and then
 * carries its test label until something stops it. The simulated AR world supplies the trouble:
 * refused adds and removals, anchors that never register or are dropped, and lost tracking. A stop
 * writes an encounter_stopped line, whose reason tells the cases apart.
 */
#include "Tests/Scripts/AR_Field_Test/FieldTestFixture.h"

using namespace Testing;

TEST_F(FieldTest, OperatorCalibratesAndMeasuresTenMetres)
{
    // Half a second is too short for tracking to become ready, so the calibrating text is still up
    // and placing is not yet allowed.
    RunFor(0.5);
    ExpectText("MENYIAPKAN TRACKING KAMERA...");
    TakePicture("field-test-calibrating");
    EXPECT_FALSE(Anchors().CanPlace());
    Calibrate();
    EXPECT_EQ(Tracking().CurrentState(), TrackingState::Tracking);

    Anchors().StartDistanceValidation(10);
    EXPECT_EQ(Anchors().CurrentTestLabel, "Anchoring");
    // The start call returns before the anchor exists; later frames finish the work and replace
    // the label.
    ASSERT_TRUE(RunUntil([] { return Anchors().CurrentTestLabel != "Anchoring"; }));
    EXPECT_EQ(Anchors().CurrentTestLabel, "Distance-10m");
    EXPECT_TRUE(Anchors().HasMeasurementBaseline);
    EXPECT_NEAR(Anchors().CurrentDistanceToCamera(), 10, 0.01f);
    EXPECT_GT(Anchors().TargetViewportHeight(), 0);
    EXPECT_EQ(LinesOf("placement_started").size(), 1);
    // An assertion, because the next check reads the first element.
    ASSERT_EQ(LinesOf("placement_ready").size(), 1);
    EXPECT_THAT(LinesOf("placement_ready")[0],
                testing::HasSubstr("mode=FixedMeasurement,label=Distance-10m,anchor=00"));
    TakePicture("field-test-distance");

    Anchors().StopEncounter();
    EXPECT_EQ(Anchors().CurrentTestLabel, "Idle");
    EXPECT_EQ(Anchors().ActiveAnchorTrackableId(), "none");
    // The line still names the test that ended although the label already reads Idle, so mode and
    // label must be taken before they are reset.
    EXPECT_THAT(LinesOf("encounter_stopped").back(),
                testing::HasSubstr("reason=user,mode=FixedMeasurement,label=Distance-10m"));
}

TEST_F(FieldTest, RefusedStartsNameTheirReasonAndChangeNothingElse)
{
    // Called before calibration on purpose: the distance is valid, so only tracking can be the
    // reason.
    Anchors().StartDistanceValidation(10);
    EXPECT_THAT(Anchors().LastError, testing::HasSubstr("tracking_not_ready"));
    Calibrate();
    // NaN is false in every ordered comparison and infinity is greater than zero, so a plain check
    // for a positive distance would not catch both.
    for (const float distance : {0.f, -1.f, std::nanf(""), INFINITY})
    {
        Anchors().StartDistanceValidation(distance);
        EXPECT_THAT(LinesOf("placement_rejected").back(), testing::EndsWith("reason=invalid_distance")) << distance;
    }
    EXPECT_EQ(Anchors().CurrentTestLabel, "Idle");

    Anchors().StartDistanceValidation(10);
    Anchors().StartIndoorPerspectiveTest(std::nanf("")); // busy outranks the bad distance
    EXPECT_EQ(Anchors().LastError, "Penempatan ditolak: placement_busy. Pilih ulang setelah tracking siap.");
    // The refused second start leaves the running placement as it was.
    EXPECT_EQ(Anchors().CurrentTestLabel, "Anchoring");
}

TEST_F(FieldTest, DecimalCommaOfTheIndoorLabelStaysInsideItsField)
{
    Static<FieldTestCulture>().DecimalSeparator = ',';
    PlaceReady([] { Anchors().StartIndoorPerspectiveTest(2); });
    // The label keeps the decimal comma, but commas separate the fields of an event line, so there
    // it is written as a semicolon.
    EXPECT_EQ(Anchors().CurrentTestLabel, "Indoor-2,0m");
    const std::string ready = LinesOf("placement_ready").at(0);
    EXPECT_THAT(ready, testing::HasSubstr(",label=Indoor-2;0m,"));
    // Four commas split the line into five parts; an unchanged comma in the label would make a
    // sixth.
    EXPECT_EQ(std::ranges::count(ready, ','), 4);
    Anchors().ExitIndoorTest();
    EXPECT_THAT(LinesOf("encounter_stopped").at(0),
                testing::HasSubstr("reason=exit_indoor,mode=FixedMeasurement,label=Indoor-2;0m,"));
}

TEST_F(FieldTest, RefusedAnchorFailsThePlacementAndLeavesNothingBehind)
{
    Calibrate();
    // First failure: the platform turns the add down, so the placement ends with the native status
    // in its error.
    Sim().SetRefuseAdd(true);
    Anchors().StartDistanceValidation(10);
    ASSERT_TRUE(RunUntil([] { return !Anchors().IsPlacementBusy(); }));
    EXPECT_THAT(Anchors().LastError, testing::StartsWith("Native anchor add failed (1); session=SessionTracking"));
    EXPECT_THAT(LinesOf("encounter_stopped").at(0), testing::HasSubstr("reason=placement_failed:InvalidOperation"));
    EXPECT_EQ(Anchors().CurrentTestLabel, "Idle");

    Sim().SetRefuseAdd(false);
    // Second failure: the add is accepted, but the framework never reports the anchor.
    Sim().SetNeverRegister(true);
    Anchors().StartDistanceValidation(10);
    // Just short of the 5 second limit the creation must still be pending; the wait after it runs
    // over the limit.
    RunFor(4.9);
    EXPECT_TRUE(Anchors().IsAnchorCreationPending());
    ASSERT_TRUE(RunUntil([] { return !Anchors().IsPlacementBusy(); }));
    EXPECT_THAT(Anchors().LastError, testing::HasSubstr("not registered by the AR framework within 5 seconds"));
    EXPECT_THAT(LinesOf("encounter_stopped").back(), testing::HasSubstr("reason=placement_failed:InvalidOperation"));
    EXPECT_TRUE(Sim().AnchorIds().empty()); // the unadopted anchor was removed
    // A failed placement must not block the next one.
    EXPECT_TRUE(Anchors().CanPlace());
}

TEST_F(FieldTest, RefusedRemovalBlocksPlacementUntilTheRetrySucceeds)
{
    PlaceReady([] { Anchors().StartDistanceValidation(10); });
    Sim().SetRefuseRemoval(true);
    // The encounter ends even though its anchor cannot be removed; the anchor is queued for
    // cleanup instead, and placing stays blocked while it waits there.
    Anchors().StopEncounter();
    EXPECT_EQ(Anchors().LastError, WorldAnchorManager::PendingCleanupError);
    EXPECT_EQ(Anchors().PendingAnchorCleanupCount(), 1);
    // A retry comes within 0.55 s, as the wait further down shows, so these 2 s hold several
    // refused ones.
    RunFor(2);
    EXPECT_EQ(Anchors().PendingAnchorCleanupCount(), 1); // refused again, never queued twice
    EXPECT_FALSE(Anchors().CanPlace());

    Sim().SetRefuseRemoval(false);
    RunFor(0.55);
    // The successful retry also clears the error and opens placement again.
    EXPECT_EQ(LinesOf("anchor_cleanup_completed").size(), 1);
    EXPECT_EQ(Anchors().LastError, "");
    EXPECT_TRUE(Anchors().CanPlace());
}

TEST_F(FieldTest, PlatformRemovingTheAnchorStopsTheTestAndKeepsTheTarget)
{
    PlaceReady([] { Anchors().StartDistanceValidation(10); });
    // Noted before the drop, because the target has to stay in place although the anchor that held
    // it goes away.
    const Vec3 where = Anchors().MonsterTargetTransform()->Position();
    Sim().DropAnchor(ActiveAnchorId());
    Step(2);
    EXPECT_EQ(LinesOf("anchor_removed").size(), 1);
    EXPECT_THAT(LinesOf("encounter_stopped").back(), testing::HasSubstr("reason=anchor_removed"));
    EXPECT_EQ(Anchors().LastError,
              "Anchor dihapus oleh AR subsystem. Uji dihentikan; tempatkan ulang setelah tracking siap.");
    EXPECT_NEAR(Distance(Anchors().MonsterTargetTransform()->Position(), where), 0, 1e-4f);
    // The platform has already removed the anchor, so there is nothing left to clean up.
    EXPECT_EQ(Anchors().PendingAnchorCleanupCount(), 0);
}

TEST_F(FieldTest, LostTrackingHidesTheTargetAndStopsAfterFifteenSeconds)
{
    PlaceReady([] { Anchors().StartDistanceValidation(20); });
    const auto* body = Anchors().MonsterTargetTransform()->FindDescendant("Robe")->Get<Renderer>();
    EXPECT_TRUE(body->IsEnabled());
    Sim().SetTrackingLost(true);
    RunFor(1);
    ExpectText("⚠ TRACKING LOST");
    // The target is hidden, not stopped: the test keeps its label until the recovery time runs
    // out.
    EXPECT_FALSE(body->IsEnabled());
    EXPECT_TRUE(Anchors().IsPresentationSuppressed());
    TakePicture("field-test-tracking-lost");
    // Together with the first second this makes 14.5 s, still under the limit of 15; the 0.6 s
    // that follow bring it to 15.1.
    RunFor(13.5);
    EXPECT_EQ(Anchors().CurrentTestLabel, "Distance-20m");
    RunFor(0.6);
    EXPECT_EQ(Anchors().CurrentTestLabel, "Idle");
    EXPECT_EQ(Anchors().LastError,
              "Anchor tidak pulih dalam 15 detik. Uji dihentikan; pilih pratinjau lagi setelah tracking siap.");
    EXPECT_THAT(LinesOf("encounter_stopped").back(), testing::HasSubstr("reason=recovery_timeout"));
}

TEST_F(FieldTest, PausingStopsAnchoringButNotAReadyTest)
{
    Calibrate();
    // Keeps the placement in its anchoring phase, so that the pause is sure to fall within it.
    Sim().SetNeverRegister(true);
    Anchors().StartDistanceValidation(10);
    Minimise(1);
    EXPECT_EQ(Anchors().CurrentTestLabel, "Idle");
    EXPECT_THAT(LinesOf("encounter_stopped").back(), testing::HasSubstr("reason=app_paused"));
    // Placing has to become possible again after the return before a new test can start.
    ASSERT_TRUE(RunUntil([] { return Anchors().CanPlace(); }));

    Sim().SetNeverRegister(false);
    PlaceReady([] { Anchors().StartDistanceValidation(10); });
    // A minute in the background is four times the 15 s that end a test with lost tracking, yet a
    // ready test survives it.
    Minimise(60);
    RunFor(1);
    EXPECT_EQ(Anchors().CurrentTestLabel, "Distance-10m");
    // One line for each of the two trips to the background.
    EXPECT_EQ(LinesOf("application_pause").size(), 2);
}

TEST_F(FieldTest, AnchorUpdatesCountFromAMillimetreAndMoveNoHiddenBall)
{
    PlaceReady([] { Anchors().StartDistanceValidation(10); });
    // Revision is the running total, so the order of the rows matters. Nudges of 0.9 mm and 0.1
    // degrees leave it alone; 1 mm, 0.2 degrees and 0.7 m each raise it by one.
    const struct
    {
        Vec3 Offset;
        float YawDegrees;
        int Revision;
    } cases[] = {{{0.0009f, 0, 0}, 0, 0}, {{0.001f, 0, 0}, 0, 1}, {{}, 0.1f, 1}, {{}, 0.2f, 2}, {{0.7f, 0, 0}, 0, 3}};
    for (const auto& each : cases)
    {
        Sim().NudgeAnchor(ActiveAnchorId(), each.Offset, each.YawDegrees);
        Step();
        EXPECT_EQ(Anchors().AnchorPoseRevision, each.Revision) << each.Offset.x << " " << each.YawDegrees;
    }
    // One line for each revision; the two nudges that were too small write none.
    EXPECT_EQ(LinesOf("anchor_update").size(), 3);
    EXPECT_TRUE(LinesOf("anchor_correction_snap").empty()); // only a shown reference ball is corrected
    EXPECT_EQ(Anchors().LastError, "");
}

TEST(WorldAnchorManager, NativeAnswerMustSucceedWithAnIdOfItsOwn)
{
    const Platform::TrackableId anchor{1, 7}, plane{1, 2};
    // A valid answer has status 0, an anchor id, and a parent that is either absent or another
    // trackable. The last three rows each break one of these: the anchor is its own parent, the id
    // is empty, the status is 3.
    const struct
    {
        Platform::AnchorResult Answer;
        bool Valid;
    } cases[] = {{{.Status = 0, .Anchor = {.Id = anchor}}, true},
                 {{.Status = 0, .Anchor = {.Id = anchor, .ParentId = plane}}, true},
                 {{.Status = 0, .Anchor = {.Id = anchor, .ParentId = anchor}}, false},
                 {{.Status = 0, .Anchor = {}}, false},
                 {{.Status = 3, .Anchor = {.Id = anchor}}, false}};
    for (const auto& each : cases)
        EXPECT_EQ(WorldAnchorManager::IsNativeAnchorResultValid(each.Answer), each.Valid);
    // A turn of 0.1 degrees reads as exactly zero, which fits the nudge of that size raising no
    // revision above.
    EXPECT_EQ(WorldAnchorManager::RotationChangeDegrees(Quat(1, 0, 0, 0), AngleAxis(0.1f, Axis::Up)), 0);
    EXPECT_NEAR(WorldAnchorManager::RotationChangeDegrees(Quat(1, 0, 0, 0), AngleAxis(10, Axis::Up)), 10, 1e-3f);
}

TEST_F(FieldTest, ReadOutsCompareWithTheBaseline)
{
    PlaceReady([] { Anchors().StartDistanceValidation(10); });
    const float start = Anchors().TestStartViewportHeight;
    EXPECT_GT(start, 0);
    Sim().SetDevicePose({0, Platform::SimulatedARWorld::EyeHeight, 5}, 0); // five metres nearer
    Step();
    EXPECT_NEAR(Anchors().PhysicalCameraTranslation(), 5, 1e-3f);
    // Negative means nearer: the distance went from 10 m to 5 m while the target itself stayed
    // put.
    EXPECT_NEAR(Anchors().DistanceDelta(), -5, 1e-3f);
    EXPECT_NEAR(Anchors().TargetPositionDelta(), 0, 1e-4f);
    // At half the distance the target looks about twice as tall, so 1.5 leaves a wide margin.
    EXPECT_GT(Anchors().TargetApparentScaleRatio(), 1.5f);
    // Same spot, turned around: a target behind the camera has no height on screen, so the ratio
    // drops to zero as well. Being inside the arena depends on position alone and does not change.
    Sim().SetDevicePose({0, Platform::SimulatedARWorld::EyeHeight, 5}, 180); // the target behind
    Step();
    EXPECT_EQ(Anchors().TargetViewportHeight(), 0);
    EXPECT_EQ(Anchors().TargetApparentScaleRatio(), 0);
    EXPECT_TRUE(Anchors().IsPlayerInsideArena());
    EXPECT_EQ(Anchors().RegisteredAnchorCount(), 1);
}
