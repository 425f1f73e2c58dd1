/*
 * Builds the chibi rigs and checks their parts, shared materials and animation, then the scaling
 * of models and the recolouring of material slots. The animation tests start a movement or an
 * emote, step the world and read the local transforms of named parts, so they depend on the names
 * the rig builder gives. Values that peak or change along the way are gathered frame by frame,
 * since a single look at the end would miss them.
 */
#include "Scripts/Character/CuteChibiRigBuilder.h"
#include "Scripts/Character/ModelTemplate.h"
#include "Scripts/Character/ModularAvatarController.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest;

class Chibi : public WorldTest
{
protected:
    // Points Root at the new rig, so Part() searches the latest one. The gender stays Female even
    // for the boys' presets, which leaves the id to decide the look.
    CuteChibiAnimator& Build(std::string_view id)
    {
        Root = CuteChibiRigBuilder::Build(id, CharacterGender::Female);
        return *Root->Get<CuteChibiAnimator>();
    }
    Node& Part(std::string_view name) const { return *Ref<Node>(Root->FindDescendant(name)); }

    Ref<Node> Root;
};

TEST_F(Chibi, EveryPresetHasItsAnchorsAndAMovingAccessoryAndSharesItsMaterials)
{
    // Pivot names the accessory that has to move, and Parts is the number of renderers in the
    // finished rig.
    const struct
    {
        const char *Id, *Pivot;
        size_t Parts;
    } presets[] = {{"classic-female", "ScarfTailPivot", 22},      {"classic-male", "AntennaPivot", 26},
                   {"trailblazer-boy", "LeafPropellerPivot", 22}, {"trailblazer-girl", "FairyWingR", 25},
                   {"red-vanguard", "HeroCapePivot", 20},         {"kid-girl", "BerryPuffL", 25}};
    for (const auto& [id, pivot, parts] : presets)
    {
        SCOPED_TRACE(id);
        Build(id);
        const auto first = Root->GetAllInChildren<Renderer>();
        Build(id);
        EXPECT_EQ(first.size(), parts);
        // Compares the material lists renderer by renderer, so both rigs must also list their
        // parts in the same order.
        EXPECT_TRUE(std::ranges::equal(first, Root->GetAllInChildren<Renderer>(), {}, &Renderer::Materials,
                                       &Renderer::Materials));
        EXPECT_TRUE(Root->FindChild("RigRoot/BodyPivot/HeadCrownAnchor"));
        EXPECT_TRUE(Root->FindChild("RigRoot/BodyPivot/BackWingAnchor"));

        const Quat before = Part(pivot).LocalRotation();
        RunFor(0.4);
        EXPECT_GT(AngleBetween(before, Part(pivot).LocalRotation()), 1);
    }
}

TEST_F(Chibi, EmotesOnlyWhileStandingAndOnlyAManualEmoteOutlastsItsRequest)
{
    auto& animator = Build("classic-female");
    // 0.06 counts as moving and 0.04 as standing, so the request is ignored first and obeyed next.
    // Once the request is withdrawn, the emote ends.
    animator.SetLocomotion(0.06f, false, true, 0);
    EXPECT_FALSE(animator.IsEmoting());
    animator.SetLocomotion(0.04f, false, true, 0);
    EXPECT_TRUE(animator.IsEmoting());
    animator.SetLocomotion(0, false, false, 0);
    EXPECT_FALSE(animator.IsEmoting());

    animator.TriggerEmote(true);
    animator.SetLocomotion(0, false, false, 0);
    // 45 frames of 0.1 s would be 4.5 s, but at 0.04 s apiece they advance the emote by just 1.8
    // s.
    Step(45, 0.1);
    EXPECT_TRUE(animator.IsEmoting()) << "a long frame counts as 0.04 s";
    // Moving off ends even a manual emote.
    animator.SetLocomotion(0.06f, false, false, 0);
    Step();
    EXPECT_FALSE(animator.IsEmoting());
}

TEST_F(Chibi, ShowcaseEmotesAfterAMomentAndThenWithPauses)
{
    auto& animator = Build("classic-male");
    animator.SetPreviewShowcase(true);
    std::vector<double> changes;
    for (int frame = 1; frame <= 800; ++frame)
    {
        const bool was = animator.IsEmoting();
        Step(1, 0.01);
        if (animator.IsEmoting() != was)
            changes.push_back(frame * 0.01);
    }
    // Start, end, start: the emote lasts 2 s and the pause after it 3.8 s. The 800 frames cover 8
    // s, so a fourth change would also fail. The tolerance is three and a half frames.
    EXPECT_THAT(changes, testing::Pointwise(testing::DoubleNear(0.035), {1.4, 3.4, 7.2}));
}

TEST_F(Chibi, TwirlsOneFullCircleAndDoesNotUnwind)
{
    Build("trailblazer-girl").TriggerEmote(true);
    float turned = 0, yaw = 0;
    for (int frame = 0; frame < 180; ++frame)
    {
        Step();
        const float now = EulerAngles(Part("RigRoot").LocalRotation()).y;
        // The exchange stores the new yaw and hands back the previous one. Adding up signed
        // differences lets the sum reach 360, where the yaw itself would wrap round to 0.
        const float step = AngleDelta(std::exchange(yaw, now), now);
        // A step backwards means the rig is unwinding. The final sum alone would not reveal a turn
        // that went too far and came back.
        ASSERT_GT(step, -0.01f);
        turned += step;
    }
    EXPECT_NEAR(turned, 360, 0.5f);
}

TEST_F(Chibi, LeansIntoARunHopsOverAShrinkingShadowAndBlinks)
{
    Build("trailblazer-boy").SetLocomotion(1, true, false, 0);
    float highest = 0, shadowThen = 0, narrowestEye = 1;
    for (int frame = 0; frame < 270; ++frame)
    {
        Step();
        // Keeps the shadow's width from the frame of the highest hop, as the two have to be
        // compared at the same moment.
        if (const float height = Part("RigRoot").LocalPosition().y; height > highest)
            std::tie(highest, shadowThen) = std::pair(height, Part("GroundShadow").LocalScale().x);
        narrowestEye = std::min(narrowestEye, Part("LeftEye").LocalScale().y);
    }
    // The expected lean is 22 * 1.3 = 28.6 degrees.
    EXPECT_NEAR(EulerAngles(Part("BodyPivot").LocalRotation()).x, 22 * 1.3f, 0.5f);
    EXPECT_GT(highest, 0.33f);
    EXPECT_LT(shadowThen, 0.86f * 1.02f);
    EXPECT_LT(narrowestEye, 0.15f);
}

TEST_F(Chibi, IsScaledWithinLimitsWhileOtherModelsAreMeasured)
{
    Build("kid-girl");
    // In proportion to the first case, a height of 3 would need about 2.14 and 1 about 0.71, so
    // the limits 2 and 1.1 take over. The same rig is reused, so scales must not build up from
    // call to call.
    for (const auto& [height, scale] : {std::pair(2.05f, 1.4643f), {3, 2}, {1, 1.1f}})
    {
        NormalizeAndGroundModel(*Root, height);
        EXPECT_NEAR(Root->LocalScale().y, scale, 0.001f);
    }

    Node& model = Node::Create("Model");
    // With no renderer there is no height to divide by, so the scale stays at 1.
    NormalizeAndGroundModel(model, 3);
    EXPECT_EQ(model.LocalScale(), Vec3(1));
    AddPrimitive(model, "Body", Primitive::Capsule, nullptr);
    // The disabled cube sits 9 units up and would stretch the measured height if it counted. The
    // capsule alone is 2 high, giving 3 / 2 = 1.5.
    AddPrimitive(model, "Hidden", Primitive::Cube, nullptr, {{0, 9, 0}}).Get<Renderer>()->SetEnabled(false);
    NormalizeAndGroundModel(model, 3);
    EXPECT_NEAR(model.LocalScale().y, 1.5f, 0.001f);
}

using ModularAvatar = WorldTest;

TEST_F(ModularAvatar, RecoloursOneSlotAndLeavesTheSharedMaterialAlone)
{
    const Color brown{0.4f, 0.2f, 0.1f}, pink{1, 0.5f, 0.7f};
    const auto shared = Material::Lit(brown);
    auto& renderer = Node::Create("Model").Add<MeshRenderer>();
    // Both entries are the same material, so colouring it in place for Hair would change Skin as
    // well. Hat points at index 2, which does not exist.
    renderer.Materials = {shared, shared};
    auto& avatar = renderer.GetNode().Add<ModularAvatarController>(
        std::vector<MaterialSlot>{{"Skin", renderer, 0}, {"Hair", renderer, 1}, {"Hat", renderer, 2}});

    // Hat has no material behind it and Tail is no slot at all; both calls must pass without
    // effect.
    for (const auto slot : {"Hair", "Hat", "Tail"})
        avatar.SetColor(slot, pink);
    EXPECT_EQ(renderer.Materials[1]->Color(), pink);
    EXPECT_EQ(avatar.GetColor("Skin"), brown);
    // A slot without a material reads as white, not as the pink it was given.
    EXPECT_EQ(avatar.GetColor("Hat"), Color::White);
    avatar.ResetAllColors();
    EXPECT_EQ(avatar.GetColor("Hair"), brown);
}
} // namespace
} // namespace Testing
