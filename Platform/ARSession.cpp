/*
 * Writes trackable ids as text.
 */
#include "Platform/ARSession.h"

#include <fmt/format.h>

namespace Platform
{
std::string TrackableId::ToString() const
{
    // Zero padding keeps every result 33 characters long.
    return fmt::format("{:016X}-{:016X}", SubId1, SubId2);
}
} // namespace Platform
