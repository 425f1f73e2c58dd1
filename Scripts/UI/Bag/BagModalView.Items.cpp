// The care-item tab, its item card, and what the two tile grids share.

#include "Scripts/UI/Bag/BagModalView.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"

#include "Scripts/Core/AppManager.h"
#include "Scripts/UI/Hud/MapHudPanels.h"
#include "Scripts/UI/Toolkit/PibboHoldTapTrigger.h"
#include "Scripts/UI/Toolkit/PibboInfoPopup.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

namespace ZuviQuest::UI
{
namespace
{
using ShopItemDef = PibboCareSystem::ShopItemDef;

// Three tiles of 266 and two gaps of 18 take 834 units of width, before the side padding is added.
constexpr int GridColumns = 3;
constexpr Vec2 TileSize{266, 276};
constexpr Vec2 TileSpacing{18, 18};
constexpr Insets GridPadding{14, 14, 14, 28};
constexpr float TileIconSide = 124;
constexpr float TileTextSize = 36;
// Fades only the icon. The tile, outline, badge and name get their own out-of-stock colours
// instead.
constexpr float OutOfStockIconAlpha = 0.45f;

constexpr Color OutOfStockTile{0.93f, 0.95f, 0.97f, 0.88f};
constexpr Color OutOfStockOutline{0.68f, 0.76f, 0.84f, 1};
constexpr Color OutOfStockBadge{0.8f, 0.85f, 0.9f, 1};
constexpr Color OutOfStockName{0.36f, 0.44f, 0.54f, 1};

constexpr int PopupSortingOrder = 220;
constexpr float PopupBackdropAlpha = 0.62f;
constexpr Vec2 PopupCardSize{890, 980};
constexpr float PopupCornerInset = 24;
// Clears the close button beside it: 24 of inset, 144 of button and a further gap of 24 make 192.
constexpr float PopupInfoOffset = 192;
constexpr Color InStockInk{0.06f, 0.52f, 0.40f, 1};

constexpr Vec2 InventoryTextSize{760, 160};

/// The top-right corner of a tile: its badge sits this far in and down.
Placement Badge(Vec2 size)
{
    return Ui::Pinned(Anchor::TopRight, {-8, -6}, size);
}

// Keeps badge counts and tile names to one bold, centred line at the shared tile size, so only the
// colour differs between callers.
TextStyle TileText(Color color)
{
    return Bold(SingleLine(HeadingStyle(TileTextSize, color, Align::Center)));
}

void Toast(std::string_view english, std::string_view indonesian)
{
    MapHudPanels::Notify(T(english, indonesian));
}

// Builds the long-press text for an item. The language is picked before formatting, so both
// translations must use {0} for the name, {1} for the description and {2} for the price.
std::string DropInfoBody(const ShopItemDef& item)
{
    // These two ids get the text that names PibboStops as their source. Any other id, including
    // one added to the catalogue later, gets the market and mini-game text.
    const bool fromStops = item.Id == "batam_sunset" || item.Id == "starlight_elixir";
    const std::string english =
        fromStops ? "• {0}\n• Effect: {1}\n• Market Price: {2} PTS\n\nHOW TO GET:\n1. Spin any glowing 3D PibboStop / "
                    "PibboHub Lantern on the real-world map.\n2. Or buy directly with PTS inside PibboStop Stall or "
                    "Bag Popup."
                  : "• {0}\n• Effect: {1}\n• Market Price: {2} PTS\n\nHOW TO GET:\n1. Buy anytime with PIBBO PTS in "
                    "Market or directly from this Bag popup.\n2. Win bonus drops from Mystery Drop Mini-Games & "
                    "PibboSpin.";
    const std::string indonesian =
        fromStops
            ? "• {0}\n• Efek: {1}\n• Harga Market: {2} PTS\n\nSUMBER DROP:\n1. Putar Roda Lentera 3D PibboStop / "
              "PibboHub di peta dunia nyata.\n2. Atau beli langsung dengan PTS lewat Gerai PibboStop / Popup Tas."
            : "• {0}\n• Efek: {1}\n• Harga Market: {2} PTS\n\nSUMBER DROP:\n1. Beli kapan saja dengan PIBBO PTS di "
              "Market atau langsung dari popup Tas.\n2. Menangkan hadiah dari Mystery Drop Mini-Game & Roda "
              "PibboSpin.";
    return Format(T(english, indonesian), item.Name, item.Description, item.CostPts);
}
} // namespace

// The grids

std::string BagModalView::ShortTileName(std::string_view name)
{
    // An empty name still yields a caption, so no tile is left without one.
    if (name.empty())
        return "Item";
    // Only names of three or more words are cut, and then to the first two: "Iced Matcha Boba"
    // becomes "Iced Matcha", while "Matcha Boba" stays whole. Item tiles and wardrobe tiles both
    // take their captions from here.
    const std::vector<std::string> parts = Text::Split(name, ' ');
    return parts.size() >= 3 ? parts[0] + " " + parts[1] : std::string(name);
}

// Readies a container for a fresh set of tiles, for the item tab and the wardrobe tab alike. The
// caller passes the list in which it records its own tiles; they are destroyed and the list is
// emptied, so a refresh never doubles them. Returns null without a container, leaving the list as
// it was, and callers must stop there.
Node* BagModalView::PrepareGrid(UiRect* container, std::vector<Ref<Node>>& created)
{
    if (!container)
        return nullptr;
    // Only nodes that the caller recorded are destroyed, which is why each new tile has to be
    // added to its list.
    for (const Ref<Node>& node : created)
    {
        if (node)
            node->Destroy();
    }
    created.clear();
    Node& grid = container->GetNode();
    // Anything else in the container is hidden rather than destroyed, since this view did not
    // record it. This has to come before the new tiles are added, or they would be hidden as well.
    for (Node* child : grid.Children())
        child->SetActive(false);
    // A vertical stack left enabled would place the same children as the grid, so it is switched
    // off first. Stacks in another direction are left alone.
    if (auto* stack = grid.Get<StackLayout>(); stack && stack->Settings().direction == Vertical)
        stack->SetEnabled(false);
    Ui::MakeGrid(grid, {.columns = GridColumns,
                        .cellSize = TileSize,
                        .spacing = TileSpacing,
                        .padding = GridPadding,
                        .align = Align::Top});
    return &grid;
}

// The care-item tab

SpritePtr BagModalView::LoadBagItemSprite(std::string_view itemId)
{
    // Pairs an item id with its sprite path. A new catalogue item needs a row here to get a
    // picture of its own.
    static constexpr std::pair<std::string_view, std::string_view> Icons[] = {
        {"berry_pibbo", "PibboGo/Icon_Feed"},
        {"matcha_boba", "PibboGo/Phase2/Drop_Bubble"},
        {"golden_bento", "PibboGo/Phase2/Drop_Chest"},
        {"rainbow_ball", "PibboGo/Icon_Pet"},
        {"quantum_candy", "PibboGo/Phase2/Drop_Capsule"},
        {"batam_sunset", "PibboGo/Phase3/Icon_PibboStop"},
        {"starlight_elixir", "PibboGo/Phase3/Icon_EvolutionStar"},
    };
    // The search compares only the first half of each pair. An id that is not listed gives the end
    // pointer, which must not be dereferenced, so the next line tests it and uses the feed icon
    // instead.
    const auto* icon = std::ranges::find(Icons, itemId, &std::pair<std::string_view, std::string_view>::first);
    return PibboAssets::LoadSprite(icon != std::end(Icons) ? icon->second : "PibboGo/Icon_Feed", "PibboGo/Icon_Bag");
}

// Rebuilds the item tab from the catalogue and the quantities held now. It runs when the bag
// opens, after a purchase and whenever the inventory reports a change.
void BagModalView::RefreshInventoryGrid()
{
    Node* grid = PrepareGrid(_w.InventoryGridContainer ? _w.InventoryGridContainer.Get() : nullptr, _inventoryRows);
    if (!grid)
        return;
    const PibboCareSystem* care = PibboCareSystem::Existing();
    // Without a care system every quantity counts as 0, so the whole catalogue is still shown, as
    // out of stock.
    const auto quantity = [care](const ShopItemDef& item) { return care ? care->GetQuantity(item.Id) : 0; };
    // Two passes put the owned items first while keeping catalogue order within each group. With
    // quantities 0, 2, 0, 1 the tiles come out as second, fourth, first, third. The two conditions
    // exclude each other, so no item appears twice.
    for (const ShopItemDef& item : PibboCareSystem::Catalog)
    {
        if (quantity(item) > 0)
            AddVisualItemTile(*grid, item, quantity(item));
    }
    for (const ShopItemDef& item : PibboCareSystem::Catalog)
    {
        if (quantity(item) <= 0)
            AddVisualItemTile(*grid, item, 0);
    }
}

// Builds one tile and wires its two gestures: a short tap opens the item card, a long press shows
// where the item comes from. A quantity below 1 selects the faded look but leaves both gestures
// working, so an item that has run out can still be bought from its card.
void BagModalView::AddVisualItemTile(Node& grid, const ShopItemDef& item, int quantity)
{
    const bool inStock = quantity >= 1;
    // Stock is decided before the toy colour, so a toy that has run out looks like any other
    // missing item.
    const Color tint = !inStock ? OutOfStockTile : item.IsToy ? ButterFill : OwnedTile;
    UiImage& tile =
        Panel(grid, "Tile_" + item.Id,
              {.color = tint, .radius = 30, .outline = 3, .outlineColor = inStock ? NavyInk : OutOfStockOutline},
              {.width = TileSize.x, .height = TileSize.y});
    // Recorded so that PrepareGrid can destroy the tile on the next refresh.
    _inventoryRows.emplace_back(&tile.GetNode());

    UiImage& icon =
        Ui::Icon(tile, "Icon", LoadBagItemSprite(item.Id), Ui::Centered({TileIconSide, TileIconSide}, {0, 26}));
    icon.SetAlpha(inStock ? 1 : OutOfStockIconAlpha);

    const Color badgeColor = !inStock ? OutOfStockBadge : item.IsToy ? SunnyGold : MintAccent;
    // The badge lies over the tile's corner. With hit off it takes no touches itself, leaving them
    // to the trigger on the tile.
    UiImage& badge =
        Panel(tile, "Badge", {.color = badgeColor, .radius = 24, .outline = 2, .hit = false}, Badge({96, 54}));
    Ui::Label(badge, "Count", inStock ? Format("x{0}", quantity) : "0", TileText(NavyInk));
    Ui::Label(tile, "Name", ShortTileName(item.Name), TileText(inStock ? NavyInk : OutOfStockName),
              Ui::Span({0, 0}, {1, 0.28f}, {8, 0}, {-8, 0}));

    auto& trigger = tile.GetNode().Add<PibboHoldTapTrigger>();
    // The handler runs long after this call has returned, so it keeps its own copy of the item
    // instead of the reference.
    trigger.OnShortTap.Subscribe(this, [this, item] {
        PibboSfx::PlayTap();
        ShowBagItemDetailPopup(item);
    });
    // Only the item is captured here, because the info popup needs nothing from this view.
    trigger.OnLongPress.Subscribe(this, [item] {
        PibboSfx::PlayCoin();
        ShowBagItemDropInfo(item);
    });
}

void BagModalView::ShowBagItemDropInfo(const ShopItemDef& item)
{
    PibboInfoPopup::Show(Text::ToUpper(item.Name), DropInfoBody(item));
}

void BagModalView::AddInventoryText(const std::string& title, const std::string& detail)
{
    if (!_w.InventoryGridContainer)
        return;
    const std::vector<UiLabel*> texts = GetNode().GetAllInChildren<UiLabel>(Inactive::Include);
    const Font* font = texts.empty() ? nullptr : texts.front()->Style().font;
    Node& row =
        Ui::Box(*_w.InventoryGridContainer, "InventoryItem",
                {.width = InventoryTextSize.x, .height = InventoryTextSize.y, .minHeight = InventoryTextSize.y});
    _inventoryRows.emplace_back(&row);
    Ui::Label(row, "Text", title + "\n" + detail,
              {.font = font, .size = TileTextSize, .color = NavyInk, .align = Align::Center, .ellipsis = true});
}

// The item card

void BagModalView::CloseItemDetailPopup()
{
    // May be called with no card open. Clearing the reference is what lets the close handlers tell
    // a former card from the current one.
    if (_itemDetailPopup)
        _itemDetailPopup->Destroy();
    _itemDetailPopup = nullptr;
}

// Opens the card for one item, replacing any card already up. Stock and balance are read once, at
// this point, so a card never updates itself; after a purchase BuyFromPopup opens a new one to
// show the new figures.
void BagModalView::ShowBagItemDetailPopup(const ShopItemDef& item)
{
    CloseItemDetailPopup();
    Node* root = CreateOverlayRoot("BagItemDetailPopup", PopupSortingOrder);
    // No overlay means no card, and _itemDetailPopup stays null from the close above.
    if (!root)
        return;
    _itemDetailPopup = root;
    const PibboCareSystem* care = PibboCareSystem::Existing();
    // Without a care system the card still opens, showing 0 owned and a balance of 0.
    const int owned = care ? care->GetQuantity(item.Id) : 0;
    const int balance = care ? care->Points() : 0;

    // The close handler remembers which card it belongs to. If that card has since been replaced,
    // as happens after a purchase, a late tap on it does not close its successor.
    const Ref<Node> popup = root;
    const auto close = [this, popup] {
        PibboSfx::PlayTap();
        if (popup == _itemDetailPopup)
            CloseItemDetailPopup();
    };
    // Tapping outside the card closes it through the same handler as the X button.
    UiImage& backdrop = PibboModalCoordinator::AttachBackdropScrim(*root, PopupScrim, Guarded(close));
    Node& card = ModalCard(*root, "BagItemCard", Ui::Centered(PopupCardSize));
    PlushButton(card, "CloseBtn", "X", CoralPop,
                {.textColor = Color::White, .fontSize = 48, .bold = true, .radius = 46, .outline = 3, .lip = 0},
                Ui::Floating(Ui::Pinned(Anchor::TopRight, {-PopupCornerInset, -PopupCornerInset}, {144, 144})))
        .button.OnClick.Subscribe(this, close);

    const std::string body = Format(T("Price: {0} PTS • Effect: {1}\n\nLong-press any item tile in Bag as a quick "
                                      "shortcut to view its PibboStop / Mystery Drop source!",
                                      "Harga: {0} PTS • Efek: {1}\n\nTekan lama (long-press) ikon mana saja di Tas "
                                      "sebagai pintasan cepat info sumber drop PibboStop!"),
                                    item.CostPts, item.Description);
    PibboInfoPopup::CreateCircleButton(card, "InfoBtn", Text::ToUpper(item.Name), body,
                                       Ui::Pinned(Anchor::TopRight, {-PopupInfoOffset, -PopupCornerInset}, {144, 144}));
    PibboSpringMotion::OpenModal(Ui::RectOf(card), backdrop, PopupBackdropAlpha);
    BuildPopupContent(card, item, owned, balance);
}

// Fills the card from top to bottom: picture, texts, the use button, then buying and the market
// side by side. The owned count drives the stock colour, the use button's label and colour, and
// whether that button can be pressed.
void BagModalView::BuildPopupContent(Node& card, const ShopItemDef& item, int owned, int balance)
{
    // The card lies on the overlay canvas, outside the bag, so its buttons must not outlive the bag's own calls.
    Node& column = Ui::Column(card, "Content", {.spacing = 12, .padding = {36, 36, 56, 28}}, Ui::Fill());
    // The column fills the whole card and is created after the close and info buttons. Moving it
    // to the front of the sibling order leaves those two on top of it, where they can be seen and
    // pressed.
    column.SetAsFirstSibling();
    Ui::Icon(column, "Icon", LoadBagItemSprite(item.Id), {.height = 176});
    AddPopupText(column, "Name", item.Name, HeadingFont(), 44, NavyInk, {.height = 56});
    // N0 groups the thousands, so a balance of 12500 reads 12,500.
    AddPopupText(column, "Stock",
                 Format(T("Owned Stock: x{0}   •   Balance: {1:N0} PTS", "Stok Dimiliki: x{0}   •   Saldo: {1:N0} PTS"),
                        owned, balance),
                 HeadingFont(), 36, owned >= 1 ? InStockInk : CoralPop, {.height = 50});
    // The description takes the height that the fixed rows leave over, so a long text does not
    // push the buttons about.
    AddPopupText(column, "Description", item.Description, BodyFont(), 36, CoveInk, {.flexibleHeight = 1});

    // With 0 owned the label points to the buy button below. With 2 owned it shows the item's
    // action followed by (x2).
    const std::string useLabel = owned < 1 ? T("OUT OF STOCK — BUY BELOW", "STOK HABIS — BELI DI BAWAH")
                                           : Format("{0} PIBBO (x{1})", item.ActionLabel, owned);
    // The button is live only if at least one was owned when the card opened. UseFromPopup asks
    // the care system again, since the count may have changed meanwhile.
    CreatePopupCta(column, "UseBtn", useLabel, Guarded([this, item] { UseFromPopup(item); }),
                   owned < 1 ? SoftRowBg : MintAccent, NavyInk, {.height = 144})
        .SetInteractable(owned > 0);

    Node& row = ButtonRow(column, "Actions");
    CreatePopupCta(row, "BuyBtn", Format(T("BUY +1 • {0} PTS", "BELI +1 • {0} PTS"), item.CostPts),
                   Guarded([this, item] { BuyFromPopup(item); }), SunnyGold, NavyInk, {});
    CreatePopupCta(row, "MarketBtn", T("OPEN MARKET", "BUKA MARKET"), Guarded([this] { OpenMarketFromPopup(); }),
                   SkyPrimary, Color::White, {});

    AddPopupText(column, "Tip",
                 T("Tip: Long-press any Bag icon for PibboStop drop info",
                   "Tips: Tekan lama ikon di Tas untuk info sumber drop PibboStop"),
                 BodyFont(), 36, HazeInk, {.height = 96});
}

UiLabel& BagModalView::AddPopupText(Ui::NodeArg parent, std::string name, std::string text, const Font* font,
                                    float size, Color color, const Ui::Slot& slot)
{
    // A null font falls back to the heading font, and a size under MinFontSize is raised to it, so
    // callers cannot make popup text smaller than the minimum.
    return Ui::Label(parent, std::move(name), std::move(text),
                     {.font = font ? font : HeadingFont(),
                      .size = std::max(size, MinFontSize),
                      .color = color,
                      .align = Align::Center,
                      .bold = true},
                     slot);
}

Button& BagModalView::CreatePopupCta(Ui::NodeArg parent, std::string name, std::string label,
                                     std::function<void()> action, Color background, Color labelColor,
                                     const Ui::Slot& slot, float labelSize)
{
    Button& button = PlushButton(
        parent, std::move(name), std::move(label), background,
        {.textColor = labelColor, .fontSize = labelSize, .bold = true, .radius = 28, .outline = 3.5f}, slot);
    return OnClick(button, std::move(action));
}

// Uses one of the item. On success both the card and the bag close; on failure both stay open, so
// the player can go on to buy.
void BagModalView::UseFromPopup(const ShopItemDef& item)
{
    PibboCareSystem* care = PibboCareSystem::Existing();
    if (care && care->UseItemFromBag(item.Id))
    {
        // The card goes first because it is not part of the bag's own panel and needs closing
        // separately.
        CloseItemDetailPopup();
        if (AppManager* app = AppManager::Instance())
            app->CloseBag();
        return;
    }
    // Reached when the care system is missing as well as when it refuses the item. Both give the
    // same message.
    PibboSfx::PlayError();
    Toast("Out of stock. Buy first.", "Stok habis. Beli dulu.");
}

// Buys one of the item and keeps the player on its card. A missing care system and a refused
// purchase end in the same error message.
void BagModalView::BuyFromPopup(const ShopItemDef& item)
{
    PibboCareSystem* care = PibboCareSystem::Existing();
    if (care && care->BuyItem(item.Id))
    {
        PibboSfx::PlayCoin();
        // A first purchase moves the item's tile from the out-of-stock group to the owned group,
        // so the whole grid is rebuilt. Reopening the card then reads the stock and balance again,
        // and going from 0 to 1 enables its use button.
        RefreshInventoryGrid();
        ShowBagItemDetailPopup(item);
        return;
    }
    PibboSfx::PlayError();
    Toast("Not enough PTS", "PTS belum cukup");
}

// Card and bag are closed before the shop is opened, so neither is left lying over it.
void BagModalView::OpenMarketFromPopup()
{
    PibboSfx::PlayTap();
    CloseItemDetailPopup();
    if (AppManager* app = AppManager::Instance())
        app->CloseBag();
    if (MapHudPanels* hud = FindFirst<MapHudPanels>())
        hud->OpenShop();
}
} // namespace ZuviQuest::UI
