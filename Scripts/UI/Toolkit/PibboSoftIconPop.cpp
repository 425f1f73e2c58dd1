/*
 * Pointer events only choose a target scale; the update steps a spring towards it and switches
 * itself off once distance and speed are both below 0.001.
 */
#include "Scripts/UI/Toolkit/PibboSoftIconPop.h"

#include "Scripts/UI/Toolkit/PressSpring.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float Stiffness = 280;
constexpr float AtRest = 0.001f;
} // namespace

void PibboSoftIconPop::AimAt(float scale)
{
    _targetScale = scale;
    SetUpdating(true);
}

void PibboSoftIconPop::OnUpdate()
{
    if (std::abs(_curScale - _targetScale) < AtRest && std::abs(_vel) < AtRest)
        return SetUpdating(false);
    StepPressSpring(_curScale, _vel, _targetScale, Stiffness);
    GetNode().SetLocalScale(_curScale);
}
} // namespace ZuviQuest::UI
