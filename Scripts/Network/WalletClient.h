#pragma once

#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/AuthDtos.h"

namespace ZuviQuest::Network
{
/// Binds a verified wallet to the account that is signed in. Blank optional values are left out of the requests.
/// There must be an `ApiClient`.
class WalletClient
{
public:
    static Routine<ApiResult<CoreWalletChallengeResponse>> BindChallenge(std::string walletType,
                                                                         std::string_view walletAddress,
                                                                         std::string_view codeChallenge);
    static Routine<ApiResult<CoreWalletChallengeResponse>> BindChallenge(std::string_view walletAddress);

    static Routine<ApiResult<CoreWalletBindResponse>> Bind(CoreWalletBindRequest request);
    static Routine<ApiResult<CoreWalletBindResponse>> Bind(std::string walletAddress, std::string nonce,
                                                           std::string signature);
};
} // namespace ZuviQuest::Network
