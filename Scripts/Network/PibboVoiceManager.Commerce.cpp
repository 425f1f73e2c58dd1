/*
 * Runs the live-selling side of a voice room: the host pins deals and starts drops, viewers claim
 * drops and report purchases. Each public method checks the connection, the room and the wallet,
 * builds a JSON body and starts a private routine that posts it. The routines that change room
 * state take a scope before they wait and compare it afterwards, so an answer for a room that was
 * left does not alter the current one. After an accepted answer they start `PollRoom` to read the
 * room again.
 */
#include "Scripts/Network/PibboVoiceManager.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Text.h"
#include "Engine/Net/Http.h"
#include "Platform/Host.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/KorvaneWalletClient.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr std::size_t MinHostWalletLength = 8;
constexpr std::size_t AffiliateSuffixLength = 6;
constexpr std::size_t MinAttendanceCodeLength = 4;
// `StartQvcLiveDrop` forces its arguments into these ranges instead of refusing them.
constexpr int MinDropWinners = 5;
constexpr int MaxDropWinners = 1000;
constexpr int MinDropWatchSeconds = 60;
constexpr int MaxDropWatchSeconds = 1800;

/// Stable per device, and says nothing of the device id itself.
std::string DeviceHash()
{
    // The prefix makes this hash differ from a plain SHA-256 of the device id.
    const auto* host = FindService<Platform::Host>();
    return Sha256Hex("pibbogo-voice:" + (host ? host->DeviceId() : std::string("unknown-device")));
}

// A field that an initialiser leaves out stays empty and is still sent as an empty string: the
// presale deal has no `PartnerStoreId`, the jastip deal no `TargetUrl`.
struct DealText
{
    std::string Kind, Badge, Title, Subtitle, PriceLabel, CtaLabel, TargetUrl, PartnerStoreId;
};

using Voice = PibboVoiceManager;

std::string DealBody(const std::string& roomId, const std::string& wallet, const DealText& deal)
{
    // The JSON is put together by hand. The literals hold no quotation marks around the values, so
    // each text must pass through `Quoted`. The host's wallet serves twice, as the acting wallet
    // and as the affiliate.
    return "{\"roomId\":" + Voice::Quoted(roomId) + ",\"actorWallet\":" + Voice::Quoted(wallet) +
           ",\"clear\":false,\"deal\":{\"kind\":" + Voice::Quoted(deal.Kind) +
           ",\"badge\":" + Voice::Quoted(deal.Badge) + ",\"title\":" + Voice::Quoted(deal.Title) +
           ",\"subtitle\":" + Voice::Quoted(deal.Subtitle) + ",\"priceLabel\":" + Voice::Quoted(deal.PriceLabel) +
           ",\"ctaLabel\":" + Voice::Quoted(deal.CtaLabel) + ",\"targetUrl\":" + Voice::Quoted(deal.TargetUrl) +
           ",\"partnerStoreId\":" + Voice::Quoted(deal.PartnerStoreId) +
           ",\"affiliateCode\":" + Voice::Quoted(Voice::HostAffiliateCode(wallet)) +
           ",\"affiliateWallet\":" + Voice::Quoted(wallet) + "}}";
}
} // namespace

std::string PibboVoiceManager::HostAffiliateCode(std::string_view wallet)
{
    // The check also keeps the subtraction below from wrapping around, so `MinHostWalletLength`
    // must not fall below `AffiliateSuffixLength`.
    if (wallet.size() < MinHostWalletLength)
        return "PIBBO-HOST01";
    // The wallet "0x12ab34cd" gives "PIBBO-AB34CD".
    return "PIBBO-" + Text::ToUpper(wallet.substr(wallet.size() - AffiliateSuffixLength));
}

void PibboVoiceManager::PinQvcPresaleDeal(bool clear)
{
    // Does nothing, without a notice, for anyone but the host of a joined room.
    if (!_isConnected || !_isHost || _currentRoomId.empty())
        return;
    const std::string wallet = GetWalletAddress();
    if (wallet.empty())
    {
        SetNotice(T("Connect your Korvane Wallet first to pin a QVC Live Deal.",
                    "Hubungkan Korvane Wallet dulu untuk menyematkan Deal QVC Live."));
        return;
    }
    if (clear)
    {
        // A clearing request carries no deal. The `true` tells `SendPinDeal` to drop the local
        // deal once the server agrees.
        Start(SendPinDeal(
            "{\"roomId\":" + Quoted(_currentRoomId) + ",\"actorWallet\":" + Quoted(wallet) + ",\"clear\":true}", true));
        return;
    }
    // `T` picks the language here, on the host's device, so the request carries each text in one
    // language only.
    const DealText presale{
        .Kind = "presale",
        .Badge = "LIVE 2X SHIELD",
        .Title = T("Direct 2x Break-Even KVN Presale", "Presale Langsung KVN 2x Break-Even"),
        .Subtitle = T("Lock TGE (+3% Bonus) or Withdraw 2x Principal anytime",
                      "Kunci TGE (+3% Bonus) atau Tarik Modal 2x kapan saja"),
        .PriceLabel = T("Live Micro-Odometer", "Harga Live Micro-Odometer"),
        .CtaLabel = T("BUY 2X KVN", "BELI 2X KVN"),
        .TargetUrl = KorvaneWalletClient::PresaleUrl(),
    };
    Start(SendPinDeal(DealBody(_currentRoomId, wallet, presale), false));
}

void PibboVoiceManager::PinQvcJastipDeal(std::string partnerStoreId, std::string storeTitle, std::string subtitle)
{
    if (!_isConnected || !_isHost || _currentRoomId.empty())
        return;
    const std::string wallet = GetWalletAddress();
    if (wallet.empty())
    {
        SetNotice(T("Connect your Korvane Wallet first.", "Hubungkan Korvane Wallet terlebih dahulu."));
        return;
    }
    // Title and subtitle are trimmed first, so one that holds only spaces also gets the default
    // text.
    const DealText jastip{
        .Kind = "jastip",
        .Badge = "LIVE JASTIP",
        .Title = Text::OrIfEmpty(Text::Trim(storeTitle), "PibboJastip Partner Flash Deal"),
        .Subtitle = Text::OrIfEmpty(Text::Trim(subtitle), "3-Party Escrow + Live Camera Receipt"),
        .PriceLabel = "Escrow Protected",
        .CtaLabel = T("ORDER JASTIP", "PESAN JASTIP"),
        .PartnerStoreId = std::move(partnerStoreId),
    };
    Start(SendPinDeal(DealBody(_currentRoomId, wallet, jastip), false));
}

Routine<> PibboVoiceManager::SendPinDeal(std::string body, bool clear)
{
    // The scope has to be taken before the wait; taken after it, it would match whatever room is
    // current by then.
    const Scope scope = CurrentScope();
    // The lambda holds its own copy of `body`, so a repeated send posts the same text.
    const HttpResponse response =
        co_await SendWithFreshBearerRetry([this, body] { return PostJson("/qvc/pin-deal", body); });
    if (!IsCurrent(scope))
        co_return;
    // An unanswered request becomes an empty result, so transport failures, unreadable bodies and
    // refusals all end in the one branch below.
    const auto answer = IsAnswered(response) ? FromJson<QvcActionRespDto>(response.Body) : Parsed<QvcActionRespDto>{};
    if (!answer || !answer->ok)
    {
        SetNotice(TryExtractError(response.Body, "Gagal menyematkan Deal QVC."));
        co_return;
    }
    // After a clear the local deal is emptied whatever the answer holds.
    _currentPinnedDeal = clear ? std::nullopt : answer->pinnedDeal;
    SetNotice(clear ? T("Pinned QVC Deal cleared.", "Sematkan Deal QVC dihapus.")
                    : T("QVC Live Deal pinned for all viewers!", "Deal QVC Live disematkan untuk seluruh penonton!"));
    Start(PollRoom());
}

void PibboVoiceManager::StartQvcLiveDrop(int maxWinners, int minWatchSeconds)
{
    if (!_isConnected || !_isHost || _currentRoomId.empty())
        return;
    const std::string wallet = GetWalletAddress();
    if (wallet.empty())
    {
        SetNotice(T("Connect your Korvane Wallet first to start a QVC Live Drop.",
                    "Hubungkan Korvane Wallet dulu untuk memulai QVC Live Drop."));
        return;
    }
    // The code of the pinned deal goes first, so that the drop credits the same affiliate as the
    // deal on show; the host's own code is used only when the deal has none.
    const bool dealHasCode = _currentPinnedDeal && !_currentPinnedDeal->affiliateCode.empty();
    const std::string code = dealHasCode ? _currentPinnedDeal->affiliateCode : HostAffiliateCode(wallet);
    // The numbers are clamped, not rejected: 0 winners become 5 and 5000 become 1000, while 30
    // seconds become 60.
    Start(SendStartDrop("{\"roomId\":" + Quoted(_currentRoomId) + ",\"actorWallet\":" + Quoted(wallet) +
                        ",\"hostAffiliateCode\":" + Quoted(code) +
                        Format(",\"maxWinners\":{0},\"minWatchSeconds\":{1}}",
                               Clamp(maxWinners, MinDropWinners, MaxDropWinners),
                               Clamp(minWatchSeconds, MinDropWatchSeconds, MaxDropWatchSeconds))));
}

Routine<> PibboVoiceManager::SendStartDrop(std::string body)
{
    const Scope scope = CurrentScope();
    const HttpResponse response =
        co_await SendWithFreshBearerRetry([this, body] { return PostJson("/qvc/drop/create", body); });
    if (!IsCurrent(scope))
        co_return;
    const auto answer = IsAnswered(response) ? FromJson<QvcActionRespDto>(response.Body) : Parsed<QvcActionRespDto>{};
    if (!answer || !answer->ok)
    {
        SetNotice(TryExtractError(response.Body, "Gagal memulai QVC Live Drop."));
        co_return;
    }
    // An answer without a drop id leaves the drop known so far in place.
    if (answer->liveDrop && !answer->liveDrop->dropId.empty())
        _currentLiveDrop = answer->liveDrop;
    SetNotice(T("QVC Live Drop started! Viewers watching >= 3m can claim +0.50-1.50 KVN.",
                "QVC Live Drop dimulai! Penonton >= 3 menit dapat klaim +0.50-1.50 KVN."));
    Start(PollRoom());
}

void PibboVoiceManager::ClaimQvcLiveDrop(std::string overrideCode)
{
    // Any viewer may claim, so there is no host check. `_claimingQvcDrop` stops a second tap while
    // a claim is under way.
    if (!_isConnected || _currentRoomId.empty() || _claimingQvcDrop)
        return;
    const std::string wallet = GetWalletAddress();
    if (wallet.empty())
    {
        SetNotice(T("Connect your Korvane Wallet first to claim QVC Live Drop KVN.",
                    "Hubungkan Korvane Wallet dulu untuk klaim KVN dari QVC Live Drop."));
        return;
    }
    if (_currentLiveDrop && _currentLiveDrop->viewerClaimed)
    {
        SetNotice(T("You already claimed this QVC Live Drop.", "Anda sudah mengklaim QVC Live Drop ini."));
        return;
    }
    std::string code = overrideCode;
    // The codes are tried in order: the caller's, that of the live drop, then that of the
    // presentation. A blank drop code falls through to the presentation, and with neither the code
    // is empty and is refused below.
    if (Text::IsBlank(code))
        code = _currentLiveDrop && !Text::IsBlank(_currentLiveDrop->attendanceCode) ? _currentLiveDrop->attendanceCode
               : _currentPresentation ? _currentPresentation->attendanceCode
                                      : "";
    code = Text::ToUpper(Text::Trim(code));
    // Counted in code points after trimming: " ab1 " becomes "AB1", which has 3 and is refused
    // before anything is sent.
    if (Text::CodePoints(code).size() < MinAttendanceCodeLength)
    {
        SetNotice(T("Attendance code refreshing. Wait a moment and tap Claim again.",
                    "Kode kehadiran sedang diperbarui. Tunggu sebentar lalu ketuk Klaim lagi."));
        return;
    }
    // Set before the request starts and announced at once, so listeners can show the claim as
    // running. `SendDropClaim` clears it again.
    _claimingQvcDrop = true;
    Emit();
    Start(SendDropClaim("{\"roomId\":" + Quoted(_currentRoomId) + ",\"walletAddress\":" + Quoted(wallet) +
                        ",\"sessionId\":" + Quoted(_currentSessionId) + ",\"attendanceCode\":" + Quoted(code) +
                        ",\"deviceHash\":" + Quoted(DeviceHash()) + "}"));
}

Routine<> PibboVoiceManager::SendDropClaim(std::string body)
{
    const Scope scope = CurrentScope();
    // Numbers the claims so that an old one cannot clear the flag of a newer one. If claim 1 is
    // still waiting when claim 2 starts, the count is 2; claim 1 then finds 1 != 2 and leaves the
    // flag alone.
    const std::uint64_t claim = ++_dropClaimCount;
    const HttpResponse response =
        co_await SendWithFreshBearerRetry([this, body] { return PostJson("/qvc/drop/claim", body); });
    // The claim has ended whatever its room has become, unless a later one, after a leave, is in flight now.
    const bool isLatestClaim = claim == _dropClaimCount;
    if (isLatestClaim)
        _claimingQvcDrop = false;
    const auto answer =
        IsAnswered(response) ? FromJson<QvcDropClaimRespDto>(response.Body) : Parsed<QvcDropClaimRespDto>{};
    const bool claimed = answer && answer->ok;
    if (claimed)
    {
        // The KVN were paid whichever room is current now.
        if (!answer->softBoundAffiliateCode.empty())
            KorvaneWalletClient::CaptureFirstTouchQvcRef(answer->softBoundAffiliateCode);
        if (auto* wallet = KorvaneWalletClient::Instance())
            wallet->RefreshConnectedBalances();
    }
    // The room has changed, so its drop and notice are left alone. Listeners still have to hear
    // that the flag was cleared, as no later step here would tell them.
    if (!IsCurrent(scope))
    {
        if (isLatestClaim)
            Emit();
        co_return;
    }
    if (!claimed)
    {
        SetNotice(TryExtractError(response.Body, "Gagal klaim QVC Live Drop."));
        co_return;
    }
    // Checked again because the drop may have gone during the wait.
    if (_currentLiveDrop)
    {
        _currentLiveDrop->viewerClaimed = true;
        // A count of 0 is taken as not given and keeps the known number.
        if (answer->claimedCount > 0)
            _currentLiveDrop->claimedCount = answer->claimedCount;
    }
    // The server's own message goes first. Without one, a reward of 0.5 reads "LIVE DROP CLAIMED!
    // +0.50 KVN".
    SetNotice(!answer->message.empty()
                  ? answer->message
                  : Format("LIVE DROP CLAIMED! +{0} KVN", FormatNumber(answer->rewardKvn, "0.00")));
    Start(PollRoom());
}

void PibboVoiceManager::ReportQvcPurchaseProof(std::string txHash, std::string dealId, std::string amountLabel,
                                               std::string itemLabel)
{
    const std::string wallet = GetWalletAddress();
    // Returns without a notice when something is missing, so a caller gets no sign that nothing
    // was reported.
    if (!_isConnected || _currentRoomId.empty() || Text::IsBlank(txHash) || wallet.empty())
        return;
    // The title is read at the time of the report, so it is that of the deal pinned now. `dealId`
    // plays no part in the choice.
    if (itemLabel.empty())
        itemLabel = _currentPinnedDeal ? _currentPinnedDeal->title : "";
    Start(SendPurchaseProof("{\"roomId\":" + Quoted(_currentRoomId) + ",\"buyerWallet\":" + Quoted(wallet) +
                            ",\"txHash\":" + Quoted(Text::Trim(txHash)) + ",\"dealId\":" + Quoted(dealId) +
                            ",\"amountLabel\":" + Quoted(amountLabel) + ",\"itemLabel\":" + Quoted(itemLabel) + "}"));
}

Routine<> PibboVoiceManager::SendPurchaseProof(std::string body)
{
    // Nothing in the answer is read: any answered request leads to a new poll, and a failed one
    // ends without a notice.
    const HttpResponse response =
        co_await SendWithFreshBearerRetry([this, body] { return PostJson("/qvc/purchase-proof", body); });
    if (IsAnswered(response))
        Start(PollRoom());
}
} // namespace ZuviQuest::Network
