/*
 * Takes the links that come back into the app and sends each to its handler by its prefix: music,
 * transaction result or signed connect. The two wallet kinds pass AcceptOnce first, which drops
 * repeats and parses the query. A connect answer is then checked against the pending attempt and
 * starts the redeeming routine, while a transaction result ends in events and a notice. The
 * handlers share the last handled link, so the order in which links arrive matters.
 */
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Engine/Core/JsonRecord.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Platform/Links.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboNftMusicManager.h"
#include "Scripts/Network/PibboVoiceManager.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Music/PibboNftMusicPlayerModal.h"

#include <algorithm>
#include <array>

namespace ZuviQuest::Network
{
namespace
{
constexpr auto MusicSchemeUrl = "pibbogo://music";
constexpr std::size_t MinTxHashDigits = 16;
constexpr std::size_t MaxTxHashDigits = 128;

bool IsHex(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) { return Text::IsHexDigit(c); });
}

bool IsValidTxHash(std::string_view hash)
{
    return hash.size() >= MinTxHashDigits && hash.size() <= MaxTxHashDigits && IsHex(hash);
}

bool IsValidContractId(std::string_view id)
{
    // A bare "c_" fails too, because IsHex refuses empty text.
    return id.starts_with("c_") && IsHex(id.substr(2));
}

/// The statuses of a returning transaction that say it did not go through; any other status is a success.
enum class TxFailure
{
    None,
    Failed,
    Cancelled,
    Reverted
};

constexpr std::array<EnumWord<TxFailure>, 4> JsonWords(TxFailure)
{
    return {{{TxFailure::None, ""},
             {TxFailure::Failed, "failed"},
             {TxFailure::Cancelled, "cancelled"},
             {TxFailure::Reverted, "reverted"}}};
}

/// The wallet app's errors of a signed connect that the app tells apart; any other is shown as it came.
enum class ConnectError
{
    Other,
    Rejected
};

constexpr std::array<EnumWord<ConnectError>, 2> JsonWords(ConnectError)
{
    return {{{ConnectError::Other, ""}, {ConnectError::Rejected, "rejected"}}};
}

bool IsUnsuccessful(std::string_view status)
{
    return FromWordIgnoringCase<TxFailure>(status) != TxFailure::None;
}

/// The wallet need not echo anything, but what it echoes must be this attempt's text or nonce.
bool EchoMatches(std::string_view echo, const PendingWalletAuth& pending)
{
    // Line endings are made alike because the text may come back with "\r\n" where "\n" was sent,
    // or the other way round.
    const auto normalise = [](std::string_view text) { return Text::Trim(Text::Replace(text, "\r\n", "\n")); };
    const auto echoed = normalise(echo);
    // The message must match in case, but the nonce need not.
    return echoed.empty() || echoed == normalise(pending.Message) ||
           Text::EqualsIgnoreCase(echoed, Text::Trim(pending.Nonce));
}

/// Tells the voice room of a purchase of the deal that it has pinned.
void ReportPurchase(const std::string& hash, const std::string& dealId, const std::string& amount)
{
    auto* voice = PibboVoiceManager::Existing();
    if (!voice || !voice->IsConnected() || dealId.empty())
        return;
    const bool sells =
        voice->CurrentRoomType() == VoiceRoomType::Seminar || voice->CurrentRoomType() == VoiceRoomType::TenantCs;
    if (const auto& deal = voice->CurrentPinnedDeal(); sells && deal && deal->dealId == dealId)
        voice->ReportQvcPurchaseProof(hash, dealId, amount, "");
}
} // namespace

/// The query of a returning link. Keys are trimmed and read in any case, and values are trimmed.
class KorvaneWalletClient::CallbackQuery
{
public:
    explicit CallbackQuery(std::string_view query)
    {
        for (const auto& part : Text::Split(query, '&'))
        {
            // Splitting comes before decoding, so an escaped '&' or '=' stays inside its value.
            // Only the first '=' divides: "sig=ab==" gives the value "ab==". A part with no '=' or
            // with nothing before it is dropped.
            if (const auto equals = part.find('='); equals != std::string::npos && equals > 0)
                _values.emplace_back(Text::ToLower(Decode(part.substr(0, equals))), Decode(part.substr(equals + 1)));
        }
    }

    /// Of several aliases, the last in the link wins.
    std::string Get(std::initializer_list<std::string_view> aliases) const
    {
        // The aliases must be given in lower case, since the stored keys are. The last match wins
        // even when its value is empty, so "nonce=x&nonce=" reads as empty.
        for (auto entry = _values.rbegin(); entry != _values.rend(); ++entry)
        {
            if (std::ranges::find(aliases, entry->first) != aliases.end())
                return entry->second;
        }
        return {};
    }

private:
    static std::string Decode(std::string_view text) { return Text::Trim(Url::UnescapeForm(text)); }

    QueryParameters _values;
};

void KorvaneWalletClient::OnDeepLinkActivated(const std::string& link)
{
    // The same link may also be waiting as the launch link, and would then be picked up a second
    // time by CheckWalletCallbackIntent.
    if (auto& links = Service<Platform::Links>(); links.LaunchLink() == link)
        links.ClearLaunchLink();
    TryHandleWalletCallbackUrl(link);
}

bool KorvaneWalletClient::CheckWalletCallbackIntent()
{
    // Consumed whether it is handled or not, or every return of the focus would replay it.
    auto& links = Service<Platform::Links>();
    const auto link = links.LaunchLink();
    links.ClearLaunchLink();
    return TryHandleWalletCallbackUrl(link);
}

bool KorvaneWalletClient::TryHandleWalletCallbackUrl(const std::string& link)
{
    if (Text::StartsWithIgnoreCase(link, MusicSchemeUrl))
        return TryHandleMusicLink(link);
    if (Text::StartsWithIgnoreCase(link, TxCallbackSchemeUrl))
        return TryHandleTxResultCallbackUrl(link);
    if (!Text::StartsWithIgnoreCase(link, CallbackSchemeUrl))
        return false;

    const auto query = AcceptOnce(link);
    if (!query)
        return false;
    // TryStartRedeem gives a text only when it started nothing, so the attempt is ended here.
    // Otherwise the routine that it started reports the end.
    if (const auto failure = TryStartRedeem(*query))
    {
        ClearPendingAuth();
        FinishAuth(false, *failure);
    }
    // True means that the link was taken, not that the sign-in worked.
    return true;
}

std::optional<KorvaneWalletClient::CallbackQuery> KorvaneWalletClient::AcceptOnce(const std::string& link)
{
    const auto mark = link.find('?');
    // A link with no query, or with nothing after the '?', is turned away before it is recorded.
    if (link == _lastHandledCallbackUrl || _spentCallbackUrls.contains(link) || mark == std::string::npos ||
        mark + 1 == link.size())
        return std::nullopt;
    // This blocks only a direct repeat. With a refusal A, another link B and A again, the second A
    // is let through, whereas a signature stays blocked by the spent set however many links lie
    // between.
    _lastHandledCallbackUrl = link;
    CallbackQuery query(link.substr(mark + 1));
    // A refusal may come again word for word, for a later hand-over; a signature or a transaction never does, so
    // seeing one again is a replay.
    if (query.Get({"error"}).empty())
        _spentCallbackUrls.insert(link);
    return query;
}

bool KorvaneWalletClient::TryHandleMusicLink(const std::string& link)
{
    // The exchange records the link and compares the previous one in a single step. The field is
    // shared with the wallet links, so a wallet link in between lets the same music link work
    // again.
    if (std::exchange(_lastHandledCallbackUrl, link) == link)
        return false;
    const bool handled = PibboNftMusicManager::EnsureInstance().HandleMusicDeepLink(link);
    PibboNftMusicPlayerModal::Show(PibboNftMusicPlayerModal::Tab::MyMusic);
    return handled;
}

std::optional<std::string> KorvaneWalletClient::TryStartRedeem(const CallbackQuery& query)
{
    // Errors are read before the pending attempt is looked at, so a refusal is reported as such
    // even when no attempt is left.
    const auto error = query.Get({"error"});
    if (FromWordIgnoringCase<ConnectError>(error) == ConnectError::Rejected)
        return T("Connection rejected in Korvane Wallet.", "Koneksi ditolak di Korvane Wallet.");
    if (!error.empty())
        return T("Wallet error: " + error, "Error dompet: " + error);

    // The attempt may have been started by an earlier run of the app, in which case only the
    // stored record has it.
    if (!_pendingAuth)
        LoadPendingAuth();
    // The expiry is tested here as well as on loading, because an attempt still in memory did not
    // go through LoadPendingAuth.
    if (!_pendingAuth || _pendingAuth->ExpiresUnix < Time::UnixSeconds())
        return T("Wallet challenge expired. Please try again.", "Challenge kedaluwarsa. Coba lagi.");

    WalletSignature signature{.PublicKey = query.Get({"pubkey", "publickey", "kv_pubkey", "public_key"}),
                              .Signature = query.Get({"sig", "signature", "kv_sig"})};
    // The address check also fills signature.Address with the trimmed, lower-case form, which is
    // what is sent on.
    if (!IsValidKorvaneAddress(query.Get({"address", "kv_address", "wallet", "kvaddress"}), signature.Address) ||
        signature.PublicKey.empty() || signature.Signature.empty())
        return T("Incomplete wallet signature response.", "Respons tanda tangan dompet tidak lengkap.");
    if (!EchoMatches(query.Get({"nonce", "challenge", "kv_nonce"}), *_pendingAuth))
        return T("Wallet challenge mismatch. Please start over.", "Challenge dompet tidak cocok. Silakan ulangi.");

    // The copy must be made before ClearPendingAuth empties the optional. Clearing before the
    // start makes the attempt good for one signature: a second answer finds no attempt and is
    // refused.
    const auto pending = *_pendingAuth;
    ClearPendingAuth();
    Start(RedeemSignedCallbackRoutine(pending, signature));
    return std::nullopt;
}

bool KorvaneWalletClient::TryHandleTxResultCallbackUrl(const std::string& link)
{
    const auto query = AcceptOnce(link);
    if (!query)
        return false;

    // The contract is read ahead of the outcome, so it is taken over for a refused transaction as
    // well. A malformed one is logged and the rest of the link is still used.
    if (const auto contract = query->Get({"contractid", "contract_id"}); IsValidContractId(contract))
        ActiveEscrowContractId = contract;
    else if (!contract.empty())
        Log::Warning("[KorvaneWalletClient] Ignoring malformed contractId in tx-result callback: {}", contract);

    // Both events and the notice go out together for either outcome. It captures the query by
    // reference, so it must not be kept beyond this call.
    const auto announce = [&](bool success, const std::string& hashOrError, const std::string& status) {
        OnWalletTxResult.Raise(success, hashOrError, status);
        OnEscrowTxResult.Raise(success, hashOrError, status, query->Get({"order_id", "orderid"}),
                               query->Get({"escrow_action", "escrowaction"}));
        MapHudPanels::Notify(success ? T("Transaction sent!", "Transaksi terkirim!")
                                     : T("Payment cancelled", "Pembayaran dibatalkan"));
        return true;
    };
    if (const auto error = query->Get({"error"}); !error.empty())
    {
        Log::Warning("[KorvaneWalletClient] Native wallet tx rejected/failed: {}", error);
        return announce(false, error, std::string(WordOf(TxFailure::Failed)));
    }

    const auto hash = query->Get({"tx_hash", "txhash", "hash"});
    // A wallet that sends no status but a good hash is read as "confirmed".
    const auto status = Text::OrIfEmpty(query->Get({"status"}), "confirmed");
    if (IsUnsuccessful(status) || !IsValidTxHash(hash))
        return false;

    Log::Message("[KorvaneWalletClient] Native wallet tx confirmed: {} ({})", hash, status);
    if (IsConnected())
        RefreshConnectedBalances();
    ReportPurchase(hash, query->Get({"dealid", "deal", "deal_id"}), query->Get({"usd", "amount"}));
    return announce(true, hash, status);
}
} // namespace ZuviQuest::Network
