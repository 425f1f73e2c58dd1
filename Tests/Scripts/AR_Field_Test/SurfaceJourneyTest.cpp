/*
 * Takes surface selection from aiming at a point to an anchored encounter in the simulated world.
 * LookAt aims the device, LockCentre waits for a usable hit, locks it and ticks the area, and
 * Confirm hands the point to the anchor manager. The tests then disturb the simulation by nudging
 * the anchor or moving, merging and removing planes, and read the reaction from the manager's
 * state and the logged events. Simulated changes show up after a Step, so checks follow one.
 */
#include "Scripts/AR_Field_Test/Session/ARPlane.h"
#include "Scripts/AR_Field_Test/Session/ARPlaneManager.h"
#include "Tests/Scripts/AR_Field_Test/FieldTestFixture.h"

using namespace Testing;

namespace
{
using Platform::SimulatedARWorld;

/// Looks from the eye at a point of the simulated world.
void LookAt(Vec3 point, Vec3 eye = {0, SimulatedARWorld::EyeHeight, 0})
{
    const Vec3 way = point - eye;
    // For a point straight ahead such as (0, 0, 5) the yaw is 0, and the pitch is negative because
    // the floor lies below the eye.
    const float yaw = glm::degrees(std::atan2(way.x, way.z));
    const float pitch = glm::degrees(std::atan2(way.y, Length(Flat(way))));
    FieldTest::Sim().SetDevicePose(eye, yaw, pitch);
}

struct SurfaceTest : FieldTest
{
    /// Locks the point at the centre of the screen and ticks the area.
    void LockCentre()
    {
        // A usable hit needs some frames after the device has moved, so the lock has to wait for
        // it.
        ASSERT_TRUE(RunUntil([] { return Surface().CanSelectCenter(); }, 3)) << Surface().Status();
        EXPECT_FALSE(Surface().HasCandidate()); // a probe never locks
        Surface().SelectCenter();
        ASSERT_TRUE(Surface().HasCandidate()) << Surface().Status();
        Surface().SetAreaConfirmedClear(true);
    }
};
} // namespace

TEST_F(SurfaceTest, ReferenceBallOnTheTableFollowsItsAnchorAndStopsWithThePlane)
{
    Calibrate();
    LookAt(SimulatedARWorld::TableCentre);
    // This start ties the anchor to the table's plane, hence the parent id checked below.
    // BeginReferenceSelection leads to a session anchor instead.
    Surface().BeginPlaneAttachedReferenceSelection();
    LockCentre();
    EXPECT_EQ(Surface().Status(), "Langkah 2: periksa area fisik, centang kotak, lalu tekan Konfirmasi.");
    Surface().Confirm();
    EXPECT_TRUE(Anchors().IsPlacementBusy());
    ASSERT_TRUE(RunUntil([] { return !Anchors().IsPlacementBusy(); }));
    EXPECT_EQ(Anchors().CurrentTestLabel, "SurfaceReference-PlaneAttached");
    EXPECT_EQ(Anchors().ActiveAnchorNativeParentId(), SimulatedARWorld::TableId.ToString());
    EXPECT_EQ(Anchors().PortalState(), PortalArrivalState::Stable);
    TakePicture("field-test-reference-ball");

    Sim().NudgeAnchor(ActiveAnchorId(), {0.1f, 0, 0});
    Step();
    EXPECT_EQ(LinesOf("anchor_correction_smoothed").size(), 1);
    // A small correction is hidden at first: the presentation keeps its old place through an
    // offset of 0.1 m, which then shrinks to zero within 0.3 s.
    EXPECT_NEAR(Anchors().PresentationOffsetMeters(), 0.1f, 1e-3f); // held where it was
    RunFor(0.3);
    EXPECT_NEAR(Anchors().PresentationOffsetMeters(), 0, 1e-4f);
    EXPECT_EQ(Anchors().AnchorPoseRevision, 1);

    // At 0.6 m the correction is too large to smooth. It is applied at once with an error, yet the
    // encounter keeps its label and goes on.
    Sim().NudgeAnchor(ActiveAnchorId(), {0.6f, 0, 0});
    Step();
    EXPECT_EQ(LinesOf("anchor_correction_snap").size(), 1);
    EXPECT_EQ(Anchors().LastError,
              "Anchor berubah 0.60 m. Posisi fisik belum tervalidasi; jangan lanjutkan uji gerak.");
    EXPECT_EQ(Anchors().CurrentTestLabel, "SurfaceReference-PlaneAttached");

    Sim().MovePlane(SimulatedARWorld::TableId, {SimulatedARWorld::TableCentre + Vec3(0, 0.005f, 0), Quat(1, 0, 0, 0)});
    Step(3);
    ASSERT_EQ(LinesOf("reference_plane_update").size(), 1);
    // The table's centre height of 0.75 m plus 5 mm gives 0.755. The rotation is logged with w
    // last, whereas Quat takes it first.
    EXPECT_THAT(LinesOf("reference_plane_update")[0], testing::HasSubstr(",0.9,0.755,1.3,0,0,0,1"));

    Sim().RemovePlane(SimulatedARWorld::TableId);
    Step(2);
    EXPECT_THAT(LinesOf("encounter_stopped").back(), testing::HasSubstr("reason=reference_plane_removed"));
    EXPECT_EQ(Anchors().LastError, "Permukaan referensi dihapus oleh AR. Uji dihentikan; pilih titik baru.");
}

TEST_F(SurfaceTest, MergedReferencePlaneIsFollowedToTheOneThatTookItOver)
{
    Calibrate();
    LookAt(SimulatedARWorld::TableCentre);
    Surface().BeginReferenceSelection();
    LockCentre();
    Surface().Confirm();
    ASSERT_TRUE(RunUntil([] { return !Anchors().IsPlacementBusy(); }));
    EXPECT_EQ(Anchors().CurrentTestLabel, "SurfaceReference-SessionAnchor");
    // After a merge the manager moves its reference to the plane that took over, and validation
    // continues. Removing the plane, by contrast, stops the encounter.
    Sim().MergePlane(SimulatedARWorld::TableId, SimulatedARWorld::GroundId);
    Step(2);
    ASSERT_EQ(LinesOf("reference_plane_subsumed").size(), 1);
    EXPECT_THAT(LinesOf("reference_plane_subsumed")[0], testing::EndsWith(SimulatedARWorld::GroundId.ToString()));
    EXPECT_EQ(Anchors().ReferencePlane()->TrackableId(), SimulatedARWorld::GroundId);
    EXPECT_TRUE(Anchors().IsValidationActive());
}

TEST_F(SurfaceTest, PortalPointMustBeFarEnoughAndConfirmedInTime)
{
    Calibrate();
    LookAt({0, 0, 5});
    Surface().BeginSelection();
    RunFor(1.5);
    EXPECT_FALSE(Surface().CanSelectCenter());
    EXPECT_THAT(Surface().Status(), testing::StartsWith("Titik AR berjarak 5.0 m; portal perlu titik 10–30 m."));
    EXPECT_EQ(Surface().LastScanOutcome(), "hit_rejected");

    LookAt({0, 0, 15});
    LockCentre();
    // A second selection must not replace the locked point; it is refused and the reason recorded.
    Surface().SelectCenter();
    EXPECT_EQ(Surface().LastLifecycleReason(), "select_ignored:candidate_locked");
    Surface().SetAreaConfirmedClear(false);
    Surface().Confirm();
    EXPECT_EQ(Surface().Status(), "Konfirmasi ditolak: area_unchecked");
    Surface().SetAreaConfirmedClear(true);
    // The locked point expires within these 31 seconds. Its area tick goes with it, so a new point
    // has to be confirmed afresh.
    Skip(31);
    EXPECT_FALSE(Surface().HasCandidate());
    EXPECT_THAT(LinesOf("selection_lifecycle").back(),
                testing::HasSubstr("event=candidate_invalidated,reason=ttl_expired"));
    EXPECT_FALSE(Surface().AreaConfirmedClear());
    EXPECT_FALSE(LinesOf("surface_scan").empty());
}

TEST_F(SurfaceTest, ReferenceDistanceIsCheckedAtTheStart)
{
    Calibrate();
    auto& planes = *FindFirst<ARPlaneManager>(Inactive::Include);
    // No selection runs in this test, so the plane manager is enabled by hand to obtain the ground
    // plane.
    planes.SetEnabled(true);
    Step(2);
    ARPlane* ground = planes.GetPlane(SimulatedARWorld::GroundId);
    ASSERT_TRUE(ground);
    const Vec3 eye = Camera::Main()->GetNode().Position();
    // Both limits belong to the allowed range: 0.5 m and 3 m pass, while 0.49 m and 3.01 m are
    // refused.
    const struct
    {
        float Metres;
        bool Accepted;
    } cases[] = {{0.5f, true}, {3, true}, {0.49f, false}, {3.01f, false}};
    for (const auto& each : cases)
    {
        // Emptied for each case, so that the counts below cover a single attempt.
        Lines.clear();
        Anchors().StartSurfaceReference({eye + Vec3(0, 0, each.Metres), Quat(1, 0, 0, 0)}, ground);
        EXPECT_EQ(LinesOf("placement_started").size(), each.Accepted ? 1 : 0) << each.Metres;
        if (!each.Accepted)
            EXPECT_THAT(LinesOf("placement_rejected").at(0), testing::EndsWith("reason=distance_out_of_range"));
        Anchors().StopEncounter();
        ASSERT_TRUE(RunUntil([] { return Anchors().CanPlace(); }));
    }
    // The distance of 1 m is within range, which leaves the missing plane as the reason for the
    // refusal.
    Anchors().StartSurfaceReference({eye + Vec3(0, 0, 1), Quat(1, 0, 0, 0)}, nullptr);
    EXPECT_THAT(LinesOf("placement_rejected").back(), testing::EndsWith("reason=plane_missing"));
}

TEST_F(SurfaceTest, FartherHitQualifiesWhenTheNearestIsRefused)
{
    Calibrate();
    // The merged table still yields the nearest hit but no longer qualifies, so the scan has to go
    // on to the ground behind it.
    Sim().MergePlane(SimulatedARWorld::TableId, SimulatedARWorld::GroundId);
    LookAt({0.4f, SimulatedARWorld::TableTop, 0.95f}); // the near corner, so that the ground beneath is within 3 m
    Surface().BeginReferenceSelection();
    LockCentre();
    EXPECT_EQ(Surface().LastHitPlaneId(), SimulatedARWorld::TableId.ToString()); // the nearest, merged away
    EXPECT_NEAR(Surface().CandidateGroundPosition().y, 0, 1e-3f);                // the ground under the table took it
    EXPECT_THAT(LinesOf("surface_scan").back(), testing::HasSubstr("outcome=selected"));
}
