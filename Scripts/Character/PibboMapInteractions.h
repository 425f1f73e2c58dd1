#pragma once

#include "Engine/Render/Material.h"
#include "Engine/Ui/TapGesture.h"
#include "Scripts/Game.h"

#include <array>

namespace ZuviQuest::Character
{
class PlayerMovement;

/// On the avatar's root: a tap on the creature makes it cheer and pets it, and walking raises puffs of dust.
class PibboMapInteractions final : public Component
{
public:
    /// An emote and six sparkles; with `rewardPet`, also a pet from the care system.
    void TriggerCheerBurst(bool rewardPet);
    /// Cheers when a tap at this screen point is on the creature.
    void TryTriggerPibboCheer(Vec2 screenPosition);

private:
    struct FloatingSparkle
    {
        Ref<Node> Transform;
        Vec3 Velocity;
        float Age = 0;
        float Lifetime = 0;
        float BaseScale = 0;
        bool IsPuff = false;
    };

    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static constexpr float MaxTapPixels = 28;
    static constexpr double MaxTapSeconds = 0.35;

    void HandleTap();
    void RaisePuffs();
    void Spawn(Vec3 position, const MaterialPtr& material, FloatingSparkle particle);
    static bool Advance(FloatingSparkle& particle, float dt);

    Ref<PlayerMovement> _movement;
    std::vector<FloatingSparkle> _particles;
    std::array<MaterialPtr, 4> _sparkleMaterials;
    MaterialPtr _puffMaterial;
    float _puffTimer = 0;
    TapGesture _tap{MaxTapPixels, MaxTapSeconds, TapGesture::Limits::Excluded};
};
} // namespace ZuviQuest::Character
