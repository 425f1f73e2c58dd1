/*
 * Answers each executed attack with a short volley. The subscription made on waking starts a
 * routine, which creates the wisps one after another and hands each to its own mover. From then on
 * a wisp flies by the values given to Initialize and destroys its own node.
 */
#include "Scripts/AR_Raid_Prototype/Monster/CuteGhostWispVolley.h"

#include "Engine/Render/Light.h"
#include "Engine/Render/Primitives.h"
#include "Engine/Render/TrailRenderer.h"
#include "Scripts/AR_Raid_Prototype/Monster/MonsterAttackController.h"

namespace ZuviQuest::ARRaid::Monster
{
namespace
{
constexpr float WispGapSeconds = 0.12f;
constexpr float SwerveFromProgress = 0.7f;

} // namespace

Node& CuteGhostWispVolley::CreateWisp(Vec3 position)
{
    const auto material = Material::Lit(_wispCoreColor, _wispCoreColor * 2.5f);
    Node& wisp = Node::Create("Ghost_Wisp_Projectile").SetPosition(position).SetLocalScale(0.35f);
    wisp.Add<MeshRenderer>(PrimitiveMesh(Primitive::Sphere), material);
    wisp.AddChild("Wisp_GlowLight").Add<Light>(LightType::Point, _wispGlowColor, 2.f, 3.5f);
    wisp.Add<TrailRenderer>(material, 0.25f, RibbonStyle{.StartWidth = 0.25f, .EndWidth = 0.02f});
    return wisp;
}

void CuteGhostWispVolley::OnAwake()
{
    if (auto* attacks = GetNode().Get<MonsterAttackController>())
        attacks->OnAttackExecuted.Subscribe(this, [this](bool wasDodged) { Start(FireVolley(wasDodged)); });
}

Routine<> CuteGhostWispVolley::FireVolley(bool wasDodged)
{
    const Vec3 origin = GetNode().Position() + GetNode().Forward() * 0.5f - Axis::Up * 0.1f;
    // Read once for the whole volley, so the later wisps also fly to where the player was at the
    // strike.
    const Vec3 target = PlayerPosition();
    for (int i = 0; i < _wispCount; ++i)
    {
        // The index less one gives offsets of -18, 0 and 18 degrees: the middle wisp flies
        // straight and the others bow to opposite sides.
        CreateWisp(origin).Add<WispMover>().Initialize(origin, target, _spreadAngle * float(i - 1), _projectileSpeed,
                                                       wasDodged);
        co_await Seconds(WispGapSeconds);
    }
}

void CuteGhostWispVolley::WispMover::Initialize(Vec3 start, Vec3 target, float offsetDegrees, float speed,
                                                bool wasDodged)
{
    _start = start;
    _target = target;
    _speed = speed;
    _wasDodged = wasDodged;
    _progress = 0;
    _curveMagnitude = 1.5f * std::sin(offsetDegrees * DegToRad);
}

void CuteGhostWispVolley::WispMover::OnUpdate()
{
    const float length = Distance(_start, _target);
    // Keeps the division below away from a length of zero.
    if (length <= 0.01f)
        return GetNode().Destroy();
    // Progress is the share of the path flown, so 28 metres at 14 metres per second take two
    // seconds.
    _progress += _speed / length * Time::Delta();
    // The swerve grows from nothing at 70 percent of the path to about 0.6 metres at its end,
    // where the bow has returned to zero.
    const float swerve = _wasDodged ? 2 * std::max(0.f, _progress - SwerveFromProgress) : 0;
    const Vec3 side = Cross(Normalized(_target - _start), Axis::Up);
    GetNode().SetPosition(Lerp(_start, _target, _progress) +
                          side * (_curveMagnitude * std::sin(_progress * Pi) + swerve));
    if (_progress >= 1)
        GetNode().Destroy();
}
} // namespace ZuviQuest::ARRaid::Monster
