/*
 * Builds the nodes of the map HUD and hands them to two components on the screen. MapHudPanels is
 * added first and filled in place through its fields, while the widgets for MapHUDView are
 * gathered in a struct and passed when that view is added at the end. A local Hud carries both
 * through the authoring functions. The nodes hang under one layout root, where a later sibling
 * draws over an earlier one, so the order of the calls in Author is also the order of the layers.
 */
#include "App/Feature.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Data/PetVisualCatalog.h"
#include "Scripts/UI/Hud/HudPanelRow.h"
#include "Scripts/UI/Hud/MapHUDView.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Hud/ShownWhileMapUncovered.h"
#include "Scripts/UI/Safety/PibboSafetyOverlay.h"
#include "Scripts/UI/Shell/CarouselScaleNavBar.h"
#include "Scripts/UI/Toolkit/SafeAreaFitter.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The map HUD, "Screen_MapHUD": the scene's share of it. MapHudPanels and the theme place, size and dress most of
// these nodes in code, by the names used here.

namespace App
{
namespace
{
constexpr float RoundButton = 144;
constexpr float ActionGap = 20;
constexpr float DockHeight = 100;
// Five tabs of this width side by side take 740, which still fits in the dock's 760.
constexpr float DockTabWidth = 148;
// With this margin the dock reaches from 12 to 772 across the safe area.
constexpr float DockLeft = 12;
/// Narrow enough that the dock packs its tabs at their closest, so that the raised RIDE tab in its middle stays clear
/// of the capsule's microphone and the map's credit fits at its right.
constexpr float DockWidth = 760;
/// The map actions start above the spot at the bottom left that the SOS pill takes while a case is open.
constexpr float MapActionsBottom =
    PibboSafetyOverlay::SosPill::DockGap + PibboSafetyOverlay::SosPill::Width + ActionGap;
constexpr Color GlassCream{1, 0.985f, 0.95f, 0.94f};

// What the authoring functions pass along. Panels points at the live component, while Widgets is
// only a collection until the view receives it.
struct Hud
{
    // Author sets it before it calls any function that uses it, as none of them checks for null.
    MapHudPanels* Panels = nullptr;
    MapHUDView::Fields Widgets;
};

void AuthorIdentity(Node& root, Hud& hud)
{
    Node& identity = Ui::Image(root, "IdentityCard", {.color = CreamCard}).GetNode();
    hud.Panels->Identity = identity;
    // The portrait takes the hits: the theme takes any image named "…avatar…" for the portrait.
    Button& avatar = Ui::Box(identity, "AvatarButton").Add<Button>();
    hud.Widgets._avatarButton = avatar;
    hud.Widgets._avatarImage = Ui::Image(avatar, "AvatarPortrait", {.keepAspect = true});
    // The theme switches these off for its own badge and bars; the view keeps them current all the same.
    hud.Widgets._usernameText = Ui::Label(identity, "Txt_Username", {}, HeadingStyle(36));
    hud.Widgets._levelText = Ui::Label(identity, "Txt_Level", {}, HeadingStyle(36));
    hud.Widgets._xpRatioText = Ui::Label(identity, "Txt_XpRatio", {}, BodyStyle());
    // Not interactable, so it shows progress and cannot be dragged.
    hud.Widgets._xpBarSlider = Ui::Slider(identity, "XpBar", {.interactable = false}, Ui::BottomBand(16));
}

// The weather label hangs outside the strip: its right edge is pinned 232 beyond the strip's right
// edge and it is 220 wide, which leaves a gap of 12 between them.
void AuthorWalletAndStatus(Node& root, Hud& hud)
{
    Node& wallet = Ui::Image(root, "WalletCard", {.color = CreamCard}).GetNode();
    hud.Panels->Wallet = wallet;
    hud.Widgets._zuviBalanceText =
        Ui::Label(wallet, "ZuviBalanceValue", {}, Bold(SingleLine(HeadingStyle(56, Color::White, Align::Center))));

    // Clear and without hits, so the strip neither shows a face of its own nor catches taps.
    Node& strip = Ui::Image(root, "LocationStrip", {.color = Color::Clear, .hit = false}).GetNode();
    hud.Panels->LocationStrip = strip;
    UiImage& dot = Ui::Image(strip, "GpsDot", {.sprite = UiSprites::Rounded(12), .hit = false});
    // The panels and the view both hold this one dot, so a colour set by either shows on the same
    // image.
    hud.Panels->LocationDot = dot;
    hud.Widgets._statusBeaconDot = dot;
    hud.Panels->LocationText = Ui::Label(strip, "LocationText", "—", Bold(SingleLine(BodyStyle(36, Color::White))));
    // Beside the strip, inside the top stack's band, clear of the wallet's texts.
    UiLabel& weather = Ui::Label(strip, "WeatherLabel", "--", Bold(SingleLine(BodyStyle(36, Color::White))),
                                 Ui::Pinned(Anchor::Right, {232, 0}, {220, 52}));
    weather.SetOutlineWidth(0.28f);
    weather.SetOutlineColor({0.055f, 0.094f, 0.165f, 1});
    AddCartoonTextShadow(weather);
    hud.Widgets._weatherText = weather;
}

// Runs before the other authoring functions, so the cards, the dock and the sheet draw over these
// nodes.
void AuthorHiddenLayers(Node& root, Hud& hud)
{
    hud.Panels->Tools = Ui::Box(root, "ToolsRail");
    Node& objective = Ui::Box(root, "ObjectivePill", Ui::Pinned(Anchor::Top, {0, -300}, {700, 120}));
    hud.Panels->ObjectiveBack = Panel(objective, "ObjectivePillBg", {.color = CreamCard});
    hud.Panels->ObjectiveIcon = Ui::Icon(objective, "QuestIcon", nullptr, Ui::Pinned(Anchor::Left, {20, 0}, {80, 80}));
    hud.Panels->Objective = objective;
    // Both texts start at 120 and so clear the icon, which spans 20 to 100. The title has the
    // upper half of the pill and the detail the lower.
    hud.Panels->ObjectiveTitle =
        Ui::Label(objective, "ObjectiveTitle", {}, HeadingStyle(40), Ui::Span({0, 0.5f}, {1, 1}, {120, 0}, {-20, 0}));
    hud.Panels->ObjectiveDetail =
        Ui::Label(objective, "ObjectiveDetail", {}, BodyStyle(), Ui::Span({0, 0}, {1, 0.5f}, {120, 0}, {-20, 0}));
    // This is the dock that the panels know. The one with the tabs is the BottomDock of
    // AuthorDock, which is not handed to them.
    hud.Panels->Dock = Ui::Box(root, "LegacyDock", Ui::BottomBand(160));
}

// Makes a button of 144 by 144 for the map actions; the corner radius of 72 is half of that, which
// makes it round. An empty icon leaves the face bare for callers that add their own content, as
// the compass and the map mode do.
Button& RoundAction(Node& column, std::string name, std::string_view icon)
{
    Button& button = Ui::Button(column, std::move(name), {.sprite = UiSprites::Rounded(72), .color = GlassCream},
                                {.width = RoundButton, .height = RoundButton});
    StylePlushButton(button.GetNode(), GlassCream, 3.2f, -5);
    if (!icon.empty())
        Ui::Icon(button, "Icon", PibboAssets::LoadSprite(icon), Ui::Centered({88, 88}));
    return button;
}

/// On the left, above the SOS pill's spot: the right edge belongs to the menu rail, whose compass also re-centres the
/// map. They go while a screen covers the map, the aerial map among them, which has buttons of its own.
void AuthorMapActions(Node& safe, Hud& hud)
{
    // Pinned at the bottom left with no height of its own, the column takes its height from its
    // buttons and grows upwards. Four of them make 4 * 144 + 3 * 20 = 636.
    Node& column = Ui::Column(safe, "MapActions", {.spacing = ActionGap, .controlWidth = false, .fitHeight = true},
                              Ui::Floating(Ui::Pinned(Anchor::BottomLeft, {36, MapActionsBottom}, {RoundButton, 0})));
    // The component sits on the safe area and is only given the column, so hiding the column does
    // not touch the component itself.
    safe.Add<ShownWhileMapUncovered>(column);
    Button& compass = RoundAction(column, "CompassButton", {});
    hud.Widgets._compassButton = compass;
    // The needle is handed over as a node of its own, so it can turn while the button stays still.
    hud.Widgets._compassNeedle =
        Ui::Icon(compass, "CompassNeedle", PibboAssets::LoadSprite("PibboGo/Icon_Compass"), Ui::Centered({100, 100}))
            .GetNode();

    Button& mode = RoundAction(column, "MapModeButton", {});
    hud.Widgets._mapMode2D3DButton = mode;
    UiLabel& modeText = Ui::Label(mode, "MapModeText", "3D", Bold(HeadingStyle(48, Color::White, Align::Center)));
    modeText.SetOutlineWidth(0.3f);
    modeText.SetOutlineColor(NavyInk);
    hud.Widgets._mapModeText = modeText;

    hud.Widgets._locationButton = RoundAction(column, "LocationButton", "PibboGo/Sheet/Icon_Location");
    hud.Widgets._petButton = RoundAction(column, "PetButton", PetVisualCatalog::CityCatPortrait);
}

// Makes one tab: a clear button that takes the taps, with the drawn parts under one child. The
// index only goes into the node's name. Every tab starts on the same central spot, as spreading
// them out is left to the nav bar.
CarouselNavItemUI& AuthorDockTab(Node& content, int index)
{
    Button& tab = Ui::Button(content, "DockTab" + std::to_string(index), {.color = Color::Clear},
                             Ui::At(Anchor::Center, {}, {DockTabWidth, DockHeight}));
    tab.SetTinting(false);
    Node& tabNode = tab.GetNode();
    tabNode.Add<AlphaGroup>();
    // With the drawn parts under a node of their own, they can be scaled or raised together
    // without changing the button's rectangle.
    Node& visual = Ui::Box(tabNode, "Visual");
    CarouselNavItemUI::Fields parts;
    parts._visualRoot = visual;
    // The ring is 140 by 94 and the background over it 130 by 84, so 5 units of the ring show on
    // each side.
    parts._glowRingImage = Ui::Image(visual, "GlowRing", {.sprite = UiSprites::Rounded(32), .hit = false},
                                     Ui::Centered({DockTabWidth - 8, DockHeight - 6}));
    parts._backgroundImage = Ui::Image(visual, "Background", {.sprite = UiSprites::Rounded(28), .hit = false},
                                       Ui::Centered({DockTabWidth - 18, DockHeight - 16}));
    parts._iconImage = Ui::Icon(visual, "Icon", nullptr, Ui::Centered({54, 54}, {0, 14}));
    UiLabel& label = Ui::Label(visual, "Label", {}, Bold(SingleLine(HeadingStyle(28, NavyInk, Align::Center))),
                               Ui::BottomBand(30, 8));
    label.SetOutlineWidth(0.28f);
    label.SetOutlineColor(Color::White);
    parts._labelText = label;
    UiImage& dot =
        Ui::Image(visual, "NotificationDot", {.sprite = UiSprites::Rounded(12), .color = CoralPop, .hit = false},
                  Ui::Pinned(Anchor::TopRight, {-12, -4}, {24, 24}));
    Ui::SetOutline(dot.GetNode(), Color::White, 2.5f);
    // Switched off to begin with; the item keeps the reference through which it can be shown.
    dot.GetNode().SetActive(false);
    parts._notificationDot = dot;
    return tabNode.Add<CarouselNavItemUI>(parts);
}

/// Along the bottom, below the menu rail and the voice capsule, which stand on it; left of centre, so that the raised
/// RIDE tab stays clear of the capsule's microphone and the map's credit keeps the corner below the rail.
void AuthorDock(Node& safe)
{
    Node& dock = Ui::Box(safe, "BottomDock", Ui::Pinned(Anchor::BottomLeft, {DockLeft, 2}, {DockWidth, DockHeight}));
    Panel(dock, "DockBack", {.color = GlassCream, .radius = 40, .outline = 3.5f});
    Node& viewport = Ui::Box(dock, "Viewport");
    // A node without size at the viewport's centre, so a tab's position is its offset from the
    // middle of the dock.
    Node& content = Ui::Box(viewport, "Content", Ui::Pinned(Anchor::Center, {}, {0, 0}));
    for (int i = 0; i < 5; ++i)
        AuthorDockTab(content, i);
    // Added once the tabs exist. It is given no references to them, so take care when renaming or
    // moving the nodes above.
    dock.Add<CarouselScaleNavBar>();
}

// Makes the sample row that the panels receive as RowTemplate, with its parts stored in the row's
// own component. The round icon holder of 108 leaves 27 above and below it in the row's 162.
HudPanelRow& AuthorRowTemplate(Node& rows)
{
    Node& row = Ui::Image(rows, "RowTemplate", {.color = SoftRowBg}, {.height = 162}).GetNode();
    UiImage& holder = Ui::Image(row, "IconHolder", {.sprite = UiSprites::Rounded(54), .hit = false},
                                Ui::Pinned(Anchor::Left, {24, 0}, {108, 108}));
    HudPanelRow& template_ = row.Add<HudPanelRow>();
    template_.Icon = Ui::Icon(holder, "Icon", nullptr, Ui::Centered({76, 76}));
    template_.Title = Ui::Label(row, "Title", {}, HeadingStyle(42));
    template_.Detail = Ui::Label(row, "Detail", {}, BodyStyle());
    Node& valueHolder = Ui::Image(row, "ValueHolder", {.sprite = UiSprites::Rounded(30), .hit = false}).GetNode();
    template_.Value = Ui::Label(valueHolder, "Value", {}, HeadingStyle(36, NavyInk, Align::Center));
    return template_;
}

// Builds the sheet as a backdrop with a frame over it, and stores the parts in the panels. The
// close button and the backdrop both end in the panels' Close.
void AuthorSheet(Node& root, Hud& hud)
{
    MapHudPanels& panels = *hud.Panels;
    Node& modal = Ui::Box(root, "SheetRoot");
    panels.ModalRoot = modal;
    // Made before the frame and so lying behind it: it gets the taps that land beside the sheet.
    Button& backdrop = Ui::Button(modal, "Backdrop", {.color = Color::Clear});
    backdrop.SetTinting(false);
    panels.ModalBackdrop = backdrop;
    Node& frame = Ui::Image(modal, "SheetFrame", {}).GetNode();
    panels.ModalFrame = frame;
    const LabelledButton closeParts =
        PlushButton(frame, "Close", "X", CoralPop, {.textColor = Color::White, .fontSize = 48, .bold = true});
    Button& close = closeParts.button;
    panels.CloseButton = close;
    panels.CloseLabel = closeParts.label;
    panels.PanelTitle = Ui::Label(frame, "PanelTitle", {}, Bold(HeadingStyle(60)));
    panels.PanelSubtitle = Ui::Label(frame, "PanelSubtitle", {}, BodyStyle(36, {0.28f, 0.42f, 0.56f, 1}));
    panels.Divider = Ui::Image(frame, "Divider", {.color = NavyInk.WithAlpha(0.12f), .hit = false},
                               Ui::Span({0, 1}, {1, 1}, {46, -186}, {-46, -182}, Anchor::Top));
    ScrollView& scroll = Ui::Scroll(frame, "Scroll", {.spacing = 25});
    panels.Scroll = scroll;
    panels.Rows = scroll.Content();
    // The template is itself a child of the node that Rows refers to, so code that counts or
    // clears the rows has to reckon with it.
    panels.RowTemplate = AuthorRowTemplate(scroll.Content());
    Button& action = Ui::Button(frame, "ActionButton");
    panels.ActionButton = action;
    panels.ActionLabel = Ui::Label(action, "ActionLabel", {}, HeadingStyle(48, NavyInk, Align::Center));
    panels.MapPreviewRoot = Ui::Box(frame, "MapPreview");

    // The scene's bindings of the sheet's close controls.
    const Ref<MapHudPanels> host = panels;
    // Both handlers keep a copy of the Ref and test it, so a tap that comes after the panels are
    // gone does nothing.
    OnTap(close, [host] {
        if (host)
            host->Close();
    });
    OnClick(backdrop, [host] {
        if (host)
            host->Close();
    });
}

// Touches only the panels' sprite fields and none of the nodes, so its place among the calls in
// Author does not matter.
void AuthorIcons(MapHudPanels& panels)
{
    panels.QuestIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_Quest");
    panels.ProfileIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_Profile");
    panels.ShopIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_Shop");
    panels.PhotoIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_Photo");
    panels.LocationIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_Location");
    panels.PetIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_Pet");
    panels.StepsIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_Steps");
    panels.DistanceIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_Distance");
    panels.LandmarkIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_Landmark");
    panels.XPIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_XP");
    panels.GiftBoxIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_GiftBox");
    panels.TreasureChestIcon = PibboAssets::LoadSprite("PibboGo/Sheet/Icon_TreasureChest");
}

void Author(MainScene& scene)
{
    Node& screen = scene.HudScreen;
    Hud hud;
    // Must come first, because the authoring functions write straight into this component. The
    // scene has not woken, so it does not wake with its fields half filled.
    hud.Panels = &screen.Add<MapHudPanels>();
    // Reuses the group if the screen already carries one, so that it does not get a second.
    hud.Widgets._canvasGroup = screen.GetOrAdd<AlphaGroup>();
    Node& root = Ui::Box(screen, "LayoutRoot");
    hud.Panels->LayoutRoot = root;

    AuthorHiddenLayers(root, hud);
    AuthorIdentity(root, hud);
    AuthorWalletAndStatus(root, hud);
    // Only the dock and the map actions go in here and follow the safe area; the cards, the sheet
    // and the toast hang directly under the root.
    Node& safe = Ui::Box(root, "SafeBottom");
    safe.Add<SafeAreaFitter>();
    AuthorDock(safe);
    AuthorMapActions(safe, hud);
    // After the safe area, so that the sheet covers the dock and the map actions. The toast
    // follows it and so lies over an open sheet.
    AuthorSheet(root, hud);
    hud.Panels->Toast = Ui::Label(root, "ToastText", {}, HeadingStyle(42, Color::White, Align::Center));
    AuthorIcons(*hud.Panels);
    // Comes last because the view takes the widgets as they stand now; a field set after this line
    // would not reach it.
    screen.Add<MapHUDView>(hud.Widgets);
}
} // namespace

Feature HudFeature()
{
    return {.Author = Author};
}
} // namespace App
