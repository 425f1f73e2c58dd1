/*
 * Keeps a pair of tappable monuments around the avatar on the main map. Each frame OnUpdate fills
 * the list if it is empty, then drops, destroys or animates each record, and last handles a tap,
 * which opens the card of the monument that was hit. The list is the shared state: SpawnMonument
 * appends a record with references to the moving parts, and Animate moves them through it. Removal
 * takes two passes: a distant monument's node is destroyed first, and its record goes once the
 * reference reads as null.
 */
#include "Scripts/Map/PibboStopWorldSystem.h"

#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Ui/PointerRouter.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Map/MapPinTarget.h"
#include "Scripts/Map/MapScene.h"
#include "Scripts/UI/Stops/PibboStopModal.h"
#include "Scripts/UI/Toolkit/PibboSpringMotion.h"

namespace ZuviQuest::Map
{
namespace
{
// Both offsets lie about 17 m from the avatar (√(11.5² + 12.5²) ≈ 17.0 and √(13.5² + 9.5²) ≈
// 16.5), well inside DespawnDistance. Beyond that distance the pair would be destroyed in the very
// frame it rises.
constexpr Vec3 HubOffset{11.5f, 0, 12.5f};
constexpr Vec3 LanternOffset{-13.5f, 0, 9.5f};
constexpr float HubFloatY = 4.05f;
constexpr float StopFloatY = 2.95f;
constexpr float HubPlazaScale = 4.1f;
constexpr float StopPlazaScale = 3.4f;

constexpr float CrownDegreesPerSecond = 38;
constexpr float CrownBobMeters = 0.22f;
constexpr float CrownBobRadiansPerSecond = 2.2f;
constexpr float RingADegreesPerSecond = 62;
constexpr float RingBDegreesPerSecond = -48;
constexpr float PlazaPulse = 0.07f;
constexpr float PlazaPulseRadiansPerSecond = 2.4f;
constexpr float PlazaThickness = 0.04f;

// The box runs from 2.2 - 2.3 = -0.1 m up to 4.5 m, so it takes in the centre of a hub's star even
// at the top of its bob, 4.05 + 0.22 = 4.27 m.
constexpr Vec3 TapBoxCenter{0, 2.2f, 0};
constexpr Vec3 TapBoxSize{3.4f, 4.6f, 3.4f};
constexpr float TapPulseScale = 1.14f;
constexpr float TapPulseSeconds = 0.24f;

constexpr Color HubAccent{0.18f, 0.88f, 0.72f, 1};
constexpr Color StopAccent{1, 0.82f, 0.26f, 1};

/// Each monument's own seven.
struct Palette
{
    MaterialPtr Cream, Mint, Pink, Gold, Sky, Ink, Blush;
};

Palette MakePalette()
{
    using MapScene::ToonMaterial;
    // The order must follow the members of Palette: all seven share one type, so a swapped pair
    // would still compile and show only as wrong colours.
    return {ToonMaterial({1, 0.985f, 0.94f, 1}), ToonMaterial({0.24f, 0.9f, 0.76f, 1}),
            ToonMaterial({1, 0.62f, 0.74f, 1}),  ToonMaterial({1, 0.84f, 0.24f, 1}),
            ToonMaterial({0.54f, 0.86f, 1, 1}),  ToonMaterial({0.1f, 0.15f, 0.25f, 1}),
            ToonMaterial({1, 0.48f, 0.62f, 1})};
}

Node& Part(Node& parent, std::string name, Primitive shape, Vec3 position, Vec3 scale, const MaterialPtr& material,
           Vec3 rotation = {})
{
    return AddPrimitive(parent, std::move(name), shape, material, {position, scale, rotation});
}

/// A round lantern creature with ears, eyes front and back, blush and a star on top.
void BuildCutePibboLantern(Node& parent, const MaterialPtr& body, const MaterialPtr& blush, const MaterialPtr& ink,
                           const MaterialPtr& star, float s)
{
    // s scales offsets as well as sizes, so the proportions hold: the star sits at 0.62 · 0.92 ≈
    // 0.57 for the hub's creature and 0.62 · 1.18 ≈ 0.73 for the stop's. Everything surrounds the
    // parent's origin, so moving the parent moves the creature as one.
    Part(parent, "Body", Primitive::Sphere, {}, Vec3(1.15f, 0.92f, 1.12f) * s, body);
    for (const float side : {-1.0f, 1.0f})
    {
        Part(parent, "Ear", Primitive::Sphere, Vec3(0.34f * side, 0.46f, 0) * s, Vec3(0.28f * s), body);
        for (const float face : {-1.0f, 1.0f})
            Part(parent, "Eye", Primitive::Sphere, Vec3(0.22f * side, 0.06f, 0.5f * face) * s, Vec3(0.14f * s), ink);
        Part(parent, "Blush", Primitive::Sphere, Vec3(0.38f * side, -0.06f, 0.42f) * s, Vec3(0.18f, 0.1f, 0.1f) * s,
             blush);
    }
    Part(parent, "Star", Primitive::Cube, Vec3(0, 0.62f, 0) * s, Vec3(0.26f * s), star, {45, 45, 0});
}

Node& BuildOrbitalStarRing(Node& parent, Vec3 position, float radius, int count, const MaterialPtr& material,
                           float tilt)
{
    Node& ring = parent.AddChild("OrbitRing");
    ring.SetLocalPosition(position).SetLocalRotation(Euler(tilt, 0, 0));
    for (int k = 0; k < count; ++k)
    {
        // Dividing by count leaves an even gap after the last star too: four stand at 0, 90, 180
        // and 270 degrees. With a count of 0 the division is never reached.
        const float angle = 2 * Pi * float(k) / float(count);
        Part(ring, "Star", Primitive::Sphere, {radius * std::cos(angle), 0, radius * std::sin(angle)}, Vec3(0.26f),
             material);
    }
    return ring;
}

bool IsPressedThisFrame(Vec2& where)
{
    const PointerState& pointer = Input::Get().Pointer();
    where = pointer.Position;
    return pointer.WasPressed;
}
} // namespace

void PibboStopWorldSystem::OpenNearestPibboStop()
{
    const PibboStopWorldSystem* system = Instance();
    if (!system || system->_monuments.empty())
    {
        PibboStopModal::Show(FallbackName, true);
        return;
    }
    // The first record, not the nearest: the hub while it stands.
    const MonumentInstance& first = system->_monuments.front();
    // Only the name and kind are read, so a record whose node is already destroyed can still
    // supply a card. Unlike a tap, this passes no position.
    PibboStopModal::Show(first.Name, first.IsHub);
}

void PibboStopWorldSystem::OnUpdate()
{
    const AppManager* app = AppManager::Instance();
    if (!app || app->CurrentState() != AppState::MainMap)
        return;
    const Node* player = MapScene::FindAvatar();
    if (!player)
        return;
    // Runs before the loop, so a list emptied in this frame is refilled in the next active one. A
    // single surviving record holds back a new pair.
    if (_monuments.empty())
        SpawnLocalMonuments(player->Position());

    // Backwards, because erase shifts the later records down and a forward loop would skip one. A
    // root that is already null only loses its record; nothing else is touched.
    for (int i = int(_monuments.size()) - 1; i >= 0; --i)
    {
        MonumentInstance& monument = _monuments[std::size_t(i)];
        if (!monument.Root)
            _monuments.erase(_monuments.begin() + i);
        else if (Length(Flat(player->Position() - monument.Pos)) > DespawnDistance)
            monument.Root->Destroy();
        else
            Animate(monument, i);
    }
    if (!MapScene::IsAnyScreenOpen())
        HandleMonumentTap();
}

// The index serves as a phase in radians, so the two monuments do not bob and pulse in step. Each
// reference is tested because a stop has no second ring.
void PibboStopWorldSystem::Animate(MonumentInstance& monument, int index) const
{
    const float t = Time::Now();
    const float dt = Time::Delta();
    if (monument.FloatingCrown)
    {
        Node& crown = *monument.FloatingCrown;
        crown.SetRotation(glm::normalize(Euler(0, CrownDegreesPerSecond * dt, 0) * crown.Rotation()));
        // The height is worked out afresh from FloatBaseY, so it cannot drift: a hub's star moves
        // between 3.83 m and 4.27 m.
        crown.SetLocalPosition(
            {0, monument.FloatBaseY + CrownBobMeters * std::sin(CrownBobRadiansPerSecond * t + float(index)), 0});
    }
    if (monument.OrbitRingA)
        monument.OrbitRingA->Rotate(Euler(0, RingADegreesPerSecond * dt, 0));
    if (monument.OrbitRingB)
        monument.OrbitRingB->Rotate(Euler(0, RingBDegreesPerSecond * dt, 0));
    if (monument.PlazaRing)
    {
        const float base = monument.IsHub ? HubPlazaScale : StopPlazaScale;
        const float s = base * (1 + PlazaPulse * std::sin(PlazaPulseRadiansPerSecond * t + float(index)));
        monument.PlazaRing->SetLocalScale({s, PlazaThickness, s});
    }
}

void PibboStopWorldSystem::HandleMonumentTap()
{
    Vec2 where;
    // The press test has to come first, as it fills in the position that the UI test reads.
    if (!IsPressedThisFrame(where) || PointerRouter::IsOverUi(where))
        return;
    const Node* hitNode = Physics::NodeAtScreenPoint(where, MaxTapDistance);
    if (!hitNode)
        return;
    for (const MonumentInstance& monument : _monuments)
    {
        if (!monument.Root || !hitNode->IsWithin(*monument.Root))
            continue;
        PibboSfx::PlayDropTap();
        PibboSpringMotion::PulsePop(monument.Root, TapPulseScale, TapPulseSeconds);
        PibboStopModal::Show(monument.Name, monument.IsHub, monument.Root->Position());
        return;
    }
}

void PibboStopWorldSystem::SpawnLocalMonuments(Vec3 center)
{
    // The hub goes in first, which makes it front() for OpenNearestPibboStop and index 0 for
    // Animate.
    SpawnMonument(center + HubOffset, HubName, true);
    SpawnMonument(center + LanternOffset, LanternName, false);
}

void PibboStopWorldSystem::SpawnMonument(Vec3 position, std::string name, bool isHub)
{
    Node& root = GetNode().AddChild("3D_PibboMonument_" + name);
    root.SetPosition(position);
    root.Add<MapPinTarget>().Configure("mon_" + name, name, isHub ? "PibboHub" : "PibboStop",
                                       isHub ? "Spin PibboSpin or book PibboRide" : "Nearby Lantern Monument",
                                       isHub ? "HUB" : "STOP", isHub ? MapPinKind::Hub : MapPinKind::Stop,
                                       isHub ? HubAccent : StopAccent);
    root.Add<BoxCollider>(TapBoxSize, TapBoxCenter);

    const Palette p = MakePalette();
    const float plaza = isHub ? HubPlazaScale : StopPlazaScale;
    // Moves the name out of the parameter, so any other use of it has to stand above this line.
    MonumentInstance monument{.Name = std::move(name), .IsHub = isHub, .Root = root, .Pos = position};
    monument.PlazaRing = Part(root, "PlazaRing", Primitive::Cylinder, {0, 0.04f, 0}, {plaza, PlazaThickness, plaza},
                              isHub ? p.Gold : p.Mint);
    Part(root, "Base", Primitive::Cylinder, {0, 0.22f, 0}, {2.3f, 0.2f, 2.3f}, p.Cream);
    Part(root, "Step", Primitive::Cylinder, {0, 0.44f, 0}, {1.65f, 0.14f, 1.65f}, isHub ? p.Sky : p.Mint);
    if (isHub)
    {
        Part(root, "Dome", Primitive::Sphere, {0, 1.18f, 0}, {1.55f, 1.15f, 1.55f}, p.Cream);
        Part(root, "Top", Primitive::Sphere, {0, 2.02f, 0}, {1.22f, 0.94f, 1.22f}, p.Mint);
        // The spirit is not kept in the record, so it has no motion of its own while the star
        // above it turns and bobs.
        Node& spirit = root.AddChild("TopPibboSpirit");
        spirit.SetLocalPosition({0, 2.74f, 0});
        BuildCutePibboLantern(spirit, p.Pink, p.Blush, p.Ink, p.Gold, 0.92f);
        Node& star = root.AddChild("FloatingHubStar");
        star.SetLocalPosition({0, HubFloatY, 0});
        Part(star, "StarGold", Primitive::Cube, {}, Vec3(0.62f), p.Gold, {45, 45, 0});
        Part(star, "StarMint", Primitive::Cube, {}, Vec3(0.62f), p.Mint, {45, 0, 45});
        monument.FloatingCrown = star;
        monument.OrbitRingA = BuildOrbitalStarRing(root, {0, 2.15f, 0}, 1.65f, 4, p.Gold, 16);
        monument.OrbitRingB = BuildOrbitalStarRing(root, {0, 3.1f, 0}, 1.35f, 3, p.Sky, -18);
        monument.FloatBaseY = HubFloatY;
    }
    else
    {
        Part(root, "Post", Primitive::Cylinder, {0, 1.35f, 0}, {0.42f, 0.88f, 0.42f}, p.Cream);
        Part(root, "LampCap", Primitive::Cylinder, {0, 1.55f, 0}, {0.95f, 0.08f, 0.95f}, p.Gold);
        Node& beacon = root.AddChild("FloatingPibboBeacon");
        beacon.SetLocalPosition({0, StopFloatY, 0});
        BuildCutePibboLantern(beacon, p.Mint, p.Blush, p.Ink, p.Gold, 1.18f);
        monument.FloatingCrown = beacon;
        // Centred on the creature's rest height, so that it bobs about the middle of its ring.
        monument.OrbitRingA = BuildOrbitalStarRing(root, {0, StopFloatY, 0}, 1.45f, 3, p.Pink, 14);
        monument.FloatBaseY = StopFloatY;
    }
    _monuments.push_back(std::move(monument));
}
} // namespace ZuviQuest::Map
