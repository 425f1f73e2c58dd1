#pragma once

#include "Scripts/AR_Raid_Prototype/Raid.h"

namespace ZuviQuest::ARRaid::Monster
{
/// Flaps two wings, by default the children "Wing_Left" and "Wing_Right". Without both it switches itself off.
class CuteMonsterWings final : public Component
{
public:
    /// Their present rotations become the rest pose.
    void SetWings(Node* left, Node* right);

private:
    void OnStart() override;
    void OnUpdate() override;

    Ref<Node> _leftWing;
    Ref<Node> _rightWing;
    Quat _leftBaseRot;
    Quat _rightBaseRot;
    float _flapTimer = 0;

    static constexpr float _flapFrequency = 3.2f; ///< Hertz.
    static constexpr float _flapAngleMax = 32;    ///< Degrees.
    static constexpr float _flutterWobble = 6;    ///< Degrees.
};
} // namespace ZuviQuest::ARRaid::Monster
