/*
 * Runs the bag as a modal screen: opening, closing, switching tabs and giving the frame its look.
 * Show(true) activates the node, rebuilds the contents of the tabs, applies the theme and then the
 * bag's own surface over it, and starts the slide. Show(false) gives the HUD back at once, while
 * the node stays active until the closing slide ends. The current tab is remembered between
 * openings, and widgets are tested before use because a layout may lack some of them.
 */
#include "Scripts/UI/Bag/BagModalView.h"

#include "Scripts/Core/AppManager.h"
#include "Scripts/Core/InventoryManager.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float OpenSeconds = 0.28f;
constexpr float CloseSeconds = 0.20f;
// At this delay the tenth tile starts 0.144 s after the first.
constexpr float TileStaggerSeconds = 0.016f;
constexpr float TilePopSeconds = 0.22f;

// The frame, in the view's canvas units.
constexpr float PanelRadius = 40;
constexpr float PanelOutline = 4.5f;
constexpr float CloseInset = 26;
constexpr float CloseSide = 144;
constexpr float CloseLabelSize = 48;
// Leaves 24 units under the close button, which ends at 26 + 144 = 170. The bar itself ends at 194
// + 144 = 338, and the content starts 24 further down, at 362.
constexpr float TabBarTop = 194;
constexpr float TabBarHeight = 144;
constexpr float ContentTop = 362;
// Taken off both facing sides of two neighbouring tabs, so the visible gap between them is 24.
constexpr float TabGap = 12;
constexpr float TabLabelSize = 36;

/// A fixed size: setting one turns auto-sizing off.
void Rest(UiLabel& label, float size)
{
    label.SetFontSize(size);
}
} // namespace

// Leaves the view in its closed state: no input, fully transparent and at the closed position,
// which is where the first opening slide starts from.
void BagModalView::OnAwake()
{
    if (!_w.CanvasGroup)
        _w.CanvasGroup = GetNode().GetOrAdd<AlphaGroup>();
    if (_w.PanelInventory)
    {
        if (Node* hint = _w.PanelInventory->FindChild("Hint_Inventory"))
            hint->SetActive(false);
    }
    if (_w.InventoryGridContainer)
    {
        if (auto* grid = _w.InventoryGridContainer->GetNode().Get<GridLayout>())
            grid->Edit().align = Align::Top; // upper centre
    }
    WireButtons();
    SetInteractive(false);
    Group()->SetAlpha(0);
    if (_w.ModalPanel)
        _w.ModalPanel->SetPosition(_panelClosedPos);
}

// Called once, from OnAwake. A second call would subscribe the handlers again.
void BagModalView::WireButtons()
{
    const auto onClose = [this] { OnCloseClicked(); };
    for (const Ref<Button>& button : {_w.CloseButton, _w.BackdropButton})
    {
        if (button)
            button->OnClick.Subscribe(this, onClose);
    }
    const std::pair<Ref<Button>, BagTab> tabs[] = {{_w.TabWardrobeButton, BagTab::Wardrobe},
                                                   {_w.TabInventoryButton, BagTab::Inventory},
                                                   {_w.TabWalletButton, BagTab::Wallet},
                                                   {_w.TabPortalButton, BagTab::Portal}};
    for (const auto& [button, tab] : tabs)
    {
        if (button)
            button->OnClick.Subscribe(this, [this, tab] { SwitchTab(tab); });
    }
}

void BagModalView::OnEnable()
{
    if (InventoryManager* inventory = InventoryManager::Existing())
    {
        // Remembers the manager it subscribed to, so that OnDisable unsubscribes from that same
        // one, whatever Existing() returns by then.
        _inventory = inventory;
        inventory->OnChanged.Subscribe(this, &BagModalView::RefreshInventoryGrid);
    }
}

void BagModalView::OnDisable()
{
    if (_inventory)
        _inventory->OnChanged.Unsubscribe(this);
    _inventory = nullptr;
    // Also covers the node being switched off without Show(false). After a normal close this is
    // the second notice, so the coordinator has to accept a repeat.
    PibboModalCoordinator::NotifyClosed(ModalId);
}

void BagModalView::Show(bool visible)
{
    if (!visible)
    {
        // An item card left up would lie over every screen that opens next.
        CloseItemDetailPopup();
        SetUnderlyingHudHidden(false);
        PibboModalCoordinator::NotifyClosed(ModalId);
        _slide.Stop();
        // An active bag slides out and is deactivated by the routine. An inactive one has nothing
        // to animate, so its closed state is set directly.
        if (GetNode().IsActive())
            _slide = Start(AnimateModalSlide(false));
        else
        {
            Group()->SetAlpha(0);
            SetInteractive(false);
        }
        return;
    }

    // Hands the coordinator the way to close this bag, which goes through AppManager rather than
    // straight to Show(false).
    PibboModalCoordinator::PrepareExclusiveOpen(ModalId, [] {
        if (AppManager* app = AppManager::Instance())
            app->CloseBag();
    });
    // Activation comes before the rest, since it triggers OnEnable and with it the subscription to
    // inventory changes that the refresh below may raise.
    GetNode().SetActive(true);
    SetUnderlyingHudHidden(true);
    SwitchTab(_currentTab);
    RefreshWalletData();
    RefreshInventoryGrid();
    RefreshWardrobeGrid();
    RefreshPortalTab();
    if (InventoryManager* inventory = InventoryManager::Existing())
        Start(inventory->Refresh());
    if (PibboThemeSystem* theme = PibboThemeSystem::Existing())
        theme->ApplyAllThemes();
    // Has to follow the theme, which would otherwise paint over the bag's own colours.
    ApplyStorybookSurface();
    // The theme may have recoloured the indicators.
    SwitchTab(_currentTab);
    // A closing slide still under way must be stopped, or it would go on to deactivate the bag
    // just opened.
    _slide.Stop();
    _slide = Start(AnimateModalSlide(true));
    if (_w.InventoryGridContainer)
        PibboSpringMotion::StaggerPopChildren(&_w.InventoryGridContainer->GetNode(), TileStaggerSeconds,
                                              TilePopSeconds);
}

// Changes only visibility and indicator colours and rebuilds nothing, so Show can call it twice.
void BagModalView::SwitchTab(BagTab tab)
{
    _currentTab = tab;
    for (const BagTab each : {BagTab::Wardrobe, BagTab::Inventory, BagTab::Wallet, BagTab::Portal})
    {
        if (Node* panel = PanelOf(each))
            panel->SetActive(each == tab);
        if (UiImage* indicator = IndicatorOf(each))
            indicator->SetColor(each == tab ? MintAccent : SoftRowBg);
    }
}

void BagModalView::SetUnderlyingHudHidden(bool hidden)
{
    // Inactive objects are searched too, so a HUD that is switched off can still be told to come
    // back.
    if (MapHudPanels* hud = FindFirst<MapHudPanels>(Inactive::Include))
        hud->SetExternalModalSuppression(hidden);
}

void BagModalView::OnCloseClicked()
{
    CloseItemDetailPopup();
    // The bag is not hidden here; that is left to AppManager. Without one, only the item card
    // closes.
    if (AppManager* app = AppManager::Instance())
        app->CloseBag();
}

// Fades and slides the bag between its closed and open states. It starts from the present alpha
// and position, so a slide that interrupts another carries on from there without a jump.
Routine<> BagModalView::AnimateModalSlide(bool open)
{
    const float duration = open ? OpenSeconds : CloseSeconds;
    const float startAlpha = Group()->Alpha();
    const float targetAlpha = open ? 1.0f : 0.0f;
    const Vec2 startPos = _w.ModalPanel ? _w.ModalPanel->Position() : Vec2{};
    const Vec2 targetPos = open ? _panelOpenPos : _panelClosedPos;
    // Set before the first frame: an opening bag can be used straight away, and a closing one
    // takes no more taps.
    SetInteractive(open);

    for (float elapsed = 0; elapsed < duration;)
    {
        co_await NextFrame();
        // Unscaled time keeps the slide running at its normal speed while the game is slowed or
        // paused.
        elapsed += Time::UnscaledDelta();
        const float t = Clamp(elapsed / duration, 0.0f, 1.0f);
        // Opening starts fast and settles, closing starts slowly and speeds up. Halfway through,
        // at t = 0.5, opening has covered 0.875 of the way and closing 0.25.
        const float eased = open ? 1 - std::pow(1 - t, 3.0f) : t * t;
        Group()->SetAlpha(startAlpha + Clamp(eased, 0.0f, 1.0f) * (targetAlpha - startAlpha));
        if (_w.ModalPanel)
            _w.ModalPanel->SetPosition(startPos + (targetPos - startPos) * eased);
    }
    Group()->SetAlpha(targetAlpha);
    if (_w.ModalPanel)
        _w.ModalPanel->SetPosition(targetPos);
    // Comes last, because deactivating the node runs OnDisable and ends the bag's session.
    if (!open)
        GetNode().SetActive(false);
}

void BagModalView::SetInteractive(bool interactive)
{
    Group()->SetInteractable(interactive);
    Group()->SetBlocksInput(interactive);
}

// Never returns null: with no group assigned, one is found on the node or added to it.
AlphaGroup* BagModalView::Group() const
{
    return _w.CanvasGroup ? _w.CanvasGroup.Get() : &GetNode().GetOrAdd<AlphaGroup>();
}

// The array is indexed by the tab's numeric value, so its order must match BagTab; a new tab needs
// an entry here and in IndicatorOf. Returns null for a panel that the layout lacks.
Node* BagModalView::PanelOf(BagTab tab) const
{
    const Ref<Node>* panels[] = {&_w.PanelWardrobe, &_w.PanelInventory, &_w.PanelWallet, &_w.PanelPortal};
    const Ref<Node>& panel = *panels[static_cast<int>(tab)];
    return panel ? panel.Get() : nullptr;
}

UiImage* BagModalView::IndicatorOf(BagTab tab) const
{
    const Ref<UiImage>* indicators[] = {&_w.IndicatorWardrobe, &_w.IndicatorInventory, &_w.IndicatorWallet,
                                        &_w.IndicatorPortal};
    const Ref<UiImage>& indicator = *indicators[static_cast<int>(tab)];
    return indicator ? indicator.Get() : nullptr;
}

void BagModalView::ApplyStorybookSurface()
{
    if (_w.ModalPanel)
    {
        if (auto* panel = _w.ModalPanel->GetNode().Get<UiImage>())
        {
            panel->SetSprite(UiSprites::Rounded(static_cast<int>(PanelRadius), true));
            panel->SetMode(ImageMode::Sliced);
            panel->SetColor(CreamCard);
            Ui::SetOutline(*panel, NavyInk, PanelOutline);
        }
    }
    if (_w.CloseButton)
    {
        Node& close = _w.CloseButton->GetNode();
        Ui::RectOf(close).Place(Ui::Pinned(Anchor::TopRight, {-CloseInset, -CloseInset}, {CloseSide, CloseSide}));
        if (auto* image = close.Get<UiImage>())
        {
            image->SetSprite(UiSprites::Rounded(46));
            image->SetMode(ImageMode::Sliced);
            image->SetColor(CoralPop);
            Ui::SetOutline(*image, NavyInk, 3.5f);
        }
        if (UiLabel* label = LabelOf(*_w.CloseButton))
            Rest(*label, CloseLabelSize);
    }
    StyleTabBar();
    if (_w.PanelWallet)
    {
        // Gives every image under the wallet panel, hidden ones included, the same soft card look.
        // The faucet button is left out so that it keeps its gold.
        for (UiImage* image : _w.PanelWallet->GetAllInChildren<UiImage>(Inactive::Include))
        {
            if (image->GetNode().Name() == "BagClaimFaucetBtn")
                continue;
            image->SetSprite(UiSprites::Rounded(28));
            image->SetMode(ImageMode::Sliced);
            image->SetColor(SoftRowBg);
            Ui::SetOutline(*image, MistOutline, 2.5f);
        }
    }
}

void BagModalView::StyleTabBar()
{
    Node* bar = _w.TabWardrobeButton ? _w.TabWardrobeButton->GetNode().Parent() : nullptr;
    // Places the tabs only in a layout whose bar has this name. In any other layout the bar,
    // content and tab labels keep their own settings.
    if (!bar || bar->Name() != "TabBar")
        return;
    // Both anchors sit on the top edge, so the offsets alone set the height: the bar runs from 194
    // to 338 units below it.
    Ui::RectOf(*bar).Place(Ui::Span({0.04f, 1}, {0.96f, 1}, {0, -TabBarTop - TabBarHeight}, {0, -TabBarTop}));
    if (_w.PanelInventory)
    {
        Node* content = _w.PanelInventory->Parent();
        // Lowers the content's top edge to clear the bar and keeps its right offset as it was.
        if (content && content->Name() == "ContentContainer")
            Ui::RectOf(*content).SetOffsetMax({Ui::RectOf(*content).OffsetMax().x, -ContentTop});
    }

    const Ref<Button> tabs[] = {_w.TabWardrobeButton, _w.TabInventoryButton, _w.TabWalletButton, _w.TabPortalButton};
    constexpr int Columns = 4;
    for (int column = 0; column < Columns; ++column)
    {
        if (!tabs[column])
            continue;
        Node& tab = tabs[column]->GetNode();
        // A tab with another parent keeps its place, since the quarters are fractions of the bar,
        // but its label is styled all the same.
        if (tab.Parent() == bar)
        {
            // The outermost edges stay flush with the bar. Tab 1, for example, spans 0.25 to 0.5
            // of its width, less 12 units on each side.
            const float left = column == 0 ? 0 : TabGap;
            const float right = column == Columns - 1 ? 0 : -TabGap;
            Ui::RectOf(tab).Place(Ui::Span({static_cast<float>(column) / Columns, 0},
                                           {static_cast<float>(column + 1) / Columns, 1}, {left, 0}, {right, 0}));
        }
        if (UiLabel* label = LabelOf(*tabs[column]))
        {
            Rest(*label, TabLabelSize);
            label->SetBold(true);
        }
    }
}
} // namespace ZuviQuest::UI
