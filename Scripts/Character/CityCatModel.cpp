/*
 * Assembles a cat from primitive parts and gives it two looping clips, idle and trot, switched by
 * the animator's "Speed" value. The clips find nodes by path, so the names used while building the
 * body and those in the tracks must agree. The Legs table feeds both sides: BuildBody makes a node
 * from each entry and TrotClip a track. Shared helpers from CuteChibiRigBuilder supply the parts,
 * eyes and cached materials.
 */
#include "Scripts/Character/CityCatModel.h"

#include "Engine/Render/Animation/Animator.h"
#include "Scripts/Character/CuteChibiRigBuilder.h"

namespace ZuviQuest::Character
{
namespace
{
using namespace CuteChibiRigBuilder;
using enum Primitive;

constexpr Color Ginger{1, 0.66f, 0.28f};
constexpr Color Stripe{0.88f, 0.45f, 0.16f};
constexpr Color Cream{1, 0.98f, 0.94f};
constexpr Color Blush{1, 0.56f, 0.68f};
constexpr float OutlineMetres = 0.022f;

// Compared with the "Speed" value; a speed of exactly this much still counts as idle.
constexpr float TrotsAboveMetresPerSecond = 0.15f;
constexpr float StrideSeconds = 0.44f;
constexpr float IdleSeconds = 2.4f;

struct Leg
{
    // Serves as the node's name under Body and as the last step of the track's path.
    const char* Name;
    Vec3 Hip;
    /// Diagonal legs swing together.
    float Swing;
};
// FrontLeft and HindRight share +1, the other diagonal -1, so one pair reaches forward while the
// other reaches back.
constexpr Leg Legs[] = {{"FrontLeft", {-0.11f, 0.22f, 0.14f}, 1},
                        {"FrontRight", {0.11f, 0.22f, 0.14f}, -1},
                        {"HindLeft", {-0.12f, 0.22f, -0.18f}, -1},
                        {"HindRight", {0.12f, 0.22f, -0.18f}, 1}};

void BuildHead(Node& head)
{
    const auto fur = GetToonMaterial(Ginger, OutlineMetres), blush = GetToonMaterial(Blush, 0);
    CreatePart("Skull", Sphere, head, {{}, {0.56f, 0.46f, 0.46f}}, fur);
    CreatePart("Muzzle", Sphere, head, {{0, -0.085f, 0.15f}, {0.27f, 0.17f, 0.18f}}, GetToonMaterial(Cream, 0));
    CreatePart("Nose", Sphere, head, {{0, -0.04f, 0.235f}, {0.055f, 0.038f, 0.035f}}, blush);
    for (const float side : {-1.0f, 1.0f})
    {
        // The tilt takes its sign from the side, so the ears mirror each other: +24 degrees at x =
        // -0.17 and -24 at x = 0.17.
        Node& ear = CreateEmpty("Ear", head, {0.17f * side, 0.2f, 0}).SetLocalRotation(Euler(0, 0, -24 * side));
        CreatePart("Outer", Sphere, ear, {{}, {0.17f, 0.27f, 0.09f}}, fur);
        CreatePart("Inner", Sphere, ear, {{0, 0.025f, 0.03f}, {0.09f, 0.15f, 0.045f}}, blush);
        // BuildEye makes eyes of a fixed size, so the whole eye node is scaled down, sparkles
        // included.
        BuildEye("Eye", head, {0.12f * side, 0.02f, 0.195f}, GetToonMaterial({0.08f, 0.11f, 0.19f}, 0),
                 GetToonMaterial(Color::White, 0, Color::White))
            .SetLocalScale(0.62f);
        CreatePart("Cheek", Sphere, head, {{0.185f * side, -0.06f, 0.15f}, {0.08f, 0.05f, 0.04f}, {0, 40 * side, 0}},
                   blush);
    }
    // The outer stripes sit slightly further back, at z = 0.1245 against 0.135 in the middle, to
    // follow the curve of the skull.
    for (const float x : {-0.07f, 0.0f, 0.07f})
        CreatePart("Stripe", Sphere, head,
                   {{x, 0.17f, 0.135f - std::abs(x) * 0.15f}, {0.035f, 0.03f, 0.13f}, {42, 0, 0}},
                   GetToonMaterial(Stripe, 0));
}

void BuildBody(Node& body)
{
    const auto fur = GetToonMaterial(Ginger, OutlineMetres), socks = GetToonMaterial(Cream, OutlineMetres);
    CreatePart("Trunk", Sphere, body, {{0, 0.32f, -0.04f}, {0.4f, 0.36f, 0.58f}}, fur);
    CreatePart("Bib", Sphere, body, {{0, 0.3f, 0.16f}, {0.25f, 0.25f, 0.2f}}, GetToonMaterial(Cream, 0));
    for (const float z : {-0.06f, -0.16f})
        CreatePart("Stripe", Sphere, body, {{0, 0.42f + z * 0.14f, z}, {0.33f, 0.18f, 0.06f}},
                   GetToonMaterial(Stripe, 0));
    // The capsule hangs below an empty node at the hip, so rotating that node swings the leg from
    // its top, not about its middle.
    for (const Leg& leg : Legs)
        CreatePart("Leg", Capsule, CreateEmpty(leg.Name, body, leg.Hip), {{0, -0.09f, 0}, Vec3(0.13f)}, socks);

    // The parts sit above this node's origin, which makes it the root the tail wags from.
    Node& tail = CreateEmpty("Tail", body, {0, 0.38f, -0.3f}).SetLocalRotation(Euler(-28, 0, 0));
    CreatePart("Fur", Capsule, tail, {{0, 0.14f, 0}, {0.1f, 0.18f, 0.1f}}, fur);
    CreatePart("Tip", Sphere, tail, {{0, 0.31f, 0}, {0.125f, 0.16f, 0.125f}}, socks);
    BuildHead(CreateEmpty("Head", body, {0, 0.6f, 0.2f}));
}

/// From `extreme` to its opposite and back.
Vec3Curve Swinging(Vec3 extreme, float seconds)
{
    // The first and last keys are equal, so a looping clip has no jump at the seam. With 38
    // degrees over 0.44 s: 38 at 0, -38 at 0.22, 38 again at 0.44.
    return {{0, extreme}, {seconds / 2, -extreme}, {seconds, extreme}};
}

AnimationClipPtr IdleClip()
{
    const Vec3Curve breath{{0, Vec3(1)}, {IdleSeconds / 2, {1.01f, 1.04f, 1.01f}}, {IdleSeconds, Vec3(1)}};
    return MakeClip({.Length = IdleSeconds,
                     .Loops = true,
                     .Tracks = {{.Path = "Body", .Scale = breath},
                                {.Path = "Body/Head", .Rotation = Swinging({0, 6, 5}, IdleSeconds)},
                                {.Path = "Body/Tail", .Rotation = Swinging({0, 0, 26}, IdleSeconds)}}});
}

AnimationClipPtr TrotClip()
{
    const Vec3 up(0, 0.05f, 0);
    // A beat is 0.11 s. The body rises on the odd beats, when the legs pass the middle of their
    // swing, and is down at 0 and 0.22 s, when they are at their extremes. That makes two bounces
    // a stride, one for each diagonal pair.
    const float beat = StrideSeconds / 4;
    AnimationClip trot{.Length = StrideSeconds, .Loops = true};
    trot.Tracks = {{.Path = "Body", .Offset = {{0, {}}, {beat, up}, {2 * beat, {}}, {3 * beat, up}, {4 * beat, {}}}},
                   {.Path = "Body/Tail", .Rotation = Swinging({0, 0, 14}, StrideSeconds)}};
    for (const Leg& leg : Legs)
        trot.Tracks.push_back(
            {.Path = std::string("Body/") + leg.Name, .Rotation = Swinging({38 * leg.Swing, 0, 0}, StrideSeconds)});
    return MakeClip(std::move(trot));
}

// Used as it is for Idle to Trot and negated for the way back, so for a given speed exactly one of
// the two conditions holds.
bool IsMoving(const Animator& animator)
{
    return animator.GetFloat("Speed") > TrotsAboveMetresPerSecond;
}
} // namespace

void BuildCityCat(Node& root)
{
    // A child of the root and not of Body, so breathing and the trot's bounce leave the shadow on
    // the ground.
    CreatePart("GroundShadow", Cylinder, root, {{0, 0.008f, 0}, {0.56f, 0.004f, 0.78f}}, GetFlatShadowMaterial(),
               false);
    BuildBody(root.AddChild("Body"));
    root.Add<Animator>(
        AnimatorController{.States = {{"Idle", IdleClip()}, {"Trot", TrotClip()}},
                           .Transitions = {{"Idle", "Trot", IsMoving}, {"Trot", "Idle", std::not_fn(IsMoving)}}});
}
} // namespace ZuviQuest::Character
