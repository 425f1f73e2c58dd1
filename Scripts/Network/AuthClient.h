#pragma once

#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/AuthDtos.h"

namespace ZuviQuest::Network
{
/// The game server's account endpoints. It stores nothing: callers hand a session to `ApiClient::SetSession`.
/// Without an `ApiClient` every call fails at once.
class AuthClient
{
public:
    /// Each call draws a new idempotency key.
    static Routine<ApiResult<AuthSession>> Register(RegisterRequest request);
    static Routine<ApiResult<AuthSession>> Login(LoginRequest request);
    /// A blank address or code challenge is left out.
    static Routine<ApiResult<CoreWalletChallengeResponse>> WalletChallenge(std::string walletType,
                                                                           std::string walletAddress,
                                                                           std::string codeChallenge);
    static Routine<ApiResult<AuthSession>> Web3Login(CoreWalletLoginRequest request);
    static Routine<ApiResult<AuthSession>> Refresh(std::string refreshToken);
    static Routine<ApiResult<Json>> Logout();
    /// A success always has a profile with an id; an answer without one is the failure "INVALID_PROFILE".
    static Routine<ApiResult<UserProfile>> Me();
};
} // namespace ZuviQuest::Network
