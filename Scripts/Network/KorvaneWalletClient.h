#pragma once

#include "Engine/Core/JsonRecord.h"
#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/RideDtos.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace ZuviQuest::Network
{
/// The one signed connect that waits for the wallet app. It is stored, so that it survives a restart.
struct PendingWalletAuth
{
    std::string Nonce;
    std::string Message; ///< The exact text that the wallet is asked to sign.
    std::string CodeVerifier;
    std::string Purpose; ///< "bind" or "login".
    std::int64_t ExpiresUnix = 0;

    void Fields(auto& field)
    {
        field("nonce", Nonce)("message", Message)("codeVerifier", CodeVerifier);
        field("purpose", Purpose)("expiresUnix", ExpiresUnix);
    }
};

/// What the escrow page needs for one action on one order. Amounts are base units of the asset.
struct EscrowCheckout
{
    KnownWord<EscrowAction> Action{};
    std::string Service{};
    std::string OrderId{};
    std::string OrderHex{};
    std::string AssetSymbol = "KVN";
    std::int64_t CourierUnits = 0;
    std::int64_t MerchantCeilingUnits = 0;
    std::int64_t ActualMerchantUnits = 0;
    std::string MerchantAddress{};
    std::int64_t BondVelts = 0;
    std::string PinHash{};
    std::string EvidenceHash{};
    std::int64_t DeliveryWindowMs = 0; ///< Sent only when above 0.
    std::string ReleaseSecret{};       ///< Sent only with `EscrowAction::ConfirmRelease`.
};

/// The app's link to the player's address on the Korvane chain, and what the chain last said about it.
///
/// The app holds no keys: the wallet app signs, and returns by a link that this client handles. Amounts are 64-bit
/// base units: Velts of KVN, units of KUSD and atoms of PIBBO.
class KorvaneWalletClient : public Singleton<KorvaneWalletClient>
{
public:
    static constexpr std::int64_t VeltsPerKvn = 100'000'000;
    static constexpr std::int64_t UnitsPerKusd = 1'000'000;
    static constexpr std::int64_t AtomsPerPibbo = 100'000'000;
    static constexpr double DefaultKusdPerKvn = 0.00057;
    static constexpr std::int64_t DefaultMarketGasVelts = 2000;
    static constexpr std::int64_t QvcFirstTouchTtlSeconds = 2'592'000;

    static constexpr auto CallbackSchemeUrl = "pibbogo://wallet/callback";
    static constexpr auto TxCallbackSchemeUrl = "pibbogo://tx-result";

    static constexpr auto PrefKeyAddress = "PibboGo_KorvaneAddress";
    static constexpr auto PrefKeyPendingAuth = "PibboGo_PendingKvAuth";
    static constexpr auto PrefKeyLocalNativeAddress = "PibboGo_LocalKvnNativeAddress";
    static constexpr auto PrefKeyQvcRef = "PibboGo_QvcFirstTouchRef";
    static constexpr auto PrefKeyQvcRefExp = "PibboGo_QvcFirstTouchExpUnix";

    /// How an operation ended, with a text to show.
    struct Outcome
    {
        bool Success = false;
        std::string Message{};
    };
    using Completion = std::function<void(bool success, const std::string& message)>;

    // Settings

    static std::string RpcBaseUrl();
    static std::string ScanFallbackUrl();
    /// The game's web host, without a closing slash.
    static std::string GameWebUrl();
    static std::string BoundedFaucetBaseUrl();
    static std::string PibboEscrowDappUrl();
    static std::string WebWalletUrl();
    static std::string PibboNftUrl();
    static std::string PibboPolyUrl();
    static std::string PresaleUrl();
    static std::string PibboTokenDenom();
    static std::string KvnKusdPoolId();
    static std::string PibboKvnPoolId();
    static std::string WalletAppPackageId();

    // State

    /// Says nothing of what changed: read the properties again.
    Event<> OnWalletStateChanged;
    /// Progress and failure texts of a signed connect; empty after a cancel.
    Event<std::string> OnWalletAuthStatus;
    /// Success, message, and on success the verified address.
    Event<bool, std::string, std::string> OnWalletAuthCompleted;
    /// Success, transaction hash or error text, status.
    Event<bool, std::string, std::string> OnWalletTxResult;
    /// The same, then the order id and the escrow action.
    Event<bool, std::string, std::string, std::string, std::string> OnEscrowTxResult;

    /// The contract that checkout links name.
    std::string ActiveEscrowContractId;

    /// Normalised; empty when none is linked.
    const std::string& ConnectedAddress() const { return _connectedAddress; }
    bool IsConnected() const { return !_connectedAddress.empty(); }
    /// An address is linked and a game session exists.
    bool IsVerifiedWalletSession() const;
    bool IsWaitingForWalletApproval() const { return _isWaitingForWalletApproval; }
    /// "kv1abcde...uvwxyz", or "Not connected".
    std::string GetShortAddress() const;

    std::int64_t BalanceVelts() const { return _account.BalanceVelts; }
    std::int64_t KusdBalanceUnits() const { return _account.KusdBalanceUnits; }
    std::int64_t PibboBalanceAtoms() const { return _account.PibboBalanceAtoms; }
    std::int64_t NextNonce() const { return _account.NextNonce; }
    bool HasCachedPubkey() const { return _account.HasCachedPubkey; }

    const std::string& ChainId() const { return _chainId; }
    std::int64_t LatestHeight() const { return _latestHeight; }
    std::int64_t Epoch() const { return _epoch; }
    bool DevFaucetEnabled() const { return _devFaucetEnabled; }
    bool IsNetworkReachable() const { return _isNetworkReachable; }
    /// Why the last connect-address refresh failed.
    const std::string& LastError() const { return _lastError; }

    double LiveKusdPerKvn() const { return _liveKusdPerKvn; }
    bool HasLiveDexRate() const { return _hasLiveDexRate; }
    double LiveKvnPerPibbo() const { return _liveKvnPerPibbo; }
    bool HasLivePibboPoolRate() const { return _hasLivePibboPoolRate; }
    const std::string& ActiveDexPoolId() const { return _activeDexPoolId; }
    std::int64_t BaseTransferGasVelts() const { return _baseTransferGasVelts; }
    std::int64_t BaseMarketGasVelts() const { return _baseMarketGasVelts; }
    /// How many market transactions the balance pays for.
    std::int64_t EstimatedGasTxCount() const;

    /// Forgets the link, its balances and a waiting connect. Answers that are still on their way no longer count.
    void Disconnect();

    // Addresses and amounts

    /// "kv1" and letters or digits, 20 to 120 characters. `normalised` is the trimmed, lower-case text, valid or not.
    static bool IsValidKorvaneAddress(std::string_view raw, std::string& normalised);
    static bool IsValidKorvaneAddress(std::string_view raw);

    /// At the current rate, halves to even.
    std::int64_t ConvertKusdUnitsToKvnVelts(std::int64_t kusdUnits) const;

    /// "1,234.50 KVN", with two to eight decimals.
    static std::string FormatKvn(std::int64_t velts);
    /// "1,234.56", truncated.
    static std::string FormatKvnNumberOnly(std::int64_t velts);
    /// "9,999.99 KVN", "12.3K KVN", "2.5M KVN", "1.5B KVN".
    static std::string FormatKvnCompactHud(std::int64_t velts);
    static std::string FormatPibbo(std::int64_t atoms);
    static std::string FormatPibboNumberOnly(std::int64_t atoms);
    static std::string FormatPibboCompactHud(std::int64_t atoms);
    /// "1,234.56 KUSD", truncated.
    static std::string FormatKusd(std::int64_t units);

    // Chain reads. A failed read keeps the values that were there.

    /// Starts reading the status, the rates and the linked account; `OnWalletStateChanged` follows in any case.
    void RefreshAllAsync();
    Routine<> RefreshStatusAndAccountRoutine();
    /// Reads everything again for the linked address. Without one it reports a failure at once.
    void RefreshConnectedBalances(Completion onComplete = {});
    /// Reads the chain for an address that is already trusted and, if its account can be read, links it.
    Routine<Outcome> ConnectAddressRoutine(std::string address);
    /// Whether a node was reached. It raises no event.
    Routine<bool> FetchNetworkStatus();

    /// Asks the test network for KVN and watches the balance for 15 s. Without a link it reports a failure at once.
    void RequestDevnetFaucet(Completion onComplete = {});

    // The signed connect, and links that return to the app

    /// Reports through the two auth events. Does nothing while a challenge request is out.
    void BeginSignedConnectFlow(bool forceWebWallet = false);
    void CancelPendingWalletConnect();

    /// Looks at the link that launched the app; true when it was one to act on.
    bool CheckWalletCallbackIntent();
    /// Acts on a wallet callback, a transaction result or a music link, unless it repeats the last one. A callback or
    /// result that carries no error is acted on once in the life of the process.
    bool TryHandleWalletCallbackUrl(const std::string& link);
    /// The next link counts even if it reads the same as the last one, unless it is a result already acted on. Every
    /// hand-over to the wallet does this, since the wallet may refuse again in the same words.
    void ExpectNewCallback() { _lastHandledCallbackUrl.clear(); }

    /// Opens a link in the app that handles it; false when there is none.
    static bool TryOpenUri(const std::string& uri);
    static bool IsNativeWalletInstalled();
    /// Leaves the voice room, saves the preferences, and leaves the app: for the wallet app, where there is one.
    static void ReturnToKorvaneWalletOrExit();

    /// The address of the older on-device wallet; empty when there is none or it is the linked one.
    std::string GetLegacyQuickWalletAddress() const;
    void ClearLegacyQuickWalletAddress();

    // Web apps. They open in the wallet app's browser when possible, else in the system's.

    /// Always in the system browser.
    void OpenKorvaneWebWallet();
    void OpenEscrowContractCheckout(const EscrowCheckout& checkout);
    void OpenPibboNft(std::int64_t tokenId = 0);
    void OpenPibboNftMusic(std::int64_t tokenId = 0);
    void OpenPibboPoly(std::int64_t marketId = 0);
    /// A target off the maker's domain is replaced by the presale page.
    void OpenQvcPresaleOrDapp(std::string_view targetUrl = {}, std::string_view explicitRef = {},
                              std::string_view roomId = {}, std::string_view dealId = {});

    /// Adds the wallet, character, name and care level to a game page. An empty address gives the bare land page.
    static std::string BuildEcosystemAppUrl(std::string_view baseUrl);
    /// The address if it is https on the maker's domain, else the fallback, or the presale page when that is empty.
    static std::string TryNormalizeAllowedKorvaneHttpsUrl(std::string_view raw, std::string_view fallback = {});

    /// A referral code ("PIBBO-...") in capitals, or empty when it is none.
    static std::string NormalizeQvcAffiliateRef(std::string_view raw);
    static std::string GetActiveFirstTouchQvcRef();
    /// The first code captured wins for 30 days. Returns the one in force.
    static std::string CaptureFirstTouchQvcRef(std::string_view raw);

private:
    struct Account
    {
        std::int64_t BalanceVelts = 0;
        std::int64_t KusdBalanceUnits = 0;
        std::int64_t PibboBalanceAtoms = 0;
        std::int64_t NextNonce = 0;
        bool HasCachedPubkey = false;
    };
    struct WalletSignature
    {
        std::string Address{};
        std::string PublicKey{};
        std::string Signature{};
    };
    class CallbackQuery;

    /// Starts after those who subscribe to it.
    int ExecutionOrder() const override { return 1000; }
    void OnAwake() override;
    void OnStart() override;
    void OnFocus(bool hasFocus) override;

    void RestoreLink();
    void StoreLink(const std::string& address);
    void Run(Routine<Outcome> operation, Completion onComplete);
    static std::string Shorten(const std::string& address);

    // `generation` is `_linkGeneration` as it was when the operation began.
    Routine<> FetchGasAndDexOracleRoutine();
    Routine<Outcome> FetchAccount(std::string address, int generation);
    Routine<> FetchAccountObjectsRoutine(std::string address, int generation);
    Outcome ParseAccountResponse(std::string_view json);
    void TryParseDexPools(std::string_view json);
    void ReadPool(std::string_view pool);

    Routine<Outcome> RequestDevnetFaucetRoutine(std::string address);
    Routine<bool> AwaitBalanceAbove(std::int64_t velts, std::string address, int generation);

    Routine<> SignedConnectRoutine(bool forceWebWallet);
    void HandToWallet(const PendingWalletAuth& pending, bool forceWebWallet);
    Routine<> RedeemSignedCallbackRoutine(PendingWalletAuth pending, WalletSignature signature);
    void FinishAuth(bool success, const std::string& message, const std::string& address = {});
    void LoadPendingAuth();
    void SavePendingAuth(const PendingWalletAuth& pending);
    void ClearPendingAuth();

    void OnDeepLinkActivated(const std::string& link);
    std::optional<CallbackQuery> AcceptOnce(const std::string& link);
    bool TryHandleMusicLink(const std::string& link);
    bool TryHandleTxResultCallbackUrl(const std::string& link);
    /// Starts the redeem, or says why it cannot.
    std::optional<std::string> TryStartRedeem(const CallbackQuery& query);

    void OpenDapp(const std::string& pageUrl);

    std::string _connectedAddress;
    Account _account;
    int _linkGeneration = 0;

    std::string _chainId = "kv-mobile-devnet-v1";
    std::int64_t _latestHeight = 0;
    std::int64_t _epoch = 0;
    bool _devFaucetEnabled = false;
    bool _isNetworkReachable = false;
    std::string _lastError;

    double _liveKusdPerKvn = DefaultKusdPerKvn;
    bool _hasLiveDexRate = false;
    double _liveKvnPerPibbo = 0;
    bool _hasLivePibboPoolRate = false;
    std::string _activeDexPoolId;
    std::int64_t _baseTransferGasVelts = 1000;
    std::int64_t _baseMarketGasVelts = DefaultMarketGasVelts;

    std::optional<PendingWalletAuth> _pendingAuth;
    bool _isWaitingForWalletApproval = false;
    bool _challengeRequestInFlight = false;
    std::string _lastHandledCallbackUrl;
    /// The callbacks and results without an error that were acted on.
    std::set<std::string> _spentCallbackUrls;
};
} // namespace ZuviQuest::Network
