/*
 * Covers the rigged monster in two ways: as a player meets it in the arena, through taps and
 * on-screen text, and by calling its review timeline and hit method directly. The rig plays on the
 * timeline of PortalMonsterReview, so a death caused by hits can be read from the review's phase
 * and clock.
 */
#include "Engine/Render/Screen.h"
#include "Scripts/AR_Field_Test/ContentReview/PortalMonsterReview.h"
#include "Scripts/AR_Field_Test/DiagnosticAdapter/RiggedDiagnosticPresentation.h"
#include "Scripts/AR_Field_Test/Operator/DirectionalIndicator.h"
#include "Tests/Scripts/AR_Field_Test/FieldTestFixture.h"
#include "Tests/Support/UiDriver.h"

using namespace Testing;
using ZuviQuest::AR::ContentReview::PortalMonsterReview;
using ZuviQuest::AR::DiagnosticAdapter::RiggedDiagnosticPresentation;

namespace
{
TEST_F(FieldTest, TheArenaPlaysTheRiggedArrivalAndTakesTenPerHit)
{
    Calibrate();
    Tap("Main arena (10 m)");
    ASSERT_TRUE(RunUntil([] { return Anchors().PortalState() == PortalArrivalState::Emerging; }, 10));
    RunFor(1);
    TakePicture("field-test-rig-emerging");
    ExpectText("M2   HP 1250/1250", 6);
    ExpectText("Ketuk layar untuk menembak");
    auto& rig = *FindFirst<RiggedDiagnosticPresentation>();
    EXPECT_EQ(rig.State(), PortalArrivalState::Stable);
    TapAt(Screen::Size() / 2.f);
    ExpectText("M2   HP 1240/1250");
    TakePicture("field-test-rig-arena");

    // The device turns 60 degrees towards +x, which leaves the monster on its left. The text asks
    // the player to turn left, and the sign for left is -1.
    Sim().SetDevicePose({0, Platform::SimulatedARWorld::EyeHeight, 0}, 60);
    ExpectText("Putar ke kiri");
    EXPECT_EQ(FindFirst<DirectionalIndicator>()->DirectionSign(), -1);
    TakePicture("field-test-turn-left");
}

TEST_F(FieldTest, TheReviewClockClampsAndTheLastHitsEndTheMonster)
{
    auto& review = *FindFirst<PortalMonsterReview>(Inactive::Include);
    // Times outside the timeline are clamped: -3 is read as 0, and 20 lands on the hidden end.
    review.EvaluateAt(-3);
    EXPECT_EQ(review.Phase(), "PortalOpening");
    EXPECT_EQ(review.Clock(), 0);
    review.EvaluateAt(20);
    EXPECT_EQ(review.Phase(), "Hidden");
    EXPECT_FALSE(review.MonsterPose()->IsActiveSelf());
    // CombatIdle appears twice, before the telegraph and after the recovery, so a phase name alone
    // does not fix the time.
    const struct
    {
        float Clock;
        std::string_view Phase;
    } phases[] = {{1.3f, "Emerge"}, {3.5f, "ExitGate"}, {4, "PortalClosing"}, {5, "CombatIdle"}, {6.5f, "Telegraph"},
                  {8, "Attack"},    {9.2f, "Recovery"}, {9.5f, "CombatIdle"}, {10.5f, "Death"}};
    for (const auto& each : phases)
    {
        review.EvaluateAt(each.Clock);
        EXPECT_EQ(review.Phase(), each.Phase) << each.Clock;
    }

    Calibrate();
    Anchors().StartCombatPreview(10);
    auto& rig = *FindFirst<RiggedDiagnosticPresentation>();
    ASSERT_TRUE(RunUntil([&] { return rig.IsAlive(); }, 10));
    // A hit takes 10 of the 1250 health, so 125 hits bring it to exactly 0 and the next one is not
    // even counted.
    for (int hit = 0; hit < 125; ++hit)
        rig.ReceiveDiagnosticHit();
    EXPECT_EQ(rig.Health(), 0);
    EXPECT_FALSE(rig.IsAlive());
    rig.ReceiveDiagnosticHit();
    EXPECT_EQ(rig.Hits(), 125);
    RunFor(2);
    EXPECT_EQ(review.Phase(), "Hidden"); // the 1.8 s death ends on the last frame of the timeline
    EXPECT_NEAR(review.Clock(), 11.8f, 1e-3f);
}
} // namespace
