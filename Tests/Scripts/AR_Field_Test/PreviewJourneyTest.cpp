/*
 * Drives a WorldAnchorManager through its previews with a fake presentation in place of a real
 * monster. The fixture switches off the scene's manager and builds a second one over the same
 * arena, target and portal. The fake counts the frames in which the manager lets the arrival
 * advance and records what the manager tells it, while tests change its public fields to play a
 * reset or a defeat. Ready carries a start from the wait for placement to the end of the arrival.
 */
#include "Scripts/AR_Field_Test/Presentation/IARDiagnosticPresentation.h"
#include "Tests/Scripts/AR_Field_Test/FieldTestFixture.h"

using namespace Testing;

namespace
{
/// A presentation whose arrival takes a few allowed frames.
class FakePresentation final : public Component, public IARDiagnosticPresentation
{
public:
    static constexpr int ArrivalFrames = 10;

    PortalArrivalState Arrival = PortalArrivalState::Dormant;
    bool Alive = true;
    bool Reliable = false;
    int Resets = 0;
    Ref<Node> Pose;

    PortalArrivalState State() const override { return Arrival; }
    bool IsAlive() const override { return Alive; }
    int Health() const override { return 3; }
    int MaxHealth() const override { return 3; }
    Node* MonsterPose() const override { return Pose.Get(); }
    bool TryGetVisibleBounds(Bounds& bounds) const override
    {
        bounds = Bounds::Around(GetNode().Position(), Vec3(1));
        return true;
    }
    bool OwnsHitCollider(const Collider&) const override { return false; }
    Routine<bool> PlayArrivalAsync(std::function<bool()> mayAdvance) override
    {
        Arrival = PortalArrivalState::Opening;
        // Counts allowed frames, not elapsed ones: an arrival that is refused for 4 frames takes
        // 14 frames to reach Stable.
        for (int allowed = 0; allowed < ArrivalFrames;)
        {
            co_await NextFrame();
            // ResetPresentation works by setting Dormant, and the routine notices it here after
            // the next frame. Without this check a reset arrival would run on and set Stable
            // again.
            if (Arrival == PortalArrivalState::Dormant)
                co_return false;
            allowed += mayAdvance() ? 1 : 0;
        }
        Arrival = PortalArrivalState::Stable;
        co_return true;
    }
    void SetReliable(bool reliable) override { Reliable = reliable; }
    void ResetPresentation() override
    {
        Arrival = PortalArrivalState::Dormant;
        ++Resets;
    }
    void ReceiveDiagnosticHit() override {}
};

/// A second manager over the scene's objects that finds the fake presentation under the monster target.
struct PreviewTest : FieldTest
{
    FakePresentation* Fake = nullptr;
    WorldAnchorManager* Manager = nullptr;

    void SetUp() override
    {
        // The base fixture must be set up first, because the objects borrowed below come from its
        // manager.
        FieldTest::SetUp();
        WorldAnchorManager& original = Anchors();
        original.SetEnabled(false);
        Node& target = *original.MonsterTargetTransform();
        Node& rig = target.AddChild("Rig");
        Fake = &rig.Add<FakePresentation>();
        // The pose sits 1 m to the side of the rig, so a manager that followed the rig or the
        // target node instead of MonsterPose would miss the position check by a metre.
        Fake->Pose = rig.AddChild("MonsterPose").SetLocalPosition({1, 0, 0});
        rig.AddChild("Hitbox").Add<BoxCollider>();
        // The fake is not among the references; the manager has to find it below the target.
        Manager =
            &Node::Create("PreviewSystems")
                 .Add<WorldAnchorManager>(WorldAnchorManager::References{
                     .Arena = original.Arena(), .MonsterTarget = &target, .PortalEmergence = original.BuiltInPortal()});
        Manager->DiagnosticEvent.Subscribe(this, [this](const std::string& line) { Lines.push_back(line); });
    }

    // Takes a pointer to the start method, so one helper serves the previews and the distance
    // validation. It can be called again while an earlier encounter still stands.
    void Ready(void (WorldAnchorManager::*start)(float), float distance)
    {
        ASSERT_TRUE(RunUntil([this] { return Manager->CanPlace(); }, 5));
        (Manager->*start)(distance);
        ASSERT_TRUE(RunUntil([this] { return !Manager->IsPlacementBusy(); }, 20));
    }
};
} // namespace

TEST_F(PreviewTest, PreviewArrivesThenTheOperatorStepsTheMonster)
{
    Ready(&WorldAnchorManager::StartVisualPreview, 10);
    EXPECT_EQ(Manager->CurrentTestLabel, "Visual-10m");
    EXPECT_EQ(Manager->PortalState(), PortalArrivalState::Stable);
    EXPECT_TRUE(Fake->Reliable);
    EXPECT_FALSE(Manager->CanMoveMonster());
    Manager->DodgeLeft(); // not yet in the movement test
    EXPECT_EQ(Manager->DistanceFromCenter(), 0);

    Manager->EnableMovementTest();
    EXPECT_EQ(Manager->CurrentTestLabel, "Movement");
    EXPECT_FALSE(Manager->HasMeasurementBaseline);
    EXPECT_NEAR(Distance(Manager->AuthoritativeTargetPosition(), Fake->Pose->Position()), 0, 1e-3f);
    ASSERT_TRUE(Manager->CanMoveMonster());
    const Vec3 start = Manager->Arena()->MonsterLocalPosition();
    Manager->DodgeRight();
    // The two moves together shift the monster by half a metre on x and half a metre on z.
    Manager->MoveForward();
    EXPECT_NEAR(Distance(Manager->Arena()->MonsterLocalPosition(), start + Vec3(0.5f, 0, 0.5f)), 0, 1e-4f);
    TakePicture("field-test-arena-movement");
    Manager->TestMoveOutsideBoundary();
    EXPECT_EQ(Manager->CurrentBoundaryState(), BoundaryState::AtLimit);

    auto* hitbox = FindNode("Hitbox")->Get<Collider>();
    EXPECT_TRUE(hitbox->IsEnabled());
    Fake->Alive = false;
    // The fake never touches the collider. The manager reads IsAlive and passes it on to the
    // hitbox within a frame.
    Step();
    EXPECT_FALSE(hitbox->IsEnabled()); // a defeated monster can no longer be hit
    Manager->StopEncounter();
    EXPECT_EQ(Fake->Arrival, PortalArrivalState::Dormant);
    EXPECT_FALSE(Fake->Reliable);
}

TEST_F(PreviewTest, MovementTestNeedsAReadyPreviewNotStartedOnASurface)
{
    Ready(&WorldAnchorManager::StartDistanceValidation, 10);
    // A distance validation is no preview, so the request is ignored and the label keeps its old
    // value.
    Manager->EnableMovementTest();
    EXPECT_EQ(Manager->CurrentTestLabel, "Distance-10m");

    Ready(&WorldAnchorManager::StartCombatPreview, 10);
    EXPECT_EQ(Manager->CurrentTestLabel, "Movement");  // combat starts the movement at once
    EXPECT_EQ(LinesOf("encounter_stopped").size(), 0); // a new start needs no stop

    const Vec3 eye = Camera::Main()->GetNode().Position();
    // The point lies 12 m ahead of the eye, and that distance ends up in the label. Being started
    // on a surface is what makes the later movement request fail.
    Manager->StartConfirmedSurfacePreview({eye + Vec3(0, 0, 12), Quat(1, 0, 0, 0)});
    EXPECT_EQ(Manager->Arena()->EncounterRadiusMeters(), 20);
    ASSERT_TRUE(RunUntil([this] { return !Manager->IsPlacementBusy(); }, 20));
    EXPECT_EQ(Manager->CurrentTestLabel, "Visual-12m");
    Manager->EnableMovementTest();
    EXPECT_EQ(Manager->CurrentTestLabel, "Visual-12m");
}

TEST_F(PreviewTest, ArrivalOnlyAdvancesWhileTrackingIsReliable)
{
    ASSERT_TRUE(RunUntil([this] { return Manager->CanPlace(); }, 5));
    Manager->StartVisualPreview(10);
    ASSERT_TRUE(RunUntil([this] { return Manager->CurrentTestLabel == "PortalArrival"; }));
    Platform::SimulatedARWorld& sim = Sim();
    sim.SetTrackingLost(true);
    // With tracking lost the predicate refuses each frame, so the fake's count stands still and
    // the label cannot move on to Visual-10m until tracking returns.
    RunFor(5);
    EXPECT_EQ(Manager->CurrentTestLabel, "PortalArrival");
    sim.SetTrackingLost(false);
    ASSERT_TRUE(RunUntil([this] { return Manager->CurrentTestLabel == "Visual-10m"; }));
}
