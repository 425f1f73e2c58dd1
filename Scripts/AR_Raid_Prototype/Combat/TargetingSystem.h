#pragma once

#include "Scripts/AR_Raid_Prototype/Combat/AimController.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterController.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterWeakpoint.h"

namespace ZuviQuest::ARRaid::Combat
{
/// Finds, every frame, what of the boss lies under the reticle, or so nearly that the reticle is drawn toward it.
class TargetingSystem final : public Component
{
public:
    bool HasTarget() const { return bool(_monster); }
    MonsterController* CurrentTargetMonster() const { return _monster.Get(); }
    MonsterWeakpoint* CurrentTargetWeakpoint() const { return _weakpoint.Get(); }
    /// Metres to the last thing that was hit.
    float CurrentTargetDistance() const { return _distance; }
    Vec3 TargetWorldPosition() const { return _position; }

    /// `rawScreenPosition` moved that share of the way to the target, if there is one.
    Vec2 ApplySoftAssist(Vec2 rawScreenPosition, float friction) const;

private:
    void OnUpdate() override;
    void Cast(const Ray& ray);

    Ref<MonsterController> _monster;
    Ref<MonsterWeakpoint> _weakpoint;
    float _distance = 0;
    Vec3 _position;
    Ref<AimController> _aimController;
    std::uint32_t _targetLayers = Layers::All;

    static constexpr float _maxRaycastDistance = 75; ///< Metres.
    static constexpr float _softAssistRadius = 1.5f; ///< Metres.
};
} // namespace ZuviQuest::ARRaid::Combat
