#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// One frame of the damped spring behind the press feedback, for a float or a vector.
template <class Value>
void StepPressSpring(Value& current, Value& velocity, Value target, float stiffness)
{
    constexpr float Damping = 22;
    constexpr float LongestStepSeconds = 0.05f; // A longer one would blow the spring up.
    const float dt = std::min(Time::UnscaledDelta(), LongestStepSeconds);
    velocity += ((target - current) * stiffness - Damping * velocity) * dt;
    current += velocity * dt;
}
} // namespace ZuviQuest::UI
