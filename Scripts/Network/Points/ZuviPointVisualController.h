#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class Animator;
class Renderer;
} // namespace Engine

namespace ZuviQuest::Network
{
/// Part of the totem template: spins and bobs its floating pin, and colours its light beam and ground glow by the
/// point's category. It finds the parts by the names "Zuvipoint_Marker" (or "ZQ_Prop_ZuviStop_Pin"),
/// "Zuvipoint_Light_Beam" and "Beacon_Ground_Glow" among its node's children, unless they are given.
class ZuviPointVisualController final : public Component
{
public:
    struct Parts
    {
        Ref<Renderer> PinRenderer;
        Ref<Node> FloatingPin;
        Ref<Renderer> LightShaftRenderer;
        Ref<Renderer> GroundGlowRenderer;
    };

    explicit ZuviPointVisualController(Parts parts = {}) : _parts(std::move(parts)) {}

    /// Degrees per second.
    float SpinSpeed = 45;
    /// World units.
    float BobAmplitude = 0.06f;
    /// Radians per second.
    float BobFrequency = 1.8f;

    /// Colours the beam and the glow through their overrides, so that totems still share their materials.
    void ApplyCategory(std::string_view category);

private:
    void OnAwake() override;
    void OnUpdate() override;

    Parts _parts;
    Vec3 _pinStartLocalPosition{0, 0.4f, 0};
    Ref<Animator> _animator;
    float _startTime = 0;
};
} // namespace ZuviQuest::Network
