/*
 * Exercises an arena that keeps a monster within a radius of its centre and steps the monster's
 * behaviour. The fixture puts the centre on the world origin, so local coordinates and distances
 * can be read off directly. Movement requests are clamped to the radius, and placement checks its
 * input. StepMonsterAI takes the monster from roaming through chasing and a telegraph to the
 * attack and recovery; the tests call it themselves with hand-made participants and a fixed step.
 */
#include "Scripts/AR_Field_Test/Arena/EncounterSpace.h"
#include "Tests/Support/WorldTest.h"

namespace
{
using namespace Testing;
using namespace ZuviQuest::ARRaid::Phase0;

struct Arena : WorldTest
{
    Node& Frame = Node::Create("Frame");
    Node& Visual = Node::Create("Visual");
    // Members are built in the order they are declared, so Frame and Visual must stay above the
    // space that is given their addresses.
    EncounterSpace& Space = Node::Create("Arena").Add<EncounterSpace>(&Frame, &Visual);

    Arena()
    {
        Space.Place({0, 0, -10}, Axis::Forward, 10); // the centre at the origin, facing back along -z
        // Has to come after Place, which leaves the encounter inactive.
        Space.SetEncounterActive(true);
    }
};

TEST_F(Arena, MovementIsClampedToTheRadiusAndMarksItsBoundary)
{
    // The radius is 20, so a request at 30 is pulled back to it. 19.96 keeps its position yet
    // already counts as at the limit, while 19.9 does not: the limit begins slightly inside the
    // radius.
    const struct
    {
        Vec3 Local;
        Vec3 Expected;
        BoundaryState Boundary;
    } cases[] = {{{30, 0, 0}, {20, 0, 0}, BoundaryState::AtLimit},
                 {{19.96f, 0, 0}, {19.96f, 0, 0}, BoundaryState::AtLimit},
                 {{19.9f, 0, 0}, {19.9f, 0, 0}, BoundaryState::Inside}};
    for (const auto& each : cases)
    {
        Space.RequestLocalMonsterMovement(each.Local);
        EXPECT_NEAR(Distance(Space.MonsterLocalPosition(), each.Expected), 0, 1e-4f) << each.Local.x;
        EXPECT_EQ(Space.CurrentBoundaryState(), each.Boundary) << each.Local.x;
    }
    // A NaN changes the boundary state but not the position, so the monster stays at 19.9, where
    // the last case left it.
    Space.RequestLocalMonsterMovement({NAN, 0, 0});
    EXPECT_EQ(Space.CurrentBoundaryState(), BoundaryState::Invalid);
    EXPECT_NEAR(Space.MonsterLocalPosition().x, 19.9f, 1e-4f);
    EXPECT_NEAR(Distance(Visual.Position(), Space.ToWorld(Space.MonsterLocalPosition())), 0, 1e-4f);
}

TEST_F(Arena, PlacementFacesTheCameraAndRefusesBadInput)
{
    Space.Place({0, 1.5f, 0}, {0, 0, 0}, 5); // no forward: world forward
    EXPECT_NEAR(Distance(Space.EncounterCenter(), {0, 1.5f, 5}), 0, 1e-4f);
    EXPECT_NEAR(Distance(Frame.Forward(), -Axis::Forward), 0, 1e-4f);
    EXPECT_FALSE(Space.IsEncounterActive);
    // The centre at z = 5 plus the radius of 20 puts the edge at 25.
    EXPECT_TRUE(Space.ContainsWorldPosition({0, 1.5f, 25})); // exactly on the sphere
    EXPECT_FALSE(Space.ContainsWorldPosition({0, 1.5f, 25.01f}));
    EXPECT_THROW(Space.Place({}, Axis::Forward, 0), std::out_of_range);
    EXPECT_THROW(Space.PlaceConfirmedSurface({{NAN, 0, 0}, Quat(1, 0, 0, 0)}), std::invalid_argument);
    EXPECT_THROW(Space.PlaceConfirmedSurface({{}, Quat(0, 0, 0, 0)}), std::invalid_argument);
    EXPECT_THROW(Space.ConfigureArenaRadius(-1), std::out_of_range);
    // Without a frame, placing throws, but the query simply answers false.
    EncounterSpace& frameless = Node::Create("Frameless").Add<EncounterSpace>();
    EXPECT_THROW(frameless.Place({}, Axis::Forward, 1), std::logic_error);
    EXPECT_FALSE(frameless.ContainsWorldPosition({}));
}

TEST_F(Arena, MonsterRoamsChasesTelegraphsAndAttacks)
{
    int attacked = -1;
    Space.OnDiagnosticAttack.Subscribe(this, [&](int id) { attacked = id; });
    const std::vector<ArenaParticipant> nobody{{-1, {0, 0, 1}}};
    Space.StepMonsterAI(1, &nobody);
    EXPECT_FLOAT_EQ(Space.StateSeconds, 0.1f); // a long step counts as 0.1 s
    // With the step cut to 0.1 s, 0.3 m allows a speed of 3 m/s; a full second at that speed would
    // have gone ten times as far.
    EXPECT_LE(Space.MonsterDistanceFromCenter(), 0.3f + 1e-4f);
    for (int step = 0; step < 40; ++step)
        Space.StepMonsterAI(0.1f, &nobody);
    EXPECT_EQ(Space.MonsterState, ArenaMonsterState::Roaming); // id -1 is never chased

    const std::vector<ArenaParticipant> player{{7, {0, 0, 3}}};
    Space.ResetMonsterAI(1);
    Space.ResetMonsterToCenter();
    // Stops at the very step that leaves roaming, so that the time in the new state can still be
    // read as zero below.
    for (int step = 0; step < 50 && Space.MonsterState == ArenaMonsterState::Roaming; ++step)
        Space.StepMonsterAI(0.1f, &player);
    ASSERT_EQ(Space.MonsterState, ArenaMonsterState::Chasing);
    EXPECT_NEAR(Space.StateSeconds, 0, 1e-6f);
    // The chase may already have moved the monster; back at the centre it is exactly 3 m from the
    // player.
    Space.RequestLocalMonsterMovement({0, 0, 0});
    Space.StepMonsterAI(0.1f, &player); // 3 m away: no move, straight to the telegraph
    EXPECT_EQ(Space.MonsterState, ArenaMonsterState::Telegraph);
    EXPECT_EQ(Space.MonsterLocalPosition(), Vec3(0, 0, 0));
    // These 2.3 s are enough for the telegraph to end and the attack to land, but not for the
    // recovery to finish.
    for (int step = 0; step < 15 + 8; ++step)
        Space.StepMonsterAI(0.1f, &player);
    EXPECT_EQ(attacked, 7);
    EXPECT_EQ(Space.MonsterState, ArenaMonsterState::Recovery);

    // At 40 m the target is far outside the radius of 20, so the chase is given up and the
    // selection cleared.
    const std::vector<ArenaParticipant> gone{{7, {0, 0, 40}}};
    Space.ChangeMonsterState(ArenaMonsterState::Chasing);
    Space.StepMonsterAI(0.1f, &gone);
    EXPECT_EQ(Space.MonsterState, ArenaMonsterState::Roaming);
    EXPECT_EQ(Space.SelectedTargetId, -1);
}

TEST_F(Arena, AttackMissesATargetThatMovedAway)
{
    int attacks = 0;
    Space.OnDiagnosticAttack.Subscribe(this, [&](int) { ++attacks; });
    std::vector<ArenaParticipant> player{{1, {0, 0, 2}}};
    // Target and state are set by hand to skip the roaming phase.
    Space.SelectedTargetId = 1;
    Space.ChangeMonsterState(ArenaMonsterState::Chasing);
    Space.StepMonsterAI(0.1f, &player);
    ASSERT_EQ(Space.MonsterState, ArenaMonsterState::Telegraph);
    // The telegraph began with the target 2 m away. At 5 m it is out of reach when the attack
    // falls due, so no event is raised, yet the monster still goes on to recover.
    player[0].worldPosition = {0, 0, 5};
    for (int step = 0; step < 24; ++step)
        Space.StepMonsterAI(0.1f, &player);
    EXPECT_EQ(attacks, 0);
    EXPECT_EQ(Space.MonsterState, ArenaMonsterState::Recovery);
}
} // namespace
