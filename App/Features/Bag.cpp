/*
 * Builds the bag screen and leaves it switched off: a backdrop, and a panel along the bottom with
 * a title, a close button, a bar of four tabs and one content panel for each tab. Each widget that
 * the view needs is stored in a Widgets struct as it is made. The finished struct is moved into
 * the BagModalView, which is added last.
 */
#include "App/Feature.h"
#include "Scripts/UI/Bag/BagModalView.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace App
{
namespace
{
constexpr Color Backdrop{0.05f, 0.1f, 0.2f, 0.42f};
/// High enough for the tile grid, which starts 362 below the top and does not scroll.
constexpr float PanelHeight = 1420;
// The content area is 1420 - 362 - 36 = 1022 high, so a grid of 906 fits with 116 to spare.
// Raising the grid's height beyond that needs a higher panel.
constexpr Vec2 GridSize{862, 906};
constexpr float ContentBottom = 36;

/// A tab, and the highlight that lies over its face and under its label while it is chosen.
std::pair<Button*, UiImage*> AuthorTab(Node& bar, std::string name, std::string label)
{
    Button& tab =
        PlushButton(bar, std::move(name), std::move(label), SoftRowBg, {.fontSize = 36, .lip = -4}, Ui::Floating({}));
    // It ignores hits, so that taps reach the tab's button.
    UiImage& highlight = Panel(tab, "Highlight", {.color = SoftRowBg, .radius = 24, .hit = false}, Ui::Fill(5));
    highlight.GetNode().SetAsFirstSibling();
    return {&tab, &highlight};
}

Node& AuthorPanel(Node& content, std::string name)
{
    return Ui::Box(content, std::move(name));
}

UiRect& AuthorGrid(Node& panel, std::string name)
{
    return Ui::RectOf(Ui::Box(panel, std::move(name), Ui::Pinned(Anchor::Top, {0, 0}, GridSize)));
}

void AuthorWallet(Node& panel, BagModalView::Widgets& widgets)
{
    Node& card = Ui::MakeColumn(Panel(panel, "Card_WalletDetails", {.hit = false}),
                                {.spacing = 18, .padding = {40, 40, 36, 36}, .align = Align::Top});
    // The address takes the height that is left over: the two balances are fixed at 80 and 56, and
    // the three rows have two gaps of 18 between them.
    widgets.WalletAddressText =
        Ui::Label(card, "Text_WalletAddress", {}, BodyStyle(36, NavyInk, Align::Center), {.flexibleHeight = 1});
    widgets.WalletZuviBalanceText =
        Ui::Label(card, "Text_KvnBalance", {}, Bold(HeadingStyle(50, NavyInk, Align::Center)), {.height = 80});
    widgets.WalletEthBalanceText =
        Ui::Label(card, "Text_KusdBalance", {}, BodyStyle(36, NavyInk, Align::Center), {.height = 56});
}

void Author(MainScene& scene)
{
    Node& screen = scene.BagScreen;
    BagModalView::Widgets widgets;
    widgets.CanvasGroup = screen.Add<AlphaGroup>();
    widgets.BackdropButton = Ui::Button(screen, "Backdrop", {.color = Backdrop});
    widgets.BackdropButton->SetTinting(false);

    UiImage& panel = Panel(screen, "BagModalPanel", {.color = CreamCard, .radius = 40},
                           Ui::Span({0, 0}, {1, 0}, {0, 0}, {0, PanelHeight}, Anchor::Bottom));
    widgets.ModalPanel = panel.Rect();
    Ui::Label(panel, "Title", "PIBBO BAG", Bold(HeadingStyle(42)), Ui::Pinned(Anchor::TopLeft, {52, -40}, {640, 124}));
    widgets.CloseButton =
        PlushButton(panel, "CloseBtn", "X", CoralPop, {.textColor = Color::White, .fontSize = 48, .bold = true},
                    Ui::Floating(Ui::Pinned(Anchor::TopRight, {-26, -26}, {144, 144})))
            .button;

    // The bar lies from 194 to 338 below the panel's top. That is 24 below the close button, which
    // ends at 26 + 144 = 170, and 24 above the content, which starts at 362.
    Node& bar = Ui::Box(panel, "TabBar", Ui::Span({0.04f, 1}, {0.96f, 1}, {0, -338}, {0, -194}));
    // This list and the names below run in parallel: the same index must mean the same tab in
    // both, or a button ends up in another tab's field.
    const std::pair<Ref<Button>*, Ref<UiImage>*> tabs[] = {{&widgets.TabWardrobeButton, &widgets.IndicatorWardrobe},
                                                           {&widgets.TabInventoryButton, &widgets.IndicatorInventory},
                                                           {&widgets.TabWalletButton, &widgets.IndicatorWallet},
                                                           {&widgets.TabPortalButton, &widgets.IndicatorPortal}};
    const std::pair<const char*, const char*> names[] = {
        {"Tab_Wardrobe", "Wardrobe"}, {"Tab_Item", "Item"}, {"Tab_Wallet", "Wallet"}, {"Tab_Portal", "Portal"}};
    for (int i = 0; i < 4; ++i)
    {
        const auto [tab, highlight] = AuthorTab(bar, names[i].first, names[i].second);
        *tabs[i].first = tab;
        *tabs[i].second = highlight;
    }

    Node& content = Ui::Box(panel, "ContentContainer", Ui::Fill({0, 0, 362, ContentBottom}));
    widgets.PanelWardrobe = AuthorPanel(content, "Panel_Wardrobe");
    // Built inside the panel that the line before has just stored, so the panel must come first.
    widgets.WardrobeGridContainer = AuthorGrid(*widgets.PanelWardrobe, "WardrobeGrid");
    widgets.PanelInventory = AuthorPanel(content, "Panel_Inventory");
    widgets.InventoryGridContainer = AuthorGrid(*widgets.PanelInventory, "InventoryGrid");
    widgets.PanelWallet = AuthorPanel(content, "Panel_Wallet");
    AuthorWallet(*widgets.PanelWallet, widgets);
    widgets.PanelPortal = AuthorPanel(content, "Panel_Portal");

    // The widgets are moved from here, so nothing may read them afterwards.
    screen.Add<BagModalView>(std::move(widgets));
    screen.SetActive(false);
}
} // namespace

Feature BagFeature()
{
    return {.Author = Author};
}
} // namespace App
