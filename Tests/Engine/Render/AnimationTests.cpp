/*
 * Poses a small tree of nodes from clips, first through curves and a mixer, then through an
 * animator with states and transitions. Clip positions are offsets from the rest pose, so the
 * tests read Lift, the tail's height above its rest height of 10.
 */
#include "Engine/Render/Animation/Animator.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/MeshRenderer.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
class Animation : public WorldTest
{
protected:
    static AnimationClipPtr HoldsAt(float height)
    {
        return MakeClip({.Tracks = {{"Body/Tail", {{0, {0, height, 0}}}}}});
    }
    float Lift() const { return Tail.LocalPosition().y - 10; }

    Node& Model = Node::Create("Model");
    Node& Tail = Model.AddChild("Body").AddChild("Tail").SetLocalPosition({0, 10, 0});
};

TEST_F(Animation, ACurveEasesBetweenItsKeysAndHoldsOutsideThem)
{
    const FloatCurve curve{{1, 2}, {3, 10}};
    EXPECT_EQ(curve.Evaluate(0), 2);
    // A quarter of the way, eased as 3t² - 2t³ = 0.15625, adds 1.25 of the 8 between the keys; the
    // linear copy adds 2.
    EXPECT_EQ(curve.Evaluate(1.5f), 3.25f);
    EXPECT_EQ(curve.Linear().Evaluate(1.5f), 4);
    EXPECT_EQ(curve.Evaluate(9), 10);
}

TEST_F(Animation, TheMixerBlendsFromTheRestPoseAndLeavesTheRestToCode)
{
    MeshData cloth;
    cloth.BlendShapes.emplace_back().Name = "Flutter";
    auto& renderer = Tail.Add<MeshRenderer>(std::make_shared<Mesh>(cloth));
    const auto wag = MakeClip({.Length = 2,
                               .Loops = true,
                               .Tracks = {{.Path = "Body/Tail",
                                           .Rotation = {{0, {}}, {1, {0, 80, 0}}, {2, {}}},
                                           .BlendShape = "Flutter",
                                           .BlendShapeWeight = {{0, 60}}},
                                          {.Path = "Missing", .Scale = {{0, Vec3(2)}}}}});
    AnimationMixer mixer(Model, {HoldsAt(4), wag, nullptr});
    Tail.SetLocalScale(3);

    mixer[0].Weight = 0.75f;
    // Time 5 in a looping clip of length 2 is time 1, the key with 80 degrees; a weight of 0.25
    // leaves 20 degrees, and 15 of the blend shape's 60.
    mixer[1] = {.Time = 5, .Weight = 0.25f};
    mixer.Evaluate();
    EXPECT_FLOAT_EQ(Lift(), 3);
    EXPECT_NEAR(EulerAngles(Tail.LocalRotation()).y, 20, 0.01);
    EXPECT_FLOAT_EQ(renderer.BlendShapeWeight(0), 15);
    EXPECT_EQ(Tail.LocalScale(), Vec3(3));

    // The third clip is null, so alone it brings back the rest pose.
    mixer.Solo(2, 0);
    mixer.Evaluate();
    EXPECT_EQ(Lift(), 0);
}

TEST_F(Animation, TheAnimatorFollowsItsParametersAndReturnsAfterAOneOff)
{
    auto& animator = Model.Add<Animator>(
        AnimatorController{{{"Idle_0", HoldsAt(0)}, {"Walk", HoldsAt(4)}, {"Hit", HoldsAt(-2)}},
                           {{"Idle_0", "Walk", [](const Animator& self) { return self.GetFloat("Speed") > 1; }, 0.4f},
                            {"Hit", "Idle_0"}}});
    EXPECT_TRUE(animator.HasState("Base Layer.Idle_0"));
    EXPECT_FALSE(animator.HasState("Base Layer.Idle_1"));
    animator.Evaluate();
    EXPECT_EQ(Lift(), 0) << "posed at once, before any frame";
    Tail.SetLocalPosition({0, 15, 0});
    animator.Evaluate();
    EXPECT_EQ(Lift(), 0) << "and again without moving time on";

    animator.SetFloat("Speed", 2);
    // 0.2 of the 0.4 seconds will have passed, so the pose is halfway from 0 to 4.
    Step(2, 0.1);
    EXPECT_NEAR(Lift(), 2, 1e-4);

    animator.SetFloat("Speed", 0);
    // This fade starts from the half-finished pose at 2, so halfway to -2 the lift is 0; the
    // unknown state that follows changes nothing.
    animator.CrossFade("Hit", 0.2f);
    animator.CrossFade("Unknown", 0);
    Step(1, 0.1);
    EXPECT_NEAR(Lift(), 0, 1e-4) << "halfway from the interrupted blend";
    Step(2, 0.1);
    EXPECT_NEAR(Lift(), -2, 1e-4);
    RunFor(1);
    EXPECT_EQ(animator.CurrentState(), "Idle_0");
}
} // namespace
} // namespace Testing
