/*
 * Advances one phase per frame and turns both wings from their stored rest rotations, mirrored so
 * that they beat together.
 */
#include "Scripts/AR_Raid_Prototype/Monster/CuteMonsterWings.h"

namespace ZuviQuest::ARRaid::Monster
{
void CuteMonsterWings::SetWings(Node* left, Node* right)
{
    _leftWing = left;
    _rightWing = right;
    _leftBaseRot = left ? left->LocalRotation() : Quat();
    _rightBaseRot = right ? right->LocalRotation() : Quat();
}

void CuteMonsterWings::OnStart()
{
    // Wings set earlier go through SetWings again, so their rotations at the start become the rest
    // pose.
    SetWings(_leftWing ? _leftWing.Get() : GetNode().FindChild("Wing_Left"),
             _rightWing ? _rightWing.Get() : GetNode().FindChild("Wing_Right"));
}

void CuteMonsterWings::OnUpdate()
{
    if (!_leftWing || !_rightWing)
        return SetEnabled(false);
    _flapTimer += Time::Delta() * _flapFrequency * 2 * Pi;
    // The phase is in radians. Halving it lets the flutter run at 1.6 hertz under a flap of 3.2.
    const float flap = _flapAngleMax * std::sin(_flapTimer), flutter = _flutterWobble * std::cos(_flapTimer / 2);
    _leftWing->SetLocalRotation(_leftBaseRot * Euler(flutter, 0, flap));
    _rightWing->SetLocalRotation(_rightBaseRot * Euler(-flutter, 0, -flap));
}
} // namespace ZuviQuest::ARRaid::Monster
