/*
 * Spawns gift drops around the avatar and opens a mini-game when one is tapped. Each frame on the
 * main map, OnUpdate spawns, then animates or removes drops, then reads a tap unless a screen is
 * open. A tapped drop, or the one picked by TriggerNearestDrop, goes to TriggerDrop, which removes
 * it, plays a burst and shows the mini-game. _isPlayingChallenge is set there and cleared by the
 * mini-game's callback; until then it holds back spawning, tapping and a second trigger.
 */
#include "Scripts/Map/PibboMysteryDropSpawner.h"

#include "Engine/Core/Format.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Ui/PointerRouter.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Map/MapPinTarget.h"
#include "Scripts/Map/MapScene.h"
#include "Scripts/UI/Games/PibboGachaModal.h"
#include "Scripts/UI/Games/PibboMiniGameModal.h"
#include "Scripts/UI/Hud/MapHudPanels.h"

namespace ZuviQuest::Map
{
namespace
{
using DropKind = PibboMysteryDropSpawner::DropKind;

// Half a turn from the chest's angle, so the first two drops land on opposite sides of the avatar:
// 27 to 63 degrees and 207 to 243 with the jitter.
constexpr float FirstCapsuleAngle = 45;
constexpr float FirstChestAngle = 225;
constexpr float AngleJitterDegrees = 18;
constexpr float MinSpawnDistance = 12.5f;
constexpr float MaxSpawnDistance = 22;
// Just under a full turn in radians, so that drops don't bob and pulse in step.
constexpr float MaxPhase = 6.28f;

constexpr float PivotHeight = 1.05f;
constexpr float BobMeters = 0.24f;
constexpr float BobRadiansPerSecond = 2.6f;
constexpr float PivotDegreesPerSecond = 48;
constexpr float OrbitDegreesPerSecond = -85;
constexpr float HaloScale = 1.55f;
constexpr float HaloThickness = 0.03f;
constexpr float HaloPulse = 0.14f;
constexpr float HaloPulseRadiansPerSecond = 3.4f;
constexpr float TapRadius = 0.85f;
constexpr float OrbitRadius = 0.92f;
constexpr float SparkleScale = 0.17f;

constexpr float MaxTapDistance = 120;

constexpr int BurstSparkles = 10;
constexpr float BurstSpeed = 2.4f;
constexpr float BurstMinRise = 2.4f;
constexpr float BurstMaxRise = 4.2f;
constexpr float BurstSeconds = 0.65f;
constexpr float BurstStartScale = 0.26f;
constexpr float BurstShrink = 0.25f;
constexpr Vec3 BurstOffset{0, 1.1f, 0};

constexpr Color Gold{1, 0.82f, 0.22f, 1};
constexpr Color Pink{1, 0.46f, 0.56f, 1};
constexpr Color Mint{0.24f, 0.9f, 0.74f, 1};
constexpr Color Sky{0.42f, 0.84f, 1, 1};
constexpr Color SparkleColor{1, 0.88f, 0.24f, 1};
constexpr Color PinAccent{1, 0.42f, 0.45f, 1};
constexpr std::array BurstColors{Color{1, 0.84f, 0.22f, 1}, Color{1, 0.46f, 0.64f, 1}, Color{0.24f, 0.92f, 0.76f, 1},
                                 Color{0.4f, 0.84f, 1, 1}};

std::string_view KindName(DropKind kind)
{
    switch (kind)
    {
    case DropKind::RainbowCapsule: return "RainbowCapsule";
    case DropKind::GoldenChest: return "GoldenChest";
    case DropKind::SparkleBubble: return "SparkleBubble";
    }
    // Reached only by a value outside the enum, for which running off the end of the function
    // would be undefined.
    return {};
}

std::string DisplayName(DropKind kind)
{
    switch (kind)
    {
    case DropKind::RainbowCapsule: return "Rainbow Gift Capsule";
    case DropKind::GoldenChest: return "Golden Star Chest";
    case DropKind::SparkleBubble: return "Sparkle Fruit Bubble";
    }
    return {};
}

Color HaloColor(DropKind kind)
{
    switch (kind)
    {
    case DropKind::RainbowCapsule: return {1, 0.48f, 0.68f, 1};
    case DropKind::GoldenChest: return {1, 0.82f, 0.22f, 1};
    case DropKind::SparkleBubble: return {0.28f, 0.86f, 1, 1};
    }
    return Color::White;
}

using MapScene::ToonMaterial;

void Part(Node& parent, std::string name, Primitive shape, Vec3 position, Vec3 scale, const MaterialPtr& material,
          Vec3 rotation = {})
{
    AddPrimitive(parent, std::move(name), shape, material, {position, scale, rotation});
}

// Places the parts around the pivot's origin, so moving or turning the pivot carries the whole
// body along.
void BuildBody(Node& pivot, DropKind kind)
{
    const MaterialPtr gold = ToonMaterial(Gold);
    const MaterialPtr pink = ToonMaterial(Pink);
    const MaterialPtr mint = ToonMaterial(Mint);
    switch (kind)
    {
    case DropKind::GoldenChest:
        Part(pivot, "Chest", Primitive::Cube, {0, -0.14f, 0}, {1.18f, 0.66f, 0.86f}, pink);
        // Turned 90 degrees about z, which lays the cylinder on its side as a rounded lid.
        Part(pivot, "Lid", Primitive::Cylinder, {0, 0.22f, 0}, {0.84f, 0.6f, 0.84f}, gold, {0, 0, 90});
        Part(pivot, "Band", Primitive::Cube, {0, -0.14f, 0}, {1.24f, 0.14f, 0.92f}, gold);
        Part(pivot, "Lock", Primitive::Sphere, {0, 0.02f, 0.46f}, {0.32f, 0.32f, 0.16f}, mint);
        break;
    case DropKind::SparkleBubble:
        Part(pivot, "Bubble", Primitive::Sphere, {}, Vec3(1.26f), ToonMaterial(Sky));
        Part(pivot, "Fruit", Primitive::Sphere, {0, -0.05f, 0}, {0.76f, 0.62f, 0.76f}, pink);
        Part(pivot, "Highlight", Primitive::Sphere, {0.28f, 0.36f, 0.36f}, {0.26f, 0.22f, 0.22f},
             ToonMaterial(Color::White));
        break;
    case DropKind::RainbowCapsule:
        Part(pivot, "Capsule", Primitive::Sphere, {}, Vec3(1.18f), pink);
        Part(pivot, "Band", Primitive::Cylinder, {}, {1.26f, 0.12f, 1.26f}, gold);
        Part(pivot, "Knob", Primitive::Sphere, {0, 0.62f, 0}, {0.42f, 0.32f, 0.42f}, gold);
        Part(pivot, "LowerHalf", Primitive::Sphere, {0, -0.18f, 0}, {1.12f, 0.78f, 1.12f}, mint);
        break;
    }
}

void Notify(const std::string& text)
{
    // Without a HUD in the scene the notice is dropped.
    if (FindFirst<MapHudPanels>())
        MapHudPanels::Notify(text);
}
} // namespace

bool PibboMysteryDropSpawner::IsPanelOpen() const
{
    // The flag is asked as well as the screens because it stays up from the trigger until the
    // mini-game's callback, whether or not a screen reports itself open in between.
    return _isPlayingChallenge || MapScene::IsAnyScreenOpen();
}

void PibboMysteryDropSpawner::OnUpdate()
{
    const AppManager* app = AppManager::Instance();
    if (!app || app->CurrentState() != AppState::MainMap)
        return;
    const Node* avatar = MapScene::FindAvatar();
    if (!avatar)
        return;
    UpdateSpawning(avatar->Position());
    UpdateDrops(avatar->Position());
    // An open screen holds back only the tap; drops go on moving behind it.
    if (!IsPanelOpen())
        HandleTap();
}

void PibboMysteryDropSpawner::UpdateSpawning(Vec3 avatar)
{
    if (_isPlayingChallenge)
        return;
    if (!_initialWaveSpawned)
    {
        // The first wave ignores the cap and the cooldown and comes once in the spawner's life.
        // Later drops come one at a time.
        _initialWaveSpawned = true;
        _lastSpawnAnchorPos = avatar;
        SpawnDrop(avatar, DropKind::RainbowCapsule, FirstCapsuleAngle);
        SpawnDrop(avatar, DropKind::GoldenChest, FirstChestAngle);
        return;
    }
    // At the cap the timer stands still, so the cooldown counts only time with room for another
    // drop. The anchor stays put as well, so after a long walk a collected drop can be replaced as
    // soon as the challenge ends.
    if (int(_drops.size()) >= MaxActiveDrops)
        return;
    _respawnTimer += Time::Delta();
    // Either is enough for a new drop: having walked far enough from the last anchor, or having
    // waited out the cooldown.
    if (Length(Flat(avatar - _lastSpawnAnchorPos)) < WalkRefreshMeters && _respawnTimer < RespawnCooldownSeconds)
        return;
    _respawnTimer = 0;
    _lastSpawnAnchorPos = avatar;
    // SpawnDrop takes the game from the same counter before raising it, so here kind and game
    // share a number: a counter of 5 gives 5 % 3 = 2 for both.
    SpawnDrop(avatar, DropKind(_nextGameCycle % 3), std::nullopt);
}

void PibboMysteryDropSpawner::UpdateDrops(Vec3 avatar)
{
    const float t = Time::Now();
    const float dt = Time::Delta();
    // Runs from the back, so an erase shifts only drops that have already been handled.
    for (int i = int(_drops.size()) - 1; i >= 0; --i)
    {
        ActiveDrop& drop = _drops[std::size_t(i)];
        if (!drop.Root)
        {
            _drops.erase(_drops.begin() + i);
            continue;
        }
        if (Length(Flat(drop.BasePos - avatar)) > DespawnDistance)
        {
            // Destroyed before the erase, because the entry holds the reference to the node.
            drop.Root->Destroy();
            _drops.erase(_drops.begin() + i);
            continue;
        }
        if (drop.VisualPivot)
        {
            Node& pivot = *drop.VisualPivot;
            // Worked out from the clock and not from the last height, so it can't drift: it stays
            // between 1.05 - 0.24 = 0.81 and 1.29.
            pivot.SetLocalPosition({0, PivotHeight + BobMeters * std::sin(BobRadiansPerSecond * t + drop.Phase), 0});
            // Each frame multiplies onto the last rotation; normalising keeps the rounding errors
            // from piling up.
            pivot.SetRotation(glm::normalize(Euler(0, PivotDegreesPerSecond * dt, 0) * pivot.Rotation()));
        }
        // The orbit hangs from the pivot, so its -85 adds to the pivot's 48 and the sparkles
        // circle at -37 degrees per second as seen in the world.
        if (drop.OrbitRoot)
            drop.OrbitRoot->Rotate(Euler(0, OrbitDegreesPerSecond * dt, 0));
        if (drop.HaloRing)
        {
            // Pulses between about 1.33 and 1.77 across; the thickness is left alone.
            const float s = HaloScale * (1 + HaloPulse * std::sin(HaloPulseRadiansPerSecond * t + drop.Phase));
            drop.HaloRing->SetLocalScale({s, HaloThickness, s});
        }
    }
}

void PibboMysteryDropSpawner::SpawnDrop(Vec3 center, DropKind kind, std::optional<float> preferredAngle)
{
    // A preferred angle keeps the drop to one side of the avatar, give or take 18 degrees. Without
    // one, the whole circle is open.
    const float angle = preferredAngle ? *preferredAngle + Random::Range(-AngleJitterDegrees, AngleJitterDegrees)
                                       : Random::Range(0.0f, 360.0f);
    const float distance = Random::Range(MinSpawnDistance, MaxSpawnDistance);
    // Counter-clockwise from east toward north, so 45 is north-east.
    const Vec3 position =
        center + Vec3(distance * std::cos(angle * DegToRad), 0, distance * std::sin(angle * DegToRad));

    Node& root = GetNode().AddChild("PibboMysteryDrop_" + std::string(KindName(kind)));
    root.SetPosition(position);
    // The instance id keeps the pin ids apart when two drops of one kind are out together.
    root.Add<MapPinTarget>().Configure(Format("drop_{0}_{1}", KindName(kind), root.InstanceId()),
                                       kind == DropKind::GoldenChest ? "Golden Chest" : "Mystery Drop", "Mystery Drop",
                                       "Tap to play mini-game & spin Gacha", "GIFT", MapPinKind::Drop, PinAccent);
    // Sits on the root at the pivot's resting height, so it doesn't bob. The body strays at most
    // 0.24 from its centre, well within the radius of 0.85.
    root.Add<SphereCollider>(TapRadius, Vec3(0, PivotHeight, 0));

    Node& pivot = root.AddChild("VisualPivot");
    pivot.SetLocalPosition({0, PivotHeight, 0});
    BuildBody(pivot, kind);
    // Attached to the root and not to the pivot, so the halo stays near the ground and neither
    // bobs nor spins.
    Node& halo = AddPrimitive(root, "HaloRing", Primitive::Cylinder, ToonMaterial(HaloColor(kind)),
                              {{0, 0.04f, 0}, {HaloScale, HaloThickness, HaloScale}});
    Node& orbit = pivot.AddChild("OrbitSparkles");
    const MaterialPtr sparkle = ToonMaterial(SparkleColor);
    for (int i = 0; i < 3; ++i)
    {
        // Three sparkles, 120 degrees apart. The sine of 0, 2 and 4 radians staggers their heights
        // at 0, about 0.14 and about -0.11.
        const float around = 2 * Pi * float(i) / 3;
        Part(orbit, "Sparkle", Primitive::Sphere,
             {OrbitRadius * std::cos(around), 0.15f * std::sin(2.0f * float(i)), OrbitRadius * std::sin(around)},
             Vec3(SparkleScale), sparkle);
    }

    const int game = _nextGameCycle % 3;
    ++_nextGameCycle;
    _drops.push_back({.Kind = kind,
                      .DisplayName = DisplayName(kind),
                      .Game = game,
                      .Root = root,
                      .VisualPivot = pivot,
                      .HaloRing = halo,
                      .OrbitRoot = orbit,
                      .BasePos = position,
                      .Phase = Random::Range(0.0f, MaxPhase)});
}

void PibboMysteryDropSpawner::HandleTap()
{
    const Input& input = Input::Get();
    // Only one source is read: with a touchscreen present, mouse clicks are ignored.
    const std::optional<Vec2> tap = _tap.Read(input.HasTouchscreen() ? input.PrimaryTouch() : input.Mouse());
    if (!tap || PointerRouter::IsOverUi(*tap))
        return;
    const Node* hitNode = Physics::NodeAtScreenPoint(*tap, MaxTapDistance);
    if (!hitNode)
        return;
    // The hit may be a node below the drop's root, hence IsWithin. The loop must end with the
    // trigger, since TriggerDrop erases from the vector being walked.
    for (std::size_t i = 0; i < _drops.size(); ++i)
        if (_drops[i].Root && hitNode->IsWithin(*_drops[i].Root))
            return TriggerDrop(i);
}

void PibboMysteryDropSpawner::TriggerNearestDrop()
{
    // Checks fewer screens than IsPanelOpen, so this also works with, say, a HUD sheet open.
    if (_isPlayingChallenge || PibboMiniGameModal::IsOpen() || PibboGachaModal::IsOpen())
        return;
    if (_drops.empty())
    {
        PibboSfx::PlayTap();
        // Never shows less than 5 seconds: 3.2 left rounds up to 4 and reads as 5, while 125 left
        // reads "2m 5s". Walking far enough can bring the gift sooner.
        const int seconds = std::max(5, int(std::ceil(RespawnCooldownSeconds - _respawnTimer)));
        Notify(seconds < 60
                   ? Format(T("Next gift in {0}s", "Hadiah baru {0}d lagi"), seconds)
                   : Format(T("Next gift in {0}m {1}s", "Hadiah baru {0}m {1}d lagi"), seconds / 60, seconds % 60));
        return;
    }
    const Node* avatar = MapScene::FindAvatar();
    // Stays at the first drop when there is no avatar to measure from. On a tie the earlier drop
    // wins, as the comparison is strict.
    std::size_t nearest = 0;
    if (avatar)
        for (std::size_t i = 1; i < _drops.size(); ++i)
            if (Distance(_drops[i].BasePos, avatar->Position()) < Distance(_drops[nearest].BasePos, avatar->Position()))
                nearest = i;
    TriggerDrop(nearest);
}

void PibboMysteryDropSpawner::TriggerDrop(std::size_t index)
{
    if (index >= _drops.size() || _isPlayingChallenge)
        return;
    // A copy, because the erase below would leave a reference dangling while Show still needs the
    // game and the name.
    const ActiveDrop drop = _drops[index];
    // Raised before Show, so that even a callback run straight away would leave it cleared.
    _isPlayingChallenge = true;
    PibboSfx::PlayDropTap();
    // The sparkles are added under the spawner's node, so destroying the drop's root doesn't take
    // them along.
    Start(SparkleBurst(drop.BasePos + BurstOffset));
    if (drop.Root)
        drop.Root->Destroy();
    _drops.erase(_drops.begin() + std::ptrdiff_t(index));
    PibboMiniGameModal::Show(PibboMiniGameModal::GameKind(drop.Game), drop.DisplayName,
                             Guarded([this] { _isPlayingChallenge = false; }));
}

Routine<> PibboMysteryDropSpawner::SparkleBurst(Vec3 center)
{
    struct Sparkle
    {
        Ref<Node> Node;
        Vec3 Velocity;
    };
    std::vector<Sparkle> sparkles;
    // Ten sparkles, 36 degrees apart, fly outward at 2.4 per second and end about 1.56 from the
    // centre. They rise at a steady speed, as nothing slows them.
    for (int i = 0; i < BurstSparkles; ++i)
    {
        const float around = 2 * Pi * float(i) / float(BurstSparkles);
        Node& node = AddPrimitive(GetNode(), "DropSparkle", Primitive::Sphere,
                                  Material::Unlit(BurstColors[std::size_t(i) % BurstColors.size()]));
        node.SetPosition(center).SetLocalScale(BurstStartScale);
        sparkles.push_back({node,
                            {BurstSpeed * std::cos(around), Random::Range(BurstMinRise, BurstMaxRise),
                             BurstSpeed * std::sin(around)}});
    }
    // Destroyed with the routine too, should the spawner go first.
    const ScopeExit clear([&sparkles] {
        for (const Sparkle& sparkle : sparkles)
            if (sparkle.Node)
                sparkle.Node->Destroy();
    });
    float elapsed = 0;
    while (elapsed < BurstSeconds)
    {
        // Unscaled, so the burst plays to its end even if game time stops.
        const float dt = Time::UnscaledDelta();
        elapsed += dt;
        // Capped because the last frame can step past the end. The scale therefore stops at 0.26 -
        // 0.25 = 0.01 and can't turn negative.
        const float shrink = std::min(1.0f, elapsed / BurstSeconds);
        for (const Sparkle& sparkle : sparkles)
            if (sparkle.Node)
                sparkle.Node->SetPosition(sparkle.Node->Position() + sparkle.Velocity * dt)
                    .SetLocalScale(BurstStartScale - BurstShrink * shrink);
        co_await NextFrame();
    }
}
} // namespace ZuviQuest::Map
