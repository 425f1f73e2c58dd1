/*
 * Plays the raid scene through the player's input and checks victory, defeat, dodging, heat, the
 * weakpoint and aiming, then tests some rules without the scene. Fire is the main driver: it holds
 * the pointer down until DamageSystem has reported enough shots, keeps the camera on the target
 * and dodges strikes that are due. Other tests damage the boss or the crystal directly to reach a
 * state quickly. Heat, boss health and combat state carry over from step to step within a test, so
 * the order of the steps matters.
 */
#include "Engine/Render/Screen.h"
#include "Scripts/AR_Raid_Prototype/Combat/ARRaidAudioSynthesizer.h"
#include "Scripts/AR_Raid_Prototype/Combat/CombatStateMachine.h"
#include "Scripts/AR_Raid_Prototype/Combat/WeakpointSystem.h"
#include "Scripts/AR_Raid_Prototype/Monster/CuteGhostWispVolley.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterAttackController.h"
#include "Scripts/AR_Raid_Prototype/UI/ARRaidLootPresentation.h"
#include "Scripts/AR_Raid_Prototype/UI/CombatHUDView.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/ScreenReader.h"

using namespace Testing;
using namespace ZuviQuest::ARRaid;

namespace
{
// The constructor picks the scene and a frame of 1/60 s, which GoogleTest guarantees to happen
// before SetUp. The accessors search for their component at every call, so the fixture holds no
// reference across Restart(). They dereference the result directly and therefore need the
// component to be in the scene.
struct Raid : Journey
{
    Raid()
    {
        Options.Scene = "ar-raid";
        FrameSeconds = 1.0 / 60;
    }

    static MonsterController& Boss() { return *FindFirst<MonsterController>(); }
    static MonsterAttackController& Attacks() { return *FindFirst<MonsterAttackController>(); }
    static MonsterWeakpoint& Crystal() { return *FindFirst<MonsterWeakpoint>(); }
    static HeatSystem& Heat() { return *FindFirst<HeatSystem>(); }
    static CombatState State() { return CombatStateMachine::Instance()->CurrentState(); }
    static Vec2 Center() { return Screen::Size() / 2.f; }

    /// Holds the trigger for that many shots while the camera follows `target`, and dodges every strike in time.
    void Fire(int shots, const Node& target)
    {
        // Identifies the subscriber for this call alone, since the callback counts down the
        // parameter shots, which does not outlive the call.
        const Object counter;
        FindFirst<DamageSystem>()->OnShotFired.Subscribe(&counter, [&] { --shots; });
        Camera::Main()->GetNode().LookAt(target.Position());
        PointerDown(Center());
        EXPECT_TRUE(RunUntil([&] {
            // Aims again at every check, as a target that moves would otherwise drift out from
            // under the reticle. A dead boss also ends the wait, because the remaining shots might
            // never come.
            Camera::Main()->GetNode().LookAt(target.Position());
            DodgeIfDue();
            return shots <= 0 || Boss().IsDead();
        }));
        PointerUp(Center());
    }

    static void DodgeIfDue()
    {
        const auto& telegraph = *FindFirst<TelegraphSystem>();
        // 0.4 s lies inside the window: DodgeSavesOnlyWithinItsWindow shows a dodge at 0.5 s
        // saving the player and one at 0.65 s coming too early.
        if (telegraph.IsTelegraphActive() && telegraph.RemainingSeconds() < 0.4f)
            FindFirst<DodgeSystem>()->PerformDodge(1);
    }
};

TEST_F(Raid, PlayerBreaksTheCrystalAndWins)
{
    // Long enough for the portal to have finished its ascent, which the next check requires before
    // the shooting starts.
    RunFor(4.2);
    EXPECT_TRUE(FindFirst<PortalGroundSpawner>()->HasAscended());
    Fire(5, Crystal().GetNode()); // The first still flies where the assist had drawn the reticle.
    ExpectText("CRITICAL! -125");
    ExpectText("★ WEAKPOINT CRUSHED! BOSS STAGGERED! ★");
    EXPECT_TRUE(FindNode("DizzyStar_3"));
    RunFor(1);

    // 17 shots lie in the range of 16 to 18 for a perfect release, so letting go drops the heat to
    // 0% and grants the boost that the text shows.
    Fire(17, Boss().GetNode());
    ExpectText("HEAT: 0% [+15% BOOSTED (3 left)]");
    // The final burst begins at 240 health, so single shots approach the limit without firing far
    // past it.
    while (Boss().CurrentHealth() > 240)
        Fire(1, Boss().GetNode());
    ExpectText(" [FINAL BURST]");
    // Ten shots from zero heat stay well below the 20 that overheat the weapon. Strikes go on
    // during the wait and still have to be dodged.
    ASSERT_TRUE(RunUntil([] {
        DodgeIfDue();
        return Heat().CurrentHeat() == 0;
    }));
    Fire(10, Boss().GetNode());

    EXPECT_EQ(State(), CombatState::Victory);
    const float dealt = FindFirst<DamageSystem>()->TotalDamageDealt();
    EXPECT_GE(dealt, 3000);
    ExpectText(fmt::format("Damage: {} | Rank: S", std::nearbyint(dealt))); // the killing shot included
    ExpectText("◆ 475 ZuviQuest Tokens");
    EXPECT_TRUE(FindNode("LootCrystal_9"));
    Tap("CLAIM REWARDS");
    ExpectNoText("RIFT RAID CLEARED");
    EXPECT_FALSE(FindNodeWithPrefix("LootCrystal_"));
    RunFor(60); // The fallen boss shrinks to nothing while the casts go on.
}

TEST_F(Raid, ThreeStrikesDefeatAnIdlePlayer)
{
    // Strikes land 5.8 s apart. The hit count is read before each one, so the wait ends on the
    // next hit and not on an earlier one.
    for (const float due : {5.8f, 11.6f, 17.4f})
    {
        const int hits = Attacks().PlayerHitsTaken();
        ExpectText("INCOMING ATTACK", 5);
        ASSERT_TRUE(RunUntil([&] { return Attacks().PlayerHitsTaken() > hits; }));
        EXPECT_NEAR(Time::Now(), due, 0.15);
        RunFor(0.5);
        // Exactly three after every strike means that the wisps of earlier volleys are gone and do
        // not pile up.
        EXPECT_EQ(FindAll<CuteGhostWispVolley::WispMover>().size(), 3);
    }
    EXPECT_EQ(Logged.Count("Transition: ActiveCombat -> Defeat"), 1);
    // Holding the trigger for a second after the defeat must add no heat, which shows that the
    // weapon no longer fires.
    HoldAt(Center(), 1);
    EXPECT_EQ(Heat().CurrentHeat(), 0);
    Boss().TakeDamage(3000);
    EXPECT_EQ(State(), CombatState::Defeat) << "nothing leaves a defeat";
}

TEST_F(Raid, AttackWarningFitsTheScreen)
{
    ExpectText("INCOMING ATTACK", 6);
    for (const auto* text : {"⚠ INCOMING ATTACK! FLICK / PRESS Q/E TO DODGE! ⚠", "<<< DODGE", "DODGE >>>"})
    {
        const auto places = PlacesOfText(text);
        ASSERT_EQ(places.size(), 1) << text;
        // An outlined letter that reaches the edge is cut by it.
        EXPECT_GE(places[0].Glyphs.Min.x, 4) << text;
        EXPECT_LE(places[0].Glyphs.Max.x, Screen::Size().x - 4) << text;
    }
}

TEST_F(Raid, DodgeSavesOnlyWithinItsWindow)
{
    // Presses the dodge key once the strike is less than the given seconds away, then runs for a
    // second so that the strike has landed before the hits are counted. A failed ASSERT leaves
    // just this lambda, not the test.
    const auto dodgeAhead = [&](float seconds) {
        auto& telegraph = *FindFirst<TelegraphSystem>();
        ASSERT_TRUE(RunUntil([&] { return telegraph.IsTelegraphActive() && telegraph.RemainingSeconds() < seconds; }));
        Press(Key::Q);
        RunFor(1);
    };
    dodgeAhead(0.5f);
    EXPECT_EQ(Attacks().PlayerHitsTaken(), 0);
    ExpectText("PERFECT FLASH DODGE");
    dodgeAhead(0.65f);
    EXPECT_EQ(Attacks().PlayerHitsTaken(), 1);
}

TEST_F(Raid, OnlyAQuickWideSwipeIsAFlick)
{
    std::vector<int> flicks;
    FindFirst<AimController>()->OnQuickFlickDodge.Subscribe(this, [&](int direction) { flicks.push_back(direction); });
    // The second swipe is wide enough but takes 0.3 s, and the third is quick but covers 60
    // pixels. The first and last qualify, giving -1 for left and 1 for right.
    for (const auto& [pixels, seconds] : {std::pair{-150.f, 0.1}, {150.f, 0.3}, {60.f, 0.1}, {150.f, 0.1}})
    {
        PointerDown(Center());
        RunFor(seconds);
        PointerUp(Center() + Vec2(pixels, 0));
    }
    EXPECT_THAT(flicks, testing::ElementsAre(-1, 1));
}

TEST_F(Raid, ReleaseIsPerfectOnlyAfterSixteenToEighteenShots)
{
    // 20 has to come last, because the checks after the loop start from the overheated weapon it
    // leaves behind.
    for (const int shots : {15, 16, 18, 19, 20})
    {
        // A fresh raid for every count; otherwise the heat of one round would add to the next.
        Restart();
        // Only the number of shots matters here, so the camera's own node serves as the target.
        Fire(shots, Camera::Main()->GetNode());
        EXPECT_EQ(Heat().HasActiveDamageBuff(), shots >= 16 && shots <= 18) << shots;
        EXPECT_EQ(Heat().IsOverheated(), shots == 20) << shots;
    }
    EXPECT_FALSE(Heat().TryAddShotHeat());
    RunFor(1.5);
    EXPECT_TRUE(Heat().TryAddShotHeat());
}

TEST_F(Raid, FinalBurstRunsOutEvenDuringAStagger)
{
    // Leaves 241 of 3000 health, one above the limit. The next point of damage brings it to 240
    // and starts the final burst.
    Boss().TakeDamage(2759);
    EXPECT_EQ(State(), CombatState::ActiveCombat);
    Boss().TakeDamage(1);
    Boss().TriggerStagger(1);
    RunFor(1.1);
    EXPECT_EQ(State(), CombatState::FinalBurst);
    // The stagger covers 12 of the next 13 seconds. If it stopped the burst's clock, little more
    // than a second would count and the defeat would not come.
    Boss().TriggerStagger(12);
    RunFor(13);
    EXPECT_EQ(State(), CombatState::Defeat);
}

TEST_F(Raid, RegisteringAgainDoesNotReportABreakTwice)
{
    int breaks = 0;
    auto& registry = *FindFirst<WeakpointSystem>();
    registry.OnWeakpointDestroyed.Subscribe(this, [&] { ++breaks; });
    registry.RegisterSceneWeakpoints();
    Crystal().TakeDamage(500);
    // The crystal is already broken by the first 500, so this hit must not report again, nor may
    // the repeated registration have doubled the report.
    Crystal().TakeDamage(500);
    EXPECT_EQ(breaks, 1);
}

TEST_F(Raid, NearMissIsPulledOntoTheBoss)
{
    RunFor(4);
    // Aims 2.8 units below the boss. Screen y grows upwards here, so a reticle more than 10 above
    // the centre has been pulled toward the boss.
    Camera::Main()->GetNode().LookAt(Boss().GetNode().Position() - Axis::Up * 2.8f);
    RunFor(0.3);
    EXPECT_TRUE(FindFirst<TargetingSystem>()->HasTarget());
    EXPECT_GT(FindFirst<AimController>()->ScreenAimPoint().y, Center().y + 10);
}

namespace
{
/// Pulls an aim toward a fixed point every frame, as the targeting does toward what its ray nearly hits.
class Puller final : public Component
{
public:
    Puller(AimController& aim, Vec2 target) : _aim(&aim), _target(target) {}

private:
    void OnUpdate() override { _aim->ApplySoftAssistFriction(_target, 0.35f); } // the targeting's strength

    // Not owned; the controller has to live as long as this component updates.
    AimController* _aim;
    Vec2 _target;
};

// Runs in a plain world without the raid scene, so that the Puller is what draws the reticle.
struct SoftAssist : WorldTest
{};
} // namespace

TEST_F(SoftAssist, AFastGameClockPullsTheReticleNoFurtherThanItsTarget)
{
    // Each frame covers the whole way to the pull and no more, so the reticle closes in without passing the target.
    auto& aim = Node::Create("Aim").Add<AimController>();
    Step();
    const Vec2 target = aim.ScreenAimPoint() + Vec2(60, 0);
    Node::Create("Puller").Add<Puller>(aim, target);
    Time::SetScale(30);
    for (int frame = 0; frame < 4; ++frame)
    {
        Step();
        EXPECT_LT(aim.ScreenAimPoint().x, target.x) << "frame " << frame;
    }
    // More than half of the 60 pixels must be covered. Without this check, a reticle that never
    // moved would pass the loop above.
    EXPECT_GT(aim.ScreenAimPoint().x, target.x - 30);
}

TEST_F(Raid, ClipLengthsAreTakenInSinglePrecision)
{
    const auto& clips = ARRaidAudioSynthesizer::Instance()->Clips();
    // Exact counts without tolerance, because a different rounding of the length shows up as a
    // single frame more or less.
    EXPECT_EQ(clips.SweetSpot->FrameCount(), 13231);
    EXPECT_EQ(clips.Stagger->FrameCount(), 35280);
    EXPECT_EQ(clips.Victory->FrameCount(), 52921);
}

TEST(RaidRules, RangeBandsIncludeTheirFarEdge)
{
    // 30 still gives the full multiplier while 30.01 drops to 0.9. Past 60 it becomes 0, so such
    // shots do no damage.
    for (const auto& [meters, multiplier] :
         {std::pair{5.f, 1.f}, {30, 1}, {30.01f, 0.9f}, {40, 0.9f}, {45, 0.7f}, {60, 0.5f}, {60.1f, 0}})
        EXPECT_EQ(CombatRangeProfile().GetDamageMultiplier(meters), multiplier) << meters;
}

TEST(RaidRules, RewardsFollowTimeBreaksAndDodges)
{
    // Speed alone does not earn the best rank: 45 s without a break gives A, while 60 s with one
    // break and two dodges gives S. The last figure rises from 15 to 20 to 25 with zero, one and
    // two breaks.
    EXPECT_EQ(RaidRewards::For(45, 0, 1), (RaidRewards{"A", 2, 250, 15}));
    EXPECT_EQ(RaidRewards::For(60, 1, 2), (RaidRewards{"S", 3, 375, 20}));
    EXPECT_EQ(RaidRewards::For(130, 2, 1), (RaidRewards{"B", 1, 350, 25}));
}
} // namespace
