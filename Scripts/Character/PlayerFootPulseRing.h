#pragma once

#include "Engine/Render/Material.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Map
{
class RoadMaterialFallback;
}

namespace ZuviQuest::Character
{
struct FootPulseRingOptions
{
    float baseRadius = 2.4f;  ///< Metres, at the end of a pulse.
    float pulseFrequency = 1; ///< 1 is a pulse every 2.4 s; at least 0.1 is used.
    Color ringColor{0, 0.88f, 1, 0.85f};
    Color innerRingColor{0.2f, 0.95f, 1, 0.55f};
};

/// Two rings that pulse outward on the road under its node, half a cycle apart.
class PlayerFootPulseRing final : public Component
{
public:
    explicit PlayerFootPulseRing(FootPulseRingOptions options = {}) : _options(options) {}

private:
    struct Ring
    {
        Ref<Engine::Node> Node;
        MaterialPtr Material;
        Engine::Color Color;
    };

    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    Ring BuildRing(const std::string& name, float width, Color color, float height) const;
    void Pulse(const Ring& ring, float phase) const;

    FootPulseRingOptions _options;
    Ring _outer;
    Ring _inner;
    Ref<RoadMaterialFallback> _roads;
};
} // namespace ZuviQuest::Character
