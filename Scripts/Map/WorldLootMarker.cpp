/*
 * Builds the look of a loot spawn from primitives, animates it and passes presses on to the loot
 * manager. Initialize stores the kind before anything else, since the node's name, the pieces and
 * the ring colour all follow from IsChest. The pieces hang below one visual node, which OnUpdate
 * bobs and turns and SetClaiming scales, while the tap box and the ring stay still on the marker's
 * own node.
 */
#include "Scripts/Map/WorldLootMarker.h"

#include "Engine/Core/Text.h"
#include "Engine/Render/Primitives.h"
#include "Scripts/Network/WorldLootManager.h"

namespace ZuviQuest::Map
{
namespace
{
// With a size of 1.8 the box reaches from -0.1 to 1.7 in height, which leaves room for the bobbing
// above the chest's lid.
constexpr Vec3 TapBoxCenter{0, 0.8f, 0};
constexpr Vec3 TapBoxSize{1.8f};
constexpr Vec3 VisualPosition{0, 0.85f, 0};
constexpr float BobMeters = 0.1f;
// One rise and fall takes 2 pi / 2.2, about 2.9 s, and a full turn at the speed below takes 360 /
// 24 = 15 s.
constexpr float BobRadiansPerSecond = 2.2f;
constexpr float TurnDegreesPerSecond = 24;
constexpr float ClaimingScale = 0.88f;
constexpr float EmissionShare = 0.18f;
/// Its top a centimetre above the road surface, on which it would flicker.
constexpr Vec3 RingPosition{0, 0.045f, 0};
constexpr Vec3 RingScale{1.35f, 0.025f, 1.35f};

constexpr Color ChestBody{0.72f, 0.2f, 0.12f, 1};
constexpr Color ChestGold{1, 0.72f, 0.16f, 1};
constexpr Color GiftBody{0.55f, 0.18f, 0.84f, 1};
constexpr Color GiftRibbon{1, 0.84f, 0.2f, 1};
constexpr Color ChestRing{1, 0.72f, 0.16f, 0.78f};
constexpr Color GiftRing{1, 0.84f, 0.2f, 0.78f};

// Position and scale are relative to the visual node, not to the marker.
struct Piece
{
    std::string_view Name;
    Vec3 Position;
    Vec3 Scale;
    Color Tint;
};

constexpr std::array ChestPieces{Piece{"Body", {0, 0, 0}, {1.55f, 0.8f, 1.05f}, ChestBody},
                                 Piece{"Lid", {0, 0.55f, -0.04f}, {1.65f, 0.38f, 1.12f}, ChestGold},
                                 Piece{"Lock", {0, 0.2f, -0.57f}, {0.3f, 0.38f, 0.12f}, ChestGold}};
// The ribbons stand out of the body by (1.32 - 1.25) / 2 = 0.035 on a side, so that their faces do
// not coincide with its own.
constexpr std::array GiftPieces{Piece{"Body", {0, 0, 0}, {1.25f, 1.15f, 1.25f}, GiftBody},
                                Piece{"RibbonVertical", {0, 0, 0}, {0.22f, 1.22f, 1.32f}, GiftRibbon},
                                Piece{"RibbonHorizontal", {0, 0, 0}, {1.32f, 0.22f, 1.32f}, GiftRibbon}};

/// Lit, in its own colour, glowing faintly where the shader can.
MaterialPtr ApplyMaterial(Color color)
{
    MaterialPtr material = Material::Create(ShaderNames::Lit, color);
    // Shaders differ in their properties, so each is set only where it exists.
    if (material->HasProperty("_BaseColor"))
        material->SetColor("_BaseColor", color);
    if (material->HasProperty("_EmissionColor"))
        material->SetEmission(
            Color(color.R * EmissionShare, color.G * EmissionShare, color.B * EmissionShare, color.A * EmissionShare));
    return material;
}
} // namespace

void WorldLootMarker::Initialize(std::string spawnId, std::string kind, std::string claimMode)
{
    _spawnId = std::move(spawnId);
    _kind = std::move(kind);
    _claimMode = std::move(claimMode);
    GetNode().SetName((IsChest() ? "Chest_" : "Gift_") + _spawnId);
    BuildVisual();
}

bool WorldLootMarker::IsChest() const
{
    // "TreasureChest" counts as a chest; an empty or unknown kind becomes a gift.
    return !_kind.empty() && Text::Contains(Text::ToLower(_kind), "chest");
}

void WorldLootMarker::SetClaiming(bool claiming)
{
    // Set even without a visual, because OnColliderPressed relies on the flag alone.
    _claiming = claiming;
    if (_visual)
        _visual->SetLocalScale(claiming ? ClaimingScale : 1);
}

void WorldLootMarker::BuildVisual()
{
    Node& node = GetNode();
    // A collider that is already on the node is kept, with its own size.
    if (!node.Get<BoxCollider>())
        node.Add<BoxCollider>(TapBoxSize, TapBoxCenter);
    Node& visual = node.AddChild("LootVisual");
    visual.SetLocalPosition(VisualPosition);
    _visual = visual;
    _baseLocalPosition = VisualPosition;
    for (const Piece& piece : IsChest() ? std::span<const Piece>(ChestPieces) : std::span<const Piece>(GiftPieces))
        AddPrimitive(visual, std::string(piece.Name), Primitive::Cube, ApplyMaterial(piece.Tint),
                     {piece.Position, piece.Scale});
    // Added to the marker's node, so the ring neither bobs nor shrinks during a claim.
    AddPrimitive(node, "LootRangeRing", Primitive::Cylinder, ApplyMaterial(IsChest() ? ChestRing : GiftRing),
                 {RingPosition, RingScale});
}

void WorldLootMarker::OnUpdate()
{
    if (!_visual)
        return;
    // Worked out from the base position each time, so the bob cannot drift: the height stays
    // between 0.75 and 0.95.
    _visual->SetLocalPosition(_baseLocalPosition +
                              Axis::Up * (BobMeters * std::sin(BobRadiansPerSecond * Time::Now())));
    _visual->Rotate(Euler(0, TurnDegreesPerSecond * Time::Delta(), 0));
}

void WorldLootMarker::OnColliderPressed()
{
    // Presses that the interface takes never arrive here, so a button above a chest claims nothing.
    if (_claiming)
        return;
    // Without a manager the press is dropped. The claiming flag is not set here but through
    // SetClaiming.
    if (WorldLootManager* manager = WorldLootManager::Instance())
        manager->TryClaim(this);
}
} // namespace ZuviQuest::Map
