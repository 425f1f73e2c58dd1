/*
 * Builds a complete creature from a profile: a ground shadow, a hovering rig root, the body, its
 * accessories and finally the animator. The node tree decides what moves together, since parts
 * under the body pivot follow its turning and scaling. Materials come from a shared cache, so
 * creatures with equal colours use the same ones. The small part, pivot and eye helpers at the end
 * also serve other models, such as the city cat.
 */
#include "Scripts/Character/CuteChibiRigBuilder.h"

namespace ZuviQuest::Character::CuteChibiRigBuilder
{
namespace
{
using enum Primitive;

constexpr float NaturalHeightMetres = 1.4f;
constexpr Color ShadeTint{0.24f, 0.3f, 0.52f};
constexpr Color OutlineInk{0.09f, 0.13f, 0.22f};
constexpr Color ContactShadow{0.06f, 0.14f, 0.18f, 0.32f};

// Both getters share this map. Toon keys start with "toon_", so they cannot collide with the key
// of the ground shadow.
struct MaterialCache
{
    std::map<std::string, MaterialPtr> ByKey;
};

std::string HexWithAlpha(Color color)
{
    // Alpha is part of the text so that colours differing only in transparency get separate
    // materials.
    return fmt::format("{}{:02X}", color.ToHex(), ChannelToByte(color.A));
}

Node& BuildPaw(const std::string& side, float sign, Node& body, float bw, float bh, MaterialPtr material)
{
    // The paw is offset outward from the pivot, so rotating the pivot swings it like an arm.
    Node& pivot = CreateEmpty(side + "PawPivot", body, {sign * 0.46f * bw, 0.46f * bh, 0.12f * bw});
    CreatePart(side + "Paw", Sphere, pivot, {{sign * 0.08f, -0.04f, 0.04f}, {0.24f, 0.2f, 0.22f}}, std::move(material));
    return pivot;
}

void BuildBody(const ChibiCharacterProfile& profile, const Palette& palette, ChibiRig& rig)
{
    Node& body = *rig.BodyPivot;
    const float bw = profile.BodyWidth, bh = profile.BodyHeight;
    // Multiplying by this fits a position to the build. Eyes, cheeks and mouth use it for their
    // place but keep a fixed size, so a wide body does not get a stretched face.
    const Vec3 build(bw, bh, bw);

    CreatePart("PibboLower", Sphere, body, {{0, 0.42f * bh, 0}, build * Vec3(0.96f, 0.82f, 0.9f)}, palette.Body);
    CreatePart("PibboUpper", Sphere, body, {{0, 0.66f * bh, 0}, build * Vec3(0.86f, 0.78f, 0.84f)}, palette.Body);
    CreatePart("BellyPatch", Sphere, body, {build * Vec3(0, 0.34f, 0.335f), build * Vec3(0.56f, 0.43f, 0.34f)},
               palette.Belly);
    // The two anchors carry no geometry; they only mark places on the body.
    CreateEmpty("HeadCrownAnchor", body, build * Vec3(0, 1.01f, 0.02f));
    CreateEmpty("BackWingAnchor", body, build * Vec3(0, 0.5f, -0.44f));

    rig.LeftEye = BuildEye("LeftEye", body, build * Vec3(-0.18f, 0.66f, 0.405f), palette.Iris, palette.Shine);
    rig.RightEye = BuildEye("RightEye", body, build * Vec3(0.18f, 0.66f, 0.405f), palette.Iris, palette.Shine);
    const Vec3 cheekSize(0.14f, 0.08f, 0.065f);
    CreatePart("CheekL", Sphere, body, {build * Vec3(-0.29f, 0.54f, 0.365f), cheekSize}, palette.Cheek);
    CreatePart("CheekR", Sphere, body, {build * Vec3(0.29f, 0.54f, 0.365f), cheekSize}, palette.Cheek);
    CreatePart("Mouth", Sphere, body, {build * Vec3(0, 0.52f, 0.43f), {0.11f, 0.055f, 0.045f}}, palette.Cheek);

    rig.LeftPawPivot = BuildPaw("Left", -1, body, bw, bh, palette.Body);
    rig.RightPawPivot = BuildPaw("Right", 1, body, bw, bh, palette.Body);
}
} // namespace

// Flat details such as belly, cheeks and eyes get an outline width of 0. The thin variants repeat
// an accent colour with a finer outline, which makes them separate materials in the cache.
Palette::Palette(const ChibiCharacterProfile& profile)
    : Body(GetToonMaterial(profile.BodyColor, 0.024f)), Belly(GetToonMaterial(profile.BellyColor, 0)),
      Cheek(GetToonMaterial(profile.CheekColor, 0)), Primary(GetToonMaterial(profile.PrimaryAccent, 0.016f)),
      PrimaryThin(GetToonMaterial(profile.PrimaryAccent, 0.01f)),
      Secondary(GetToonMaterial(profile.SecondaryAccent, 0.015f)),
      SecondaryThin(GetToonMaterial(profile.SecondaryAccent, 0.01f)),
      Glow(GetToonMaterial(profile.GlowColor, 0.012f, profile.GlowColor * 0.45f)),
      Iris(GetToonMaterial({0.08f, 0.11f, 0.19f}, 0)), Shine(GetToonMaterial(Color::White, 0, Color::White * 0.55f))
{}

Node& Build(const ChibiCharacterProfile& profile, Node* parent)
{
    const std::string name = "Pibbo_" + profile.Id;
    Node& root = parent ? parent->AddChild(name) : Node::Create(name);
    const Palette palette(profile);

    ChibiRig rig;
    // The shadow belongs to the root and not to RigRoot, so it stays on the ground while the
    // creature hops and spins.
    rig.ShadowDisc = CreatePart("GroundShadow", Cylinder, root, {{0, 0.008f, 0}, {0.86f, 0.004f, 0.86f}},
                                GetFlatShadowMaterial(), false);
    rig.RigRoot = CreateEmpty("RigRoot", root, {0, profile.BaseHoverY, 0});
    // RigRoot carries height, sideways shift and spin, and BodyPivot carries lean and squash, so
    // the animator can set them independently.
    rig.BodyPivot = CreateEmpty("BodyPivot", *rig.RigRoot, {});
    BuildBody(profile, palette, rig);
    BuildUniqueAccessories(profile, palette, rig);

    auto& animator = root.Add<CuteChibiAnimator>();
    // The rig is copied here, so its pivots must be filled in by now. The hover height matches the
    // one given to RigRoot above.
    animator.ConfigureMascotRig(profile.Personality, rig, profile.BaseHoverY);
    // Puts the creature into its pose at once, so it is not seen in the raw build position before
    // its first update.
    animator.EvaluateImmediate();
    return root;
}

Node& Build(std::string_view characterId, CharacterGender fallback, Node* parent)
{
    return Build(ChibiCharacterProfile::GetById(characterId, fallback), parent);
}

float ScaleForHeight(float metres)
{
    // A height of 2.1 m gives 1.5. The limits mean that requests below 1.54 m or above 2.8 m do
    // not get the exact height.
    return Clamp(metres / NaturalHeightMetres, 1.1f, 2);
}

// The result is shared by everyone who asks for the same look, so changing it changes them all.
// Widths count to three decimals: closer ones may get the same material.
MaterialPtr GetToonMaterial(Color color, float outlineWidth, std::optional<Color> emission)
{
    const auto key = fmt::format("toon_{}_{:.3f}_{}", HexWithAlpha(color), outlineWidth,
                                 emission ? HexWithAlpha(*emission) : "none");
    auto& material = Static<MaterialCache>().ByKey[key];
    if (!material)
    {
        material = Material::Toon(color, outlineWidth, emission);
        material->Name = "PibboMat_" + key;
        // Darkens the colour and pulls it 35 percent toward a blue tint: white becomes about 0.49,
        // 0.51, 0.59.
        material->SetColor("_ShadowColor", Lerp(color * 0.62f, ShadeTint, 0.35f));
        material->SetColor("_OutlineColor", OutlineInk);
    }
    return material;
}

MaterialPtr GetFlatShadowMaterial()
{
    auto& material = Static<MaterialCache>().ByKey["pibbo_ground_shadow"];
    if (!material)
    {
        material = Material::Unlit(ContactShadow);
        material->Name = "Pibbo_ContactShadow";
        // The disc's underside would show through and double its darkness.
        material->IsTwoSided = false;
    }
    return material;
}

Node& CreatePart(std::string name, Primitive shape, Node& parent, const LocalTransform& transform, MaterialPtr material,
                 bool castsShadows)
{
    Node& part = AddPrimitive(parent, std::move(name), shape, std::move(material), transform);
    auto& renderer = *part.Get<Renderer>();
    // One flag governs both casting and receiving, so the ground shadow discs, built with false,
    // do neither.
    renderer.CastsShadows = renderer.ReceivesShadows = castsShadows;
    return part;
}

Node& CreateEmpty(std::string name, Node& parent, Vec3 position)
{
    return parent.AddChild(std::move(name)).SetLocalPosition(position);
}

// Iris and sparkles are children of one node, so scaling that node blinks the eye as a whole. The
// sparkles are not mirrored between left and right, so both eyes seem lit from the same side.
Node& BuildEye(std::string name, Node& parent, Vec3 position, MaterialPtr iris, const MaterialPtr& shine)
{
    Node& eye = CreateEmpty(std::move(name), parent, position);
    CreatePart("Iris", Sphere, eye, {.Scale = {0.14f, 0.175f, 0.08f}}, std::move(iris));
    CreatePart("SparkleBig", Sphere, eye, {{-0.032f, 0.045f, 0.036f}, {0.052f, 0.056f, 0.03f}}, shine);
    CreatePart("SparkleSmall", Sphere, eye, {{0.028f, -0.032f, 0.035f}, {0.026f, 0.026f, 0.022f}}, shine);
    return eye;
}
} // namespace ZuviQuest::Character::CuteChibiRigBuilder
