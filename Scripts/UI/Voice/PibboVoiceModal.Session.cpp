/*
 * Draws the room the player is in, either as a card in the modal or as a fullscreen seminar view.
 * BuildActiveSessionCard chooses the panels by room type, connection state and host role, and
 * BuildZoomFullscreenView reuses the same presentation, commerce, quest and chat panels in a
 * larger layout. Everything shown is read from the manager during the build, and handlers send
 * moderation and commerce requests through Voice(). SetFullscreen moves between the two views, and
 * a tapped attendance code is shared with the rest of the modal through _questCodeVal.
 */
#include "Scripts/UI/Voice/PibboVoiceModal.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include "Engine/Core/Format.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color TopicInk{0.16f, 0.36f, 0.32f, 1};
constexpr Color QueueInk{0.12f, 0.36f, 0.56f, 1};
constexpr float MuteWidth = 180;
constexpr float UnmuteWidth = 200;
constexpr float ApproveWidth = 260;
constexpr float CodeChipWidth = 340;
constexpr float CopyLinkWidth = 280;
constexpr float ExitFullWidth = 280;
constexpr int LiveDropMaxWinners = 100;
// Three minutes of watching, passed with the winner limit when the host starts a live drop.
constexpr int LiveDropMinWatchSeconds = 180;

// Groups the room types that get commerce and chat panels. BuildActiveSessionCard and
// BuildHostControls both use it, so the host's deal buttons appear for the same room types as the
// panel.
bool IsSupportOrSeminar(VoiceRoomType type)
{
    return type == VoiceRoomType::Seminar || type == VoiceRoomType::TenantCs;
}

// The first match wins, so the order is the rule. An admin who also hosts shows as ADMIN, and a
// host without publish rights still shows as HOST. LISTENER is tested before SPEAKING, so a
// participant who cannot publish is not labelled as speaking even if the flag is set.
std::string RoleOf(const VoiceParticipantDto& participant)
{
    if (participant.isAdmin)
        return "ADMIN";
    if (participant.isHost)
        return "HOST";
    if (!participant.canPublish)
        return T("LISTENER", "PENDENGAR");
    if (participant.isSpeaking)
        return T("SPEAKING", "BERBICARA");
    return T("SPEAKER", "PEMBICARA");
}
} // namespace

// Draws the header for any room type, then adds panels as conditions allow. Host controls,
// participants and raised hands do not wait for the connection here, while presentation, commerce,
// quest and chat do.
void PibboVoiceModal::BuildActiveSessionCard(Ui::NodeArg parent, const Manager& manager)
{
    const VoiceRoomType type = manager.CurrentRoomType();
    const bool isShop = type == VoiceRoomType::TenantCs;
    const bool isSeminar = type == VoiceRoomType::Seminar;
    Node& card = CreateSectionCard(parent, isShop ? SoftShopCard : SoftMintCard, isShop ? CoralPop : MintAccent);

    const std::string label = isSeminar ? "SEMINAR LIVE" : isShop ? T("SHOP CS LIVE", "CS TOKO LIVE") : "VOICE LIVE";
    // Counts at least one person, so an empty participant list reads "1 online" rather than "0
    // online". The cast to int gives std::max two values of one type.
    const int online = std::max<int>(1, static_cast<int>(manager.Participants().size()));
    AddFlowText(card,
                manager.IsConnecting() ? T("CONNECTING TO LIVEKIT...", "MENGHUBUNGKAN KE LIVEKIT...")
                                       : Format("{0}: {1} ({2} online)", label, manager.CurrentRoomTitle(), online),
                42, true, NavyInk);
    // Seminars skip the topic line because BuildPresentationScreen uses the topic as its default
    // body text, and it would otherwise appear twice.
    if (!isSeminar && !manager.CurrentRoomTopic().empty())
        AddFlowText(card, manager.CurrentRoomTopic(), MinFontSize, false, TopicInk);
    if (isSeminar && manager.IsConnected())
        BuildPresentationScreen(card, manager, false);
    if (manager.IsHost())
        BuildHostControls(card, manager);
    if (IsSupportOrSeminar(type) && manager.IsConnected())
    {
        BuildQvcLiveCommercePanel(card, manager);
        // The quest is tested for presence before its active flag is read; swapping the two tests
        // would dereference an empty value.
        if (isSeminar && manager.CurrentQuest() && manager.CurrentQuest()->active)
            BuildSeminarQuestPanel(card, manager);
        BuildLiveChatPanel(card, manager, isSeminar);
    }
    BuildParticipants(card, manager);
    BuildRaisedHands(card, manager);
}

// The moderation row is drawn for hosts of any room type. The commerce row follows only in a
// connected seminar or shop room. The caller has already checked that the player is the host.
void PibboVoiceModal::BuildHostControls(Node& card, const Manager& manager)
{
    Node& moderation = CreateHorizontalRow(card);
    AddRowButton(
        moderation, T("MUTE ALL", "BISUKAN SEMUA"),
        [] {
            PibboSfx::PlayTap();
            Voice().Moderate("mute_all");
        },
        CoralPop, Color::White, 0, 40);
    // The label follows the lock state, but the action is a plain toggle, so the handler needs no
    // copy of that state.
    AddRowButton(
        moderation, manager.CurrentRoomLocked() ? T("UNLOCK QUEUE", "BUKA ANTREAN") : T("LOCK QUEUE", "KUNCI ANTREAN"),
        [] {
            PibboSfx::PlayTap();
            Voice().Moderate("toggle_lock");
        },
        SunnyGold, NavyInk, 0, 40);

    if (!IsSupportOrSeminar(manager.CurrentRoomType()) || !manager.IsConnected())
        return;
    // Whether a deal is pinned is read once and drives label, colour and request together. The
    // handler passes the state the button was drawn with: true when it offered to unpin.
    const bool pinned = manager.CurrentPinnedDeal().has_value();
    Node& commerce = CreateHorizontalRow(card);
    AddRowButton(
        commerce, pinned ? T("UNPIN DEAL", "LEPAS DEAL") : T("PIN KVN 2X", "PIN PRESALE 2X"),
        [pinned] {
            PibboSfx::PlayTap();
            Voice().PinQvcPresaleDeal(pinned);
        },
        pinned ? SoftLavender : SunnyGold, NavyInk, 0, 38);
    AddRowButton(
        commerce, T("START LIVE DROP", "MULAI LIVE DROP"),
        [] {
            PibboSfx::PlayTap();
            Voice().StartQvcLiveDrop(LiveDropMaxWinners, LiveDropMinWatchSeconds);
        },
        MintAccent, NavyInk, 0, 38);
}

// Lists participants for everyone and adds a microphone button for the host. The button follows
// publish rights, not current speech: a silent speaker gets MUTE and a listener gets UNMUTE.
void PibboVoiceModal::BuildParticipants(Node& card, const Manager& manager)
{
    for (const VoiceParticipantDto& participant : manager.Participants())
    {
        Node& row = CreateHorizontalRow(card);
        AddFlowText(row,
                    std::string(participant.isSpeaking ? "[LIVE] " : "") + participant.displayName + "  •  " +
                        RoleOf(participant),
                    MinFontSize, false, NavyInk, true);
        // Ends the row here for viewers who are not the host and for the host's own entry, so
        // hosts get no button to mute themselves. Identities are compared without regard to case.
        if (!manager.IsHost() || Text::EqualsIgnoreCase(participant.identity, manager.Identity()))
            continue;
        if (participant.canPublish)
            AddRowButton(
                row, T("MUTE", "BISUKAN"),
                [identity = participant.identity] { Voice().Moderate("force_mute", identity); }, CoralPop, Color::White,
                MuteWidth, 38);
        else
            AddRowButton(
                row, T("UNMUTE", "IZINKAN"),
                [identity = participant.identity] { Voice().Moderate("approve_speak", identity); }, MintAccent, NavyInk,
                UnmuteWidth, 38);
    }
}

// The queue is visible to all participants, but only the host gets approve buttons. Approval sends
// the same "approve_speak" action as UNMUTE in the participant list. An empty queue draws no
// heading.
void PibboVoiceModal::BuildRaisedHands(Node& card, const Manager& manager)
{
    const auto& hands = manager.RaisedHands();
    if (hands.empty())
        return;
    AddFlowText(card, Format(T("RAISE HAND QUEUE ({0})", "ANTREAN ANGKAT TANGAN ({0})"), hands.size()), 40, true,
                QueueInk);
    for (const RaisedHandDto& hand : hands)
    {
        Node& row = CreateHorizontalRow(card);
        AddFlowText(row, "• " + hand.displayName, MinFontSize, false, NavyInk, true);
        if (manager.IsHost())
            AddRowButton(
                row, T("APPROVE MIC", "IZINKAN MIK"),
                [identity = hand.identity] { Voice().Moderate("approve_speak", identity); }, MintAccent, NavyInk,
                ApproveWidth, 38);
    }
}

// Starts from defaults taken from the room and lets the current slide replace them field by field.
// A slide with a title but no body therefore keeps the room topic, or the hint text, as its body.
// The expanded flag changes the title size and leaves out the fullscreen button.
void PibboVoiceModal::BuildPresentationScreen(Ui::NodeArg parent, const Manager& manager, bool expanded)
{
    Node& screen = CreateSectionCard(parent, ZoomScreenNavy, ZoomScreenBorder);
    std::string badge = T("LIVE SEMINAR SCREEN", "LAYAR SEMINAR LIVE");
    std::string title = manager.CurrentRoomTitle();
    std::string body = manager.CurrentRoomTopic().empty()
                           ? T("Tap this presentation screen anytime to expand fullscreen like Zoom.",
                               "Ketuk layar presentasi ini kapan saja untuk tampilan penuh seperti Zoom.")
                           : manager.CurrentRoomTopic();
    std::string slideLine = "SLIDE 1/1";
    const auto& presentation = manager.CurrentPresentation();
    // Each test protects the next: the presentation must exist before its slides are read, and the
    // slides before their count.
    if (presentation && presentation->slides && !presentation->slides->empty())
    {
        const auto& slides = *presentation->slides;
        const int count = static_cast<int>(slides.size());
        // Keeps a stale or wrong index inside the list. With 5 slides, index 7 becomes 4 and shows
        // "SLIDE 5/5", and index -2 becomes 0 and shows "SLIDE 1/5". The check for an empty list
        // above matters here, since std::clamp needs an upper bound no lower than 0.
        const int index = std::clamp(presentation->slideIndex, 0, count - 1);
        const SeminarSlideDto& slide = slides[index];
        if (!slide.badge.empty())
            badge = slide.badge;
        if (!slide.title.empty())
            title = slide.title;
        if (!slide.body.empty())
            body = slide.body;
        slideLine = Format("SLIDE {0}/{1}", index + 1, count);
    }

    Node& top = CreateHorizontalRow(screen);
    AddFlowText(top, badge + "  •  " + slideLine, MinFontSize, true, ZoomScreenBorder, true);
    if (presentation && !presentation->attendanceCode.empty())
    {
        // Copied so the handler keeps the code that was on the button, even if the manager's
        // presentation changes before the tap.
        const std::string code = presentation->attendanceCode;
        AddRowButton(
            top, Format(T("CODE: {0} ({1}s)", "KODE: {0} ({1}d)"), code, presentation->codeExpiresInSec),
            [this, code] {
                PibboSfx::PlayTap();
                // Store first, then rebuild: the redraw reads modal state, so the reverse order
                // would draw the old code.
                _questCodeVal = code;
                RebuildBodyNow();
            },
            SunnyGold, NavyInk, CodeChipWidth, MinFontSize);
    }
    AddFlowText(screen, title, expanded ? 44 : 42, true, ZoomTextLight);
    AddFlowText(screen, body, 38, false, ZoomSubLight);
    // Only a text line marks an active screen share; no video is drawn by this builder.
    if (presentation && presentation->screenShareActive)
        AddFlowText(screen, T("[HOST SCREEN SHARE LIVE VIA LIVEKIT SFU]", "[BERBAGI LAYAR HOST LIVE VIA LIVEKIT SFU]"),
                    MinFontSize, true, MintAccent);

    Node& actions = CreateHorizontalRow(screen);
    if (!expanded)
        AddRowButton(
            actions, T("ZOOM FULLSCREEN", "LAYAR PENUH ZOOM"),
            [this] {
                PibboSfx::PlayTap();
                SetFullscreen(true);
            },
            ZoomScreenBorder, NavyInk, 0, 40);
    AddRowButton(
        actions, T("COPY LINK", "SALIN LINK"),
        [] {
            PibboSfx::PlayTap();
            Voice().CopyReferralShareLink();
        },
        SoftLavender, NavyInk, expanded ? 0 : CopyLinkWidth, 40);
}

// Fullscreen layout with its own exit button in the top row. It passes true for the expanded
// screen and for the chat's seminar flag, the value the session card also passes for seminars.
void PibboVoiceModal::BuildZoomFullscreenView(Ui::NodeArg parent, const Manager& manager)
{
    Node& top = CreateHorizontalRow(parent);
    AddFlowText(top, "ZOOM LIVE • " + manager.CurrentRoomTitle(), 42, true, NavyInk, true);
    AddRowButton(
        top, T("EXIT FULL", "KELUAR PENUH"),
        [this] {
            PibboSfx::PlayTap();
            SetFullscreen(false);
        },
        SunnyGold, NavyInk, ExitFullWidth, 38);
    BuildPresentationScreen(parent, manager, true);
    BuildQvcLiveCommercePanel(parent, manager);
    BuildSeminarQuestPanel(parent, manager);
    BuildLiveChatPanel(parent, manager, true);
}
} // namespace ZuviQuest::UI
