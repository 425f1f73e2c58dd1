#include "Scripts/Network/PibboRideApi.h"

namespace ZuviQuest::Network
{
std::string PibboRideApi::ExtractErrorCode(const ApiOutcome* /*result*/)
{
    return {}; // TODO
}

std::string PibboRideApi::ErrorMessage(const ApiOutcome* /*result*/)
{
    return {}; // TODO
}
} // namespace ZuviQuest::Network
