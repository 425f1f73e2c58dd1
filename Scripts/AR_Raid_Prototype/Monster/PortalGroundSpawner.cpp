/*
 * Runs the boss's entrance as one chain of coroutines: the portal charges, the boss climbs out of
 * it, and the completion event is raised. Each stage awaits the one before, and _isSpawning is set
 * from the opening until the climb ends, well or badly. The ground point is the shared state: the
 * climb reads it anew in each frame, so moving the anchor midway bends the rest of the path. Ring,
 * light, particles and boss may each be absent.
 */
#include "Scripts/AR_Raid_Prototype/Monster/PortalGroundSpawner.h"

#include "Scripts/AR_Raid_Prototype/Monster/MonsterAerialMovement.h"

namespace ZuviQuest::ARRaid::Monster
{
namespace
{
constexpr float GroundBelowCameraMeters = 1.2f;
constexpr float ArcHeightMeters = 1.5f;
constexpr float ChargeSeconds = 1;
constexpr float ChargedLightIntensity = 3.5f;
constexpr float RestingLightIntensity = 1.2f;
} // namespace

Vec3 PortalGroundSpawner::TargetFlightPosition() const
{
    return _groundPosition + Axis::Up * _targetFlightAltitude;
}

void PortalGroundSpawner::InitializeGroundAnchor(Vec3 groundPoint)
{
    _groundPosition = groundPoint;
    if (_groundPortalTransform)
        _groundPortalTransform->SetPosition(groundPoint);
}

void PortalGroundSpawner::OnStart()
{
    FindIfMissing(_monsterController);
    // Without a ring the portal is at a fixed world point, (0, -1.2, 20), whatever the camera's
    // position.
    _groundPosition = _groundPortalTransform ? _groundPortalTransform->Position()
                                             : Vec3(0, -GroundBelowCameraMeters, _targetVirtualDistance);
    Start(Emerge());
}

Routine<> PortalGroundSpawner::Emerge()
{
    _isSpawning = true;
    OnPortalOpened.Raise();
    co_await Charge();
    // With no boss in the scene the climb is skipped and counts as an arrival. If the boss dies on
    // the way, _hasAscended stays false and the completion event is not raised.
    const bool arrived = !_monsterController || co_await Ascend();
    _isSpawning = false;
    if (!arrived)
        co_return;
    SetLight(RestingLightIntensity);
    _hasAscended = true;
    OnMonsterAscendCompleted.Raise();
    Log::Message(
        "<color=cyan>[PortalGroundSpawner] Monster ascended from ground portal to aerial combat altitude!</color>");
}

Routine<> PortalGroundSpawner::Charge()
{
    if (_portalEnergyLight)
        _portalEnergyLight->SetEnabled(true);
    if (_portalSwirlParticles)
        _portalSwirlParticles->Play();
    for (float elapsed = 0; elapsed < ChargeSeconds; co_await NextFrame())
    {
        const float charge = Clamp01((elapsed += Time::Delta()) / ChargeSeconds);
        SetLight(ChargedLightIntensity * charge);
        // Speeds up from 120 to 240 degrees per second, the speed at which PoseAscent takes over.
        SpinRing(120 + 120 * charge);
    }
}

Routine<bool> PortalGroundSpawner::Ascend()
{
    // Must be read before the next line shrinks the boss, since the climb grows it back to this
    // size.
    const Vec3 fullScale = _monsterController->GetNode().LocalScale();
    _monsterController->GetNode().SetPosition(_groundPosition).SetLocalScale(fullScale * _initialScaleMultiplier);
    OnMonsterEmergenceStarted.Raise();

    // Checked again after each awaited frame, because the boss can die or vanish in between.
    const auto isBossAlive = [this] { return _monsterController && !_monsterController->IsDead(); };
    for (float elapsed = 0; elapsed < _ascendDuration && isBossAlive(); co_await NextFrame())
        PoseAscent(Clamp01((elapsed += Time::Delta()) / _ascendDuration), fullScale);
    if (!isBossAlive())
        co_return false;

    Node& boss = _monsterController->GetNode().SetPosition(TargetFlightPosition()).SetLocalScale(fullScale);
    if (auto* flight = boss.Get<MonsterAerialMovement>())
        flight->SetTargetFlightPosition(TargetFlightPosition());
    co_return true;
}

void PortalGroundSpawner::PoseAscent(float t, Vec3 fullScale)
{
    // Halfway, at t = 0.5, the line is 3.18 m up and the arc adds 1.5 m, so the boss passes above
    // its 4.5 m goal and then settles onto it.
    const Vec3 straight = Lerp(_groundPosition, TargetFlightPosition(), std::sin(t * Pi / 2));
    Node& boss = _monsterController->GetNode();
    boss.SetPosition(straight + Axis::Up * (ArcHeightMeters * std::sin(t * Pi)));
    boss.SetLocalScale(fullScale * Lerp(_initialScaleMultiplier, 1, t));
    // At almost no distance there is no direction to look in.
    if (Distance(PlayerPosition(), boss.Position()) > 0.1f)
        boss.LookAt(PlayerPosition());
    SpinRing(240 * (1 - 0.5f * t));
}

void PortalGroundSpawner::SpinRing(float degreesPerSecond)
{
    if (_groundPortalTransform)
        _groundPortalTransform->Rotate(AngleAxis(degreesPerSecond * Time::Delta(), Axis::Up));
}

void PortalGroundSpawner::SetLight(float intensity)
{
    if (_portalEnergyLight)
        _portalEnergyLight->Intensity = intensity;
}
} // namespace ZuviQuest::ARRaid::Monster
