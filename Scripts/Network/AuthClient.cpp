#include "Scripts/Network/AuthClient.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Network
{
namespace
{
template <class T>
Routine<ApiResult<T>> Post(std::string path, ApiBody body, std::string idempotencyKey = {})
{
    ApiClient* api = ApiClient::Instance();
    if (!api)
        co_return ApiResult<T>::Fail("NETWORK_ERROR", -1);
    co_return co_await api->SendAsync<T>("POST", std::move(path), std::move(body), std::move(idempotencyKey));
}
} // namespace

Routine<ApiResult<AuthSession>> AuthClient::Register(RegisterRequest request)
{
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
    ApiClient* api = ApiClient::Instance();
    if (!api)
        co_return Result::Fail("INVALID_PROFILE", -1);
    const auto me = co_await api->SendAsync<MeResponse>("GET", "/me");
    if (me.Data && me.Data->Success && me.Data->User && !me.Data->User->Id.empty())
        co_return Result::Ok(me.Data->User, me.HttpStatus);
    co_return me.IsSuccess ? Result::Fail("INVALID_PROFILE", me.HttpStatus) : Result::Fail(me);
}
} // namespace ZuviQuest::Network
