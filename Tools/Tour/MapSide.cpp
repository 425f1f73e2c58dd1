/*
 * Pictures the aerial map and the ride screens that draw on a map. The ride's route comes from the
 * sandbox town: StreetRoute lays it out as one flat list, End reads a point from either end of it,
 * and RideRoute passes that same path to the preview and the last picker, so line and end points
 * agree.
 */
#include "Sandbox/Town/Town.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Map/PibboRideRouteRenderer.h"
#include "Scripts/UI/Commerce/PibboRideMapPicker.h"
#include "Scripts/UI/Commerce/PibboRideRoutePeek.h"
#include "Scripts/UI/Commerce/PibboRideWorldPicker.h"
#include "Scripts/UI/Menu/PibboAerialMapController.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
namespace
{
/// A ride along the town's streets from the square to a place south-east of it.
PibboPath StreetRoute()
{
    auto path = std::make_shared<std::vector<double>>();
    for (const Sandbox::Town::Place& place :
         Sandbox::Town::Route(Sandbox::Town::Square, Sandbox::Town::FromSquare(260, -420)))
    {
        // Latitude and longitude alternate, so place i starts at index 2i; End relies on this
        // order.
        path->push_back(place.Latitude);
        path->push_back(place.Longitude);
    }
    return path;
}

PibboRidePoint End(const PibboPath& path, bool last, std::string label)
{
    // The last pair starts two before the end: with 6 numbers, it is read from 4 and 5. The path
    // must hold at least one place.
    const std::size_t at = last ? path->size() - 2 : 0;
    return {(*path)[at], (*path)[at + 1], std::move(label), PibboRidePointSource::Map};
}
} // namespace

TEST_P(Tour, AerialMap)
{
    EnterTown();
    EnsureHudHost();
    PibboAerialMapController::Open();
    Shot("aerial-map", 1.5);
    Tap(Named{"Chip_Loot"});
    Shot("aerial-map-loot");
    Tap(Named{"Chip_All"});
    const auto markers = PibboAerialMapController::Active()->MarkerPois();
    // With fewer than two markers the tap is skipped, but the picture is still taken.
    if (markers.size() > 1)
        Tap(Named{"Pin_" + markers[1].Id});
    Shot("aerial-map-card", 1.2);
}

TEST_P(Tour, RideRoute)
{
    EnterTown();
    EnsureHudHost();
    const PibboPath path = StreetRoute();
    PibboRideRouteRenderer::ShowPreview(End(path, false, "Square"), End(path, true, "Harbour"), path);
    Shot("ride-route");
    PibboRideRoutePeek::Open(T("Your route", "Rute kamu"), T("1.1 km  •  ETA 4 min", "1,1 km  •  ETA 4 mnt"), {});
    Shot("route-peek", 1.5);
    PibboRideRoutePeek::Close();

    PibboRideWorldPicker::Open(T("Choose your pickup", "Pilih titik jemput"), End(path, true, ""), {}, {}, {});
    Shot("world-tap-picker");
    PibboRideWorldPicker::Close();

    PibboRideMapPicker::Open(T("Choose your destination", "Pilih tujuan"), End(path, false, ""), End(path, true, ""),
                             path, {}, {});
    Shot("far-map-picker", 2);
}
} // namespace Testing
