#include "Platform/Desktop/SimulatedARWorld.h"
#include "Scripts/AR_Field_Test/Anchors/WorldAnchorManager.h"
#include "Scripts/AR_Field_Test/Operator/ARFieldTestWizard.h"
#include "Scripts/AR_Field_Test/Placement/ARSurfacePlacementController.h"
#include "Scripts/AR_Field_Test/Presentation/SolarBlasterPresentation.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
using namespace ARRaid::Phase0;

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
    surface.Confirm();
    ASSERT_TRUE(RunUntil([&] { return !anchors.IsPlacementBusy(); }, 5));
    Shot("ar-field-reference-ball");

    anchors.StopEncounter();
    sim.SetDevicePose(eye, 0);
    anchors.StartDistanceValidation(20);
    ASSERT_TRUE(RunUntil([&] { return !anchors.IsPlacementBusy(); }, 5));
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
    FindFirst<WorldAnchorManager>()->StartCombatPreview(10);
    Shot("ar-field-rig-arrival", 2.5);
    Shot("ar-field-rig-arena", 3);

    Options.Scene = "ar-review";
    Restart();
    Shot("ar-review-emerge", 2.4);
    Shot("ar-review-telegraph", 4.4);
}
} // namespace Testing
