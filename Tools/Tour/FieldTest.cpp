/*
 * Drives the AR field test in a simulated world by posing the device and calling the anchor,
 * placement and blaster objects directly instead of tapping. It goes through three scenes, each
 * chosen in Options before a Restart, and looks up the objects it needs again afterwards.
 * Placements and arrivals take many frames, so most steps wait for a state before the picture, and
 * StopEncounter ends one encounter before the next begins.
 */
#include "Platform/Desktop/SimulatedARWorld.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/DiagnosticAdapter/RiggedDiagnosticPresentation.h"
#include "Scripts/AR_Field_Test/Operator/ARFieldTestWizard.h"
#include "Scripts/AR_Field_Test/Placement/ARSurfacePlacementController.h"
#include "Scripts/AR_Field_Test/Presentation/SolarBlasterPresentation.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
using namespace ARRaid::Phase0;

namespace
{
// Empty both when there is no presentation and when it has no visible bounds, so callers treat an
// absent monster and a hidden one alike.
std::optional<Bounds> MonsterBounds()
{
    const auto* monster = FindFirst<AR::DiagnosticAdapter::RiggedDiagnosticPresentation>();
    Bounds bounds;
    if (!monster || !monster->TryGetVisibleBounds(bounds))
        return std::nullopt;
    return bounds;
}

/// Turns the device from where it stands towards the middle of the rigged monster.
void LookAtMonster()
{
    const auto bounds = MonsterBounds();
    if (!bounds)
        return;
    auto& sim = *FindService<Platform::SimulatedARWorld>();
    const Vec3 eye = Camera::Main()->GetNode().Position();
    const Vec3 way = bounds->Center() - eye;
    // Yaw 0 looks along +z, and pitch is measured against the flat distance. For a way of {3, -5,
    // 4}, yaw is atan2(3, 4), about 37 degrees, and pitch is atan2(-5, 5), or -45.
    sim.SetDevicePose(eye, glm::degrees(std::atan2(way.x, way.z)), glm::degrees(std::atan2(way.y, Length(Flat(way)))));
}

/// Whether the rigged monster faces the camera and every corner of its box lies inside the picture, away from its
/// edges.
bool MonsterInView()
{
    const auto bounds = MonsterBounds();
    if (!bounds)
        return false;
    // The lookup needs no null check, because MonsterBounds has just returned a value, which it
    // does only if the presentation exists.
    const Node* pose = FindFirst<AR::DiagnosticAdapter::RiggedDiagnosticPresentation>()->MonsterPose();
    const Vec3 toCamera = Camera::Main()->GetNode().Position() - bounds->Center();
    // Height is flattened out of both directions. A dot product of 0.5 is the cosine of 60
    // degrees, so the monster may be turned at most that far from the camera.
    if (!pose || Dot(Normalized(Flat(pose->Forward())), Normalized(Flat(toCamera))) < 0.5f)
        return false;
    for (int corner = 0; corner < 8; ++corner)
    {
        // Each bit of the number picks the high or low side of one axis: corner 5, binary 101, is
        // Max.x, Min.y, Max.z.
        const Vec3 point{corner & 1 ? bounds->Max.x : bounds->Min.x, corner & 2 ? bounds->Max.y : bounds->Min.y,
                         corner & 4 ? bounds->Max.z : bounds->Min.z};
        const Vec3 view = Camera::Main()->WorldToViewportPoint(point);
        // Depth is tested too, since a point behind the camera can still project to x and y within
        // the picture.
        if (view.z <= 0 || view.x < 0.05f || view.x > 0.95f || view.y < 0.05f || view.y > 0.95f)
            return false;
    }
    return true;
}
} // namespace

TEST_P(Tour, ArFieldTest)
{
    Options.Scene = "ar-field-test-builtin";
    Restart();
    auto& sim = *FindService<Platform::SimulatedARWorld>();
    auto& anchors = *FindFirst<WorldAnchorManager>();
    Shot("ar-field-calibrating", 0.8);
    ASSERT_TRUE(RunUntil([&] { return anchors.CanPlace(); }, 5));
    anchors.StartDistanceValidation(10);
    Shot("ar-field-distance", 1);

    anchors.StopEncounter();
    const Vec3 eye{0, Platform::SimulatedARWorld::EyeHeight, 0}, mark = Platform::SimulatedARWorld::TableCentre;
    const Vec3 way = mark - eye;
    sim.SetDevicePose(eye, glm::degrees(std::atan2(way.x, way.z)), glm::degrees(std::atan2(way.y, Length(Flat(way)))));
    auto& surface = *FindFirst<ARSurfacePlacementController>();
    surface.BeginReferenceSelection();
    ASSERT_TRUE(RunUntil([&] { return surface.CanSelectCenter(); }, 3));
    surface.SelectCenter();
    surface.SetAreaConfirmedClear(true);
    // Confirm comes after both the point and the clear-area flag are set; the placement then runs
    // on over several frames, hence the wait.
    surface.Confirm();
    ASSERT_TRUE(RunUntil([&] { return !anchors.IsPlacementBusy(); }, 5));
    Shot("ar-field-reference-ball");

    anchors.StopEncounter();
    sim.SetDevicePose(eye, 0);
    anchors.StartDistanceValidation(20);
    ASSERT_TRUE(RunUntil([&] { return !anchors.IsPlacementBusy(); }, 5));
    // Half a second at 2 units a second carries the device about 1 unit forward, and the zero
    // velocity then stops it before the picture.
    sim.SetWalkVelocity({0, 0, 2});
    RunFor(0.5);
    sim.SetWalkVelocity({});
    Shot("ar-field-movement-detected", 0.2);

    anchors.StopEncounter();
    RunFor(2.5);
    anchors.StartCombatPreview(10);
    ASSERT_TRUE(RunUntil([&] { return anchors.PortalState() == PortalArrivalState::Emerging; }, 10));
    Shot("ar-field-portal", 0.4);
    ASSERT_TRUE(RunUntil([&] { return !anchors.IsPlacementBusy(); }, 10));
    auto& blaster = *FindFirst<SolarBlasterPresentation>();
    ASSERT_TRUE(RunUntil([&] { return blaster.CanFire(); }, 5));
    // Once the blaster has come to rest in the corner, a shot; its beam shows for a few frames.
    RunFor(1);
    ASSERT_TRUE(blaster.TryFire());
    Shot("ar-field-blaster", 0.02);
    anchors.StopEncounter();
    FindFirst<ARFieldTestWizard>(Inactive::Include)->Open();
    Shot("ar-field-wizard");

    Options.Scene = "ar-field-test";
    Restart();
    ASSERT_TRUE(RunUntil([] { return FindFirst<WorldAnchorManager>()->CanPlace(); }, 5));
    auto& rig = *FindFirst<WorldAnchorManager>();
    rig.StartCombatPreview(10);
    Shot("ar-field-rig-arrival", 2.5);
    // Once it has arrived, the wraith roams the arena; the operator turns to keep it in view.
    ASSERT_TRUE(RunUntil([&] { return rig.PortalState() == PortalArrivalState::Stable; }, 10));
    RunFor(1);
    // The aim is renewed on every poll because the monster keeps moving. Turning the device cannot
    // make the monster face it, so the wait also gives the monster time to turn round.
    ASSERT_TRUE(RunUntil(
        [] {
            LookAtMonster();
            return MonsterInView();
        },
        15));
    // No delay here, or the monster could roam out of the view that was just checked.
    Shot("ar-field-rig-arena", 0);

    Options.Scene = "ar-review";
    Restart();
    Shot("ar-review-emerge", 2.4);
    Shot("ar-review-telegraph", 4.4);
}
} // namespace Testing
