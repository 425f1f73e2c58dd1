/*
 * Opens, rebuilds and closes the social chat sheet, and sends what is typed in it. Opening builds
 * a fixed frame once, of title, tabs, scroll area and composer, and then RebuildSocialBody fills
 * the scroll area for the current tab. Tab taps and row buttons change the shared state, chiefly
 * _socialTab and the active direct-chat peer, and then call that rebuild, so the body is redrawn
 * from state rather than patched. A typed line passes through JoinRoomForTabLine before it is
 * sent, because the voice client posts to the room it is in, whatever the sheet shows. The frame
 * must exist before the first rebuild, which shows or hides the composer and resizes the scroll
 * area.
 */
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Text.h"
#include "Engine/Ui/TextInput.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/PibboVoiceManager.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The social half-sheet's shell: opening and closing, the tabs, the body's rebuild, the composer, the chat bubbles and
// the small builders that the tabs are made of.

namespace ZuviQuest::UI
{
namespace
{
// The modal coordinator knows the sheet by this id, so opening and each NotifyClosed must pass the
// same one.
constexpr std::string_view SheetId = "social_chat";
constexpr int SheetSortingOrder = 170;
constexpr Color SheetScrim{0.04f, 0.09f, 0.18f, 0.56f};
constexpr float OpenSeconds = 0.26f;
constexpr float CloseSeconds = 0.19f;
// These insets follow the frame around the scroll area. The tab strip ends 330 below the card's
// top, so 354 leaves a gap of 24; the composer's top edge is at 186, so 210 leaves 24 there too.
// Move the strip or the bar and these must move with them.
constexpr float ScrollTop = 354;
constexpr float ScrollBottomWithComposer = 210;
constexpr float ScrollBottomAlone = 22;
constexpr int ShownChatLines = 25;
// Counted in characters: "09:41:07" has eight and is shown as it stands, while longer text is
// tried as a full timestamp.
constexpr int ShortTimeLength = 8;
/// Stands for the player when no player record exists, so that nobody's line is taken for the player's.
constexpr std::string_view NoPlayerName = "\x01no-player";
// IsOwnChatLine does not take this display name as proof that a line is the player's.
constexpr std::string_view SharedVoiceName = "Pibbo APK";
constexpr Color PlaceholderInk{0.48f, 0.56f, 0.66f, 1};
constexpr Color InputPlaceholderInk{0.5f, 0.58f, 0.68f, 1};
constexpr Color OwnBubbleOutline{0.1f, 0.62f, 0.48f, 0.7f};
constexpr Color OtherBubbleOutline{0.72f, 0.8f, 0.88f, 0.85f};
constexpr Color OtherSenderInk{0.16f, 0.42f, 0.66f, 1};
constexpr float BubbleFarSide = 90;
constexpr float BubbleNearSide = 4;
constexpr float RowButtonInset = 8;
/// The room left and right of a label that is too long for its button's fixed width, once the button grows to fit it:
/// more than the label's inset, so that the text keeps clear of the outline and the rounded corners.
constexpr float RowButtonFitMargin = 28;

// Sizes below MinFontSize are raised to it, and a null font keeps the one that BodyStyle chose.
TextStyle FontStyle(float size, const Font* font, Color color)
{
    TextStyle style = Bold(BodyStyle(std::max(size, MinFontSize), color));
    if (font)
        style.font = font;
    return style;
}
} // namespace

// Turns false as soon as closing starts, not when the slide ends, because CloseSocialHalfSheet
// gives up the root first.
bool PibboMainMenuAndQuickHud::IsSocialSheetOpen()
{
    const PibboMainMenuAndQuickHud* shell = Instance();
    return shell && shell->_socialSheetRoot.IsAlive();
}

void PibboMainMenuAndQuickHud::ShowSocialHalfSheet(SocialTab tab)
{
    // Comes before the canvas lookup, so the early return below has to report the sheet closed
    // again.
    PibboModalCoordinator::PrepareExclusiveOpen(std::string(SheetId), Guarded([this] { CloseSocialHalfSheet(); }));
    // The member is emptied before the old tree goes, and DestroyNow is used so that two sheets
    // never stand side by side. A sheet that is still sliding out is no longer held here; its own
    // closing callback destroys it.
    if (const Ref<Node> old = std::exchange(_socialSheetRoot, nullptr); old.IsAlive())
        old->DestroyNow();
    Canvas* overlay = PibboModalCoordinator::FindOverlayCanvas();
    if (!overlay)
    {
        PibboModalCoordinator::NotifyClosed(SheetId);
        return;
    }
    EnsureAssets();
    // Each opening starts outside any direct chat and with the add-friend drawer shut. The typed
    // drafts, such as _roomChatVal, are left alone and reappear in their fields.
    _socialTab = tab;
    _activeDmPeerAddr.reset();
    _activeDmPeerName.reset();
    _showAddFriendDrawer = false;
    PibboVoiceManager* voice = PibboVoiceManager::Instance();
    if (tab == SocialTab::Nearby && voice)
        voice->JoinNearbyRadiusChatRoom();

    Node& root = Ui::Layer(*overlay, "PibboSocialChatRoot", SheetSortingOrder);
    _socialSheetScrimImg =
        &PibboModalCoordinator::AttachBackdropScrim(root, SheetScrim, Guarded([this] { CloseSocialHalfSheet(); }));
    // The sheet may be reopened while the last one is still sliding out. Were the flag left set,
    // CloseSocialHalfSheet would return early and the new sheet could not be closed.
    _socialSheetClosing = false;

    UiImage& card = Panel(root, "SocialSheet", {.color = CreamCard, .radius = 44, .outline = 4.5f},
                          Ui::Span({0.02f, 0.02f}, {0.98f, 0.945f}));
    card.GetNode().Add<AlphaGroup>();
    _socialSheetCardRt = &Ui::RectOf(card);
    PibboSpringMotion::SlideSheetOpen(_socialSheetCardRt, _socialSheetScrimImg, SheetScrim.A, OpenSeconds);

    CreateText(card, "Title", T("PIBBO CHAT", "PIBBO CHAT"), 46, _fredoka, NavyInk, Align::Left, {0, 1}, {1, 1},
               {36, -132}, {-360, -48});
    PibboInfoPopup::CreateCircleButton(
        card, "SocialInfo", T("PIBBO CHAT & GPS TRACKER", "PIBBO CHAT & PELACAK GPS"),
        T("• Radius: Live text chat with explorers around your GPS zone + 1-tap Track on map.\n\n"
          "• Friends: Direct DM synced with Korvane Wallet + 1-tap Track (Samperin) & PibboRide pickup.\n\n"
          "• Groups: Team Quest & Wallet Group (grp_...) live chat.",
          "• Sekitar: Room chat langsung dengan pemain di radius GPS + 1-ketuk Samperin di peta.\n\n"
          "• Teman: DM sinkron lintas Korvane Wallet + Pelacak GPS Samperin & jemput PibboRide.\n\n"
          "• Grup: Chat langsung Tim Quest & Grup Wallet (grp_...)."),
        Ui::At(Anchor::TopRight, {-264, -90}, {144, 144}));
    CreateAnchoredBtn(card, "CloseX", "X", CoralPop, Color::White, 48, {1, 1}, {1, 1}, {-96, -90}, {144, 144}, [this] {
        PibboSfx::PlayTap();
        CloseSocialHalfSheet();
    });

    Node& tabs = Ui::Row(card, "SocialTabs", {.spacing = 24, .expandWidth = true, .expandHeight = true},
                         Ui::Span({0.03f, 1}, {0.97f, 1}, {0, -330}, {0, -186}, Anchor::Top));
    // Drops the references to the previous sheet's buttons before AddSocialTab registers the new
    // ones.
    _socialTabButtons.clear();
    AddSocialTab(tabs, SocialTab::Nearby, T("RADIUS", "SEKITAR"));
    AddSocialTab(tabs, SocialTab::Friends, T("FRIENDS", "TEMAN"));
    AddSocialTab(tabs, SocialTab::Groups, T("GROUPS", "GRUP"));

    // The bottom inset is only a starting value; RebuildSocialBody changes it whenever the
    // composer is shown or hidden.
    ScrollView& scroll = Ui::Scroll(card, "SocialScroll", {.spacing = 24, .padding = {4, 4, 8, 22}},
                                    Ui::Fill({24, 24, ScrollTop, ScrollBottomWithComposer}));
    _socialScrollRect = &scroll;
    _socialScrollRt = &Ui::RectOf(scroll);
    _socialBody = &scroll.Content();

    // The composer belongs to the card, not to the scroll body, so a rebuild of the body leaves
    // the field, its text and its focus in place.
    BuildBottomChatComposerBar(card.GetNode());
    // Stored only once the frame is complete, so IsSocialSheetOpen does not report a half-built
    // sheet.
    _socialSheetRoot = &root;
    RebuildSocialBody();
}

void PibboMainMenuAndQuickHud::AddSocialTab(Node& tabs, SocialTab tab, std::string label)
{
    // Indexed by the enum's value, so the order must match SocialTab, and a new tab needs a name
    // here as well.
    static constexpr std::array<std::string_view, 3> Names = {"Nearby", "Friends", "Groups"};
    Button& button =
        PlushButton(tabs, "Tab_" + std::string(Names[static_cast<std::size_t>(tab)]), std::move(label), SoftRowBg,
                    {.fontSize = 36,
                     .bold = true,
                     .radius = 26,
                     .outline = 3,
                     .lip = 0,
                     .bounce = false,
                     .labelName = "L",
                     .labelInset = 0},
                    {.flexibleWidth = 1});
    // Kept so that RebuildSocialBody can repaint the tabs; the highlight is not set here.
    _socialTabButtons[tab] = &button;
    button.OnClick.Subscribe(this, [this, tab] {
        PibboSfx::PlayTap();
        // Tapping a tab always leaves the direct-chat view, even on FRIENDS itself, where it leads
        // back to the friend list. Only the view changes: the voice room is not left here.
        _activeDmPeerAddr.reset();
        _activeDmPeerName.reset();
        _socialTab = tab;
        // The join is requested before the rebuild, so that the body is drawn from the voice
        // client's state after the request.
        if (PibboVoiceManager* voice = PibboVoiceManager::Instance(); voice && tab == SocialTab::Nearby)
            voice->JoinNearbyRadiusChatRoom();
        RebuildSocialBody();
    });
}

void PibboMainMenuAndQuickHud::BuildBottomChatComposerBar(Node& card)
{
    UiImage& bar = Panel(card, "ChatComposerBar", {.color = Color::White, .radius = 30, .outline = 3.2f},
                         Ui::Span({0.025f, 0}, {0.975f, 0}, {0, 18}, {0, 186}, Anchor::Bottom));
    // Kept so that RebuildSocialBody can hide the whole bar, button included, on the friend list.
    _chatInputBarObj = &bar.GetNode();

    TextStyle style = FontStyle(36, _nunito, NavyInk);
    style.wrap = false;
    // Starts with the saved draft, so a half-typed message survives closing and reopening the
    // sheet. The right inset of 210 keeps the text clear of the send button, which is 184 wide.
    InputField& input = Ui::TextInput(bar, "ComposerInput",
                                      {.text = _roomChatVal,
                                       .placeholder = T("Type a message...", "Ketik pesan..."),
                                       .color = Color::Clear,
                                       .padding = {0, 0},
                                       .style = style,
                                       .placeholderColor = PlaceholderInk},
                                      Ui::Fill({22, 210, 10, 10}));
    input.OnValueChanged.Subscribe(this, [this](const std::string& text) { _roomChatVal = text; });
    // The keyboard's submit and the SEND button share one path, so both follow the same routing
    // rules.
    input.OnSubmit.Subscribe(this, [this](const std::string&) { SendComposerMessage(); });
    _chatComposerInput = &input;

    CreateAnchoredBtn(bar, "SendBtn", T("SEND", "KIRIM"), MintAccent, NavyInk, 36, {1, 0.5f}, {1, 0.5f}, {-104, 0},
                      {184, 144}, [this] { SendComposerMessage(); });
}

// Redraws everything that depends on the tab: tab colours, composer, scroll height and body.
// Callers change the state first and then call this. Button handlers inside the body call it as
// their last step, since it destroys the very buttons that are being clicked.
void PibboMainMenuAndQuickHud::RebuildSocialBody()
{
    // With no sheet on screen there is nothing to fill, so callers need not check for one.
    if (!_socialBody.IsAlive())
        return;
    for (const auto& [tab, button] : _socialTabButtons)
        if (button.IsAlive())
            SetButtonColor(*button, tab == _socialTab ? MintAccent : SoftRowBg);

    // False only on the friend list, where no chat is selected for a line to go to.
    const bool composer = _socialTab != SocialTab::Friends || _activeDmPeerAddr.has_value();
    if (_chatInputBarObj.IsAlive())
        _chatInputBarObj->SetActive(composer);
    if (_socialScrollRt.IsAlive())
    {
        // Only the bottom edge moves. The x offset is read back and passed on, since the setter
        // takes both.
        const Vec2 offsetMin = _socialScrollRt->OffsetMin();
        _socialScrollRt->SetOffsetMin({offsetMin.x, composer ? ScrollBottomWithComposer : ScrollBottomAlone});
    }

    // This rebuild also settles any that RebuildSocialBodyUnlessTyping had put off.
    _socialRebuildPending = false;
    _socialBody->DestroyChildren();
    // May be null. The tabs take the pointer as it is, and RenderChatBubbles then shows its hint
    // instead of messages.
    PibboVoiceManager* voice = PibboVoiceManager::Instance();
    switch (_socialTab)
    {
    case SocialTab::Nearby: BuildSocialNearbyTab(voice); break;
    case SocialTab::Friends: BuildSocialFriendsTab(voice); break;
    case SocialTab::Groups: BuildSocialGroupsTab(voice); break;
    }
    // Must follow the tab's builder, because the newest lines are added last. The friend list has
    // no composer and is not scrolled.
    if (composer && _socialScrollRect.IsAlive())
        _socialScrollRect->ScrollToBottom();
}

void PibboMainMenuAndQuickHud::RebuildSocialBodyUnlessTyping()
{
    // The voice client reports often; a rebuild would take the keyboard from a field of the body mid-word.
    const auto typing = [](const Ref<InputField>& field) { return field.IsAlive() && field->IsFocused(); };
    // Only the two fields inside the body count; the composer lies outside it and keeps its focus
    // through a rebuild. The flag records that a rebuild was skipped, and the next
    // RebuildSocialBody clears it.
    _socialRebuildPending = typing(_addFriendInput) || typing(_groupIdInput);
    if (!_socialRebuildPending)
        RebuildSocialBody();
}

void PibboMainMenuAndQuickHud::SendComposerMessage()
{
    // The live field is preferred, and the draft stands in when the field is gone. Trimming means
    // that a message of spaces alone counts as empty and is not sent.
    const std::string text =
        Text::Trim(_chatComposerInput.IsAlive() ? _chatComposerInput->Text() : std::string_view(_roomChatVal));
    if (text.empty())
        return;
    bool keepTyped = false;
    // Outside a direct chat the FRIENDS tab has no chat of its own.
    const bool hasChat = _socialTab != SocialTab::Friends || _activeDmPeerAddr;
    if (PibboVoiceManager* voice = hasChat ? PibboVoiceManager::Instance() : nullptr)
    {
        // Routing comes before sending. With GROUPS open while the client is in the zone room, the
        // first press asks for the group and keeps the text in the box; a later press, once the
        // client is in a group room, sends it.
        keepTyped = JoinRoomForTabLine(*voice) == ChatLineRoute::HoldWhileJoining;
        // A LocalOnly line is handed to the client as well; only HoldWhileJoining keeps it back.
        // When it is held, the client's notice, if there is one, tells the player why nothing was
        // sent.
        if (!keepTyped)
            voice->SendChatWithInstantFeedback(text);
        else if (const std::string notice = voice->LastNotice(); !notice.empty())
            MapHudPanels::Notify(notice);
    }
    PibboSfx::PlayTap();
    if (!keepTyped)
    {
        // Both copies are cleared by hand, because SetTextWithoutNotify does not run the handler
        // that keeps the draft in step with the field.
        _roomChatVal.clear();
        if (_chatComposerInput.IsAlive())
            _chatComposerInput->SetTextWithoutNotify("");
    }
    // Redraws the bubbles and scrolls to the newest line.
    RebuildSocialBody();
}

// Asks the client to join the tab's room if it is not there yet, and returns what should become of
// the line. The direct-chat branch judges again after the join, while the room branch returns the
// verdict from before it.
PibboMainMenuAndQuickHud::ChatLineRoute PibboMainMenuAndQuickHud::JoinRoomForTabLine(PibboVoiceManager& voice)
{
    if (_socialTab == SocialTab::Friends)
    {
        // Judged after the join, which may be refused.
        const auto route = [&] {
            // A lambda, so that each call reads the client's state afresh. If the join is refused
            // while the client sits in the zone room, the second call still sees the wrong room
            // and the private line is held.
            return RouteDirectLine(voice.IsConnected(), voice.IsConnecting(), voice.CurrentRoomType(),
                                   voice.CurrentDmPeer(), _activeDmPeerAddr.value_or(""));
        };
        if (route() != ChatLineRoute::OwnRoom)
            voice.JoinDmRoom(_activeDmPeerAddr.value_or(""));
        return route();
    }
    const bool nearby = _socialTab == SocialTab::Nearby;
    // Fixed before the join. From the wrong room the line is held for this press even if the join
    // succeeds at once; with no connection it is LocalOnly, and a join is requested all the same.
    const ChatLineRoute route = RouteRoomLine(voice.IsConnected(), voice.CurrentRoomType(),
                                              nearby ? VoiceRoomType::Proximity : VoiceRoomType::Group);
    if (route != ChatLineRoute::OwnRoom && nearby)
        voice.JoinNearbyRadiusChatRoom();
    else if (route != ChatLineRoute::OwnRoom)
        voice.JoinGroupRoom(_groupIdVal, "");
    return route;
}

// Depends on its arguments alone. In a Dm room with "KV1AB", a line for "kv1ab" is OwnRoom, since
// case is ignored. In the zone room, or while still connecting, it is HoldWhileJoining. With
// neither a connection nor an attempt at one it is LocalOnly.
PibboMainMenuAndQuickHud::ChatLineRoute PibboMainMenuAndQuickHud::RouteDirectLine(bool connected, bool connecting,
                                                                                  VoiceRoomType roomType,
                                                                                  std::string_view roomPeer,
                                                                                  std::string_view peer)
{
    // A private line goes only into that friend's room: the client posts to whatever room it is in, and the zone
    // room that the sheet joins on opening is public.
    if (connected && roomType == VoiceRoomType::Dm && Text::EqualsIgnoreCase(roomPeer, peer))
        return ChatLineRoute::OwnRoom;
    return connected || connecting ? ChatLineRoute::HoldWhileJoining : ChatLineRoute::LocalOnly;
}

// Compares the type of room and not which one it is. On GROUPS, a line goes to the group already
// joined even if another id has been typed since; JOIN GROUP is what switches.
PibboMainMenuAndQuickHud::ChatLineRoute PibboMainMenuAndQuickHud::RouteRoomLine(bool connected, VoiceRoomType roomType,
                                                                                VoiceRoomType tabRoomType)
{
    // The client posts to whatever room it is in: a squad's line must not reach the public zone, nor a zone line a
    // friend in a direct call.
    if (!connected)
        return ChatLineRoute::LocalOnly;
    return roomType == tabRoomType ? ChatLineRoute::OwnRoom : ChatLineRoute::HoldWhileJoining;
}

// Short text is returned unchanged, a longer timestamp becomes local hours and minutes, and text
// that cannot be parsed is shown as it came. Empty text stays empty, and BuildChatBubble then
// leaves out the separator.
std::string PibboMainMenuAndQuickHud::ChatTimeText(std::string_view ts)
{
    if (Text::Length(ts) <= ShortTimeLength)
        return std::string(ts);
    if (const std::optional<DateTime> time = DateTime::Parse(ts))
        return time->ToLocal().ToString("HH:mm");
    return std::string(ts);
}

// Any one of three signs is enough: the player's name, an id such as "local_7", or the voice
// display name. The last is skipped when empty, as it would otherwise claim each line that has no
// sender.
bool PibboMainMenuAndQuickHud::IsOwnChatLine(std::string_view id, std::string_view sender, std::string_view playerName,
                                             std::string_view voiceDisplayName)
{
    // The voice client signs the player's lines with its own display name, not the player's, and marks the lines it
    // adds before any room has them.
    return Text::EqualsIgnoreCase(sender, playerName) || id.starts_with("local_") ||
           (!voiceDisplayName.empty() && voiceDisplayName != SharedVoiceName &&
            Text::EqualsIgnoreCase(sender, voiceDisplayName));
}

void PibboMainMenuAndQuickHud::RenderChatBubbles(Node& parent, PibboVoiceManager* voice, const std::string& emptyHint)
{
    // A missing voice client and an empty history look the same to the player: one card with the
    // tab's hint.
    if (!voice || voice->ChatMessages().empty())
    {
        AddCardText(CreateSocialCard(parent, Color::White), emptyHint, 36, _nunito, FogInk);
        return;
    }
    const AppManager* app = AppManager::Instance();
    const std::string playerName = app && app->Player ? app->Player->Username : std::string(NoPlayerName);
    const std::string voiceName = voice->DisplayName();
    const auto& lines = voice->ChatMessages();
    // Shows the last 25 lines: with 40 stored, it starts at index 15 and ends at 39. The
    // comparison comes first because the sizes are unsigned, and 10 minus 25 would wrap to a huge
    // index.
    const std::size_t first = lines.size() > ShownChatLines ? lines.size() - ShownChatLines : 0;
    for (std::size_t i = first; i < lines.size(); ++i)
    {
        const SeminarChatMessageDto& line = lines[i];
        BuildChatBubble(parent, line.sender, line.text, ChatTimeText(line.ts),
                        IsOwnChatLine(line.id, line.sender, playerName, voiceName));
    }
}

void PibboMainMenuAndQuickHud::BuildChatBubble(Node& parent, const std::string& sender, const std::string& message,
                                               const std::string& timeText, bool isMine)
{
    // The wide margin pushes the bubble to its sender's side: the player's own lines get 90 on the
    // left and 4 on the right, other people's the reverse.
    const Insets margins =
        isMine ? Insets(BubbleFarSide, BubbleNearSide, 2, 2) : Insets(BubbleNearSide, BubbleFarSide, 2, 2);
    Node& wrap = Ui::Row(parent, "BubbleWrap", {.padding = margins, .expandWidth = true});
    UiImage& bubble =
        Panel(wrap, "Bubble", {.color = isMine ? MintHighlight : Color::White, .radius = 26}, {.flexibleWidth = 1});
    Ui::SetOutline(bubble, isMine ? OwnBubbleOutline : OtherBubbleOutline, 2.2f);
    Ui::MakeColumn(bubble, {.spacing = 4, .padding = {22, 22, 14, 14}});
    AddCardText(bubble.GetNode(), timeText.empty() ? sender : sender + "  •  " + timeText, 36, _fredoka,
                isMine ? PineInk : OtherSenderInk);
    AddCardText(bubble.GetNode(), message, 36, _nunito, NavyInk);
}

// Gives up the sheet's references first and animates afterwards, so that the sheet counts as
// closed while it is still sliding out.
void PibboMainMenuAndQuickHud::CloseSocialHalfSheet()
{
    // With no sheet, or one already closing, only the coordinator is told, so repeated calls do no
    // harm.
    if (!_socialSheetRoot.IsAlive() || _socialSheetClosing)
    {
        PibboModalCoordinator::NotifyClosed(SheetId);
        return;
    }
    _socialSheetClosing = true;
    const Ref<Node> root = std::exchange(_socialSheetRoot, nullptr);
    const Ref<UiRect> card = std::exchange(_socialSheetCardRt, nullptr);
    const Ref<UiImage> scrim = std::exchange(_socialSheetScrimImg, nullptr);
    // The sheet stays visible during the slide, so input is switched off to keep its buttons from
    // being tapped on the way out.
    if (auto* canvas = root->Get<Canvas>())
        canvas->SetTakesInput(false);
    // Reported at the start of the slide, so the coordinator need not wait the 0.19 seconds that
    // it takes.
    PibboModalCoordinator::NotifyClosed(SheetId);
    // The lambda holds its own reference to the root, as the member is already empty and may by
    // now refer to a newer sheet. The node may have been destroyed before the slide ends, hence
    // the check.
    PibboSpringMotion::SlideSheetClose(card, scrim, Guarded([this, root] {
                                           _socialSheetClosing = false;
                                           if (root.IsAlive())
                                               root->Destroy();
                                       }),
                                       CloseSeconds);
}

// Builders of the tabs

Node& PibboMainMenuAndQuickHud::CreateSocialCard(Node& parent, Color bg) const
{
    // What is returned is the card's column, so children added to it stack from top to bottom.
    UiImage& card = Panel(parent, "Card", {.color = bg, .radius = 28, .outline = 2.5f, .outlineColor = InkOutline});
    return Ui::MakeColumn(card, {.spacing = 24, .padding = {20, 20, 16, 16}});
}

UiLabel& PibboMainMenuAndQuickHud::AddCardText(Node& parent, std::string text, float size, const Font* font,
                                               Color color) const
{
    return Ui::Label(parent, "Txt", std::move(text), FontStyle(size, font, color));
}

// Minimum and preferred height are equal, so a crowded layout does not squeeze the row. AddRowBtn
// may raise both later.
Node& PibboMainMenuAndQuickHud::CreateSocialRow(Node& parent, float height) const
{
    return Ui::Row(parent, "Row", {.spacing = 24, .expandHeight = true},
                   {.minHeight = height, .preferredHeight = height});
}

UiLabel& PibboMainMenuAndQuickHud::AddFlexText(Node& parent, std::string text, float size, const Font* font,
                                               Color color) const
{
    // One line with a minimum width of 0 and flexible width: the text takes what the row's buttons
    // leave over and gives way before they do.
    TextStyle style = SingleLine(FontStyle(size, font, color));
    return Ui::Label(parent, "FlexTxt", std::move(text), style, {.minWidth = 0, .flexibleWidth = 1});
}

Button& PibboMainMenuAndQuickHud::AddRowBtn(Node& parent, std::string label, std::function<void()> action, Color bg,
                                            Color fg, float fontSize, float fixedWidth) const
{
    // A row lower than MinTouchSize is raised to it as soon as it gets a button. A parent without
    // a layout element is left as it is.
    if (auto* element = parent.Get<LayoutElement>(); element && element->Options().preferredHeight < MinTouchSize)
        Ui::SetLayout(parent, {.minHeight = MinTouchSize, .preferredHeight = MinTouchSize});
    const LabelledButton made = PlushButton(parent, "Btn", std::move(label), bg,
                                            {.textColor = fg,
                                             .fontSize = std::max(fontSize, MinFontSize),
                                             .bold = true,
                                             .radius = 24,
                                             .outline = 3,
                                             .lip = 0,
                                             .labelName = "L",
                                             .labelInset = RowButtonInset});
    OnClick(made.button, std::move(action));
    // A fixedWidth of 0 means no fixed width, and the button keeps the layout that PlushButton
    // gave it.
    if (fixedWidth > 0 && made.label)
    {
        // A fixed width never breaks its label, which in some languages is longer than the width allows.
        const float fitting = std::ceil(made.label->PreferredSize().x) + 2 * RowButtonFitMargin;
        // fixedWidth is therefore a minimum. A label 190.3 wide rounds up to 191 and needs 191 +
        // 56 = 247, so a button asked to be 220 wide becomes 247.
        const float width = std::max({fixedWidth, MinTouchSize, fitting});
        Ui::SetLayout(made.button, {.minWidth = width, .preferredWidth = width, .flexibleWidth = 0});
    }
    return made.button;
}

InputField& PibboMainMenuAndQuickHud::AddSocialInput(Node& parent, std::string placeholder, std::string value,
                                                     std::function<void(const std::string&)> onChange) const
{
    TextStyle style = FontStyle(36, _nunito, NavyInk);
    style.wrap = false;
    InputField& input = Ui::TextInput(parent, "Input",
                                      {.text = std::move(value),
                                       .placeholder = std::move(placeholder),
                                       .sprite = UiSprites::Rounded(22),
                                       .padding = {18, 6},
                                       .style = style,
                                       .placeholderColor = InputPlaceholderInk},
                                      {.minHeight = MinTouchSize, .preferredHeight = MinTouchSize});
    Ui::SetOutline(input, NavyInk, 2.5f);
    // The field itself is named as the subscriber, not the shell: these fields are replaced at
    // each rebuild of the body, while the shell lives on.
    if (onChange)
        input.OnValueChanged.Subscribe(&input, std::move(onChange));
    return input;
}
} // namespace ZuviQuest::UI
