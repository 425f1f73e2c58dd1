/*
 * Moves a height by an exponential share of its remaining gap and reports how open it is.
 */
#include "Scripts/UI/Hud/HudFold.h"

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
float HudFold::Step(float current, float target)
{
    if (std::abs(target - current) <= Snap)
        return target;
    // At 60 frames a second the factor is 1 - exp(-13 / 60), about 0.19, so a gap of 100 shrinks
    // by about 19.
    const float factor = Clamp01(1 - std::exp(-Speed * std::min(Time::UnscaledDelta(), MaxStep)));
    return current + (target - current) * factor;
}

float HudFold::Openness(float height, float closed, float open)
{
    // Keeps the division below away from a zero or tiny range.
    if (open <= closed + 1)
        return 1;
    return Clamp01((height - closed) / (open - closed));
}
} // namespace ZuviQuest::UI
