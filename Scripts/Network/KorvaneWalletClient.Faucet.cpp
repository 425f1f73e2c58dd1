/*
 * Asks the faucets for test KVN and then watches the chain until the balance rises. A request
 * checks the linked address, offers a main grant to the faucets in turn until one accepts, and
 * follows it with a small gas grant. It then polls the account for about 15 seconds. The link
 * generation taken at the start is compared again after the waits, so a request that outlives its
 * link ends as a failure and does not restore that link.
 */
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Engine/Core/Crypto.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Http.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/JsonScanner.h"

namespace ZuviQuest::Network
{
namespace
{
// 1000 times 100,000,000 is 100,000,000,000 Velts, which does not fit in 32 bits, so amounts stay
// 64-bit throughout.
constexpr std::int64_t MainGrantVelts = 1000 * KorvaneWalletClient::VeltsPerKvn;
constexpr std::int64_t GasTopUpVelts = KorvaneWalletClient::VeltsPerKvn;
constexpr float PostTimeoutSeconds = 10;
constexpr float PollIntervalSeconds = 2;
constexpr double PollSeconds = 15;
constexpr int TooManyRequests = 429;
constexpr int LongestQuotedBody = 160;

constexpr auto NotLinkedMessage = "Connect and sign with Korvane Wallet first.";

std::string GenerateHexObjectId()
{
    return "0x" + ToHex(SecureRandomBytes(16));
}

std::string GrantBody(const std::string& address, std::int64_t velts)
{
    return Json{{"address", address}, {"object_id", GenerateHexObjectId()}, {"amount", velts}}.Dump();
}

Routine<HttpResponse> PostJson(std::string url, std::string body)
{
    return Http::Send({.Method = "POST",
                       .Url = std::move(url),
                       .Headers = {{"Content-Type", "application/json"}},
                       .Body = std::move(body),
                       .TimeoutSeconds = PostTimeoutSeconds});
}

std::string ParseFaucetErrorBody(std::string_view body, int status, const std::string& transportError)
{
    // With no body, only the status and the transport error are left: 503 and "Unavailable" give
    // "503 Unavailable", and status 0 without an error gives "Network error".
    if (Text::IsBlank(body))
        return status > 0 ? Format("{0} {1}", status, transportError)
                          : Text::OrIfEmpty(transportError, "Network error");

    const auto code = JsonScanner::ExtractJsonString(body, "code");
    // The first key with a non-empty text wins, in this order. Code "BUSY" with error "Try later"
    // gives "[BUSY] Try later"; the rate limit prefix is used only when there is no code.
    for (const auto* key : {"error", "message", "detail"})
    {
        const auto error = JsonScanner::ExtractJsonString(body, key);
        if (error.empty())
            continue;
        if (!code.empty())
            return Format("[{0}] {1}", code, error);
        return status == TooManyRequests ? "Rate limit (429): " + error : error;
    }
    if (!code.empty())
        return "Faucet error (" + code + ")";

    // The body had none of the known fields, so it is quoted itself, cut to keep the message
    // short: 200 characters become the first 160 and three dots.
    auto quoted = Text::Trim(body);
    if (Text::Length(quoted) > LongestQuotedBody)
        quoted = Text::Left(quoted, LongestQuotedBody) + "...";
    return status > 0 ? Format("HTTP {0}: {1}", status, quoted) : quoted;
}

/// Posts the grant to the first faucet that takes it, and the gas after it. Returns the error when none does.
Routine<std::optional<std::string>> RequestGrants(std::string address)
{
    const std::array faucets{KorvaneWalletClient::BoundedFaucetBaseUrl(), KorvaneWalletClient::RpcBaseUrl(),
                             KorvaneWalletClient::ScanFallbackUrl()};
    // Built once, so each faucet tried gets the same object id. The gas grant below gets an id of
    // its own.
    const auto mainBody = GrantBody(address, MainGrantVelts);
    // Overwritten by each failure, so the caller sees the error of the last faucet tried.
    std::string error;
    for (const auto& faucet : faucets)
    {
        const auto response = co_await PostJson(faucet + "/faucet", mainBody);
        if (response.IsSuccess())
        {
            // The answer is not examined: the request counts as granted once the main grant is
            // accepted.
            co_await PostJson(faucet + "/faucet", GrantBody(address, GasTopUpVelts));
            co_return std::nullopt;
        }
        error = ParseFaucetErrorBody(response.Body, response.Status, response.Error);
        // The proxy's limit is the one that counts; going on to the nodes would dodge it.
        if (&faucet == &faucets.front() && response.Status == TooManyRequests)
            break;
    }
    co_return Text::OrIfEmpty(error, "Faucet unavailable right now.");
}
} // namespace

void KorvaneWalletClient::RequestDevnetFaucet(Completion onComplete)
{
    // An empty or malformed address fails here, before any request is sent. The routine gets the
    // normalised copy.
    if (std::string address; IsValidKorvaneAddress(_connectedAddress, address))
        Run(RequestDevnetFaucetRoutine(address), std::move(onComplete));
    else if (onComplete)
        onComplete(false, NotLinkedMessage);
}

Routine<KorvaneWalletClient::Outcome> KorvaneWalletClient::RequestDevnetFaucetRoutine(std::string address)
{
    // Both values are taken before the first wait. A balance read after the grant might already
    // include it, and the polling would then see no rise.
    const int generation = _linkGeneration;
    const auto balanceBefore = BalanceVelts();
    if (const auto error = co_await RequestGrants(address))
        co_return Outcome{false, *error};

    const bool confirmed = co_await AwaitBalanceAbove(balanceBefore, address, generation);
    // A disconnect, or a link to another address, raises the generation. Storing the address after
    // that would bring back a link the player has dropped.
    if (generation != _linkGeneration)
        co_return Outcome{false, NotLinkedMessage};
    StoreLink(address);
    OnWalletStateChanged.Raise();

    // Still a success, because a faucet accepted the grant; only the balance has not shown it yet.
    if (!confirmed)
    {
        Log::Message("[KorvaneWalletClient] Devnet Faucet submitted for {} (pending block confirmation)", address);
        co_return Outcome{
            true, T("Faucet sent! Balance updates on next block.", "Faucet terkirim! Saldo masuk di blok berikutnya.")};
    }
    const auto balance = FormatKvn(BalanceVelts());
    Log::Message("[KorvaneWalletClient] Devnet Faucet confirmed for {} -> {}", address, balance);
    co_return Outcome{true, T("Faucet confirmed! " + balance, "Faucet terkonfirmasi! " + balance)};
}

Routine<bool> KorvaneWalletClient::AwaitBalanceAbove(std::int64_t velts, std::string address, int generation)
{
    // The time is tested only between rounds, so a round under way is finished even past the
    // limit. If the reads took no time, rounds would begin at 0, 2, 4 and so on to 14 seconds,
    // eight in all.
    const double start = Time::RealPrecise();
    while (Time::RealPrecise() - start < PollSeconds && generation == _linkGeneration)
    {
        co_await RealSeconds(PollIntervalSeconds);
        co_await FetchAccount(address, generation);
        co_await FetchAccountObjectsRoutine(address, generation);
        // Any rise above the starting balance ends the wait; the amount is not compared with the
        // grant.
        if (BalanceVelts() > velts)
            co_return true;
    }
    co_return false;
}
} // namespace ZuviQuest::Network
