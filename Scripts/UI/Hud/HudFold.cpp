#include "Scripts/UI/Hud/HudFold.h"

#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace ZuviQuest::UI::HudFold
{
namespace
{
constexpr float SnapUnits = 0.5f;
constexpr float Sharpness = 13; ///< Per second.
constexpr float MaxStepSeconds = 0.05f;
} // namespace

float Step(float current, float target)
{
    if (std::abs(target - current) <= SnapUnits)
        return target;
    const float seconds = std::min(Engine::Time::UnscaledDelta(), MaxStepSeconds);
    return current + (target - current) * std::clamp(1 - std::exp(-Sharpness * seconds), 0.0f, 1.0f);
}

float Openness(float height, float closedHeight, float openHeight)
{
    if (openHeight <= closedHeight + 1)
        return 1;
    return std::clamp((height - closedHeight) / (openHeight - closedHeight), 0.0f, 1.0f);
}
} // namespace ZuviQuest::UI::HudFold
