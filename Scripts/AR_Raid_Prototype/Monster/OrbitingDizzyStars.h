#pragma once

#include "Scripts/AR_Raid_Prototype/Raid.h"

namespace ZuviQuest::ARRaid::Monster
{
/// A ring of stars that circles over the boss, on this node or above it, while it is staggered.
class OrbitingDizzyStars final : public Component
{
public:
    void ShowStars() { SetShown(true); }
    void HideStars() { SetShown(false); }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void BuildStars();
    void SetShown(bool shown);

    Ref<Node> _orbitRoot;
    float _currentAngle = 0;

    static constexpr int _starCount = 4;
    static constexpr float _orbitRadius = 0.85f;       ///< Metres.
    static constexpr float _orbitHeightOffset = 1.35f; ///< Metres.
    static constexpr float _orbitSpeed = 540;          ///< Degrees per second.
};
} // namespace ZuviQuest::ARRaid::Monster
