/*
 * Moves the boss each frame in one mode, which OnUpdate picks by priority: the portal's spawning
 * holds everything back, then comes defeat, then dizziness, then hovering. TriggerDizzySpin and
 * PlayDefeatDescent only store what a later update acts on. Hovering follows an arc around the
 * world origin, shaped by a base position that is taken at the start and again when the ascent
 * ends.
 */
#include "Scripts/AR_Raid_Prototype/Monster/MonsterAerialMovement.h"

#include "Engine/Render/Camera.h"
#include "Scripts/AR_Raid_Prototype/Monster/PortalGroundSpawner.h"

namespace ZuviQuest::ARRaid::Monster
{
namespace
{
constexpr float NearestMeters = 5;
constexpr float DeathSpinDegreesPerSecond = 300;
constexpr float VanishedScale = 0.05f;
} // namespace

void SwingWithin(float& angle, float& direction, float degreesPerSecond, float limit)
{
    angle += direction * degreesPerSecond * Time::Delta();
    if (std::abs(angle) < limit)
        return;
    // Without the clamp, an overshoot followed by a shorter frame could stay outside the limit and
    // reverse again. With a limit of 9, a step to 9.1 is set back to 9 and the next one leads
    // inwards.
    angle = Clamp(angle, -limit, limit);
    direction = -direction;
}

Vec3 PointOnArc(float degrees, float radius, float height)
{
    return {radius * std::sin(degrees * DegToRad), height, radius * std::cos(degrees * DegToRad)};
}

void MonsterAerialMovement::TriggerDizzySpin(float seconds)
{
    _isDizzyStaggered = true;
    _staggerRemaining = seconds;
}

void MonsterAerialMovement::ClearDizzySpin()
{
    _isDizzyStaggered = false;
    _staggerRemaining = 0;
    GetNode().SetLocalRotation({});
}

void MonsterAerialMovement::PlayDefeatDescent(std::function<void()> onComplete)
{
    _onDescentComplete = std::move(onComplete);
    _isDying = true;
}

void MonsterAerialMovement::OnStart()
{
    if (Camera* camera = Camera::Main())
        _cameraTransform = camera->GetNode();
    _basePosition = GetNode().Position();
    FindIfMissing(_portalSpawner);
    if (_portalSpawner)
        _portalSpawner->OnMonsterAscendCompleted.Subscribe(this, [this] { _basePosition = GetNode().Position(); });
}

void MonsterAerialMovement::OnUpdate()
{
    if (_portalSpawner && _portalSpawner->IsSpawning())
        return;
    if (_isDying)
        return Fall();
    if (_isDizzyStaggered)
        return Wobble();
    Hover();
    FaceCamera();
}

void MonsterAerialMovement::Fall()
{
    const float dt = Time::Delta();
    Node& node = GetNode();
    node.SetPosition(node.Position() - Axis::Up * (_deathFallSpeed * dt));
    node.SetRotation(AngleAxis(DeathSpinDegreesPerSecond * dt, Axis::Up) * node.Rotation());
    node.SetLocalScale(Lerp(node.LocalScale(), Vec3(), 2 * dt));
    // The scale closes in on zero by a share of what is left, so a threshold decides when it is
    // gone. From a scale of 1 on each axis that takes about 1.8 seconds. The callback is emptied
    // before it is called, so later frames cannot run it again.
    if (_onDescentComplete && Length(node.LocalScale()) < VanishedScale)
        std::exchange(_onDescentComplete, nullptr)();
}

void MonsterAerialMovement::Wobble()
{
    const float dt = Time::Delta();
    _isDizzyStaggered = (_staggerRemaining -= dt) > 0;
    _hoverTimer += 3.5f * dt;
    Node& node = GetNode().Rotate(AngleAxis(_dizzySpinSpeed * dt, Axis::Up));
    const float yaw = EulerAngles(node.LocalRotation()).y;
    // Pitch and roll are set afresh from the timer and only the yaw carries over, so the tilt does
    // not build up from frame to frame.
    node.SetLocalRotation(Euler(15 * std::sin(8 * _hoverTimer), yaw, 12 * std::cos(7 * _hoverTimer)));
}

void MonsterAerialMovement::Hover()
{
    _hoverTimer += Time::Delta() * _hoverFrequency * 2 * Pi;
    SwingWithin(_currentStrafeAngle, _strafeDir, _strafeSpeed * 25, _strafeMaxAngle);
    const float height = _basePosition.y + _hoverAmplitude * std::sin(_hoverTimer);
    // The depth of the base position serves as the radius, at least 5 metres; its sideways part is
    // not used.
    const Vec3 target = PointOnArc(_currentStrafeAngle, std::max(_basePosition.z, NearestMeters), height);
    GetNode().SetPosition(Lerp(GetNode().Position(), target, 3.5f * Time::Delta()));
}

void MonsterAerialMovement::FaceCamera()
{
    Node& node = GetNode();
    const Vec3 toCamera = (_cameraTransform ? _cameraTransform->Position() : Vec3()) - node.Position();
    // Within 0.1 metres of the camera there is no useful direction, so the rotation stays.
    if (LengthSquared(toCamera) > 0.01f)
        node.SetRotation(
            Slerp(node.Rotation(), LookRotation(toCamera) * Euler(_pitchTiltOffset, 0, 0), 4.5f * Time::Delta()));
}
} // namespace ZuviQuest::ARRaid::Monster
