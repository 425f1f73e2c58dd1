#pragma once

#include "Scripts/AR_Raid_Prototype/Raid.h"

namespace ZuviQuest::ARRaid::Monster
{
/// Sends glowing wisps at the player whenever the attack controller beside it strikes. They are only for show.
class CuteGhostWispVolley final : public Component
{
public:
    /// Flies its node along a bow and destroys it at the end. After a dodge it swerves past the target.
    class WispMover final : public Component
    {
    public:
        void Initialize(Vec3 start, Vec3 target, float offsetDegrees, float speed, bool wasDodged);

    private:
        void OnUpdate() override;

        Vec3 _start;
        Vec3 _target;
        float _speed = 0;
        bool _wasDodged = false;
        float _progress = 0;
        float _curveMagnitude = 0;
    };

private:
    void OnAwake() override;
    static Node& CreateWisp(Vec3 position);
    Routine<> FireVolley(bool wasDodged);

    static constexpr int _wispCount = 3;
    static constexpr float _projectileSpeed = 14; ///< Metres per second.
    static constexpr float _spreadAngle = 18;     ///< Degrees.
    static constexpr Color _wispCoreColor{0.1f, 0.95f, 1};
    static constexpr Color _wispGlowColor{1, 0.85f, 0.2f};
};
} // namespace ZuviQuest::ARRaid::Monster
