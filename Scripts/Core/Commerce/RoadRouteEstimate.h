#pragma once

#include "Scripts/Core/Commerce/PibboActiveOrder.h"

#include <string>

namespace ZuviQuest::Core
{
/// The answer of a road route request (`PibboCommerceEngine::FetchRoadRoute`).
struct RoadRouteEstimate
{
    static constexpr auto LiveLabel = "Live Road Route (OSRM)";
    static constexpr auto OfflineLabel = "Road Estimate (Offline)";
    static constexpr auto OutOfRangeLabel = "Out of range";

    float RoadDistanceKm = 0;
    int EtaMinutes = 0;
    /// The values came from the routing service.
    bool IsRealOsrmRoute = false;
    /// One of the three labels above, or what a demonstration names as its source.
    std::string SourceLabel;
    /// The road's geometry, or the straight line from the start to the end.
    PibboPath PathLatLon;
    /// The two points lie more than 60 km apart in a straight line.
    bool OutOfRange = false;
};
} // namespace ZuviQuest::Core
