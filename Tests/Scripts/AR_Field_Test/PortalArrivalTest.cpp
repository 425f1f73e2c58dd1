/*
 * Plays the built-in portal arrival in a small test world and checks what can be seen and hit at
 * each stage. The fixture builds the portal, the monster and its controller by hand, and Arrive
 * runs the arrival as a routine whose answer lands in Result. Time moves when a test calls Step or
 * RunFor, so the checks between those calls bracket where a phase begins and ends. The hit tests
 * use a finished arrival as the starting point for damage, death and pausing.
 */
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Primitives.h"
#include "Scripts/AR_Field_Test/Presentation/FloatingMonsterPresentation.h"
#include "Scripts/AR_Field_Test/Presentation/PortalEmergenceController.h"
#include "Tests/Support/WorldTest.h"

#include <optional>

namespace
{
using namespace Testing;
using namespace ZuviQuest::ARRaid::Phase0;

// The answer goes through a pointer into the fixture, which must outlive the routine. Until the
// arrival ends the optional stays empty, which equals neither true nor false, so an arrival that
// hangs fails the checks on Result.
Routine<> Arrive(PortalEmergenceController* portal, std::function<bool()> mayAdvance, std::optional<bool>* result)
{
    *result = co_await portal->PlayArrivalSequenceAsync(std::move(mayAdvance));
}

/// A portal and a monster with a cloth that can be read back.
struct BuiltInArrival : WorldTest
{
    // Members are built in this order and later ones refer to earlier ones, so Portal and Root
    // must stay above Monster and Controller.
    Node& Target = Node::Create("Target");
    Node& Portal = Target.AddChild("PortalRoot");
    Node& Root = Target.AddChild("MonsterRoot");
    Node& Visual = Root.AddChild("Visual");
    MeshRenderer& Cloth =
        *AddPrimitive(Visual, "Robe", Primitive::Sphere, Material::Lit(Color::White)).Get<MeshRenderer>();
    Node& HitVolume = Root.AddChild("Monster_HitVolume");
    FloatingMonsterPresentation& Monster = Root.Add<FloatingMonsterPresentation>(&Visual, &Cloth);
    PortalEmergenceController& Controller = Node::Create("Systems").Add<PortalEmergenceController>(&Portal, &Root);
    std::optional<bool> Result;
    bool Allowed = true;

    void Start()
    {
        // The predicate reads Allowed at each call, so a test can halt and resume an arrival that
        // is already running.
        World::Spawn(Arrive(&Controller, [this] { return Allowed; }, &Result));
    }

    void Finish()
    {
        Start();
        RunFor(3);
        ASSERT_EQ(Result, true);
    }
};

TEST_F(BuiltInArrival, RunsOpeningEmergingClosingAndEndsStableAndHittable)
{
    Start();
    Step();
    EXPECT_EQ(Controller.CurrentState(), PortalArrivalState::Opening);
    EXPECT_TRUE(Portal.IsActiveSelf());
    EXPECT_FALSE(Root.IsActiveSelf());
    RunFor(0.9);
    EXPECT_EQ(Controller.CurrentState(), PortalArrivalState::Emerging);
    EXPECT_TRUE(Root.IsActiveSelf());
    RunFor(1.3);
    EXPECT_EQ(Controller.CurrentState(), PortalArrivalState::Closing);
    EXPECT_LT(Portal.LocalScale().x, Portal.LocalScale().y + 1e-6f); // flattens sideways first
    RunFor(0.8);
    EXPECT_EQ(Result, true);
    EXPECT_EQ(Controller.CurrentState(), PortalArrivalState::Stable);
    EXPECT_FALSE(Portal.IsActiveSelf());
    EXPECT_NEAR(Distance(Root.LocalPosition(), Controller.StableMonsterLocalOffset), 0, 1e-5f);
    EXPECT_TRUE(Monster.IsAlive());
    EXPECT_TRUE(HitVolume.IsActiveSelf());
    EXPECT_NEAR(Cloth.Overrides.GetFloat("_Visibility"), 1, 1e-5f);
}

TEST_F(BuiltInArrival, TimeStandsStillWhileThePredicateRefuses)
{
    Start();
    RunFor(0.4);
    const float scale = Portal.LocalScale().x;
    Allowed = false;
    RunFor(10);
    EXPECT_EQ(Controller.CurrentState(), PortalArrivalState::Opening);
    EXPECT_FLOAT_EQ(Portal.LocalScale().x, scale);
    Allowed = true;
    // Refused time does not count: 0.4 s and 0.3 s make 0.7 s of allowed time, which is still
    // opening, and 0.15 s more reaches the emergence.
    RunFor(0.3);
    EXPECT_EQ(Controller.CurrentState(), PortalArrivalState::Opening);
    RunFor(0.15);
    EXPECT_EQ(Controller.CurrentState(), PortalArrivalState::Emerging);
}

TEST_F(BuiltInArrival, ResetDuringEmergenceAnswersFalseAtTheNextFrame)
{
    Start();
    RunFor(1.2);
    ASSERT_EQ(Controller.CurrentState(), PortalArrivalState::Emerging);
    Controller.ResetToDormant();
    EXPECT_EQ(Controller.CurrentState(), PortalArrivalState::Dormant);
    EXPECT_FALSE(Root.IsActiveSelf());
    Step();
    EXPECT_EQ(Result, false);
}

TEST_F(BuiltInArrival, MissingRootsRefuseTheArrival)
{
    auto& bare = Node::Create("Bare").Add<PortalEmergenceController>(nullptr, &Root);
    World::Spawn(Arrive(&bare, {}, &Result));
    Step();
    EXPECT_EQ(Result, false);
}

TEST_F(BuiltInArrival, FiveHitsStartTheDeathAndTheSixthIsIgnored)
{
    Finish();
    for (int hit = 1; hit <= 4; ++hit)
        Monster.ReceiveHit();
    EXPECT_EQ(Monster.Health(), 1);
    EXPECT_TRUE(Monster.IsAlive());
    Monster.ReceiveHit();
    EXPECT_EQ(Monster.Health(), 0);
    EXPECT_TRUE(Monster.IsDying());
    EXPECT_FALSE(HitVolume.IsActiveSelf());
    Monster.ReceiveHit();
    EXPECT_EQ(Monster.Health(), 0);
    // The dying monster's root is still active after 1.3 s and is switched off by 1.5 s.
    RunFor(1.3);
    EXPECT_TRUE(Root.IsActiveSelf());
    RunFor(0.2);
    EXPECT_FALSE(Root.IsActiveSelf());
}

TEST_F(BuiltInArrival, HitsOutsideCombatOrWhilePausedChangeNothing)
{
    Monster.PrepareArrival();
    Monster.ReceiveHit();
    EXPECT_EQ(Monster.Health(), 5);
    Controller.ShowFixedMeasurementTarget();
    EXPECT_EQ(Controller.CurrentState(), PortalArrivalState::Stable);
    EXPECT_TRUE(Root.IsActiveSelf());
    EXPECT_FALSE(Portal.IsActiveSelf());
    Monster.ReceiveHit();
    EXPECT_EQ(Monster.Health(), 5);

    // A full arrival can follow the fixed target and makes the monster alive, so it is the pause
    // that blocks the next hit.
    Finish();
    Monster.SetPresentationPaused(true);
    EXPECT_FALSE(Monster.IsAlive());
    Monster.ReceiveHit();
    EXPECT_EQ(Monster.Health(), 5);
}
} // namespace
