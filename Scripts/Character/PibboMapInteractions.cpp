/*
 * Each update reads the tap gesture, raises puffs according to the movement speed, and then ages
 * the live particles. Sparkles and puffs share one list and one path: Spawn creates the node and
 * its entry, Advance moves and scales it, and once its life is over the node is destroyed and the
 * entry erased. A tap is tested in screen space, against a circle around a point on the avatar.
 * The materials are made at wake and shared between particles, so Spawn relies on OnAwake having
 * run.
 */
#include "Scripts/Character/PibboMapInteractions.h"

#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/Screen.h"
#include "Scripts/Character/CuteChibiAnimator.h"
#include "Scripts/Character/PlayerMovement.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/UI/Hud/MapHudPanels.h"

namespace ZuviQuest::Character
{
namespace
{
constexpr float TapHeightMeters = 0.9f;
constexpr float TapRadiusShare = 0.16f; // of the screen's shorter side

constexpr int SparkleCount = 6;
constexpr float SparkleHeightMeters = 1.45f;
constexpr float SparkleSpreadSpeed = 0.85f; // m/s
constexpr float SparkleOutlineMeters = 0.015f;
constexpr Color SparkleColors[] = {
    {1, 0.48f, 0.62f, 1}, {1, 0.86f, 0.28f, 1}, {0.28f, 0.92f, 0.8f, 1}, {0.68f, 0.78f, 1, 1}};

constexpr Color PuffColor{1, 0.99f, 0.96f, 0.85f};
constexpr float MinPuffSpeed = 0.35f; // m/s
constexpr float FastPuffSpeed = 2.2f; // m/s
constexpr float PuffEverySeconds = 0.26f;
constexpr float FastPuffEverySeconds = 0.14f;
constexpr float PuffLifeSeconds = 0.55f;
} // namespace

void PibboMapInteractions::TriggerCheerBurst(bool rewardPet)
{
    if (CuteChibiAnimator* animator = GetNode().GetInChildren<CuteChibiAnimator>())
        animator->TriggerEmote(true);
    if (PibboCareSystem* care = PibboCareSystem::Existing(); care && rewardPet)
        care->PetPibbo();

    for (int i = 0; i < SparkleCount; ++i)
    {
        // The sparkles start 60 degrees apart and stray by at most about 14 degrees each, so
        // neighbours cannot swap places or overlap in direction.
        const float angle = static_cast<float>(i) / SparkleCount * 2 * Pi + Random::Range(-0.25f, 0.25f);
        const float rise = Random::Range(1.4f, 2.2f);
        const float height = SparkleHeightMeters + Random::Range(-0.15f, 0.2f);
        const float scale = Random::Range(0.16f, 0.24f);
        const float lifetime = Random::Range(0.75f, 1.15f);
        const Vec3 velocity(SparkleSpreadSpeed * std::cos(angle), rise, SparkleSpreadSpeed * std::sin(angle));
        // Six sparkles share four materials, so the first two colours appear twice.
        Spawn(GetNode().Position() + Vec3(0, height, 0), _sparkleMaterials[i % _sparkleMaterials.size()],
              {.Velocity = velocity, .Lifetime = lifetime, .BaseScale = scale});
    }
}

void PibboMapInteractions::TryTriggerPibboCheer(Vec2 screenPosition)
{
    const Camera* camera = Camera::Main();
    if (!camera)
        return;
    // The point lies above the node's own position, so that the tap circle is centred on the body
    // and not on the feet.
    const Vec3 creature = camera->WorldToScreenPoint(GetNode().Position() + Vec3(0, TapHeightMeters, 0));
    // On a 1080 by 1920 screen the reach is about 173 pixels, however far away the camera is.
    const float reach = TapRadiusShare * static_cast<float>(std::min(Screen::Width(), Screen::Height()));
    // A point behind the camera can still project onto the screen, so its depth has to be positive
    // as well.
    if (creature.z > 0 && Distance(Vec2(creature), screenPosition) <= reach)
        TriggerCheerBurst(true);
}

void PibboMapInteractions::OnAwake()
{
    _movement = GetNode().Get<PlayerMovement>();
    // The array has exactly as many places as there are colours; a further colour needs a larger
    // array, or this would write past its end.
    std::ranges::transform(SparkleColors, _sparkleMaterials.begin(),
                           [](Color color) { return Material::Toon(color, SparkleOutlineMeters, color * 0.35f); });
    _puffMaterial = Material::Unlit(PuffColor);
}

void PibboMapInteractions::OnUpdate()
{
    HandleTap();
    RaisePuffs();
    for (FloatingSparkle& particle : _particles)
        if (particle.Transform && !Advance(particle, Time::Delta()))
            particle.Transform->Destroy();
    // Entries are dropped by whether their node lives, which also covers nodes that were destroyed
    // from elsewhere.
    std::erase_if(_particles, [](const FloatingSparkle& particle) { return !particle.Transform.IsAlive(); });
}

void PibboMapInteractions::OnDestroy()
{
    // The nodes are siblings of the avatar, not children, so they have to be destroyed here by
    // hand.
    for (const FloatingSparkle& particle : std::exchange(_particles, {}))
        if (particle.Transform)
            particle.Transform->Destroy();
}

void PibboMapInteractions::HandleTap()
{
    if (MapHudPanels::IsAnyPanelOpen())
        return;
    if (const std::optional<Vec2> tap = _tap.Read(Input::Get().Pointer()))
        TryTriggerPibboCheer(*tap);
}

void PibboMapInteractions::RaisePuffs()
{
    const float speed = _movement ? _movement->CurrentMovementSpeed() : 0;
    // The timer runs down only while the avatar moves fast enough. It starts at 0, so the first
    // such frame raises a puff at once.
    if (speed <= MinPuffSpeed || (_puffTimer -= Time::Delta()) > 0)
        return;
    // The interval is set afresh, not added to, so a long frame gives one puff and no backlog.
    _puffTimer = speed > FastPuffSpeed ? FastPuffEverySeconds : PuffEverySeconds;

    const float east = Random::Range(-0.18f, 0.18f);
    const float north = Random::Range(-0.18f, 0.18f);
    const float scale = Random::Range(0.18f, 0.28f);
    const Vec3 forward = GetNode().Forward();
    // Puffs appear 0.35 m behind the avatar and drift up and further back.
    Spawn(GetNode().Position() - forward * 0.35f + Vec3(east, 0.14f, north), _puffMaterial,
          {.Velocity = Vec3(0, 0.45f, 0) - forward * 0.3f,
           .Lifetime = PuffLifeSeconds,
           .BaseScale = scale,
           .IsPuff = true});
}

void PibboMapInteractions::Spawn(Vec3 position, const MaterialPtr& material, FloatingSparkle particle)
{
    // Beside the avatar rather than on it, so that it stays behind in the world yet is hidden with the map.
    Node& node = AddPrimitive(GetNode(), particle.IsPuff ? "PibboPuff" : "PibboSparkle", Primitive::Sphere, material);
    // The new parent comes first, because the local scale set next is relative to it.
    node.SetParent(GetNode().Parent());
    node.SetPosition(position).SetLocalScale(particle.BaseScale);
    MeshRenderer& renderer = *node.Get<MeshRenderer>();
    renderer.CastsShadows = renderer.ReceivesShadows = false;
    particle.Transform = node;
    _particles.push_back(std::move(particle));
}

/// False once its life is over.
bool PibboMapInteractions::Advance(FloatingSparkle& particle, float dt)
{
    particle.Age += dt;
    if (particle.Age >= particle.Lifetime)
        return false;
    const float t = particle.Age / particle.Lifetime;
    // A puff starts at 0.6 of its base scale, is near 0.51 at half its life and shrinks to
    // nothing. A sparkle swells from nothing to 1.2 at half its life and back.
    const float size = particle.IsPuff ? (1 - t) * (0.6f + 0.85f * t) : 1.2f * std::sin(Pi * t);
    Node& node = *particle.Transform;
    node.SetPosition(node.Position() + particle.Velocity * dt)
        .SetLocalScale(particle.BaseScale * std::max(size, 0.01f));
    // Speed halves every half second, whatever the frame rate: 2 to the power of -2 * 0.5 is 0.5.
    particle.Velocity *= std::exp2(-2 * dt);
    return true;
}
} // namespace ZuviQuest::Character
