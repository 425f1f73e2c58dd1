#include "Scripts/Network/PibboJastipApi.h"

namespace ZuviQuest::Network
{
Routine<ApiResult<JastipConfigResponse>> PibboJastipApi::GetConfig()
{
    // TODO: GET /jastip/config.
    co_return ApiResult<JastipConfigResponse>::Fail("NO_API", 0);
}

Routine<ApiResult<JastipOrderResponse>> PibboJastipApi::VerifyEscrow(std::string /*orderId*/, std::string /*action*/,
                                                                     std::string /*txHash*/,
                                                                     std::string /*evidenceHash*/)
{
    // TODO: POST /jastip/orders/{id}/escrow-verify.
    co_return ApiResult<JastipOrderResponse>::Fail("NO_API", 0);
}
} // namespace ZuviQuest::Network
