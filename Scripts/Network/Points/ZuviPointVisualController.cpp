/*
 * Moves a totem's pin by code and tints its beam and ground glow from a category string. OnAwake
 * looks up the parts that were not given and records the pin's resting position and the start
 * time, from which each update computes the bob. A part that is still missing only loses its own
 * effect.
 */
#include "Scripts/Network/Points/ZuviPointVisualController.h"

#include "Engine/Core/Text.h"
#include "Engine/Render/Animation/Animator.h"
#include "Engine/Render/MeshRenderer.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr float GlowEmissionScale = 1.5f;

struct CategoryColors
{
    Color Beam;
    Color Glow;
};

constexpr CategoryColors Landmark{{0.72f, 0.30f, 1.00f, 0.85f}, {0.65f, 0.20f, 1.00f, 1}};
constexpr CategoryColors Commercial{{1.00f, 0.75f, 0.15f, 0.85f}, {1.00f, 0.65f, 0.10f, 1}};
constexpr CategoryColors Ordinary{{0.00f, 0.78f, 1.00f, 0.85f}, {0.10f, 0.70f, 1.00f, 1}};

CategoryColors ColorsOf(std::string_view category)
{
    const std::string upper = Text::ToUpper(category);
    // Matches parts of the text in either case, landmark first: "sponsored landmark" gets the
    // landmark colours, "Sponsor" the commercial ones, and an empty or unknown category the
    // ordinary ones.
    if (Text::Contains(upper, "LANDMARK"))
        return Landmark;
    if (Text::Contains(upper, "COMMERCIAL") || Text::Contains(upper, "SPONSOR"))
        return Commercial;
    return Ordinary;
}

MeshRenderer* RendererOfChild(const Node& node, std::string_view name)
{
    Node* child = node.FindChild(name);
    return child ? child->Get<MeshRenderer>() : nullptr;
}
} // namespace

void ZuviPointVisualController::ApplyCategory(std::string_view category)
{
    const CategoryColors colors = ColorsOf(category);
    if (_parts.LightShaftRenderer)
        _parts.LightShaftRenderer->Overrides.SetColor("_Color", colors.Beam);
    if (_parts.GroundGlowRenderer)
    {
        _parts.GroundGlowRenderer->Overrides.SetColor("_Color", colors.Glow);
        _parts.GroundGlowRenderer->Overrides.SetColor("_EmissionColor", colors.Glow * GlowEmissionScale);
    }
}

void ZuviPointVisualController::OnAwake()
{
    const Node& node = GetNode();
    _animator = node.Get<Animator>();
    _startTime = Time::Now();
    if (!_parts.FloatingPin)
    {
        Node* pin = node.FindChild("Zuvipoint_Marker");
        _parts.FloatingPin = pin ? pin : node.FindChild("ZQ_Prop_ZuviStop_Pin");
    }
    // Has to follow the lookup above, because the renderer is taken from whichever pin was given
    // or found.
    if (_parts.FloatingPin)
    {
        _pinStartLocalPosition = _parts.FloatingPin->LocalPosition();
        if (!_parts.PinRenderer)
            _parts.PinRenderer = _parts.FloatingPin->Get<MeshRenderer>();
    }
    if (!_parts.LightShaftRenderer)
        _parts.LightShaftRenderer = RendererOfChild(node, "Zuvipoint_Light_Beam");
    if (!_parts.GroundGlowRenderer)
        _parts.GroundGlowRenderer = RendererOfChild(node, "Beacon_Ground_Glow");
}

void ZuviPointVisualController::OnUpdate()
{
    // An active animator with a controller has the pin to itself, so that two sources do not move
    // it.
    if (!_parts.FloatingPin || (_animator && _animator->IsActiveAndEnabled() && _animator->HasController()))
        return;
    Node& pin = *_parts.FloatingPin;
    // Scaled by the frame time: at 45 degrees per second a 0.02 s frame turns the pin by 0.9
    // degrees.
    pin.Rotate(AngleAxis(SpinSpeed * Time::Delta(), Axis::Up));
    // Offsets the resting position rather than the last one, so errors cannot add up. By default
    // the pin moves 0.06 units either way, once in about 3.5 s (2π / 1.8).
    const float bob = BobAmplitude * std::sin((Time::Now() - _startTime) * BobFrequency);
    pin.SetLocalPosition(_pinStartLocalPosition + Vec3(0, bob, 0));
}
} // namespace ZuviQuest::Network
