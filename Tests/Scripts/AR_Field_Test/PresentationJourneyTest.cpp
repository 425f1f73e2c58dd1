/*
 * Runs the visual preview at 10 m through the scene's anchor manager, follows the portal from
 * emergence to the stable state, and takes a picture in each of the two.
 */
#include "Scripts/AR_Field_Test/Presentation/FloatingMonsterPresentation.h"
#include "Scripts/AR_Field_Test/Presentation/PortalEmergenceController.h"
#include "Tests/Scripts/AR_Field_Test/FieldTestFixture.h"

using namespace Testing;

namespace
{
TEST_F(BuiltInFieldTest, TheVisualPreviewOpensThePortalAndTheMonsterEmergesReadyToFight)
{
    Calibrate();
    Anchors().StartVisualPreview(10);
    ASSERT_TRUE(RunUntil([] { return Anchors().PortalState() == PortalArrivalState::Emerging; }, 10));
    RunFor(0.5);
    TakePicture("field-test-portal-emerging");
    // Placement stays busy until the arrival has ended, so the stable state can be checked right
    // after this wait.
    ASSERT_TRUE(RunUntil([] { return !Anchors().IsPlacementBusy(); }, 10));
    EXPECT_EQ(Anchors().PortalState(), PortalArrivalState::Stable);
    auto* monster = FindFirst<FloatingMonsterPresentation>();
    EXPECT_TRUE(monster->IsAlive());
    RunFor(0.5);
    TakePicture("field-test-monster-ready");
}
} // namespace
