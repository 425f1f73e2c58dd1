#pragma once

#include "Engine/Render/Light.h"
#include "Engine/Render/ParticleSystem.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterController.h"

namespace ZuviQuest::ARRaid::Monster
{
/// Opens the portal at the start of the fight and flies the boss out of it. The fight does not wait for it.
class PortalGroundSpawner final : public Component
{
public:
    /// All three are optional.
    explicit PortalGroundSpawner(Node* ring = nullptr, ParticleSystem* swirl = nullptr, Light* light = nullptr)
        : _groundPortalTransform(ring), _portalSwirlParticles(swirl), _portalEnergyLight(light)
    {}

    bool IsSpawning() const { return _isSpawning; }
    bool HasAscended() const { return _hasAscended; }
    Vec3 GroundPosition() const { return _groundPosition; }
    Vec3 TargetFlightPosition() const;
    /// Moves the portal to a ground point found at run time.
    void InitializeGroundAnchor(Vec3 groundPoint);

    Event<> OnPortalOpened;
    Event<> OnMonsterEmergenceStarted;
    Event<> OnMonsterAscendCompleted;

private:
    void OnStart() override;

    Routine<> Emerge();
    Routine<> Charge();
    /// False when the boss died on the way.
    Routine<bool> Ascend();
    void PoseAscent(float t, Vec3 fullScale);
    void SpinRing(float degreesPerSecond);
    void SetLight(float intensity);

    Vec3 _groundPosition;
    bool _isSpawning = false;
    bool _hasAscended = false;
    Ref<Node> _groundPortalTransform;
    Ref<MonsterController> _monsterController;
    Ref<ParticleSystem> _portalSwirlParticles;
    Ref<Light> _portalEnergyLight;

    static constexpr float _targetVirtualDistance = 20;  ///< Metres ahead, without a ring.
    static constexpr float _targetFlightAltitude = 4.5f; ///< Metres.
    static constexpr float _ascendDuration = 2.8f;       ///< Seconds.
    static constexpr float _initialScaleMultiplier = 0.2f;
};
} // namespace ZuviQuest::ARRaid::Monster
