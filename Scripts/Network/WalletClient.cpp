/*
 * Prepares the two steps of binding a wallet, the challenge and then the bind, and posts each
 * through `ApiClient`. The short overloads fill in a request and hand it to the full ones, so that
 * trimming and gating happen in one place.
 */
#include "Scripts/Network/WalletClient.h"

#include "Engine/Core/Text.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Network
{
namespace
{
/// The server judges the session; before the transport exists nothing is sent.
const ApiGate TransportOnly{.Refusal = ApiOutcome::NoTransport()};
} // namespace

Routine<ApiResult<CoreWalletChallengeResponse>> WalletClient::BindChallenge(std::string walletType,
                                                                            std::string_view walletAddress,
                                                                            std::string_view codeChallenge)
{
    // The address and the code challenge lose surrounding blanks; the wallet type goes out as
    // given.
    const CoreWalletChallengeRequest request{std::move(walletType), Text::Trim(walletAddress),
                                             Text::Trim(codeChallenge)};
    return ApiClient::Request<CoreWalletChallengeResponse>(TransportOnly, "POST", "/me/wallet/challenge", request);
}

Routine<ApiResult<CoreWalletChallengeResponse>> WalletClient::BindChallenge(std::string_view walletAddress)
{
    // The wallet type and code challenge stay blank here.
    return BindChallenge({}, walletAddress, {});
}

Routine<ApiResult<CoreWalletBindResponse>> WalletClient::Bind(CoreWalletBindRequest request)
{
    // Just these two fields are trimmed. Address, signature and nonce must already be in the form
    // to be sent.
    request.PublicKey = Text::Trim(request.PublicKey);
    request.CodeVerifier = Text::Trim(request.CodeVerifier);
    return ApiClient::Request<CoreWalletBindResponse>(TransportOnly, "POST", "/me/wallet/bind", request);
}

Routine<ApiResult<CoreWalletBindResponse>> WalletClient::Bind(std::string walletAddress, std::string nonce,
                                                              std::string signature)
{
    // Fields not named here, the public key and code verifier among them, keep their defaults.
    return Bind(
        {.WalletAddress = std::move(walletAddress), .Signature = std::move(signature), .Nonce = std::move(nonce)});
}
} // namespace ZuviQuest::Network
