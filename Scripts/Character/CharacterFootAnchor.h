#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Character
{
/// Holds the player's node just above the road, whatever moved it up or down during the frame.
class CharacterFootAnchor final : public Component
{
public:
    /// Metres between a surface and the soles that stand on it.
    static constexpr float SoleClearance = 0.0035f;

    /// The world height for soles: just above the scene's roads, or above 0 when it has none.
    static float StandingHeight();

    explicit CharacterFootAnchor(bool autoCalibrateOnStart = false) : _autoCalibrateOnStart(autoCalibrateOnStart) {}

    /// The world height at which the node is held, and that of the soles there.
    float CalibratedGroundY() const { return _calibratedGroundY; }
    float MeasuredSoleWorldY() const { return _measuredSoleWorldY; }

    /// Finds the height at which the soles meet the ground plane, holds the node there and returns it. The soles of an
    /// animated model are found by its node "LeftToes" or "RightToes"; any other stands on its origin.
    float CalibrateAndLock();
    void ApplyGrounding();
    void SetTargetGroundY(float height);

private:
    int ExecutionOrder() const override { return 200; }
    void OnAwake() override;
    void OnStart() override { ApplyGrounding(); }
    void OnLateUpdate() override;

    float SoleOffset() const;

    float _groundPlaneY = SoleClearance;
    bool _autoCalibrateOnStart;
    float _calibratedGroundY = SoleClearance;
    float _measuredSoleWorldY = SoleClearance;
    bool _isLocked = true;
};
} // namespace ZuviQuest::Character
