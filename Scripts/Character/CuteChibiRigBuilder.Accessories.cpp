/*
 * Dresses a finished body in one of six accessory sets. BuildUniqueAccessories wraps the rig,
 * body, palette and size factors in an Outfitter and calls the method for the profile's accessory.
 * Parts meant to move hang from empty pivot nodes, which are stored in the rig for
 * CuteChibiAnimator; the rest are fixed to the body. How a pivot moves depends on the personality
 * and not on the set, so a new set only has to fill the right pivots.
 */
#include "Scripts/Character/CuteChibiRigBuilder.h"

namespace ZuviQuest::Character::CuteChibiRigBuilder
{
namespace
{
using enum Primitive;

constexpr int DaisyPetals = 6;

/// The creature's left or right: how its parts' names end, and the sign of their x.
struct Side
{
    std::string Letter;
    float Sign;
    // A pointer to a member of ChibiRig, so that one loop can fill the left and the right pivot
    // through `rig.*pivot`.
    Ref<Node> ChibiRig::* Pivot;
};
// Left is negative x. Loops that need only the letter and the sign ignore the pivot.
const Side Sides[] = {{"L", -1, &ChibiRig::LeftExtraPivot}, {"R", 1, &ChibiRig::RightExtraPivot}};

/// The six accessory sets, for a body of width factor `bw` and height factor `bh`.
struct Outfitter
{
    // References, so an Outfitter must not outlive what it was built from. They also let the const
    // methods below fill in the caller's rig.
    ChibiRig& rig;
    Node& body;
    const Palette& palette;
    float bw;
    float bh;

    void Collar(std::string name, float height, float thickness, MaterialPtr material) const
    {
        // Height is a fraction of the body's and the ring follows its width, while thickness is
        // absolute, so a collar is equally thick on a small or a large body.
        CreatePart(std::move(name), SoftCylinder, body, {{0, height * bh, 0.01f}, {1.08f * bw, thickness, 1.05f * bw}},
                   std::move(material));
    }

    void SideBunAndScarf() const
    {
        for (const auto& [letter, sign, pivot] : Sides)
        {
            // The pivot follows the body's proportions, but the parts under it have fixed offsets
            // and sizes, so ears look alike on all builds.
            Node& ear = CreateEmpty("CatEar" + letter, body, {sign * 0.27f * bw, 0.96f * bh, 0.02f});
            CreatePart("EarOuter" + letter, Capsule, ear, {{0, 0.08f, 0}, {0.22f, 0.16f, 0.16f}}, palette.Body);
            CreatePart("EarInner" + letter, Sphere, ear, {{0, 0.07f, 0.072f}, {0.12f, 0.13f, 0.06f}}, palette.Cheek);
            rig.*pivot = ear;
        }
        Collar("ScarfRing", 0.38f, 0.08f, palette.PrimaryThin);
        CreatePart("ScarfBell", Sphere, body, {{0, 0.35f * bh, 0.55f * bw}, Vec3(0.17f)}, palette.Secondary);
        // The pivot lies at the back of the neck and the tail hangs below and behind it, so
        // pitching the pivot swings the loose end.
        Node& tail = CreateEmpty("ScarfTailPivot", body, {0, 0.38f * bh, -0.46f * bw});
        CreatePart("ScarfTail", Capsule, tail, {{0.06f, -0.14f, -0.08f}, {0.18f, 0.22f, 0.1f}}, palette.Primary);
        rig.BackExtraPivot = tail;
    }

    void TechVisor() const
    {
        // Stem and bulb stand above the pivot, which puts the centre of the sway at the crown of
        // the head.
        Node& antenna = CreateEmpty("AntennaPivot", body, {0, 1.03f * bh, 0});
        CreatePart("AntennaStem", Cylinder, antenna, {{0, 0.12f, 0}, {0.055f, 0.14f, 0.055f}}, palette.Secondary);
        CreatePart("AntennaBulb", Sphere, antenna, {{0, 0.27f, 0}, Vec3(0.17f)}, palette.Glow);

        CreatePart("GoggleStrap", Cylinder, body, {{0, 0.86f * bh, 0}, {0.95f * bw, 0.055f, 0.93f * bw}},
                   palette.SecondaryThin);
        for (const auto& [letter, sign, pivot] : Sides)
        {
            const float x = sign * 0.17f * bw, y = 0.88f * bh;
            // Tipping the cylinder by 78 degrees turns its flat end forward, a little short of
            // upright. The lens below sits further out, at 0.435 against 0.39, so it shows in
            // front of the rim.
            CreatePart("GoggleRim" + letter, Cylinder, body, {{x, y, 0.39f * bw}, {0.24f, 0.05f, 0.24f}, {78, 0, 0}},
                       palette.Secondary);
            CreatePart("GoggleLens" + letter, Sphere, body, {{x, y, 0.435f * bw}, {0.18f, 0.18f, 0.09f}},
                       palette.Primary);
        }

        // Cans and flames share one pivot, so they sway as a single pack.
        Node& jetpack = CreateEmpty("JetpackPivot", body, {0, 0.48f * bh, -0.46f * bw});
        for (const auto& [letter, sign, pivot] : Sides)
            CreatePart("JetCan" + letter, Capsule, jetpack, {{sign * 0.14f, 0, -0.06f}, {0.19f, 0.24f, 0.19f}},
                       palette.Secondary);
        for (const auto& [letter, sign, pivot] : Sides)
            CreatePart("JetFlame" + letter, Sphere, jetpack, {{sign * 0.14f, -0.24f, -0.06f}, {0.13f, 0.16f, 0.13f}},
                       palette.Glow);
        rig.TopExtraPivot = antenna;
        rig.BackExtraPivot = jetpack;
    }

    void ExplorerCap() const
    {
        Node& propeller = CreateEmpty("LeafPropellerPivot", body, {0, 1.02f * bh, 0});
        CreatePart("Stem", Cylinder, propeller, {{0, 0.08f, 0}, {0.06f, 0.1f, 0.06f}}, palette.Primary);
        // The sign reverses pitch, roll and position, so the two leaves are twisted opposite ways
        // like the blades of a propeller. Both are children of the pivot and turn with the stem.
        for (const auto& [letter, sign, pivot] : Sides)
            CreatePart("Leaf" + letter, Sphere, propeller,
                       {{sign * 0.2f, 0.18f, 0}, {0.36f, 0.08f, 0.17f}, {sign * -14, 0, sign * -16}}, palette.Primary);

        Collar("BandanaRing", 0.36f, 0.075f, palette.SecondaryThin);
        CreatePart("BandanaKnot", Sphere, body, {{0, 0.32f * bh, 0.55f * bw}, {0.2f, 0.16f, 0.12f}}, palette.Secondary);

        // The pack lies behind its pivot on the back, and body and cap rock together.
        Node& pack = CreateEmpty("AcornPackPivot", body, {0, 0.44f * bh, -0.47f * bw});
        CreatePart("AcornBody", Sphere, pack, {{0, -0.03f, -0.08f}, {0.36f, 0.36f, 0.28f}}, palette.Primary);
        CreatePart("AcornCap", Sphere, pack, {{0, 0.14f, -0.08f}, {0.4f, 0.16f, 0.32f}}, palette.Secondary);
        rig.TopExtraPivot = propeller;
        rig.BackExtraPivot = pack;
    }

    void TwinPigtails() const
    {
        Node& halo = CreateEmpty("StarHaloPivot", body, {0, 1.18f * bh, 0});
        CreatePart("HaloCore", Sphere, halo, {{}, {0.24f, 0.24f, 0.115f}}, palette.Glow);
        // The two bars cross at right angles to form the star's points. Their depths differ, 0.084
        // and 0.068, so their faces do not share a plane where they overlap, which would flicker.
        CreatePart("HaloBar1", Cube, halo, {{}, {0.36f, 0.09f, 0.084f}, {0, 0, 45}}, palette.Glow);
        CreatePart("HaloBar2", Cube, halo, {{}, {0.36f, 0.09f, 0.068f}, {0, 0, -45}}, palette.Glow);
        rig.TopExtraPivot = halo;

        for (const auto& [letter, sign, pivot] : Sides)
            CreatePart("Bow" + letter, Sphere, body, {{sign * 0.14f, 0.94f * bh, 0.28f}, {0.22f, 0.14f, 0.12f}},
                       palette.Primary);
        CreatePart("BowCenter", Sphere, body, {{0, 0.94f * bh, 0.31f}, Vec3(0.12f)}, palette.Secondary);

        for (const auto& [letter, sign, pivot] : Sides)
        {
            // The pivot is the wing's root and both halves are offset outward from it, so turning
            // it about y makes the wing flap. The sign mirrors the offsets.
            Node& wing = CreateEmpty("FairyWing" + letter, body, {sign * 0.22f * bw, 0.56f * bh, -0.43f * bw});
            CreatePart("WingUpper" + letter, Sphere, wing, {{sign * 0.24f, 0.1f, -0.04f}, {0.42f, 0.26f, 0.06f}},
                       palette.Glow);
            CreatePart("WingLower" + letter, Sphere, wing, {{sign * 0.18f, -0.1f, -0.055f}, {0.28f, 0.18f, 0.06f}},
                       palette.Primary);
            rig.*pivot = wing;
        }
    }

    void HeroCrestAndCape() const
    {
        // The horns are fixed to the body and get no pivot; in this set only the cape moves by
        // itself.
        for (const auto& [letter, sign, pivot] : Sides)
            CreatePart("Horn" + letter, Capsule, body,
                       {{sign * 0.24f * bw, bh, 0.06f}, {0.15f, 0.18f, 0.15f}, {10, 0, sign * -26}}, palette.Secondary);
        CreatePart("HeroCrest", Sphere, body, {{0, 0.88f * bh, 0.42f * bw}, {0.18f, 0.18f, 0.1f}}, palette.Glow);

        // The pivot is the cape's upper edge, so pitching it lifts the hem. On unit cubes the
        // cloth reaches down to -0.50 and the trim begins at -0.4975, a slight overlap that leaves
        // no gap.
        Node& cape = CreateEmpty("HeroCapePivot", body, {0, 0.62f * bh, -0.45f * bw});
        CreatePart("CapeCloth", Cube, cape, {{0, -0.24f, -0.06f}, {0.66f, 0.52f, 0.055f}}, palette.Primary);
        CreatePart("CapeGoldTrim", Cube, cape, {{0, -0.535f, -0.06f}, {0.68f, 0.075f, 0.072f}}, palette.Secondary);
        rig.BackExtraPivot = cape;
    }

    void DaisyKidHat() const
    {
        Node& daisy = CreateEmpty("DaisyPivot", body, {0, 1.02f * bh, 0});
        CreatePart("DaisyCenter", Sphere, daisy, {{0, 0.095f, 0}, {0.18f, 0.12f, 0.18f}}, palette.Glow);
        for (int petal = 0; petal < DaisyPetals; ++petal)
        {
            // Petals are spaced 60 degrees apart, starting on the +x side: petal 1 lies at x =
            // 0.085, z = 0.147. The index runs from 0 to 5, so no petal lands on the first again.
            const float angle = 2 * Pi * petal / DaisyPetals;
            CreatePart(fmt::format("Petal{}", petal), Sphere, daisy,
                       {{0.17f * std::cos(angle), 0.07f, 0.17f * std::sin(angle)}, {0.16f, 0.08f, 0.16f}},
                       palette.Secondary);
        }
        // Centre and petals hang from one pivot, so the flower tilts as a whole.
        rig.TopExtraPivot = daisy;

        for (const auto& [letter, sign, pivot] : Sides)
        {
            Node& puff = CreateEmpty("BerryPuff" + letter, body, {sign * 0.36f * bw, 0.86f * bh, 0});
            CreatePart("Puff" + letter, Sphere, puff, {{}, Vec3(0.24f)}, palette.Primary);
            rig.*pivot = puff;
        }
        Collar("KidCollar", 0.36f, 0.068f, palette.PrimaryThin);
    }
};
} // namespace

void BuildUniqueAccessories(const ChibiCharacterProfile& profile, const Palette& palette, ChibiRig& rig)
{
    // BodyPivot is dereferenced here, so the caller must have created it. Pivots a set does not
    // provide stay as they were, and the animator skips empty ones. This has to run before the rig
    // is handed to the animator, which keeps its own copy.
    const Outfitter outfitter{rig, *rig.BodyPivot, palette, profile.BodyWidth, profile.BodyHeight};
    switch (profile.Accessory)
    {
    case ChibiAccessoryType::SideBunAndScarf: return outfitter.SideBunAndScarf();
    case ChibiAccessoryType::TechVisor: return outfitter.TechVisor();
    case ChibiAccessoryType::ExplorerCap: return outfitter.ExplorerCap();
    case ChibiAccessoryType::TwinPigtails: return outfitter.TwinPigtails();
    case ChibiAccessoryType::HeroCrestAndCape: return outfitter.HeroCrestAndCape();
    case ChibiAccessoryType::DaisyKidHat: return outfitter.DaisyKidHat();
    }
}
} // namespace ZuviQuest::Character::CuteChibiRigBuilder
