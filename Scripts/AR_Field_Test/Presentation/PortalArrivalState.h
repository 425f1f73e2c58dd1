#pragma once

namespace ZuviQuest::ARRaid::Phase0
{
/// The arrival runs Opening, Emerging, Closing and ends in Stable, so the value order is not the time order.
enum class PortalArrivalState
{
    Dormant = 0,
    Opening = 1,
    Emerging = 2,
    Stable = 3,
    Closing = 4
};

/// The state's name as the operator screens and the telemetry print it.
const char* PortalArrivalStateName(PortalArrivalState state);
} // namespace ZuviQuest::ARRaid::Phase0
