/*
 * Builds the boss as a tree of toon-shaded spheres plus one glowing cube, then attaches the
 * components that run it. The "Boss" node carries the behaviours and the large collider; its child
 * "Model" carries the Animator, with "Body" and two wings below it. The clips address nodes by
 * path, so the names given while building are a contract with the animation tables. Left and right
 * parts come from one piece of code, mirrored by a side of -1 or 1.
 */
#include "App/Scenes/RaidBoss.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Render/Primitives.h"
#include "Scripts/AR_Raid_Prototype/Monster/CuteGhostWispVolley.h"
#include "Scripts/AR_Raid_Prototype/Monster/CuteMonsterWings.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterAerialMovement.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterAttackController.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterVisualAnimator.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterWeakpoint.h"
#include "Scripts/AR_Raid_Prototype/Monster/OrbitingDizzyStars.h"

using namespace Engine;
using namespace ZuviQuest::ARRaid::Monster;

namespace App
{
namespace
{
// Default ink for Material::Toon. Small details pass 0 instead, and the eyes use half.
constexpr float InkMeters = 0.06f;
constexpr Color Obsidian = Color::Hex(0x6A4FC9);
constexpr Color Belly = Color::Hex(0xC9B8FF);
constexpr Color Membrane = Color::Hex(0xF06FB5);
constexpr Color Horn = Color::Hex(0xFFD66B);
constexpr Color Ink = Color::Hex(0x1B1436);

Node& AddBall(Node& parent, std::string name, Color color, Vec3 position, Vec3 size, Vec3 turn = {},
              float ink = InkMeters)
{
    return AddPrimitive(parent, std::move(name), Primitive::Sphere, Material::Toon(color, ink), {position, size, turn});
}

// Brows, fangs, horns and mouth hang from the body itself, not from "Eyes", so an eye squint
// leaves them in shape.
void AddFace(Node& body)
{
    // The eyes get a node of their own because the clips scale "Body/Eyes": whites, pupils and
    // glints then squash together.
    Node& eyes = body.AddChild("Eyes").SetLocalPosition({0, 0.2f, 0.5f});
    // Multiplying x and the y and z turns by the side mirrors a part. The brows, for example, sit
    // at x -0.24 and 0.24 with z turns of -22 and 22.
    for (const float side : {-1.f, 1.f})
    {
        AddBall(eyes, "Eye", Color::White, {side * 0.24f, 0, 0}, {0.3f, 0.34f, 0.16f}, {0, side * 20, 0},
                InkMeters / 2);
        // White, pupil and glint step forward in z (0, 0.07, 0.11), so that each shows in front of
        // the one before.
        AddBall(eyes, "Pupil", Ink, {side * 0.22f, -0.02f, 0.07f}, {0.16f, 0.21f, 0.08f}, {}, 0);
        AddBall(eyes, "Glint", Color::White, {side * 0.22f + 0.04f, 0.04f, 0.11f}, Vec3(0.06f), {}, 0);
        AddBall(body, "Brow", Ink, {side * 0.24f, 0.38f, 0.5f}, {0.34f, 0.08f, 0.1f}, {0, side * 20, side * 22}, 0);
        AddBall(body, "Fang", Color::White, {side * 0.07f, -0.06f, 0.63f}, {0.06f, 0.11f, 0.05f}, {}, 0);
        AddBall(body, "Horn", Horn, {side * 0.36f, 0.64f, 0.05f}, {0.18f, 0.5f, 0.18f}, {0, 0, side * -24});
    }
    AddBall(body, "Mouth", Ink, {0, -0.03f, 0.58f}, {0.3f, 0.1f, 0.1f}, {}, 0);
}

void AddBody(Node& body)
{
    AddBall(body, "Hide", Obsidian, {}, {1.3f, 1.25f, 1.2f});
    AddBall(body, "Belly", Belly, {0, -0.28f, 0.25f}, {0.8f, 0.62f, 0.62f}, {}, 0);
    // The outer tatters are raised and splayed: at x = 0.36 the height is -0.62 + 0.108 = -0.512
    // and the turn 18, while the middle one hangs straight at -0.62.
    for (const float x : {-0.36f, 0.f, 0.36f})
        AddBall(body, "Tatter", Obsidian, {x, -0.62f + std::abs(x) * 0.3f, -0.1f}, {0.38f, 0.66f, 0.5f},
                {0, 0, x * 50});
    for (const float side : {-1.f, 1.f})
        AddBall(body, "Paw", Obsidian, {side * 0.52f, -0.2f, 0.36f}, {0.26f, 0.22f, 0.34f});
    AddFace(body);
}

void AddWing(Node& model, std::string name, float side)
{
    // This node is the wing's shoulder. The parts are placed outward from it, so turning the node
    // swings the whole wing about its root.
    Node& wing = model.AddChild(std::move(name)).SetLocalPosition({side * 0.5f, 0.15f, -0.2f});
    AddBall(wing, "Arm", Obsidian, {side * 0.48f, 0.26f, 0.03f}, {1.1f, 0.17f, 0.14f}, {0, 0, side * 28});
    AddBall(wing, "Inner", Membrane, {side * 0.34f, -0.04f, 0}, {0.46f, 0.54f, 0.07f});
    AddBall(wing, "Outer", Membrane, {side * 0.72f, 0.13f, -0.02f}, {0.44f, 0.66f, 0.07f}, {0, 0, side * 14});
}

/// It sticks out of the body's collider, so that a shot from the front meets it first.
void AddCrystal(Node& body)
{
    const auto glowing = Material::Lit(Color::Hex(0x1F6F86), Color{0.15f, 0.85f, 0.9f});
    Node& crystal =
        AddPrimitive(body, "Core Crystal", Primitive::Cube, glowing, {{0, -0.34f, 0.58f}, Vec3(0.24f), {35, 0, 45}});
    crystal.Add<SphereCollider>(0.9f);
    crystal.Add<MonsterWeakpoint>();
}

// Makes a state and its clip under one name. The caller fills in only the body's curves, and the
// path is set here. Both paths must match the names given in AddModel and AddFace. Without an
// `eyeScale` the eyes' track has no keys.
AnimatorState State(const char* name, float seconds, bool loops, NodeTrack body, Vec3Curve eyeScale = {})
{
    body.Path = "Body";
    return {name,
            MakeClip({name, seconds, loops, {std::move(body), {.Path = "Body/Eyes", .Scale = std::move(eyeScale)}}})};
}

// Attack and Hit return to Idle through the transitions below; Telegraph and Defeat list none.
// Every curve is relative to the pose in which the model was authored, with `rest` and `still` as
// its neutral scale, offset and rotation.
AnimatorController Clips()
{
    const Vec3 rest(1), still(0), squint(1, 0.15f, 1);
    // Idle begins and ends on the same keys, so its loop has no jump; its eyes stay open until 2.1
    // s, are squashed to 15% height at 2.2 s and are open again at 2.3 s. Telegraph leans back 0.3
    // and swells to 1.22. Attack lunges 0.7 towards +z within 0.12 s and spends the other 0.48 s
    // settling. Attack and Hit end at rest, which is where Idle starts.
    return {.States = {State(BossStates::Idle, 2.4f, true,
                             {.Scale = {{0, rest}, {1.2f, {1.04f, 0.96f, 1.04f}}, {2.4f, rest}}},
                             {{0, rest}, {2.1f, rest}, {2.2f, squint}, {2.3f, rest}}),
                       State(BossStates::Telegraph, 1.3f, false,
                             {.Offset = {{0, still}, {1.3f, {0, 0.15f, -0.3f}}},
                              .Rotation = {{0, still}, {1.3f, {-20, 0, 0}}},
                              .Scale = {{0, rest}, {1.3f, Vec3(1.22f)}}}),
                       State(BossStates::Attack, 0.6f, false,
                             {.Offset = {{0, still}, {0.12f, {0, -0.1f, 0.7f}}, {0.6f, still}},
                              .Scale = {{0, rest}, {0.12f, {0.88f, 0.88f, 1.25f}}, {0.6f, rest}}}),
                       State(BossStates::Hit, 0.35f, false,
                             {.Scale = {{0, rest}, {0.08f, {1.14f, 0.86f, 1}}, {0.35f, rest}}},
                             {{0, squint}, {0.25f, squint}, {0.35f, rest}}),
                       State(BossStates::Defeat, 0.8f, false,
                             {.Rotation = {{0, still}, {0.8f, {-50, 0, 20}}},
                              .Scale = {{0, rest}, {0.8f, {1.2f, 0.7f, 1.2f}}}},
                             {{0, squint}})},
            .Transitions = {{.From = BossStates::Attack, .To = BossStates::Idle},
                            {.From = BossStates::Hit, .To = BossStates::Idle}}};
}

// The wings are siblings of the body, so the body's tracks do not carry them along. The crystal is
// the body's child and does follow them.
Node& AddModel(Node& boss)
{
    Node& model = boss.AddChild("Model");
    Node& body = model.AddChild("Body");
    AddBody(body);
    AddCrystal(body);
    AddWing(model, "Wing_Left", -1);
    AddWing(model, "Wing_Right", 1);
    // The Animator belongs on this node because the clips' paths start at its child "Body".
    model.Add<Animator>(Clips());
    model.Add<CuteMonsterWings>();
    return model;
}
} // namespace

Node& AuthorRaidBoss(Node& scene)
{
    Node& boss = scene.AddChild("Boss");
    boss.Add<SphereCollider>(1.55f);
    boss.Add<MonsterAerialMovement>();
    // The model is built while the arguments are evaluated, so the controller receives a finished
    // tree.
    boss.Add<MonsterController>(ZuviQuest::ARRaid::MonsterDefinition(), &AddModel(boss));
    // The origin lies on the side that the boss faces, 1.6 along +z, slightly more than the 1.55
    // given to the collider.
    boss.Add<MonsterAttackController>(&boss.AddChild("ThreatOrigin").SetLocalPosition({0, 0, 1.6f}));
    boss.Add<MonsterVisualAnimator>();
    boss.Add<CuteGhostWispVolley>();
    boss.AddChild("Crown").SetLocalScale(1.8f).Add<OrbitingDizzyStars>();
    return boss;
}
} // namespace App
