/*
 * Maps each portal arrival state to a static string that callers need not free.
 */
#include "Scripts/AR_Field_Test/Presentation/PortalArrivalState.h"

namespace ZuviQuest::ARRaid::Phase0
{
const char* PortalArrivalStateName(PortalArrivalState state)
{
    switch (state)
    {
    case PortalArrivalState::Dormant: return "Dormant";
    case PortalArrivalState::Opening: return "Opening";
    case PortalArrivalState::Emerging: return "Emerging";
    case PortalArrivalState::Stable: return "Stable";
    case PortalArrivalState::Closing: return "Closing";
    }
    // Reached only by a value outside the five enumerators, since each of them returns above.
    return "Unknown";
}
} // namespace ZuviQuest::ARRaid::Phase0
