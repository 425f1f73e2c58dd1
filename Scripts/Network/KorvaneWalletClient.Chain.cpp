/*
 * Reads the network status, gas fees, pool rates and account balances over HTTP and keeps them in
 * the client's members. A plain refresh and a connect take the same path: status and rates first,
 * then the account, then its token objects, with the connect also storing the link at the end.
 * Values that cannot be read mostly keep their last known state. Whatever belongs to an address
 * carries the link generation from before the wait, and an answer that comes back under another
 * generation is dropped.
 */
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Engine/Core/JsonRecord.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Scripts/Network/JsonScanner.h"

namespace ZuviQuest::Network
{
using namespace JsonScanner;

namespace
{
constexpr float StatusTimeoutSeconds = 8;
constexpr float OracleTimeoutSeconds = 6;
constexpr float AccountTimeoutSeconds = 10;
constexpr float ObjectsTimeoutSeconds = 8;

constexpr std::string_view KvnAsset = "kvn:native";
constexpr std::string_view KusdAsset = "kvn:kusd";

constexpr auto NotLinkedMessage = "Connect a verified Korvane Wallet first.";

struct NetworkStatusDto
{
    std::string ChainId;
    std::int64_t Height = 0;
    std::int64_t Epoch = 0;
    std::int64_t EpochDurationMs = 0;
    bool DevFaucetEnabled = false;
    JSON_FIELDS_SNAKE(ChainId, Height, Epoch, EpochDurationMs, DevFaucetEnabled)
};

struct AccountSummaryDto
{
    std::string Address;
    std::int64_t Balance = 0;
    std::string BalanceKvn;
    std::int64_t NextNonce = 0;
    bool HasCachedPubkey = false;
    JSON_FIELDS_SNAKE(Address, Balance, BalanceKvn, NextNonce, HasCachedPubkey)
};

struct GasConfigDto
{
    std::int64_t BaseFeeTransfer = 0;
    std::int64_t BaseFeeMarket = 0;
    std::int64_t BaseFeeAiSpend = 0;
    std::int64_t PerByteFee = 0;
    bool GasEnabled = false;
    JSON_FIELDS_SNAKE(BaseFeeTransfer, BaseFeeMarket, BaseFeeAiSpend, PerByteFee, GasEnabled)
};

// The URL is taken by value so that the routine owns it while it waits.
Routine<HttpResponse> Get(std::string url, float timeoutSeconds)
{
    return Http::Send({.Url = std::move(url), .TimeoutSeconds = timeoutSeconds});
}

bool HasBody(const HttpResponse& response)
{
    return response.IsSuccess() && !response.Body.empty();
}

/// The objects of a list, but for those whose status says that they are out of use.
std::vector<std::string_view> ActiveObjects(std::string_view json)
{
    // The views point into `json`, so the response body must outlive the list.
    std::vector<std::string_view> objects;
    std::size_t cursor = 0;
    for (std::string_view object; TryNextJsonObject(json, cursor, object);)
    {
        const auto status = ExtractJsonString(object, "status");
        // An object without a status counts as active, while one with any word other than "Active"
        // is left out.
        if (status.empty() || Text::EqualsIgnoreCase(status, "Active"))
            objects.push_back(object);
    }
    return objects;
}

std::string AssetOf(std::string_view object)
{
    // The order is a ranking: "denom" is read only when "asset_id" is missing or empty, and
    // "asset" only after both.
    for (const auto* key : {"asset_id", "denom", "asset"})
    {
        if (auto asset = ExtractJsonString(object, key); !asset.empty())
            return asset;
    }
    return {};
}

std::int64_t SumOf(std::string_view asset, const std::vector<std::string_view>& objects)
{
    std::int64_t sum = 0;
    for (const auto object : objects)
    {
        auto amount = ExtractJsonLong(object, "balance_base_units");
        // A missing key reads as 0, so an object that has only "balance": 700 counts with 700. If
        // neither key holds a positive number, the object adds nothing.
        if (amount <= 0)
            amount = ExtractJsonLong(object, "balance");
        if (amount > 0 && Text::EqualsIgnoreCase(AssetOf(object), asset))
            sum = SaturatingAdd64(sum, amount);
    }
    return sum;
}

struct PoolSide
{
    std::string Asset;
    double Reserve; ///< Base units.

    bool Is(std::string_view asset) const { return Text::EqualsIgnoreCase(Asset, asset); }
};
} // namespace

void KorvaneWalletClient::RefreshAllAsync()
{
    Start(RefreshStatusAndAccountRoutine());
}

Routine<> KorvaneWalletClient::RefreshStatusAndAccountRoutine()
{
    co_await FetchNetworkStatus();
    co_await FetchGasAndDexOracleRoutine();
    if (IsConnected())
    {
        // Copied together before the waits, since the member may hold another address, or none, by
        // the time an answer arrives.
        const auto address = _connectedAddress;
        const int generation = _linkGeneration;
        co_await FetchAccount(address, generation);
        co_await FetchAccountObjectsRoutine(address, generation);
    }
    // Raised even when nothing could be read, so listeners also hear of a network that has become
    // unreachable.
    OnWalletStateChanged.Raise();
}

void KorvaneWalletClient::RefreshConnectedBalances(Completion onComplete)
{
    // The callback is called here only for the refusal. Otherwise it is handed to Run along with
    // the routine.
    if (IsValidKorvaneAddress(_connectedAddress))
        Run(ConnectAddressRoutine(_connectedAddress), std::move(onComplete));
    else if (onComplete)
        onComplete(false, NotLinkedMessage);
}

Routine<KorvaneWalletClient::Outcome> KorvaneWalletClient::ConnectAddressRoutine(std::string address)
{
    // Must be read before the first wait, or a disconnect during the status requests would go
    // unnoticed. The address is a by-value parameter for a like reason: RefreshConnectedBalances
    // passes a member that may change meanwhile.
    const int generation = _linkGeneration;
    _lastError.clear();
    co_await FetchNetworkStatus();
    co_await FetchGasAndDexOracleRoutine();

    const auto account = co_await FetchAccount(address, generation);
    // The outcome of the objects is not looked at: if they cannot be read, the connect still
    // succeeds with the token balances held before.
    if (account.Success)
        co_await FetchAccountObjectsRoutine(address, generation);
    // Tested ahead of the account's own failure, so that a disconnect by the player is neither
    // logged nor kept as the last error.
    if (generation != _linkGeneration)
        co_return Outcome{false, NotLinkedMessage};
    if (!account.Success)
    {
        _lastError = account.Message;
        Log::Warning("[KorvaneWalletClient] Connect failed for {}: {}", address, account.Message);
        co_return Outcome{false, Text::OrIfEmpty(account.Message, "Could not reach Korvane RPC.")};
    }

    // Only an account that was read gets this far, so a failed connect leaves the stored link as
    // it was.
    StoreLink(address);
    Log::Message("[KorvaneWalletClient] Connected Native Chain: {} | {} | {} | Chain={} #{}", address,
                 FormatKvn(BalanceVelts()), FormatKusd(KusdBalanceUnits()), _chainId, _latestHeight);
    OnWalletStateChanged.Raise();
    co_return Outcome{true, "Connected " + GetShortAddress() + " • " + FormatKvn(BalanceVelts())};
}

Routine<bool> KorvaneWalletClient::FetchNetworkStatus()
{
    bool reachable = false;
    const std::array urls{RpcBaseUrl() + "/status", ScanFallbackUrl() + "/status"};
    // The fallback is asked only when the first address fails, cannot be parsed or names no chain.
    // An answer without a chain id therefore counts as no answer.
    for (const auto& url : urls)
    {
        const auto response = co_await Get(url, StatusTimeoutSeconds);
        if (!response.IsSuccess())
            continue;
        const auto status = FromJson<NetworkStatusDto>(response.Body);
        if (!status)
            Log::Warning("[KorvaneWalletClient] Status parse error ({}): {}", url, status.Error);
        if (!status || status->ChainId.empty())
            continue;
        _chainId = status->ChainId;
        _latestHeight = status->Height;
        _epoch = status->Epoch;
        _devFaucetEnabled = status->DevFaucetEnabled;
        reachable = true;
        break;
    }

    // Asked after the loop because the node's status overwrites the flag. This answer can only
    // turn it on, so a faucet reported by either source is enough.
    const auto faucet = co_await Get(BoundedFaucetBaseUrl() + "/faucet/status", OracleTimeoutSeconds);
    if (HasBody(faucet) && ExtractJsonBool(faucet.Body, "available"))
        _devFaucetEnabled = true;

    _isNetworkReachable = reachable;
    co_return reachable;
}

Routine<> KorvaneWalletClient::FetchGasAndDexOracleRoutine()
{
    const auto gasResponse = co_await Get(RpcBaseUrl() + "/gas/config", OracleTimeoutSeconds);
    if (const auto gas = FromJson<GasConfigDto>(gasResponse.Body); gas && gasResponse.IsSuccess())
    {
        // A fee that is missing or zero keeps the earlier value, which EstimatedGasTxCount divides
        // by.
        if (gas->BaseFeeTransfer > 0)
            _baseTransferGasVelts = gas->BaseFeeTransfer;
        if (gas->BaseFeeMarket > 0)
            _baseMarketGasVelts = gas->BaseFeeMarket;
    }

    const auto pools = co_await Get(RpcBaseUrl() + "/dex/pools", OracleTimeoutSeconds);
    if (HasBody(pools))
        TryParseDexPools(pools.Body);
}

void KorvaneWalletClient::TryParseDexPools(std::string_view json)
{
    // When several pools match the same pair, the last in the list sets the rate.
    for (const auto pool : ActiveObjects(json))
        ReadPool(pool);
}

void KorvaneWalletClient::ReadPool(std::string_view pool)
{
    const auto id = ExtractJsonString(pool, "pool_id");
    const PoolSide first{ExtractJsonString(pool, "asset_0"), ExtractJsonDouble(pool, "reserve_0")};
    const PoolSide second{ExtractJsonString(pool, "asset_1"), ExtractJsonDouble(pool, "reserve_1")};
    // Both sides must hold something and one must be KVN, as every rate here is worked out against
    // KVN.
    if (first.Reserve <= 0 || second.Reserve <= 0 || (!first.Is(KvnAsset) && !second.Is(KvnAsset)))
        return;

    // The pool may list its assets in either order, so the sides are sorted into KVN and the other
    // one.
    const auto& other = first.Is(KvnAsset) ? second : first;
    const double kvn = (first.Is(KvnAsset) ? first : second).Reserve / VeltsPerKvn;
    // A match by id stands in for an unknown asset name, but only when KVN is listed first.
    const bool isStableById = first.Is(KvnAsset) && Text::EqualsIgnoreCase(id, KvnKusdPoolId());
    if ((other.Is(KusdAsset) || isStableById) && kvn > 0)
    {
        // With reserves of 500 KVN and 250 KUSD the rate is 250 / 500 = 0.5 KUSD per KVN.
        _liveKusdPerKvn = other.Reserve / UnitsPerKusd / kvn;
        _hasLiveDexRate = true;
        _activeDexPoolId = id;
    }

    const double pibbo = other.Reserve / AtomsPerPibbo;
    if ((other.Is(PibboTokenDenom()) || Text::EqualsIgnoreCase(id, PibboKvnPoolId())) && pibbo > 0)
    {
        // Here KVN is divided by the token, the other way round from the KUSD rate: 500 KVN
        // against 2,000 PIBBO give 0.25 KVN per PIBBO.
        _liveKvnPerPibbo = kvn / pibbo;
        _hasLivePibboPoolRate = true;
    }
}

Routine<KorvaneWalletClient::Outcome> KorvaneWalletClient::FetchAccount(std::string address, int generation)
{
    const auto path = "/account/" + Url::Escape(address);
    auto response = co_await Get(RpcBaseUrl() + path, AccountTimeoutSeconds);
    if (!response.IsSuccess())
        response = co_await Get(ScanFallbackUrl() + path, AccountTimeoutSeconds);

    // One test after both requests is enough, as nothing is written to the account before it.
    if (generation != _linkGeneration)
        co_return Outcome{false, NotLinkedMessage};
    if (!response.IsSuccess())
        co_return Outcome{false, "Korvane RPC error: " + response.Error};
    co_return ParseAccountResponse(response.Body);
}

KorvaneWalletClient::Outcome KorvaneWalletClient::ParseAccountResponse(std::string_view json)
{
    // A blank body is read as JSON null, so it ends in the "Empty account response" message below
    // and not in a parse error.
    const auto parsed = FromJson<std::optional<AccountSummaryDto>>(Text::OrIfBlank(json, "null"));
    if (!parsed)
        return {false, "Account parse error: " + parsed.Error};
    const auto& account = *parsed;
    if (!account)
        return {false, "Empty account response from Korvane RPC."};

    // Only the fields of this answer are replaced. The token balances belong to
    // FetchAccountObjectsRoutine and stay until it has run.
    _account.BalanceVelts = account->Balance;
    _account.NextNonce = account->NextNonce;
    _account.HasCachedPubkey = account->HasCachedPubkey;
    return {true};
}

Routine<> KorvaneWalletClient::FetchAccountObjectsRoutine(std::string address, int generation)
{
    if (address.empty())
        co_return;
    const auto response = co_await Get(RpcBaseUrl() + "/objects/" + Url::Escape(address), ObjectsTimeoutSeconds);
    // A failed or outdated answer leaves the token balances alone, whereas a good one that lists
    // no matching object sets them to 0.
    if (!HasBody(response) || generation != _linkGeneration)
        co_return;

    const auto objects = ActiveObjects(response.Body);
    _account.KusdBalanceUnits = SumOf(KusdAsset, objects);
    _account.PibboBalanceAtoms = SumOf(PibboTokenDenom(), objects);
}
} // namespace ZuviQuest::Network
