#pragma once

#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/JastipDtos.h"

namespace ZuviQuest::Network
{
/// The personal-shopper service of the game server.
class PibboJastipApi
{
public:
    /// Needs no signed-in user.
    static Routine<ApiResult<JastipConfigResponse>> GetConfig();
    static Routine<ApiResult<JastipOrderResponse>> VerifyEscrow(std::string orderId, std::string action,
                                                                std::string txHash, std::string evidenceHash);
};
} // namespace ZuviQuest::Network
