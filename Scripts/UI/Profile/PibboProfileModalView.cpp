/*
 * Holds the frame of the profile hub and the widgets its tabs share. Show stores the wanted tab
 * and calls BuildUI, which creates the card, tab strip, body and footer once and subscribes to
 * wallet and language events. From then on RebuildTabBody does the switching: it empties body and
 * footer, drops the label references of the wallet tab and calls the builder for the current tab.
 * Tab taps and language changes both end there, so tab builders can assume an empty list and an
 * empty footer.
 */
#include "Scripts/UI/Profile/PibboProfileModalView.h"

#include "Engine/Ui/ScrollView.h"
#include "Scripts/Character/PlayerAvatarVisualManager.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr Color BoxOutline{0.1f, 0.15f, 0.25f, 0.78f};
constexpr Color BarTrack{0.84f, 0.9f, 0.94f, 1};

constexpr float CardWidth = 960;
// The card takes 84% of the root height within the two limits: 1800 gives 1512, 1400 gives 1176
// and is raised to 1280, and 2340 gives 1965.6 and is cut to 1880.
constexpr float CardHeightShare = 0.84f;
constexpr float MinCardHeight = 1280;
constexpr float MaxCardHeight = 1880;
constexpr float FallbackRootHeight = 2340;
constexpr float SideMargin = 32;
constexpr float TabStripTop = 204;
constexpr float BodyTop = 372;
constexpr float BodyBottom = 200;
constexpr float FooterGap = 28;
// Smallest drawn share of a bar, so that a value of zero still shows a sliver of colour.
constexpr float MinBarFill = 0.06f;

// The numbers follow the order of ProfileTab, and any value other than 0 or 1 is labelled as
// settings.
std::string TabLabel(int tab)
{
    switch (tab)
    {
    case 0: return T("AVATAR", "AVATAR");
    case 1: return T("WALLET", "WALLET");
    default: return T("SETTINGS", "ATUR");
    }
}
} // namespace

void PibboProfileModalView::Show(ProfileTab tab)
{
    if (PibboProfileModalView* hub = Open())
    {
        // Must be set before BuildUI, which ends by building the body for this tab. When Open
        // gives no hub, nothing is built.
        hub->_tab = tab;
        hub->BuildUI();
    }
}

// An empty id counts as missing at each step, so the result is never empty. The last resort is the
// id of the first entry in Presets.
std::string PibboProfileModalView::ResolveActiveCharacterId()
{
    if (const AppManager* app = AppManager::Instance();
        app && app->CharacterData && !app->CharacterData->CharacterId.empty())
        return app->CharacterData->CharacterId;
    if (const PlayerAvatarVisualManager* visuals = FindFirst<PlayerAvatarVisualManager>();
        visuals && !visuals->CurrentCharacterId().empty())
        return visuals->CurrentCharacterId();
    return "classic-female";
}

void PibboProfileModalView::BuildUI()
{
    AddScrim(DimScrim);
    // A root height of 100 or less is treated as not yet laid out, and the fallback height is used
    // for sizing instead.
    const float rootHeight = Ui::RectOf(GetNode()).Size().y;
    const float cardHeight =
        Clamp(CardHeightShare * (rootHeight > 100 ? rootHeight : FallbackRootHeight), MinCardHeight, MaxCardHeight);
    Node& card = AddCard("ProfileCard", Ui::Centered({CardWidth, cardHeight}));
    _card = card;

    // Created without text, like the tab labels below; RelabelShell fills them all in. The right
    // inset leaves room for the close button.
    _headerTitle = Ui::Label(card, "Title", {}, Bold(SingleLine(HeadingStyle(60))),
                             Ui::TopBand(MinTouchSize, 24, 40, 2 * 24 + MinTouchSize));
    CloseButton(card, "CloseX", [this] { Close(); });

    Node& strip = Ui::Row(card, "Tabs", {.spacing = 24, .expandWidth = true},
                          Ui::TopBand(MinTouchSize, TabStripTop, SideMargin, SideMargin));
    // The index doubles as the ProfileTab value, so the enum order, TabLabel, the two arrays and
    // this loop have to change together when a tab is added.
    for (int i = 0; i < 3; ++i)
    {
        Button& tab = PlushButton(strip, "Tab" + std::to_string(i), {}, SoftRowBg, {.outline = 3, .lip = -4},
                                  {.height = MinTouchSize, .flexibleWidth = 1});
        _tabBackgrounds[std::size_t(i)] = tab.GetNode().Get<UiImage>();
        _tabLabels[std::size_t(i)] =
            Ui::Label(tab, "Label", {}, Bold(SingleLine(HeadingStyle(40, NavyInk, Align::Center))));
        OnClick(tab, [this, i] { SelectTab(ProfileTab(i)); });
    }

    _body = Ui::Box(card, "Body", Ui::Fill({SideMargin, SideMargin, BodyTop, BodyBottom}));
    _footer = Ui::Box(card, "Footer", Ui::BottomBand(MinTouchSize, FooterGap, SideMargin, SideMargin));

    if (KorvaneWalletClient* wallet = KorvaneWalletClient::Instance())
    {
        // Subscribed before the refresh is requested, so a state change that the request raises
        // finds the hub listening.
        wallet->OnWalletStateChanged.Subscribe(this, [this] { RefreshWalletCards(); });
        if (wallet->IsConnected())
            wallet->RefreshAllAsync();
    }
    PibboLocale::OnLanguageChanged().Subscribe(this, [this](PibboLanguage) { HandleLanguageChanged(); });

    // Needs the labels, body and footer from above: first the shell texts, then the content of the
    // tab, and the animation once everything is in place.
    RelabelShell();
    RebuildTabBody();
    AnimateIn(DimScrim.A);
}

// Changes the texts in place, so the shell survives a language change. The tab body has no such
// path and is rebuilt instead.
void PibboProfileModalView::RelabelShell()
{
    if (_headerTitle)
        _headerTitle->SetText(T("PROFILE", "PROFIL"));
    for (int i = 0; i < 3; ++i)
        if (_tabLabels[std::size_t(i)])
            _tabLabels[std::size_t(i)]->SetText(TabLabel(i));
}

void PibboProfileModalView::SelectTab(ProfileTab tab)
{
    // Tapping the current tab rebuilds it as well, which reads all its values anew.
    _tab = tab;
    RebuildTabBody();
}

void PibboProfileModalView::RebuildTabBody()
{
    // Recolours the strip from _tab, the only record of the selection. The colour is set through
    // the button that owns the image, not on the image itself.
    for (std::size_t i = 0; i < _tabBackgrounds.size(); ++i)
        if (_tabBackgrounds[i])
            SetButtonColor(*_tabBackgrounds[i]->GetNode().Get<Button>(), int(i) == int(_tab) ? MintAccent : SoftRowBg);
    if (!_body || !_footer)
        return;
    _body->DestroyChildren();
    _footer->DestroyChildren();
    // These labels were children of the body just destroyed. Only the wallet tab sets them again,
    // so on other tabs RefreshWalletCards finds null and skips them.
    _kvnText = nullptr;
    _kusdText = nullptr;
    _landSubline = nullptr;
    Node& list = CreateTabScrollContent();
    switch (_tab)
    {
    case ProfileTab::Avatar: BuildAvatarTab(list); break;
    case ProfileTab::Wallet: BuildWalletTab(list); break;
    case ProfileTab::Settings: BuildSettingsTab(list); break;
    }
}

void PibboProfileModalView::HandleLanguageChanged()
{
    // A hub that is closing, or whose body does not exist, is left alone; there is nothing useful
    // to relabel.
    if (IsClosing() || !_body)
        return;
    RelabelShell();
    RebuildTabBody();
}

// Runs the follow-up directly after Close, in the same call. The follow-ups given by the wallet
// and settings tabs capture no hub pointer, so they do not depend on the hub outliving Close. An
// empty function simply closes.
void PibboProfileModalView::CloseThen(std::function<void()> next)
{
    Close();
    if (next)
        next();
}

UiImage& PibboProfileModalView::CreateBox(Ui::NodeArg parent, std::string name, Color color, float height)
{
    return Panel(parent, std::move(name), {.color = color, .radius = 30, .outline = 3, .outlineColor = BoxOutline},
                 {.height = height});
}

UiLabel& PibboProfileModalView::CreateText(Ui::NodeArg parent, std::string name, std::string text, float size,
                                           Color color, const Placement& place, Align align, bool body)
{
    // Sizes below the toolkit minimum are raised to it, so a caller cannot ask for smaller text.
    // Text that does not fit its place ends in an ellipsis.
    const float fontSize = std::max(size, MinFontSize);
    TextStyle style = body ? BodyStyle(fontSize, color, align) : HeadingStyle(fontSize, color, align);
    return Ui::Label(parent, std::move(name), std::move(text), Bold(Ellipsis(style)), place);
}

Button& PibboProfileModalView::CreateButton(Ui::NodeArg parent, std::string name, std::string label, Color fill,
                                            Color ink, float fontSize, const Ui::Slot& slot)
{
    return PlushButton(
        parent, std::move(name), std::move(label), fill,
        {.textColor = ink, .fontSize = std::max(fontSize, MinFontSize), .bold = true, .radius = 28, .outline = 3.5f},
        slot);
}

Node& PibboProfileModalView::CreateTabScrollContent()
{
    // Dereferences _body unchecked; RebuildTabBody calls this only after testing it. The returned
    // node is the scrolled content to which tabs add their boxes, spaced 24 apart.
    return Ui::Scroll(*_body, "TabScroll", {.spacing = 24, .padding = {0, 0, 4, 16}, .sensitivity = 36}).Content();
}

void PibboProfileModalView::BuildLargeBar(Node& box, std::string name, std::string label, float share,
                                          std::string value, Color fill, float top)
{
    // Label, track and value split the row by share of width: up to 26%, 27% to 76%, and from 77%.
    // The fill is a child of the track, so a share of 0.5 covers half the track, 0 is drawn as
    // 0.06 and 1.3 as 1.
    constexpr float RowHeight = 72;
    Node& row = Ui::Box(box, std::move(name), Ui::TopBand(RowHeight, top, 24, 24));
    CreateText(row, "Label", std::move(label), 36, NavyInk, Ui::Span({0, 0}, {0.26f, 1}));
    UiImage& track =
        Panel(row, "Track", {.color = BarTrack, .radius = 20, .hit = false}, Ui::Span({0.27f, 0.18f}, {0.76f, 0.82f}));
    Panel(track, "Fill", {.color = fill, .radius = 20, .hit = false},
          Ui::Span({0, 0}, {Clamp(share, MinBarFill, 1.0f), 1}));
    CreateText(row, "Value", std::move(value), 36, DeepSlateInk, Ui::Span({0.77f, 0}, {1, 1}), Align::Right);
}

Button& PibboProfileModalView::BuildActionTile(Node& row, std::string name, std::string title, std::string value,
                                               Color color)
{
    // The tile itself has no label: the title takes the upper half and the value the lower. The
    // button is returned so that the caller can attach the click.
    Button& tile = PlushButton(row, std::move(name), {}, color, {.radius = 28, .outline = 3, .lip = -4},
                               {.height = 168, .flexibleWidth = 1});
    CreateText(tile, "Title", std::move(title), 36, SlateInk, Ui::Span({0, 0.5f}, {1, 1}, {12, 0}, {-12, -10}),
               Align::Center);
    CreateText(tile, "Value", std::move(value), 36, NavyInk, Ui::Span({0, 0}, {1, 0.5f}, {12, 10}, {-12, 0}),
               Align::Center);
    return tile;
}

Button& PibboProfileModalView::FooterButton(std::string label, Color fill, Color ink)
{
    // Fills the whole footer, so a tab should add just one. It relies on _footer being set, which
    // RebuildTabBody checks before any tab is built.
    return CreateButton(*_footer, "FooterButton", std::move(label), fill, ink, 44, Ui::Fill());
}
} // namespace ZuviQuest::UI
