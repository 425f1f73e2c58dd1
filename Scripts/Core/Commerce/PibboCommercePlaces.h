#pragma once

#include "Scripts/Core/Commerce/PartnerCatalogItem.h"
#include "Scripts/Core/Commerce/PibboLocationPreset.h"

#include <array>
#include <optional>
#include <vector>

namespace ZuviQuest::Core
{
/// The places the commerce screens offer without a server: the built-in destinations and demonstration items, the
/// presets near a point, and great-circle distances. Pure.
class PibboCommercePlaces
{
public:
    /// The farthest a ride may go, in a straight line.
    static constexpr double MaxRideStraightKm = 60.0;

    /// The six built-in destinations.
    static const std::array<PibboLocationPreset, 6>& BatamDestinations();
    /// The four built-in demonstration items.
    static const std::array<PartnerCatalogItem, 4>& PartnerCatalog();
    /// The presets within `MaxRideStraightKm` of the point, in preset order.
    static std::vector<PibboLocationPreset> RideDestinationsNear(double lat, double lon);
    /// The nearest preset within `maxMeters`; of equals, the later one.
    static std::optional<PibboLocationPreset> NearestPreset(double lat, double lon, double maxMeters);
    /// The great-circle distance in km on a sphere 12,742 km across.
    static double HaversineKm(double lat1, double lon1, double lat2, double lon2);
};
} // namespace ZuviQuest::Core
