/*
 * Builds the frame of the voice hub and decides when its body is thrown away and built again. Show
 * sets the tab and builds the frame once; after that a tab change, a full-screen switch or a state
 * change of the manager leads to RebuildBodyNow, which destroys the body's children and lets
 * BuildBody read the manager afresh. State changes pass through HandleStateChanged, which
 * postpones the rebuild during typing or a press, and OnUpdate makes up for it. Whatever must
 * survive a rebuild, such as the tab or the full-screen flag, therefore lives in the modal and not
 * in a widget.
 */
#include "Scripts/UI/Voice/PibboVoiceModal.h"

#include "Engine/Input/Input.h"
#include "Engine/Ui/LayoutElement.h"
#include "Engine/Ui/LayoutQueue.h"
#include "Engine/Ui/ScrollView.h"
#include "Engine/Ui/Text/TextLayout.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"
#include "Scripts/UI/Toolkit/PibboButtonBounce.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Toolkit/UiSprites.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color BackdropColor{0.08f, 0.14f, 0.24f, 0.66f};
constexpr float BackdropAlpha = 0.64f;
constexpr Color NoticeBorder{0.55f, 0.78f, 0.94f, 1};
constexpr Color NoticeInk{0.09f, 0.28f, 0.44f, 1};
constexpr Color InputOutline{0.65f, 0.78f, 0.9f, 1};
constexpr Color PlaceholderInk{0.54f, 0.62f, 0.72f, 1};

// Canvas units, from the card's edges.
constexpr float Gap = 24;
// The strip runs from 216 to 360 below the card's top, and the body starts one Gap lower, at 384.
// In full screen the strip is hidden and the body moves up to 216, where the strip began.
constexpr float TabsTop = 216;
constexpr float TabsBottom = 360;
constexpr float ScrollTopWithTabs = 384;
constexpr float ScrollTopFullscreen = 216;
// These three count up from the card's bottom: the bar fills 24 to 168 and the body ends at 192,
// again one Gap away.
constexpr float ScrollBottom = 192;
constexpr float BarBottom = 24;
constexpr float BarTop = 168;
constexpr float TabLabelInset = 6;
constexpr float CloseBarWidth = 220;

struct TabInfo
{
    PibboVoiceModal::VoiceTab Tab;
    std::string_view English;
    std::string_view Indonesian;
};

// The strip shows the tabs in this order.
constexpr TabInfo Tabs[] = {
    {PibboVoiceModal::VoiceTab::Nearby, "5-10m", "5-10m"},
    {PibboVoiceModal::VoiceTab::Seminar, "SEMINAR", "SEMINAR"},
    {PibboVoiceModal::VoiceTab::TenantCs, "SHOP CS", "CS TOKO"},
    {PibboVoiceModal::VoiceTab::TeamDm, "TEAM / DM", "TIM / DM"},
    {PibboVoiceModal::VoiceTab::Global, "GLOBAL", "GLOBAL"},
};

// Used for measuring only. Its size, weight and inset must match what BuildTabStrip gives the
// buttons, or TabMinWidth would reserve the wrong width.
TextStyle TabLabelStyle()
{
    TextStyle style = Ellipsis(Bold(HeadingStyle(MinFontSize, NavyInk, Align::Center)));
    style.margin = {TabLabelInset, TabLabelInset, 0, 0};
    return style;
}

/// A tab never squeezes one of its words: max(144, the widest word + 12).
float TabMinWidth(std::string_view label)
{
    // "TEAM / DM" splits into TEAM, the slash and DM, and the wider of the two words decides.
    // Labels may wrap between words, so their total width does not matter.
    float widest = 0;
    const TextStyle style = TabLabelStyle();
    std::string word;
    const auto flush = [&] {
        // Two spaces in a row give an empty word; a slash standing alone is no word to protect.
        if (!word.empty() && word != "/")
            widest = std::max(
                widest,
                std::ceil(MeasureText(word, {.font = style.font, .size = style.size, .bold = true, .wrap = false}).x));
        word.clear();
    };
    for (const char c : label)
    {
        if (c == ' ')
            flush();
        else
            word += c;
    }
    // The last word has no space after it. Without this call a one-word label such as "GLOBAL"
    // would count as 0 wide.
    flush();
    // A widest word of 150 gives 162; one of 100 gives 112, which is raised to 144.
    return std::max(MinTouchSize, widest + 2 * TabLabelInset);
}

const std::string_view InfoEnglish =
    "• SEMINAR: Watch Zoom-style presentations, ask Q&A, claim attendance quests & set Wallet reminders.\n"
    "• CS TOKO: Live Marketplace merchant support.\n"
    "• TEAM/DM: Free squad voice & 1-on-1 calls.\n"
    "• GLOBAL: World megaphone broadcast.";
const std::string_view InfoIndonesian =
    "• SEMINAR: Ikuti presentasi ala Zoom, tanya Q&A, klaim misi & pasang pengingat Wallet.\n"
    "• CS TOKO: Layanan pelanggan toko marketplace gratis.\n"
    "• TEAM/DM: Suara tim quest & panggilan private gratis.\n"
    "• GLOBAL: Siaran megafon dunia.";
} // namespace

// Does nothing if no hub could be opened. The tab is set before the frame is built, because the
// tab colours and the body are both chosen from it.
void PibboVoiceModal::Show(VoiceTab initialTab)
{
    if (PibboVoiceModal* hub = Open())
    {
        hub->_tab = initialTab;
        hub->BuildFrame();
    }
}

// The strip, the scroll view and the bottom bar must all exist before the first rebuild: BuildBody
// hides the strip, moves the top edge of the scroll view and fills the bar.
void PibboVoiceModal::BuildFrame()
{
    AddScrim(BackdropColor);
    Node& card = AddCard("VoiceCard", Ui::Span({0.04f, 0.06f}, {0.96f, 0.94f}));

    // The right inset of 360 keeps the title clear of the two corner buttons: 24 margin, 144
    // close, 24 gap, 144 info and 24 more.
    Ui::Label(card, "Title", "VOICE & SEMINAR", Bold(SingleLine(HeadingStyle(48))),
              Ui::Span({0, 1}, {1, 1}, {28, -100}, {-360, -24}));
    Ui::Label(card, "Subtitle", T("Seminar • Shop CS • Team/DM • Global", "Seminar • CS Toko • Tim/DM • Global"),
              Bold(BodyStyle(MinFontSize, CaptionInk)), Ui::Span({0, 1}, {1, 1}, {28, -184}, {-360, -104}));
    PibboInfoPopup::CreateCircleButton(card, "InfoBtn", "PIBBOGO VOICE & SEMINAR", T(InfoEnglish, InfoIndonesian),
                                       Ui::Pinned(Anchor::TopRight, {-192, -Gap}, {MinTouchSize, MinTouchSize}));
    OnTap(PlushButton(card, "CloseX", "X", CoralPop,
                      {.textColor = Color::White, .fontSize = 48, .radius = 36, .outline = 3.5f, .bounce = false},
                      Ui::Floating(Ui::Pinned(Anchor::TopRight, {-Gap, -Gap}, {MinTouchSize, MinTouchSize}))),
          CloseActive);

    BuildTabStrip(card);

    _scroll = &Ui::Scroll(card, "VoiceScroll", {.spacing = Gap, .padding = {8, 8, 8, 24}, .elastic = true},
                          Ui::Fill({Gap, Gap, ScrollTopWithTabs, ScrollBottom}));
    // Kept so that BuildBody can move the top edge when full screen starts or ends.
    _scrollRt = &Ui::RectOf(*_scroll);
    _bodyContent = &_scroll->Content();

    _bottomBar =
        &Ui::Row(card, "BottomBar", {.spacing = Gap}, Ui::Span({0, 0}, {1, 0}, {Gap, BarBottom}, {-Gap, BarTop}));

    // Without a manager the hub still opens, but with an empty body and bar. The subscription
    // comes before the refreshes, so a state change they raise is not missed, and the widgets a
    // rebuild touches exist by then.
    if (Manager* manager = Manager::Instance())
    {
        manager->OnStateChanged.Subscribe(this, [this] { HandleStateChanged(); });
        _subscribed = true;
        manager->RefreshRooms();
        manager->RefreshSchedule(_cityFilterVal, true);
    }
    ColourTabs();
    RebuildBodyNow();
    AnimateIn(BackdropAlpha);
}

void PibboVoiceModal::BuildTabStrip(Node& card)
{
    _tabsRowGo =
        &Ui::Row(card, "Tabs", {.spacing = Gap}, Ui::Span({0, 1}, {1, 1}, {Gap, -TabsBottom}, {-Gap, -TabsTop}));
    // The buttons are kept by tab so that ColourTabs can repaint them later; the strip itself is
    // built once and is not part of a rebuild.
    _tabBgs.clear();
    for (const TabInfo& info : Tabs)
    {
        const std::string label = T(info.English, info.Indonesian);
        // Spare width is shared equally through the flexible width, while the minimum width keeps
        // the longest word whole.
        Button& tab = PlushButton(*_tabsRowGo, "Tab_" + std::to_string(static_cast<int>(info.Tab)), label, SoftRowBg,
                                  {.fontSize = MinFontSize,
                                   .bold = true,
                                   .outline = 3,
                                   .lip = 0,
                                   .bounce = false,
                                   .labelInset = TabLabelInset},
                                  {.height = MinTouchSize, .minWidth = TabMinWidth(label), .flexibleWidth = 1});
        OnTap(tab, [this, which = info.Tab] { SelectTab(which); });
        _tabBgs[info.Tab] = &tab;
    }
}

// This rebuild need not wait for the finger to lift, as the strip lies outside the body and the
// tapped button survives it.
void PibboVoiceModal::SelectTab(VoiceTab tab)
{
    // Cleared first, or BuildBody would go on showing the seminar instead of the chosen tab.
    _zoomFullscreen = false;
    _tab = tab;
    ColourTabs();
    RebuildBodyNow();
    // Must follow the rebuild, which puts back the offset of the tab just left.
    _scroll->ScrollToTop();
}

void PibboVoiceModal::ColourTabs()
{
    for (auto& [tab, button] : _tabBgs)
        if (button.IsAlive())
            SetButtonColor(*button, tab == _tab ? MintAccent : SoftRowBg);
}

// Any number of changes during one press or edit only set the same flag, so they cost a single
// rebuild afterwards.
void PibboVoiceModal::HandleStateChanged()
{
    if (IsTyping())
        _pendingRebuild = true;
    else
        RebuildBodyNow();
}

bool PibboVoiceModal::IsTyping() const
{
    // A press in progress counts too: rebuilding would destroy the button under the finger and lose its click.
    if (Input::Get().Pointer().IsPressed)
        return true;
    // A field already destroyed counts as not focused; the reference is tested before it is used.
    return std::ranges::any_of(_liveInputs,
                               [](const Ref<InputField>& field) { return field.IsAlive() && field->IsFocused(); });
}

// Runs the postponed rebuild on the first update with neither a focused field nor a press.
void PibboVoiceModal::OnUpdate()
{
    if (_pendingRebuild && !IsTyping())
    {
        _pendingRebuild = false;
        RebuildBodyNow();
    }
}

void PibboVoiceModal::RestoreScroll(float offset)
{
    // The new body has its height only once laid out.
    LayoutQueue::Get().Flush();
    // A shorter body limits the offset: 900 saved with a new maximum of 400 gives 400.
    _scroll->SetOffset(std::min(offset, _scroll->MaxOffset()));
}

// The handler captures this hub, so it must be removed before the hub is gone. The manager is
// looked up again because it may have gone first.
void PibboVoiceModal::OnModalDestroyed()
{
    if (Manager* manager = Manager::Instance(); manager && _subscribed)
        manager->OnStateChanged.Unsubscribe(this);
}

// Turning it on is only a request: BuildBody drops the flag unless the player is connected to a
// seminar room.
void PibboVoiceModal::SetFullscreen(bool on)
{
    _zoomFullscreen = on;
    RebuildBodyNow();
}

// Replaces the whole body and keeps the scroll position. It does not ask IsTyping itself, so a
// caller that may interrupt typing has to go through HandleStateChanged.
void PibboVoiceModal::RebuildBodyNow()
{
    if (!_bodyContent.IsAlive())
        return;
    // This rebuild also serves a postponed one; left set, the flag would make OnUpdate build the
    // same body again.
    _pendingRebuild = false;
    // These fields die with the body. AddInputField registers the new ones.
    _liveInputs.clear();
    // Read while the old body still stands, since the offset belongs to its height.
    const float offset = _scroll->Offset();
    _bodyContent->DestroyChildren();
    BuildBody();
    RestoreScroll(offset);
}

// Fills the empty body from top to bottom: notice, then either the full-screen seminar or the
// session card followed by the selected tab. Without a manager it stays empty.
void PibboVoiceModal::BuildBody()
{
    const Manager* manager = Manager::Instance();
    if (!manager)
        return;
    // The flag can outlast the room. Checking it here ends full screen however the room was left,
    // or when the player moves to another type of room.
    if (!manager->IsConnected() || manager->CurrentRoomType() != VoiceRoomType::Seminar)
        _zoomFullscreen = false;

    _tabsRowGo->SetActive(!_zoomFullscreen);
    const Vec2 offsetMax = _scrollRt->OffsetMax();
    // Only the top edge moves and the right margin is kept. Distances down from the top are
    // negative, so 384 is stored as -384.
    _scrollRt->SetOffsetMax({offsetMax.x, -(_zoomFullscreen ? ScrollTopFullscreen : ScrollTopWithTabs)});

    // Built before the full-screen return, so the bar matches the manager's state in both layouts.
    BuildBottomBar(*manager);
    if (!manager->LastNotice().empty())
        BuildNotice(manager->LastNotice());
    if (_zoomFullscreen)
    {
        BuildZoomFullscreenView(*_bodyContent, *manager);
        return;
    }
    if (manager->IsConnected() || manager->IsConnecting())
        BuildActiveSessionCard(*_bodyContent, *manager);
    switch (_tab)
    {
    case VoiceTab::Nearby: BuildNearbyTab(*_bodyContent, *manager); break;
    case VoiceTab::Seminar: BuildSeminarTab(*_bodyContent, *manager); break;
    case VoiceTab::TenantCs: BuildTenantCsTab(*_bodyContent, *manager); break;
    case VoiceTab::TeamDm: BuildTeamDmTab(*_bodyContent, *manager); break;
    case VoiceTab::Global: BuildGlobalTab(*_bodyContent, *manager); break;
    }
}

void PibboVoiceModal::BuildNotice(const std::string& notice)
{
    Node& card = CreateSectionCard(*_bodyContent, SoftSkyCard, NoticeBorder);
    AddFlowText(card, notice, MinFontSize, false, NoticeInk);
}

// The bar lies outside the body and has to be emptied separately. Connecting already counts as
// connected here, so the player can leave before the connection stands.
void PibboVoiceModal::BuildBottomBar(const Manager& manager)
{
    _bottomBar->DestroyChildren();
    if (manager.IsConnected() || manager.IsConnecting())
        BuildConnectedBar(manager);
    else
        BuildTabBar(manager);
}

// Whoever may speak gets the microphone button; a listener gets the hand button in seminar and
// shop rooms, and neither elsewhere. The microphone label names the present state, whereas the
// hand label names what a tap will do.
void PibboVoiceModal::BuildConnectedBar(const Manager& manager)
{
    Node& bar = *_bottomBar;
    if (manager.CanPublish())
    {
        const bool on = manager.IsMicEnabled();
        AddRowButton(
            bar, on ? T("MIC ON", "MIK AKTIF") : T("MIC OFF", "MIK MATI"),
            [] {
                PibboSfx::PlayTap();
                Manager::Instance()->ToggleMic();
            },
            on ? MintAccent : SunnyGold, NavyInk, 0, 40);
    }
    else if (manager.CurrentRoomType() == VoiceRoomType::Seminar ||
             manager.CurrentRoomType() == VoiceRoomType::TenantCs)
    {
        const bool raised = manager.IsHandRaised();
        AddRowButton(
            bar, raised ? T("LOWER HAND", "TURUNKAN") : T("RAISE HAND", "ANGKAT TANGAN"),
            [] {
                PibboSfx::PlayTap();
                Manager::Instance()->ToggleRaiseHand();
            },
            raised ? CoralPop : SkyPrimary, Color::White, 0, 38);
    }
    AddRowButton(
        bar, manager.IsSpeakerphoneOn() ? "SPEAKER" : "EARPIECE",
        [] {
            PibboSfx::PlayTap();
            Manager::Instance()->ToggleSpeakerphone();
        },
        SoftRowBg, NavyInk, 0, 40);
    AddRowButton(
        bar, T("LEAVE", "KELUAR"),
        [this] {
            PibboSfx::PlayTap();
            // Cleared before leaving, so a rebuild raised by LeaveRoom already shows the tabs.
            _zoomFullscreen = false;
            Manager::Instance()->LeaveRoom();
        },
        CoralPop, Color::White, 0, 44);
}

// The bar outside a room: one main action for the selected tab, then CLOSE. The main action
// stretches over the width that the fixed 220 of CLOSE leaves.
void PibboVoiceModal::BuildTabBar(const Manager& manager)
{
    Node& bar = *_bottomBar;
    constexpr float TabButtonSize = 44;
    switch (_tab)
    {
    case VoiceTab::Nearby:
    {
        const bool on = manager.IsProximityEnabled();
        AddRowButton(
            bar, on ? T("GPS VOICE: ON", "GPS VOICE: AKTIF") : T("ENABLE GPS VOICE", "AKTIFKAN GPS VOICE"),
            [] {
                PibboSfx::PlayCoin();
                Manager& voice = *Manager::Instance();
                // Flips the value found at the tap, not the one the label was built from.
                voice.SetProximityEnabled(!voice.IsProximityEnabled());
            },
            on ? MintAccent : SunnyGold, NavyInk, 0, TabButtonSize);
        break;
    }
    case VoiceTab::Seminar:
        AddRowButton(
            bar, T("REFRESH SEMINARS", "SEGARKAN SEMINAR"),
            [this] {
                PibboSfx::PlayTap();
                Manager::Instance()->RefreshRooms();
                Manager::Instance()->RefreshSchedule(_cityFilterVal, false);
            },
            MintAccent, NavyInk, 0, TabButtonSize);
        break;
    case VoiceTab::TenantCs:
        AddRowButton(
            bar, T("REFRESH SHOPS", "SEGARKAN TOKO"),
            [] {
                PibboSfx::PlayTap();
                Manager::Instance()->RefreshRooms();
            },
            MintAccent, NavyInk, 0, TabButtonSize);
        break;
    case VoiceTab::TeamDm:
        AddRowButton(
            bar, T("JOIN TEAM FREE", "GABUNG TIM GRATIS"),
            [this] {
                PibboSfx::PlayCoin();
                // The team id is read at the tap, so a change made since the bar was built still
                // counts.
                Manager::Instance()->JoinGroupRoom(_teamInputVal);
            },
            MintAccent, NavyInk, 0, TabButtonSize);
        break;
    case VoiceTab::Global:
        AddRowButton(
            bar, T("LISTEN FREE", "DENGAR GRATIS"),
            [] {
                PibboSfx::PlayTap();
                Manager::Instance()->JoinRoom(GlobalRoomId);
            },
            SkyPrimary, Color::White, 0, TabButtonSize);
        break;
    }
    AddRowButton(
        bar, T("CLOSE", "TUTUP"),
        [] {
            PibboSfx::PlayTap();
            CloseActive();
        },
        CoralPop, Color::White, CloseBarWidth, 48);
}

// Widget kit.

Node& PibboVoiceModal::CreateSectionCard(Ui::NodeArg parent, Color background, Color border)
{
    return Card(parent, "Section", {.color = background, .radius = 28, .outline = 3, .outlineColor = border});
}

// Sizes below MinFontSize are raised to it. With flexWidth the text takes the spare width of a
// row, beside neighbours of fixed size.
UiLabel& PibboVoiceModal::AddFlowText(Ui::NodeArg parent, std::string text, float size, bool heading, Color colour,
                                      bool flexWidth)
{
    const float fontSize = std::max(size, MinFontSize);
    const TextStyle style = Bold(heading ? HeadingStyle(fontSize, colour) : BodyStyle(fontSize, colour));
    Ui::Slot slot{};
    if (flexWidth)
        slot.flexibleWidth = 1;
    return Ui::Label(parent, "Text", std::move(text), style, slot);
}

Node& PibboVoiceModal::CreateHorizontalRow(Ui::NodeArg parent, float height)
{
    return ButtonRow(parent, "Row", std::max(height, MinTouchSize));
}

// A positive fixedWidth is used as it is, but not below the touch size, so 220 stays 220 and 100
// becomes 144. With 0 the button is at least 144 wide and shares the row's spare width with the
// other flexible ones.
Button& PibboVoiceModal::AddRowButton(Ui::NodeArg parent, std::string label, std::function<void()> onClick,
                                      Color background, Color foreground, float fixedWidth, float fontSize)
{
    Ui::Slot slot{.height = MinTouchSize};
    if (fixedWidth > 0)
    {
        slot.width = std::max(fixedWidth, MinTouchSize);
        slot.flexibleWidth = 0;
    }
    else
    {
        slot.minWidth = MinTouchSize;
        slot.flexibleWidth = 1;
    }
    // The button is as high as the touch size, so a parent laid out lower is raised to match. A
    // parent without a layout element is left alone.
    if (auto* layout = parent->Get<LayoutElement>(); layout && layout->Options().height < MinTouchSize)
        Ui::SetLayout(parent, {.height = MinTouchSize});
    const LabelledButton made = PlushButton(parent, "Btn", label, background,
                                            {.textColor = foreground,
                                             .fontSize = std::max(fontSize, MinFontSize),
                                             .bold = true,
                                             .outline = 3,
                                             .bounce = false},
                                            slot);
    Button& button = made.button;
    if (UiLabel* text = made.label)
    {
        // A label too long for its button ends in an ellipsis, with 12 units kept free at each
        // side.
        TextStyle style = Ellipsis(text->Style());
        style.margin = {12, 12, 4, 4};
        text->SetStyle(style);
    }
    // Sounds belong to each action, not to the button.
    button.GetNode().Add<PibboButtonBounce>().PlaysTap = false;
    return OnClick(button, std::move(onClick));
}

// A rebuild destroys the field, so onChanged has to store the text and the caller has to hand the
// stored text back as initialValue.
InputField& PibboVoiceModal::AddInputField(Ui::NodeArg parent, std::string placeholder, const std::string& initialValue,
                                           std::function<void(const std::string&)> onChanged)
{
    InputField& field = TextField(
        parent, "Input",
        {.text = initialValue, .placeholder = std::move(placeholder), .outlineColor = InputOutline, .fontSize = 38},
        {.height = MinTouchSize});
    field.OnValueChanged.Subscribe(this,
                                   [onChanged = std::move(onChanged)](const std::string& text) { onChanged(text); });
    if (UiLabel* typed = field.TextLabel())
        typed->SetBold(true);
    if (UiLabel* shown = field.Placeholder())
    {
        TextStyle style = SingleLine(BodyStyle(MinFontSize, PlaceholderInk));
        // The margin is carried over from the old style, which keeps the placeholder in line with
        // the typed text.
        style.margin = shown->Style().margin;
        shown->SetStyle(style);
    }
    // Registered for IsTyping. Otherwise a state change would destroy the field while the player
    // is writing in it.
    _liveInputs.emplace_back(&field);
    return field;
}

std::string PibboVoiceModal::TextOr(const Ref<InputField>& field, const std::string& stored)
{
    return field.IsAlive() ? field->Text() : stored;
}
} // namespace ZuviQuest::UI
