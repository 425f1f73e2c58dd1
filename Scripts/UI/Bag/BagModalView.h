#pragma once

#include "Engine/Ui/Builders.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Game.h"

namespace Engine
{
class AlphaGroup;
class Button;
class Font;
class UiImage;
class UiLabel;
class UiRect;
struct Placement;
struct TextStyle;
} // namespace Engine

namespace ZuviQuest::Core
{
class InventoryManager;
}

namespace ZuviQuest::UI
{
enum class BagTab
{
    Wardrobe = 0,
    Inventory = 1,
    Wallet = 2,
    Portal = 3
};

/// The bag: a panel that slides up over the map while the app is in its bag state, with the wardrobe, the care items,
/// a summary of the chain wallet and the portal to the web apps. Its frame is authored in the scene; the tabs are
/// built in code each time it opens. It takes part in the one-screen-at-a-time rule as "bag", and leaves through the
/// app state, so every way of closing it ends in `Show(false)`.
class BagModalView final : public Component
{
public:
    static constexpr auto ModalId = "bag";

    /// The authored pieces. Any may be missing, and each step that needs one skips without it.
    struct Widgets
    {
        /// The view's own when not given.
        Ref<AlphaGroup> CanvasGroup;
        /// Pivot and anchors at its bottom, so that (0, 0) is open.
        Ref<UiRect> ModalPanel;
        Ref<Button> CloseButton;
        Ref<Button> BackdropButton;
        Ref<Button> TabWardrobeButton;
        Ref<Button> TabInventoryButton;
        Ref<Button> TabWalletButton;
        Ref<Button> TabPortalButton;
        Ref<Node> PanelWardrobe;
        Ref<Node> PanelInventory;
        Ref<Node> PanelWallet;
        Ref<Node> PanelPortal;
        /// Tab highlights, recoloured on every switch.
        Ref<UiImage> IndicatorWardrobe;
        Ref<UiImage> IndicatorInventory;
        Ref<UiImage> IndicatorWallet;
        Ref<UiImage> IndicatorPortal;
        Ref<UiRect> InventoryGridContainer;
        Ref<UiRect> WardrobeGridContainer;
        Ref<UiLabel> WalletAddressText;
        Ref<UiLabel> WalletZuviBalanceText;
        Ref<UiLabel> WalletEthBalanceText;
    };

    explicit BagModalView(Widgets widgets = {}) : _w(std::move(widgets)) {}

    // The shell

    /// Opens or closes the bag; the app state calls it.
    void Show(bool visible);
    void SwitchTab(BagTab tab);
    BagTab CurrentTab() const { return _currentTab; }
    /// Hides or shows the map HUD beneath the bag.
    static void SetUnderlyingHudHidden(bool hidden);
    /// The close button's and the backdrop's action.
    void OnCloseClicked();
    /// Dresses the authored frame: panel, close button, tab bar, tabs and wallet cards.
    void ApplyStorybookSurface();

    // The care-item and wardrobe tabs

    void RefreshInventoryGrid();
    void RefreshWardrobeGrid();
    /// Opens the card of one care item, in place of one that is open.
    void ShowBagItemDetailPopup(const PibboCareSystem::ShopItemDef& item);
    void CloseItemDetailPopup();
    bool IsItemDetailPopupOpen() const { return _itemDetailPopup.IsAlive(); }
    /// The info card that tells where to get the item.
    static void ShowBagItemDropInfo(const PibboCareSystem::ShopItemDef& item);
    /// A tile's label: the first two words of a longer name, or "Item" for none.
    static std::string ShortTileName(std::string_view name);
    static SpritePtr LoadBagItemSprite(std::string_view itemId);
    static SpritePtr LoadWardrobeSprite(std::string_view wardrobeId);
    /// A plain two-line row for the care-item grid, in the font of the view's first text.
    void AddInventoryText(const std::string& title, const std::string& detail);

    // The wallet and portal tabs

    /// Rewrites the three wallet texts from the wallet client, and places the faucet button.
    void RefreshWalletData();
    void EnsureBagFaucetButton();
    /// Seven cards, each opening one of the web apps.
    void RefreshPortalTab();

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

    Routine<> AnimateModalSlide(bool open);
    void SetInteractive(bool interactive);
    AlphaGroup* Group() const;
    Node* PanelOf(BagTab tab) const;
    UiImage* IndicatorOf(BagTab tab) const;
    void WireButtons();
    void StyleTabBar();

    /// Empties a grid's earlier build and lays it out in three columns; null without a container.
    Node* PrepareGrid(UiRect* container, std::vector<Ref<Node>>& created);
    void AddVisualItemTile(Node& grid, const PibboCareSystem::ShopItemDef& item, int quantity);
    void AddWardrobeTile(Node& grid, const PibboCareSystem::WardrobeDef& item, const std::string& equipped);
    void TapWardrobe(const std::string& wardrobeId);
    void UseFromPopup(const PibboCareSystem::ShopItemDef& item);
    void BuyFromPopup(const PibboCareSystem::ShopItemDef& item);
    void OpenMarketFromPopup();
    void BuildPopupContent(Node& card, const PibboCareSystem::ShopItemDef& item, int owned, int balance);
    static UiLabel& AddPopupText(Ui::NodeArg parent, std::string name, std::string text, const Font* font, float size,
                                 Color color, const Ui::Slot& slot);
    static Button& CreatePopupCta(Ui::NodeArg parent, std::string name, std::string label, std::function<void()> action,
                                  Color background, Color labelColor, const Ui::Slot& slot, float labelSize = 36);

    void ClaimFaucet(Ref<Button> button, Ref<UiLabel> label);
    Node& BuildActionCard(Node& parent, std::string name, const std::string& title, const std::string& detail,
                          const std::string& buttonLabel, Color buttonColor, std::function<void()> action);

    Widgets _w;
    BagTab _currentTab = BagTab::Inventory;
    Ref<InventoryManager> _inventory;
    std::vector<Ref<Node>> _inventoryRows;
    std::vector<Ref<Node>> _wardrobeRows;
    std::vector<Ref<Node>> _portalRows;
    RoutineHandle _slide;
    Vec2 _panelClosedPos{0, -950};
    Vec2 _panelOpenPos{0, 0};
    Ref<Node> _itemDetailPopup;
    Ref<Node> _portalScroll;
};
} // namespace ZuviQuest::UI
