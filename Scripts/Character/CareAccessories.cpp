/*
 * Builds crowns, halos, wings and wardrobe items out of coloured primitives and one sculpted crown
 * mesh, all as children of the root passed in. The evolution pieces take their colours from a
 * palette chosen by form, while a wardrobe item is looked up by id in a table of `Tailor` methods
 * and takes the caller's two colours. Parts spread around a circle are placed by `OnRing`, which
 * also shapes the crown, so tips, pearls and gems line up.
 */
#include "Scripts/Character/CareAccessories.h"

#include "Engine/Render/Primitives.h"

namespace ZuviQuest::Character::CareAccessories
{
namespace
{
using enum Primitive;

constexpr int CrownTips = 5;
constexpr int SegmentsPerTip = 6;
constexpr int CrownSegments = CrownTips * SegmentsPerTip;
/// The angle about the vertical, in radians, at which the creature's face is.
constexpr float Front = Pi / 2;
constexpr float BothSides[] = {-1, 1};

/// The `index`th of `count` points around a level circle.
Vec3 OnRing(float radius, float height, int index, int count, float firstAngle = 0)
{
    const float angle = firstAngle + 2 * Pi * index / count;
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

MeshData SculptCrown()
{
    // The order in which each segment's four vertices are added below. The quads address them by
    // these offsets, so the two lists must change together.
    enum Corner : uint32_t
    {
        OuterBottom,
        OuterTop,
        InnerTop,
        InnerBottom,
        Corners
    };

    MeshData crown{.Name = "PibboSculptedRoyalCrown"};
    for (int i = 0; i < CrownSegments; ++i)
    {
        const float pastTip = static_cast<float>(i % SegmentsPerTip) / SegmentsPerTip;
        // `pastTip` runs from 0 at one tip toward 1 at the next, so the rim is 0.32 high at a tip
        // and 0.16 halfway. The exponent below 1 makes it fall faster beside the tip: one segment
        // on it is already down to about 0.25, where a straight slope would give 0.27.
        const float top = 0.32f - 0.16f * Clamp01(std::pow(2 * std::min(pastTip, 1 - pastTip), 0.72f));
        for (const Vec2& corner : {Vec2(0.26f, 0), Vec2(0.34f, top), Vec2(0.27f, top), Vec2(0.2f, 0)})
            crown.AddVertex({OnRing(corner.x, corner.y, i, CrownSegments, Front)});

        // The modulo closes the ring: segment 29 joins vertices 116 to 119 to vertices 0 to 3.
        // Other segments refer to vertices that the next pass adds.
        const uint32_t here = Corners * i, next = Corners * ((i + 1) % CrownSegments);
        crown.AddQuad(here + OuterBottom, here + OuterTop, next + OuterTop, next + OuterBottom);
        // Runs from `next` to `here`, the reverse of the outer wall, because this wall faces the
        // centre.
        crown.AddQuad(next + InnerBottom, next + InnerTop, here + InnerTop, here + InnerBottom);
        crown.AddQuad(here + OuterTop, here + InnerTop, next + InnerTop, next + OuterTop);
        crown.AddQuad(here + InnerBottom, here + OuterBottom, next + OuterBottom, next + InnerBottom);
    }
    // The vertices carry positions only, so the normals have to wait until all the quads are in.
    crown.RecalculateNormals();
    return crown;
}

const MeshPtr& GetOrCreateSculptedCrownMesh()
{
    // The evolution crown and the wardrobe's crown share this one mesh; they differ in material
    // and transform.
    struct Sculpted
    {
        MeshPtr Crown = Mesh::Create(SculptCrown());
    };
    return Static<Sculpted>().Crown;
}

Vec3 CrownTip(int index)
{
    // The same radius as the outer rim and 0.02 above its peaks. Tip k has the angle of segment
    // 6k, and tip 0 is at the front.
    return OnRing(0.34f, 0.34f, index, CrownTips, Front);
}

struct EvolutionPalette
{
    explicit EvolutionPalette(EvolutionForm form) : IsLate(form == EvolutionForm::Late) {}

    // Must stay the first member: members are initialised in order of declaration, and the
    // materials below read it.
    bool IsLate;
    MaterialPtr Main = Material::Toon(IsLate ? Color{0.28f, 0.9f, 1} : Color{1, 0.8f, 0.18f}, 0.01f);
    MaterialPtr Gold = Material::Toon({1, 0.86f, 0.28f}, 0.008f);
    MaterialPtr Ruby = Material::Toon(IsLate ? Color{1, 0.84f, 0.22f} : Color{1, 0.34f, 0.48f}, 0.006f);
    MaterialPtr Mint = Material::Toon({0.24f, 0.92f, 0.78f}, 0.006f);
    MaterialPtr Velvet = Material::Toon(IsLate ? Color{0.14f, 0.32f, 0.54f} : Color{0.86f, 0.22f, 0.36f}, 0);
    MaterialPtr Pearl = Material::Toon({1, 0.99f, 0.96f}, 0.012f);
};

/// The six wardrobe items, in an item's two colours.
struct Tailor
{
    Node& root;
    MaterialPtr primary;
    MaterialPtr accent;

    void StarRibbon() const
    {
        for (const float side : BothSides)
            AddPrimitive(root, "Loop", Sphere, primary, {{0.18f * side, 0.04f, 0.14f}, {0.24f, 0.15f, 0.12f}});
        AddPrimitive(root, "Knot", Sphere, accent, {{0, 0.04f, 0.18f}, Vec3(0.14f)});
    }

    void ExplorerBeret() const
    {
        AddPrimitive(root, "Cap", Sphere, primary, {{0.06f, 0.06f, 0}, {0.72f, 0.24f, 0.68f}, {0, 0, -12}});
        AddPrimitive(root, "Pompom", Sphere, accent, {{0.08f, 0.21f, 0}, Vec3(0.14f)});
    }

    void QuantumHalo() const
    {
        // An even count keeps the two colours alternating where the ring closes.
        constexpr int beads = 6;
        for (int k = 0; k < beads; ++k)
            AddPrimitive(root, "Bead", Sphere, k % 2 ? accent : primary, {OnRing(0.34f, 0.18f, k, beads), Vec3(0.12f)});
    }

    void RoyalCrown() const
    {
        Node& crown = AddMesh(root, "WardrobeRoyalCrownMesh", GetOrCreateSculptedCrownMesh(), primary,
                              {{0, -0.02f, 0}, Vec3(1.05f), {-5, 0, 0}});
        // Children of the crown, so they share its tilt and scale and stay on its tips.
        for (int k = 0; k < CrownTips; ++k)
            AddPrimitive(crown, "Tip", Sphere, accent, {CrownTip(k), Vec3(k == 0 ? 0.11f : 0.085f)});
    }

    void AngelWings() const
    {
        // Multiplying x and the two turns by the side mirrors the wing. Going outward, the
        // feathers sit lower and further back, shrink from 0.32 to 0.24 and roll from 22 through 4
        // to -14 degrees.
        for (const float side : BothSides)
            for (int k = 0; k < 3; ++k)
                AddPrimitive(root, "Feather", Sphere, k == 0 ? accent : primary,
                             {{(0.28f + 0.11f * k) * side, 0.14f - 0.1f * k, -0.05f * k},
                              {0.32f - 0.04f * k, 0.13f, 0.07f},
                              {0, -18 * side, (22 - 18 * k) * side}});
    }

    void QuantumCape() const
    {
        AddPrimitive(root, "Cape", Cube, primary, {{0, -0.08f, -0.08f}, {0.58f, 0.54f, 0.06f}, {18, 0, 0}});
        for (int j = -1; j <= 1; ++j)
            AddPrimitive(root, "Stud", Sphere, accent, {{0.18f * j, 0.18f, 0.04f}, Vec3(0.11f)});
    }
};

// Ids are matched exactly, case included. A new item worn on the back also has to be named in
// `IsBackItem`.
constexpr std::pair<std::string_view, void (Tailor::*)() const> Patterns[] = {
    {"star_ribbon", &Tailor::StarRibbon},   {"explorer_beret", &Tailor::ExplorerBeret},
    {"quantum_halo", &Tailor::QuantumHalo}, {"royal_crown", &Tailor::RoyalCrown},
    {"angel_wings", &Tailor::AngelWings},   {"quantum_cape", &Tailor::QuantumCape}};
} // namespace

void BuildEvolutionCrown(Node& root, EvolutionForm form)
{
    const EvolutionPalette palette(form);
    Node& crown = AddMesh(root, "SculptedRoyalCrownMesh", GetOrCreateSculptedCrownMesh(), palette.Main,
                          {.Scale = Vec3(palette.IsLate ? 1.15f : 1.08f)});
    AddPrimitive(crown, "CrownVelvetCushion", Sphere, palette.Velvet, {{0, 0.08f, 0}, {0.42f, 0.21f, 0.42f}});
    for (int k = 0; k < CrownTips; ++k)
    {
        AddPrimitive(crown, fmt::format("CrownTipPearl_{}", k), Sphere, k == 0 ? palette.Ruby : palette.Gold,
                     {CrownTip(k), Vec3(k == 0 ? 0.115f : 0.088f)});
        // At this height the outer wall beneath a tip has a radius of about 0.281, so a gem
        // centred at 0.285 sits about half sunk in it.
        AddPrimitive(crown, fmt::format("CrownBandGem_{}", k), Sphere, k % 2 ? palette.Mint : palette.Ruby,
                     {OnRing(0.285f, 0.085f, k, CrownTips, Front), Vec3(0.088f)});
    }
}

void BuildHaloOrbit(Node& crownRoot, EvolutionForm form)
{
    const EvolutionPalette palette(form);
    const Vec3 onCorner(45, 45, 0);
    const int cubes = palette.IsLate ? 6 : 4;
    // The cubes hang on a node of their own, so turning that node carries them round together.
    Node& orbit = crownRoot.AddChild(HaloOrbitName).SetLocalPosition({0, 0.48f, 0});
    for (int k = 0; k < cubes; ++k)
        AddPrimitive(orbit, "OrbitCube", Cube, k % 2 ? palette.Mint : palette.Gold,
                     {OnRing(0.44f, 0, k, cubes), Vec3(0.1f), onCorner});
    // On the axis of the orbit, so it spins in place while the cubes circle below it.
    if (palette.IsLate)
        AddPrimitive(orbit, "QuantumCrystalCore", Cube, palette.Main, {{0, 0.14f, 0}, Vec3(0.22f), onCorner});
}

void BuildEvolutionWings(Node& root, EvolutionForm form)
{
    const EvolutionPalette palette(form);
    for (const float side : BothSides)
    {
        AddPrimitive(root, "UpperFeather", Sphere, palette.Pearl,
                     {{0.42f * side, 0.12f, -0.05f}, {0.54f, 0.26f, 0.12f}, {0, -22 * side, 24 * side}});
        AddPrimitive(root, "LowerFeather", Sphere, palette.IsLate ? palette.Main : palette.Pearl,
                     {{0.34f * side, -0.06f, -0.04f}, {0.38f, 0.19f, 0.1f}, {0, -18 * side, -8 * side}});
    }
}

bool IsBackItem(std::string_view wardrobeId)
{
    return wardrobeId == "angel_wings" || wardrobeId == "quantum_cape";
}

void BuildWardrobeItem(Node& root, std::string_view wardrobeId, Color primaryColor, Color accentColor)
{
    const Tailor tailor{root, Material::Toon(primaryColor, 0.012f), Material::Toon(accentColor, 0.01f)};
    // An id that matches no entry leaves the root empty.
    for (const auto& [id, sew] : Patterns)
        if (id == wardrobeId)
            (tailor.*sew)();
}
} // namespace ZuviQuest::Character::CareAccessories
