/*
 * Writes a target's name and distance into whichever of its two labels are set, formatting metres
 * as text.
 */
#include "Scripts/UI/Hud/DistanceHUD.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Ui/Ui.h"

#include <cmath>

namespace ZuviQuest::UI
{
void DistanceHUD::SetTarget(const std::string& targetName, float meters)
{
    if (targetText)
        targetText->SetText(targetName);
    SetDistance(meters);
}

void DistanceHUD::SetDistance(float meters)
{
    if (distanceText)
        distanceText->SetText(FormatDistance(meters));
}

std::string DistanceHUD::FormatDistance(float meters)
{
    // Clamping first makes -3 read "0 m"; 999.4 rounds to "999 m" and 1500 becomes "1.5 km".
    meters = std::max(meters, 0.0f);
    // The kilometre test comes before rounding, so 999.6 m reads "1000 m".
    if (meters >= 1000)
        return Format("{0:0.0} km", meters / 1000);
    return Format("{0} m", RoundToInt64(meters));
}
} // namespace ZuviQuest::UI
