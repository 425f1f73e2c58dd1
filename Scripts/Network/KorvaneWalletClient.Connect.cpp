/*
 * Signs the player in with a wallet in two halves. The first asks the server for a challenge,
 * saves the attempt and opens the wallet; the second starts when the wallet's link returns, sends
 * the signature to the server and then links the address on chain. The attempt is kept in memory
 * and in the credential store, because the app may be closed between the halves. Once the
 * challenge has been requested, each half reports its end through FinishAuth, while a cancel only
 * clears the state and the status text.
 */
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Engine/Core/Crypto.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Storage/Preferences.h"
#include "Platform/KeyStore.h"
#include "Platform/Links.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/AuthClient.h"
#include "Scripts/Network/PibboLandOnlineSync.h"
#include "Scripts/Network/WalletClient.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr auto WalletType = "korvane";
constexpr auto BindPurpose = "bind";
constexpr auto LoginPurpose = "login";
constexpr std::int64_t PendingLifetimeSeconds = 300;
constexpr int LongestTextToSign = 512;
constexpr std::size_t VerifierBytes = 32;

std::string GeneratePkceVerifierHex()
{
    // Gives 64 hex characters. Only their SHA-256 goes out with the challenge request; the
    // verifier itself follows with the signature, which shows that the same client made both
    // requests.
    return ToHex(SecureRandomBytes(VerifierBytes));
}

/// The server's own words where it gave any.
std::string ErrorText(const ApiOutcome& outcome, const char* fallback)
{
    // The most specific text wins: the detail, then the title, then the error code, and the
    // fallback when all are missing.
    if (outcome.Problem && !outcome.Problem->Detail.empty())
        return outcome.Problem->Detail;
    if (outcome.Problem && outcome.Problem->Title)
        return *outcome.Problem->Title;
    return Text::OrIfEmpty(outcome.ErrorCode, fallback);
}

/// How an attempt ends when the player disconnected the wallet while it was being verified.
std::string DisconnectedText()
{
    return T("Wallet disconnected before the signature was verified.",
             "Wallet terputus sebelum tanda tangan terverifikasi.");
}

/// A signed-in account that has no wallet gets this one; in any other case the wallet signs in.
bool ShouldBind(const KorvaneWalletClient& client)
{
    // A missing AppManager counts as an account without a wallet. ApiClient must exist, which
    // BeginSignedConnectFlow tests before it starts the routine.
    const auto* app = AppManager::Instance();
    return ApiClient::Instance()->IsAuthenticated() && (!app || app->CurrentWalletAddress.empty()) &&
           !client.IsConnected();
}

/// Why the answer gives nothing to sign, if it does not.
std::optional<std::string> ProblemWith(const ApiResult<CoreWalletChallengeResponse>& result)
{
    const auto noChallenge = T("Could not get challenge from server.", "Gagal meminta challenge dari server.");
    if (!result.IsSuccess || !result.Data || !result.Data->Success)
        return Text::OrIfEmpty(ErrorText(result, "Challenge failed."), noChallenge);
    if (result.Data->Nonce.empty())
        return noChallenge;
    // This picks the text just as SignedConnectRoutine does for the pending attempt. The two must
    // stay alike, or the text checked here would not be the text that is signed.
    const int length = Text::Length(Text::OrIfEmpty(result.Data->Challenge, result.Data->Message));
    if (length == 0 || length > LongestTextToSign)
        return T("Invalid challenge returned by server.", "Challenge server tidak valid.");
    return std::nullopt;
}

/// The server's answer to a signature: a session after a login, a profile and a bonus after a bind, or a refusal.
struct Redemption
{
    std::optional<std::string> Refusal{};
    std::optional<AuthSession> Session{};
    CoreWalletBindResponse Binding{};
};

Routine<Redemption> Redeem(std::string purpose, CoreWalletLoginRequest proof)
{
    // Any purpose other than "bind" is redeemed as a login.
    if (purpose == BindPurpose)
    {
        const auto result = co_await WalletClient::Bind(std::move(proof));
        if (result.IsSuccess && result.Data && result.Data->Success)
            co_return Redemption{.Binding = *result.Data};
        co_return Redemption{.Refusal = ErrorText(result, "Wallet verification failed.")};
    }
    const auto result = co_await AuthClient::Web3Login(std::move(proof));
    if (result.IsSuccess && result.Data && !result.Data->AccessToken.empty())
        co_return Redemption{.Session = result.Data};
    co_return Redemption{.Refusal = ErrorText(result, "Wallet login verification failed.")};
}

void TellTheApp(const Redemption& redemption, const std::string& address, std::int64_t balanceVelts)
{
    auto* app = AppManager::Instance();
    // A session is present only after a login, so its absence marks a bind, where the player is
    // already signed in and just the profile changes.
    if (app && redemption.Session)
        app->PerformKorvaneWalletLogin(*redemption.Session, address, balanceVelts);
    else if (app)
        app->ApplyBoundWalletProfile(redemption.Binding.User, address, balanceVelts);
    if (auto* land = PibboLandOnlineSync::Instance())
        land->TriggerSync();
}

std::string SuccessText(const std::optional<BindBonusInfo>& bonus, const std::string& shortAddress)
{
    if (bonus && bonus->Granted)
        return T("Verified! +" + bonus->Amount + " ZUVI bonus queued.",
                 "Terverifikasi! Bonus +" + bonus->Amount + " ZUVI.");
    return T("Connected " + shortAddress, "Terhubung " + shortAddress);
}
} // namespace

void KorvaneWalletClient::BeginSignedConnectFlow(bool forceWebWallet)
{
    // Only the wait for the challenge blocks a second start. While the wallet is open the player
    // may begin again, and the new attempt then replaces the saved one.
    if (_challengeRequestInFlight)
        return;
    if (ApiClient::Instance())
        Start(SignedConnectRoutine(forceWebWallet));
    else
        OnWalletAuthCompleted.Raise(false, "API client unavailable.", "");
}

void KorvaneWalletClient::CancelPendingWalletConnect()
{
    _challengeRequestInFlight = _isWaitingForWalletApproval = false;
    ClearPendingAuth();
    OnWalletAuthStatus.Raise("");
}

Routine<> KorvaneWalletClient::SignedConnectRoutine(bool forceWebWallet)
{
    _challengeRequestInFlight = _isWaitingForWalletApproval = true;
    OnWalletAuthStatus.Raise(T("Requesting server challenge...", "Meminta challenge server..."));

    const auto verifier = GeneratePkceVerifierHex();
    // Decided once, before the wait, and saved as the purpose. The signature thus goes back to the
    // service that issued the challenge, even if the sign-in state changes in between.
    const bool binds = ShouldBind(*this);
    const auto request = [&] {
        return binds ? WalletClient::BindChallenge(WalletType, {}, Sha256Hex(verifier))
                     : AuthClient::WalletChallenge(WalletType, {}, Sha256Hex(verifier));
    };
    const auto result = co_await request();
    _challengeRequestInFlight = false;
    if (const auto problem = ProblemWith(result))
        co_return FinishAuth(false, *problem);

    // The 300 seconds run on the device's clock from the arrival of the challenge: saved at 1,000,
    // the attempt is still good at 1,300 and refused at 1,301.
    const PendingWalletAuth pending{.Nonce = result.Data->Nonce,
                                    .Message = Text::OrIfEmpty(result.Data->Challenge, result.Data->Message),
                                    .CodeVerifier = verifier,
                                    .Purpose = binds ? BindPurpose : LoginPurpose,
                                    .ExpiresUnix = Time::UnixSeconds() + PendingLifetimeSeconds};
    // Saved before the wallet opens, because the app may not be running any more when the answer
    // comes.
    SavePendingAuth(pending);
    HandToWallet(pending, forceWebWallet);
}

void KorvaneWalletClient::HandToWallet(const PendingWalletAuth& pending, bool forceWebWallet)
{
    ExpectNewCallback();
    // Escaped because the message may hold line breaks, spaces or '&', which would otherwise break
    // the link apart.
    const auto challenge = "&challenge=" + Url::Escape(pending.Message);
    const auto callback = "&callback=" + Url::Escape(CallbackSchemeUrl);
    // When the wallet app cannot be opened, this falls through to the web wallet, as it does when
    // the caller forces it.
    if (!forceWebWallet && TryOpenUri("korvane://connect?v=1&dapp=pibbogo" + challenge + callback))
        return OnWalletAuthStatus.Raise(
            T("Approve connection in Korvane Wallet...", "Setujui koneksi di Korvane Wallet..."));

    OnWalletAuthStatus.Raise(T("Opening Korvane Web Wallet...", "Membuka Korvane Web Wallet..."));
    // What is added begins with '&', so the web wallet's address must already contain a query.
    Service<Platform::Links>().Open(WebWalletUrl() + callback + challenge + "&nonce=" + Url::Escape(pending.Nonce));
}

Routine<> KorvaneWalletClient::RedeemSignedCallbackRoutine(PendingWalletAuth pending, WalletSignature signature)
{
    // Read before the server is asked, so that both checks below can tell whether the player
    // disconnected during a wait.
    const int generation = _linkGeneration;
    const auto address = signature.Address;
    _isWaitingForWalletApproval = true;
    OnWalletAuthStatus.Raise(T("Verifying ML-DSA-44 signature...", "Memverifikasi tanda tangan ML-DSA-44..."));

    const auto redemption =
        co_await Redeem(pending.Purpose, {WalletType, address, signature.PublicKey, signature.Signature, pending.Nonce,
                                          pending.CodeVerifier});
    // Stands before the session is set, so an answer that arrives after a disconnect does not sign
    // the player in.
    if (generation != _linkGeneration)
        co_return FinishAuth(false, DisconnectedText());
    if (redemption.Refusal)
        co_return FinishAuth(false, Text::OrIfEmpty(*redemption.Refusal, T("Signature verification failed.",
                                                                           "Verifikasi tanda tangan gagal.")));

    if (auto* api = ApiClient::Instance())
        api->SetSession(redemption.Session);
    // The sign-in stands even when the chain cannot be read, but not when the player disconnected meanwhile.
    const auto linked = co_await ConnectAddressRoutine(address);
    // ConnectAddressRoutine reports an unreadable chain and a disconnect alike as a failure, and
    // the generation tells them apart.
    if (!linked.Success && generation != _linkGeneration)
        co_return FinishAuth(false, DisconnectedText());

    // Cleared ahead of FinishAuth, so that the app no longer finds the client waiting while it is
    // being told.
    _isWaitingForWalletApproval = false;
    TellTheApp(redemption, address, BalanceVelts());
    FinishAuth(true, SuccessText(redemption.Binding.Bonus, Shorten(address)), address);
}

void KorvaneWalletClient::FinishAuth(bool success, const std::string& message, const std::string& address)
{
    // The flag falls before the events are raised, so a listener that reads it sees the finished
    // state. The status text comes first and the completion last.
    _isWaitingForWalletApproval = false;
    OnWalletAuthStatus.Raise(message);
    OnWalletAuthCompleted.Raise(success, message, address);
}

// The record holds the verifier, which is a secret, so it is kept with the credentials.

void KorvaneWalletClient::SavePendingAuth(const PendingWalletAuth& pending)
{
    _pendingAuth = pending;
    Platform::Credentials::Set(PrefKeyPendingAuth, ToJson(pending));
}

void KorvaneWalletClient::LoadPendingAuth()
{
    if (!Prefs::HasKey(PrefKeyPendingAuth))
        return;
    const auto stored = FromJson<PendingWalletAuth>(Platform::Credentials::Get(PrefKeyPendingAuth));
    // A record that cannot be read, has no nonce or has expired is deleted at once, so it is not
    // tried again on the next link.
    if (!stored || stored->Nonce.empty() || stored->ExpiresUnix < Time::UnixSeconds())
        return ClearPendingAuth();
    _pendingAuth = *stored;
    // A restored attempt means that the wallet still owes an answer, so the waiting state is
    // restored with it.
    _isWaitingForWalletApproval = true;
}

void KorvaneWalletClient::ClearPendingAuth()
{
    // Both copies have to go. If the stored one stayed, LoadPendingAuth would bring a used attempt
    // back for the next link.
    _pendingAuth.reset();
    Platform::Credentials::Delete(PrefKeyPendingAuth);
}
} // namespace ZuviQuest::Network
