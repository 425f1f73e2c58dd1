/*
 * Turns the GPS service's fix state into a dot colour and a short accuracy text; both functions
 * only read the service and accept a null pointer.
 */
#include "Scripts/UI/Hud/GpsIndicator.h"

#include "Engine/Core/Format.h"
#include "Scripts/Location/GPSLocationService.h"

#include <cmath>

namespace ZuviQuest::UI::GpsIndicator
{
Color ColorFor(const GPSLocationService* gps)
{
    if (!gps)
        return Red;
    // Tested before amber, whose wider conditions could also match a precise fix.
    if (gps->HasPreciseFix())
        return Green;
    if (gps->HasRealFix() || gps->State() == GpsTrackingState::Searching)
        return Amber;
    return Red;
}

std::string LabelFor(const GPSLocationService* gps)
{
    if (!gps || !gps->HasRealFix() || !std::isfinite(gps->CurrentAccuracy()))
        return "—";
    return Format("±{0:0} m", gps->CurrentAccuracy());
}
} // namespace ZuviQuest::UI::GpsIndicator
