/*
 * Fills the voice hub's cards for live commerce, the seminar quest and the chat from the manager's
 * present state, and runs what their buttons start. The commerce and quest cards appear only while
 * there is something to show, the chat card at each call. Taps come later, so the callbacks hold
 * copies of what they need and act through Voice(). Typed text is mirrored in _questCodeVal and
 * _chatInputVal, from which a field built anew starts out.
 */
#include "Scripts/UI/Voice/PibboVoiceModal.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Platform/Links.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <charconv>

namespace ZuviQuest::UI
{
namespace
{
constexpr Color DealNoteInk{0.55f, 0.32f, 0.04f, 1};
constexpr Color DealSubtitleInk{0.2f, 0.3f, 0.42f, 1};
constexpr Color DealPriceInk{0.14f, 0.38f, 0.52f, 1};
constexpr Color DropLineInk{0.16f, 0.34f, 0.48f, 1};
constexpr Color QuestTitleInk{0.26f, 0.22f, 0.08f, 1};
constexpr Color QuestClaimedInk{0.06f, 0.52f, 0.32f, 1};
constexpr Color ChatBorder{0.72f, 0.84f, 0.94f, 1};
constexpr Color QuestionInk{0.1f, 0.34f, 0.62f, 1};
constexpr Color NoChatInk{0.4f, 0.48f, 0.58f, 1};
constexpr std::size_t ChatLinesShown = 5;
constexpr float AskWidth = 300;

/// A whole number in invariant digits; 0 when it is none.
std::int64_t ParseTokenId(std::string_view text)
{
    // from_chars skips no leading spaces, hence the trim. Empty text counts as 0; blanks alone
    // fail to parse and give 0 as well.
    const std::string trimmed = Text::Trim(text.empty() ? "0" : text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The digits must reach the end: "12a" gives 0, not 12, and so does a number too large for 64
    // bits.
    return error == std::errc{} && end == trimmed.data() + trimmed.size() ? value : 0;
}

void OpenInBrowser(const std::string& url)
{
    Service<Platform::Links>().Open(url);
}

std::string PresenceLabel(VoicePresenceMode mode)
{
    // There is no default case, so a compiler can warn of a mode without a label; a value outside
    // the list reads as ONLINE ZOOM.
    switch (mode)
    {
    case VoicePresenceMode::OfflineGps: return T("OFFLINE GPS VERIFIED (+BONUS)", "GPS OFFLINE TERVERIFIKASI (+BONUS)");
    case VoicePresenceMode::In3dVenue: return T("3D VENUE (+BONUS)", "VENUE 3D (+BONUS)");
    case VoicePresenceMode::OnlineZoom: break;
    }
    return "ONLINE ZOOM";
}
} // namespace

// Goes one of three ways by the deal's kind: the commerce hub for Jastip, the NFT page for Nft,
// and the presale for whatever else. The deal may have been unpinned between the building of the
// button and the tap, in which case nothing happens.
void PibboVoiceModal::LaunchPinnedQvcDeal(const std::optional<QvcPinnedDealDto>& pinned, const std::string& roomId)
{
    if (!pinned)
        return;
    // A copy: closing the hub or a state event may replace the manager's deal while this runs.
    const QvcPinnedDealDto deal = *pinned;
    const QvcDealKind kind = FromWordIgnoringCase<QvcDealKind>(Text::Trim(deal.kind.Word));
    Network::KorvaneWalletClient* wallet = Network::KorvaneWalletClient::Instance();
    // Done before the ways part, so the host's code is handed over for each kind of deal, and
    // without a wallet client too.
    if (!deal.affiliateCode.empty())
        Network::KorvaneWalletClient::CaptureFirstTouchQvcRef(deal.affiliateCode);

    if (kind == QvcDealKind::Jastip)
    {
        // The voice hub closes before the commerce hub opens; `deal` is a copy, so the store id
        // outlives the closing.
        CloseActive();
        PibboCommerceHubModal::ShowJastipDeal(deal.partnerStoreId);
        return;
    }
    if (kind == QvcDealKind::Nft)
    {
        if (wallet)
            wallet->OpenPibboNft(ParseTokenId(deal.tokenId));
        else
            OpenInBrowser(Network::KorvaneWalletClient::TryNormalizeAllowedKorvaneHttpsUrl(
                deal.targetUrl, Network::KorvaneWalletClient::PibboNftUrl()));
        return;
    }
    // The wallet call also carries the host's code, the room and the deal id; the browser way
    // passes on only the link.
    if (wallet)
        wallet->OpenQvcPresaleOrDapp(deal.targetUrl, deal.affiliateCode, roomId, deal.dealId);
    else
        OpenInBrowser(Network::KorvaneWalletClient::TryNormalizeAllowedKorvaneHttpsUrl(
            deal.targetUrl, Network::KorvaneWalletClient::PresaleUrl()));
}

// Adds up to three cards, from top to bottom: the latest purchase, the pinned deal and the live
// drop. Each depends on its own data alone, and with none of them the panel adds nothing.
void PibboVoiceModal::BuildQvcLiveCommercePanel(Ui::NodeArg parent, const Manager& manager)
{
    const auto& deal = manager.CurrentPinnedDeal();
    const auto& drop = manager.CurrentLiveDrop();
    const bool dropLive = drop && drop->active;
    const auto& purchases = manager.RecentQvcPurchases();
    // Only the first entry counts: if it names no buyer, there is no purchase card, even when
    // later entries do.
    if (!purchases.empty() && !purchases.front().buyerShort.empty())
    {
        const QvcPurchaseToastDto& latest = purchases.front();
        Node& card = CreateSectionCard(parent, SoftMintCard, MintAccent);
        std::string line = "[LIVE BUY] " + latest.buyerShort + T(" bought ", " membeli ") + latest.amountLabel;
        if (!latest.kvnLabel.empty())
            line += " (" + latest.kvnLabel + ")";
        AddFlowText(card, line, MinFontSize, true, NavyInk);
    }
    if (deal)
        BuildPinnedDeal(parent, manager, *deal);
    if (dropLive)
        BuildLiveDrop(parent, manager, *drop);
}

void PibboVoiceModal::BuildPinnedDeal(Ui::NodeArg parent, const Manager& manager, const QvcPinnedDealDto& deal)
{
    Node& card = CreateSectionCard(parent, SoftGoldCard, SunnyGold);
    const std::string note = deal.soldCount > 0 ? Format(T("SOLD LIVE: {0}", "TERJUAL LIVE: {0}"), deal.soldCount)
                                                : T("AUDIO STAYS ON", "SUARA TETAP AKTIF");
    AddFlowText(card, "[" + Text::OrIfEmpty(Text::ToUpper(deal.badge), "LIVE DEAL") + "]  •  " + note, MinFontSize,
                true, DealNoteInk);
    AddFlowText(
        card, Text::OrIfEmpty(deal.title, T("Direct 2x Break-Even KVN Presale", "Presale Langsung KVN 2x Break-Even")),
        42, true, NavyInk);
    if (!deal.subtitle.empty())
        AddFlowText(card, deal.subtitle, MinFontSize, false, DealSubtitleInk);
    // Price and code are joined when both are there, either one stands alone, and with neither
    // there is no line.
    std::string price = deal.priceLabel;
    if (!deal.affiliateCode.empty())
        price = price.empty() ? "HOST REF: " + deal.affiliateCode : price + "  •  HOST REF: " + deal.affiliateCode;
    if (!price.empty())
        AddFlowText(card, price, MinFontSize, false, DealPriceInk);
    Node& row = CreateHorizontalRow(card);
    // The room is fixed when the card is built, while the deal is asked for again at the tap. What
    // opens is therefore the deal pinned at that moment, which may be newer than the one shown.
    AddRowButton(
        row, Text::OrIfEmpty(Text::ToUpper(deal.ctaLabel), T("BUY 2X KVN", "BELI 2X KVN")),
        [room = manager.CurrentRoomId()] {
            PibboSfx::PlayTap();
            LaunchPinnedQvcDeal(Voice().CurrentPinnedDeal(), room);
        },
        SunnyGold, NavyInk, 0, 40);
}

void PibboVoiceModal::BuildLiveDrop(Ui::NodeArg parent, const Manager& manager, const QvcLiveDropDto& drop)
{
    Node& card = CreateSectionCard(parent, SoftSkyCard, ZoomScreenBorder);
    AddFlowText(card,
                Format("[LIVE DROP] {0} ({1}/{2})", Text::OrIfEmpty(drop.title, "Pibbo QVC Live Drop"),
                       drop.claimedCount, drop.maxWinners),
                40, true, NavyInk);
    // The seconds are those at the time of building; nothing here counts them down.
    AddFlowText(card,
                Format("+{0:0.00} KVN (+{1:0.00} KVN Buyer)  •  CODE: {2} ({3}s)", drop.baseRewardKvn,
                       drop.buyerRewardKvn, Text::OrIfEmpty(drop.attendanceCode, "----"), drop.codeExpiresInSec),
                MinFontSize, false, DropLineInk);
    // Both flags, like the code, are copied into the callback, as `drop` may have changed or gone
    // by the time of a tap.
    const bool claimed = drop.viewerClaimed;
    const bool claiming = manager.ClaimingQvcDrop();
    const std::string label = claimed    ? T("DROP CLAIMED", "SUDAH DIKLAIM")
                              : claiming ? T("CLAIMING...", "MENGKLAIM...")
                                         : T("CLAIM LIVE DROP", "KLAIM LIVE DROP");
    Node& row = CreateHorizontalRow(card);
    AddRowButton(
        row, label,
        [claimed, claiming, code = drop.attendanceCode] {
            // The button stays in view in these two states, but a tap then does nothing and makes
            // no sound.
            if (claimed || claiming)
                return;
            PibboSfx::PlayCoin();
            Voice().ClaimQvcLiveDrop(code);
        },
        claimed ? SoftLavender : MintAccent, NavyInk, 0, 40);
}

void PibboVoiceModal::BuildSeminarQuestPanel(Ui::NodeArg parent, const Manager& manager)
{
    const auto& quest = manager.CurrentQuest();
    if (!quest || !quest->active)
        return;
    Node& card = CreateSectionCard(parent, SoftGoldCard, SunnyGold);
    AddFlowText(card,
                Format(T("SEMINAR QUEST • +{0} PTS (+{1} OFFLINE)", "MISI SEMINAR • +{0} PTS (+{1} OFFLINE)"),
                       quest->rewardPts, quest->offlineBonusPts),
                42, true, NavyInk);
    AddFlowText(card, quest->title + "  |  " + PresenceLabel(manager.CurrentPresenceMode().Code), MinFontSize, false,
                QuestTitleInk);
    std::string watch = Format(
        T("Watch Time: {0}s / {1}s  •  1 Active Seminar Lock", "Durasi Simak: {0}d / {1}d  •  Kunci 1 Seminar Aktif"),
        manager.VerifiedWatchSeconds(), quest->minWatchSeconds);
    if (manager.SwitchCooldownSec() > 0)
        watch += Format(T("  •  Cooldown: {0}s", "  •  Jeda: {0}d"), manager.SwitchCooldownSec());
    AddFlowText(card, watch, MinFontSize, false, LagoonInk);
    // A claimed quest ends here, so its card has neither a code field nor a button.
    if (manager.AlreadyClaimedQuest())
    {
        AddFlowText(card, T("STATUS: QUEST CLAIMED FOR THIS SESSION!", "STATUS: MISI SUDAH DIKLAIM UNTUK SESI INI!"),
                    38, true, QuestClaimedInk);
        return;
    }
    // Held as a Ref because the button's callback runs after this method has returned, when the
    // field may be gone. Each edit is copied to the modal for that case.
    Ref<InputField> field = &AddInputField(card,
                                           T("4-char Attendance Code (tap gold CODE pill above)...",
                                             "Kode Hadir 4 karakter (ketuk tombol KODE emas di atas)..."),
                                           _questCodeVal, [this](const std::string& text) { _questCodeVal = text; });
    // `ready` is the manager's own verdict, not a test of `wait`. At 120 of 300 seconds the button
    // says 180; at 320 the wait is held at 0 instead of -20.
    const bool ready = manager.CanClaimQuestNow();
    const int wait = std::max(0, quest->minWatchSeconds - manager.VerifiedWatchSeconds());
    Node& row = CreateHorizontalRow(card);
    // Live in both states: the server decides.
    AddRowButton(
        row,
        ready ? T("CLAIM QUEST PTS", "KLAIM PTS MISI") : Format(T("WAIT {0}s / CLAIM", "TUNGGU {0}d / KLAIM"), wait),
        [this, field] {
            PibboSfx::PlayCoin();
            // The code is not cleared here, unlike a chat text in SendChat, so it is still there
            // for another try.
            Voice().ClaimSeminarQuest(TextOr(field, _questCodeVal));
        },
        ready ? MintAccent : SunnyGold, NavyInk, 0, 48);
}

void PibboVoiceModal::BuildLiveChatPanel(Ui::NodeArg parent, const Manager& manager, bool isSeminar)
{
    Node& card = CreateSectionCard(parent, Color::White, ChatBorder);
    AddFlowText(card,
                isSeminar ? T("LIVE SEMINAR Q&A CHAT", "CHAT Q&A SEMINAR LIVE")
                          : T("LIVE SHOP CS CHAT", "CHAT CS TOKO LIVE"),
                40, true, NavyInk);
    const auto& messages = manager.ChatMessages();
    if (messages.empty())
        AddFlowText(card,
                    T("No messages yet. Ask a question below!", "Belum ada pesan. Tulis pertanyaan Anda di bawah!"),
                    MinFontSize, false, NoChatInk);
    // The comparison keeps the unsigned subtraction from wrapping: 8 messages start at index 3,
    // while 3 messages start at 0.
    const std::size_t first = messages.size() > ChatLinesShown ? messages.size() - ChatLinesShown : 0;
    for (std::size_t i = first; i < messages.size(); ++i)
    {
        const SeminarChatMessageDto& message = messages[i];
        // The host's tag wins over the question's, though a host's question still gets the
        // question colour.
        const std::string prefix = message.isHost ? "[HOST] " : message.isQuestion ? "[Q&A] " : "";
        AddFlowText(card, prefix + message.sender + ": " + message.text, MinFontSize, false,
                    message.isQuestion ? QuestionInk : NavyInk);
    }
    Ref<InputField> field = &AddInputField(
        card,
        isSeminar ? T("Type a question or comment...", "Tulis pertanyaan atau komentar...")
                  : T("Ask shop CS about products or stock...", "Tanya CS toko tentang produk atau stok..."),
        _chatInputVal, [this](const std::string& text) { _chatInputVal = text; });
    Node& row = CreateHorizontalRow(card);
    AddRowButton(
        row, T("SEND CHAT", "KIRIM CHAT"),
        [this, field] {
            PibboSfx::PlayTap();
            SendChat(field, false);
        },
        SkyPrimary, Color::White, 0, 44);
    // A shop room has no question button, so its messages all go out with the flag false.
    if (isSeminar)
        AddRowButton(
            row, T("ASK Q&A ?", "TANYA Q&A ?"),
            [this, field] {
                PibboSfx::PlayCoin();
                SendChat(field, true);
            },
            MintAccent, NavyInk, AskWidth, 44);
}

void PibboVoiceModal::SendChat(const Ref<InputField>& field, bool isQuestion)
{
    // Read before the clearing, since _chatInputVal is what remains of the text when the field has
    // gone.
    const std::string text = TextOr(field, _chatInputVal);
    _chatInputVal.clear();
    if (field.IsAlive())
        field->SetTextWithoutNotify("");
    // Sent last, so whatever the sending sets off finds the draft already empty.
    Voice().SendSeminarChat(text, isQuestion);
}
} // namespace ZuviQuest::UI
