/*
 * Builds a portal and a wraith out of primitives, writes the wraith's animation clips in code, and
 * hands it all to a PortalMonsterReview component on the rig. The two builders collect the
 * renderers of their parts in separate lists, so that the portal and the monster can be treated
 * apart. The clips find their targets by node path, which ties MakeClips to the names used in
 * AddWraith.
 */
#include "App/Scenes/PortalMonsterRig.h"

#include "Engine/Physics/Collider.h"
#include "Engine/Render/Primitives.h"
#include "Scripts/AR_Field_Test/ContentReview/PortalMonsterReview.h"

using namespace Engine;
using ZuviQuest::AR::ContentReview::PortalMonsterReview;

namespace App
{
namespace
{
constexpr Color Shroud = Color::Hex(0x2E2A5C);
constexpr Color ShroudLight = Color::Hex(0x5146A8);
constexpr Color Bone = Color::Hex(0xE8E0C8);
constexpr Color Rune = Color::Hex(0x7DF9FF);
constexpr Color Ember = Color::Hex(0xFF6B3D);
// The gate's discs and the stones' circle all scale from this, but the stones' own size and count
// do not, so a larger radius opens gaps between them.
constexpr float PortalRadiusMeters = 1.75f;
constexpr int PortalStones = 14;

AnimationClipPtr Clip(std::string name, float length, bool loops, std::vector<NodeTrack> tracks)
{
    return MakeClip({.Name = std::move(name), .Length = length, .Loops = loops, .Tracks = std::move(tracks)});
}

// Paths start below the pose node, as in "Body/Arm_L", so renaming a node in AddWraith means
// renaming it here. Left and right arms mirror each other by flipping the sign of z. Charge,
// attack and recovery form a chain in which the body and arms start on the keys where the clip
// before ended; change such keys in pairs or the pose jumps.
PortalMonsterReview::Clips MakeClips()
{
    using V = Vec3Curve;
    PortalMonsterReview::Clips clips;
    // The body swings from -35 past upright to 8 degrees at 1.4 s and settles at 0, the pose that
    // idle gives it at its start.
    clips.Emerge = Clip("emerge", 2, false,
                        {{.Path = "Body", .Rotation = V{{0, {-35, 0, 0}}, {1.4f, {8, 0, 0}}, {2, {0, 0, 0}}}},
                         {.Path = "Body/Arm_L", .Rotation = V{{0, {0, 0, -70}}, {2, {0, 0, 0}}}},
                         {.Path = "Body/Arm_R", .Rotation = V{{0, {0, 0, 70}}, {2, {0, 0, 0}}}}});
    // Every track ends on the value it starts with, so the loop has no visible seam.
    clips.Idle = Clip("idle", 2.4f, true,
                      {{.Path = "Body", .Offset = V{{0, {}}, {1.2f, {0, 0.08f, 0}}, {2.4f, {}}}},
                       {.Path = "Body/Arm_L", .Rotation = V{{0, {0, 0, -6}}, {1.2f, {0, 0, 6}}, {2.4f, {0, 0, -6}}}},
                       {.Path = "Body/Arm_R", .Rotation = V{{0, {0, 0, 6}}, {1.2f, {0, 0, -6}}, {2.4f, {0, 0, 6}}}},
                       {.Path = "Body/Head", .Rotation = V{{0, {0, -8, 0}}, {1.2f, {0, 8, 0}}, {2.4f, {0, -8, 0}}}}});
    clips.Charge = Clip("charge", 1.5f, false,
                        {{.Path = "Body", .Rotation = V{{0, {}}, {1.5f, {-14, 0, 0}}}},
                         {.Path = "Body/Arm_L", .Rotation = V{{0, {}}, {1.5f, {-150, 0, -20}}}},
                         {.Path = "Body/Arm_R", .Rotation = V{{0, {}}, {1.5f, {-150, 0, 20}}}},
                         {.Path = "Body/Head", .Scale = V{{0, {1, 1, 1}}, {1.5f, {1.12f, 1.12f, 1.12f}}}}});
    // The arms strike faster than the body: their last key is at 0.3 s, on the -20 degrees that
    // recovery starts from, while the body moves on until 0.8 s, ending 0.4 forward and tilted by
    // 12.
    clips.Attack = Clip("attack", 0.8f, false,
                        {{.Path = "Body",
                          .Offset = V{{0, {}}, {0.3f, {0, -0.1f, 0.7f}}, {0.8f, {0, 0, 0.4f}}},
                          .Rotation = V{{0, {-14, 0, 0}}, {0.3f, {24, 0, 0}}, {0.8f, {12, 0, 0}}}},
                         {.Path = "Body/Arm_L", .Rotation = V{{0, {-150, 0, -20}}, {0.3f, {-20, 0, 0}}}},
                         {.Path = "Body/Arm_R", .Rotation = V{{0, {-150, 0, 20}}, {0.3f, {-20, 0, 0}}}}});
    clips.Recovery =
        Clip("recovery", 1, false,
             {{.Path = "Body", .Offset = V{{0, {0, 0, 0.4f}}, {1, {}}}, .Rotation = V{{0, {12, 0, 0}}, {1, {}}}},
              {.Path = "Body/Arm_L", .Rotation = V{{0, {-20, 0, 0}}, {1, {}}}},
              {.Path = "Body/Arm_R", .Rotation = V{{0, {-20, 0, 0}}, {1, {}}}}});
    // Ends sunk, tipped over and shrunk to 0.3, with no key leading back to rest, unlike hitReact,
    // which returns to zero.
    clips.Death = Clip("death", 1.8f, false,
                       {{.Path = "Body",
                         .Offset = V{{0, {}}, {1.8f, {0, -0.9f, 0}}},
                         .Rotation = V{{0, {}}, {0.6f, {-20, 20, 0}}, {1.8f, {70, 40, 15}}},
                         .Scale = V{{0, {1, 1, 1}}, {1.8f, {0.3f, 0.3f, 0.3f}}}},
                        {.Path = "Body/Arm_L", .Rotation = V{{0, {}}, {1.8f, {0, 0, -90}}}},
                        {.Path = "Body/Arm_R", .Rotation = V{{0, {}}, {1.8f, {0, 0, 90}}}}});
    clips.HitReact = Clip("hitReact", 0.4f, false,
                          {{.Path = "Body", .Rotation = V{{0, {}}, {0.12f, {-16, 0, 4}}, {0.4f, {}}}},
                           {.Path = "Body/Head", .Rotation = V{{0, {}}, {0.12f, {-20, 0, 0}}, {0.4f, {}}}}});
    return clips;
}

/// The wraith: a hooded shroud with bone horns, rune eyes and long arms. Pivots sit where the clips bend them.
Node& AddWraith(Node& rig, std::vector<Renderer*>& renderers)
{
    Node& pose = rig.AddChild("MonsterPose");
    // The pose floats 1.6 m above the target, which stands at eye height: the wraith hangs down from it to the ground.
    Node& body = pose.AddChild("Body").SetLocalPosition({0, -2.2f, 0}).SetLocalScale(0.8f);
    // Each material is made once and shared by several parts: the shroud's, for one, also covers
    // both sleeves.
    const auto shroud = Material::Toon(Shroud, 0.02f), light = Material::Toon(ShroudLight, 0.02f),
               bone = Material::Toon(Bone, 0.015f), rune = Material::Lit(Rune, Rune),
               ember = Material::Lit(Ember, Ember);
    // Parts go through this helper so that their renderers land in the list. One added with
    // AddPrimitive directly would be drawn but missing from the component's MonsterRenderers.
    const auto add = [&](Node& parent, const char* name, Primitive shape, const MaterialPtr& material,
                         const LocalTransform& at) {
        renderers.push_back(AddPrimitive(parent, name, shape, material, at).Get<MeshRenderer>());
    };
    add(body, "Shroud", Primitive::Capsule, shroud, {{0, 0.9f, 0}, {1.3f, 0.95f, 1.1f}});
    add(body, "Hem", Primitive::Cylinder, light, {{0, 0.1f, 0}, {1.55f, 0.12f, 1.35f}});
    add(body, "Chest", Primitive::Sphere, ember, {{0, 1.25f, 0.5f}, {0.22f, 0.22f, 0.1f}});
    // Hood, face, eyes and horns are placed relative to this node, so the head turn in idle and
    // the swelling to 1.12 in charge carry them along.
    Node& head = body.AddChild("Head").SetLocalPosition({0, 2.05f, 0.05f});
    add(head, "Hood", Primitive::Sphere, light, {{}, {1.0f, 1.05f, 1.0f}});
    add(head, "Face", Primitive::Sphere, Material::Toon(Color::Hex(0x110C24), 0.f),
        {{0, -0.05f, 0.22f}, {0.7f, 0.62f, 0.6f}});
    for (const float x : {-0.17f, 0.17f})
        add(head, "Eye", Primitive::Sphere, rune, {{x, 0, 0.5f}, {0.16f, 0.09f, 0.06f}});
    // Only the terms with side in them flip, which mirrors the horns: the left one sits at x -0.42
    // with a roll of 35, the right one at 0.42 with -35.
    for (const float side : {-1.f, 1.f})
        add(head, "Horn", Primitive::Capsule, bone,
            {{side * 0.42f, 0.42f, -0.05f}, {0.12f, 0.32f, 0.12f}, {-20, 0, side * -35}});
    for (const float side : {-1.f, 1.f})
    {
        // The node is the shoulder, with the sleeve centred 0.5 and the claw 1.05 below it, so
        // that turning it swings the whole arm. The clips look up these two names.
        Node& arm = body.AddChild(side < 0 ? "Arm_L" : "Arm_R").SetLocalPosition({side * 0.62f, 1.55f, 0.1f});
        add(arm, "Sleeve", Primitive::Capsule, shroud,
            {{side * 0.12f, -0.5f, 0}, {0.32f, 0.55f, 0.32f}, {0, 0, side * 12}});
        add(arm, "Claw", Primitive::Sphere, bone, {{side * 0.22f, -1.05f, 0.05f}, {0.24f, 0.3f, 0.24f}});
    }
    // Sits beside Body, not under it, so neither the clips' movement of Body nor its 0.8 scale
    // affects the collider. It spans y -2.6 to 0.2 around the pose, enclosing the body's origin at
    // -2.2.
    Node& hitbox = pose.AddChild("Hitbox");
    hitbox.Add<BoxCollider>(Vec3{1.5f, 2.8f, 1.3f}, Vec3{0, -1.2f, 0});
    return pose;
}

/// A ring of standing rune stones around a violet gate, 3.8 m across.
Node& AddGreatPortal(Node& rig, std::vector<Renderer*>& renderers)
{
    Node& portal = rig.AddChild("Portal").SetLocalPosition({0, 0.35f, 0});
    const auto add = [&](Node& parent, const char* name, Primitive shape, const MaterialPtr& material,
                         const LocalTransform& at) {
        renderers.push_back(AddPrimitive(parent, name, shape, material, at).Get<MeshRenderer>());
    };
    // Turned by 90 degrees about x, so that the flat discs stand upright and face along z.
    add(portal, "Gate", Primitive::Cylinder, Material::Lit(Color::Hex(0x7B5CFF), Color::Hex(0x4B2FD0)),
        {{}, {2 * PortalRadiusMeters, 0.04f, 2 * PortalRadiusMeters}, {90, 0, 0}});
    // The discs have equal thickness and step forward by 0.03 while they shrink, 3.5 across, then
    // 2.975, then 1.4, so that each shows in front of the one behind.
    add(portal, "Void", Primitive::Cylinder, Material::Lit(Color::Hex(0x0C0824), Color::Hex(0x140C40)),
        {{0, 0, 0.03f}, {1.7f * PortalRadiusMeters, 0.04f, 1.7f * PortalRadiusMeters}, {90, 0, 0}});
    add(portal, "Eye", Primitive::Cylinder, Material::Lit(Color::Hex(0x3A2A9A), Rune * 0.35f),
        {{0, 0, 0.06f}, {0.8f * PortalRadiusMeters, 0.04f, 0.8f * PortalRadiusMeters}, {90, 0, 0}});
    const auto stone = Material::Toon(Color::Hex(0x4A4F66), 0.02f), glyph = Material::Lit(Rune, Rune);
    for (int i = 0; i < PortalStones; ++i)
    {
        // Dividing by the count, not by one less, keeps the last stone from landing on the first:
        // 14 stones stand about 25.7 degrees apart.
        const float angle = 2 * Pi * static_cast<float>(i) / PortalStones;
        const Vec3 at{std::cos(angle) * PortalRadiusMeters * 1.08f, std::sin(angle) * PortalRadiusMeters * 1.08f,
                      0.02f};
        // Points each stone's long side away from the centre. At the top the angle is 90 and the
        // turn 0, so the stone stands upright; at the right the angle is 0 and the turn -90, so it
        // lies on its side.
        const float turn = glm::degrees(angle) - 90;
        add(portal, "Stone", Primitive::Cube, stone, {at, {0.34f, 0.5f, 0.22f}, {0, 0, turn}});
        // The stone is 0.22 deep, so its front is 0.11 from its centre; at 0.12 the thin glyph
        // stands out of that face instead of being buried in it.
        add(portal, "Glyph", Primitive::Cube, glyph, {at + Vec3{0, 0, 0.12f}, {0.1f, 0.24f, 0.04f}, {0, 0, turn}});
    }
    return portal;
}
} // namespace

Node& AuthorPortalMonsterRig(Node& parent)
{
    Node& rig = parent.AddChild("Rig");
    std::vector<Renderer*> portalRenderers, monsterRenderers;
    Node& portal = AddGreatPortal(rig, portalRenderers);
    Node& pose = AddWraith(rig, monsterRenderers);
    // The component sits on the rig and points at nodes and renderers beneath it, so parts of the
    // rig must not be removed while it is in use. Both lists are moved from here and must not be
    // read afterwards.
    rig.Add<PortalMonsterReview>(PortalMonsterReview::Setup{.MonsterPose = &pose,
                                                            .Portal = &portal,
                                                            .PortalRenderers = std::move(portalRenderers),
                                                            .MonsterRenderers = std::move(monsterRenderers),
                                                            .Motions = MakeClips(),
                                                            .RuneEyeProfile = false});
    return rig;
}
} // namespace App
