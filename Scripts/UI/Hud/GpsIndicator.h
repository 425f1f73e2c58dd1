#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Location
{
class GPSLocationService;
}

namespace ZuviQuest::UI
{
/// The HUD's reading of the GPS service: the colour of the status dot and the accuracy label.
namespace GpsIndicator
{
inline constexpr Color Green{0.15f, 0.95f, 0.45f, 1};
inline constexpr Color Amber{1, 0.73f, 0.20f, 1};
inline constexpr Color Red{1, 0.30f, 0.28f, 1};

/// Green with a precise fix; amber with a coarser one, or while searching; red otherwise and without a service.
Color ColorFor(const GPSLocationService* gps);
/// "±8 m" while a real fix with a finite accuracy is held, else "—".
std::string LabelFor(const GPSLocationService* gps);
} // namespace GpsIndicator
} // namespace ZuviQuest::UI
