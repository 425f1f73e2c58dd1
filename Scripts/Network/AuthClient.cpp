/*
 * Wraps the server's sign-in, token and profile endpoints in typed calls. Requests under "/auth/"
 * go through Post, which ApiClient never renews or repeats after a 401, while Me uses "/me" and
 * gets both. No method stores a session it receives; it is handed to the caller in the result.
 */
#include "Scripts/Network/AuthClient.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Network
{
namespace
{
/// Signing in needs only the transport; before it exists the caller hears what no answer would have said.
const ApiGate TransportOnly{.Refusal = {.HttpStatus = -1, .ErrorCode = "NETWORK_ERROR"}};

template <class T>
Routine<ApiResult<T>> Post(std::string path, ApiBody body, std::string idempotencyKey = {})
{
    return ApiClient::Request<T>(TransportOnly, "POST", std::move(path), std::move(body), std::move(idempotencyKey));
}
} // namespace

Routine<ApiResult<AuthSession>> AuthClient::Register(RegisterRequest request)
{
    // The key is new on each call, so calling Register again is a separate request to the server,
    // not a repeat of the first.
    return Post<AuthSession>("/auth/register", request, NewUuid());
}

Routine<ApiResult<AuthSession>> AuthClient::Login(LoginRequest request)
{
    return Post<AuthSession>("/auth/login", request);
}

Routine<ApiResult<CoreWalletChallengeResponse>> AuthClient::WalletChallenge(std::string walletType,
                                                                            std::string walletAddress,
                                                                            std::string codeChallenge)
{
    // Surrounding blanks are cut from the address and the code challenge; the wallet type goes out
    // as given.
    const CoreWalletChallengeRequest request{walletType, Text::Trim(walletAddress), Text::Trim(codeChallenge)};
    return Post<CoreWalletChallengeResponse>("/auth/wallet/challenge", request);
}

Routine<ApiResult<AuthSession>> AuthClient::Web3Login(CoreWalletLoginRequest request)
{
    return Post<AuthSession>("/auth/web3-login", request);
}

Routine<ApiResult<AuthSession>> AuthClient::Refresh(std::string refreshToken)
{
    return Post<AuthSession>("/auth/refresh", RefreshRequest{std::move(refreshToken)});
}

Routine<ApiResult<Json>> AuthClient::Logout()
{
    return Post<Json>("/auth/logout", {});
}

Routine<ApiResult<UserProfile>> AuthClient::Me()
{
    using Result = ApiResult<UserProfile>;
    const auto me = co_await ApiClient::Request<MeResponse>(
        {.Refusal = {.HttpStatus = -1, .ErrorCode = "INVALID_PROFILE"}}, "GET", "/me");
    // A profile counts only with the success flag, a user and a non-empty id.
    if (me.Data && me.Data->Success && me.Data->User && !me.Data->User->Id.empty())
        co_return Result::Ok(me.Data->User, me.HttpStatus);
    // A 200 without such a user becomes INVALID_PROFILE with status 200, while a failed call keeps
    // its own code, status and problem.
    co_return me.IsSuccess ? Result::Fail("INVALID_PROFILE", me.HttpStatus) : Result::Fail(me);
}
} // namespace ZuviQuest::Network
