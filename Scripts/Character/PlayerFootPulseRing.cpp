/*
 * Draws two flat rings that grow and fade on the road around the player's feet. OnStart builds
 * both meshes once; after that OnLateUpdate turns the clock into a phase from 0 to 1 for each
 * ring, and Pulse turns the phase into place, size and opacity. No timer is kept between frames,
 * so the two rings cannot drift apart.
 */
#include "Scripts/Character/PlayerFootPulseRing.h"

#include "Engine/Render/Primitives.h"
#include "Scripts/Map/RoadMaterialFallback.h"

namespace ZuviQuest::Character
{
namespace
{
constexpr uint32_t Segments = 48;
constexpr int RingRenderQueue = 3200;
constexpr float CycleSeconds = 2.4f;
constexpr float HoverMeters = 0.025f;

// Each segment adds an inner and an outer vertex, numbered 2i and 2i + 1. With radius 2.4 and
// width 0.22 the band runs from 2.29 to 2.51.
MeshPtr MakeBand(std::string name, float radius, float width)
{
    MeshData band{.Name = std::move(name)};
    for (uint32_t i = 0; i < Segments; ++i)
    {
        const float t = static_cast<float>(i) / Segments;
        const Vec3 outward(std::cos(2 * Pi * t), 0, std::sin(2 * Pi * t));
        band.AddVertex({outward * (radius - width / 2), Axis::Up, {0, t}});
        band.AddVertex({outward * (radius + width / 2), Axis::Up, {1, t}});
        // Segment 47 wraps to vertex pair 0, which closes the ring.
        const uint32_t next = (i + 1) % Segments;
        band.AddTriangle(2 * i, 2 * i + 1, 2 * next);
        band.AddTriangle(2 * next, 2 * i + 1, 2 * next + 1);
    }
    band.RecalculateNormals();
    return Mesh::Create(std::move(band));
}
} // namespace

void PlayerFootPulseRing::OnStart()
{
    _roads = FindFirst<RoadMaterialFallback>(Inactive::Include);
    _outer = BuildRing("Concentric_Pulse_Outer", 0.22f, _options.ringColor, 0.006f);
    _inner = BuildRing("Concentric_Pulse_Inner", 0.17f, _options.innerRingColor, 0.007f);
}

void PlayerFootPulseRing::OnLateUpdate()
{
    // At frequency 1, second 6 gives 2.5 cycles: the outer ring is at phase 0.5 and the inner one
    // starts again at 0.
    const float cycles = Time::Now() * std::max(_options.pulseFrequency, 0.1f) / CycleSeconds;
    Pulse(_outer, Repeat(cycles, 1));
    Pulse(_inner, Repeat(cycles + 0.5f, 1));
}

void PlayerFootPulseRing::OnDestroy()
{
    for (const Ring& ring : {_outer, _inner})
        if (ring.Node)
            ring.Node->Destroy();
}

PlayerFootPulseRing::Ring PlayerFootPulseRing::BuildRing(const std::string& name, float width, Color color,
                                                         float height) const
{
    const MaterialPtr material = Material::Create(ShaderNames::Sprite, color);
    material->RenderQueue = RingRenderQueue;
    Node& node =
        AddMesh(GetNode(), name, MakeBand(name + "_Mesh", _options.baseRadius, width), material, {{0, height, 0}});
    MeshRenderer& renderer = *node.Get<MeshRenderer>();
    renderer.CastsShadows = renderer.ReceivesShadows = false;
    return {node, material, color};
}

void PlayerFootPulseRing::Pulse(const Ring& ring, float phase) const
{
    if (!ring.Node)
        return;
    const Vec3 feet = GetNode().Position();
    const float surface = _roads ? _roads->RoadSurfaceY() : feet.y;
    const float size = Lerp(0.25f, 1, phase);
    ring.Node->SetWorldPose({{feet.x, surface + HoverMeters, feet.z}, Quat()});
    // Dividing by the player's own scale keeps the ring's size in metres; the floor avoids a
    // division by zero.
    ring.Node->SetLocalScale(Vec3(size, 1, size) / glm::max(glm::abs(GetNode().WorldScale()), 0.0001f));

    // Fades in over the first 6% of the pulse, holds until 68% and is gone at the end; phase 0.84
    // gives half opacity.
    const float visibility = SmoothStep01(phase / 0.06f) * (1 - SmoothStep01((phase - 0.68f) / 0.32f));
    ring.Material->SetColor(ring.Color.WithAlpha(std::max(ring.Color.A, 0.9f) * visibility));
}
} // namespace ZuviQuest::Character
