/*
 * Lets a buyer pick a partner store, fill a cart from its menu and see the subtotal, and hands the
 * totals to the code that asks for them. GetPartnerStores supplies the stores, GetSelectedPartner
 * settles which one is chosen, and ComputePartnerCart derives lines, price and largest size from
 * the stored quantities. Totals are worked out anew on each call, not kept. Taps on the store and
 * item buttons change the quantities, the selection or the fold and then rebuild the hub, so the
 * next pass draws from the new state. The selection is held twice, as an id in HubState and as an
 * index here, and the two must move together.
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Partner.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Booking.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The partner store of the buy form: the store list (live, or built from the built-in catalogue), the chosen store,
// its menu with quantity buttons, and the cart that the quote and the order are made from.
namespace ZuviQuest::UI
{
namespace
{
constexpr Color PlusDisabled{0.82f, 0.85f, 0.88f, 1};
constexpr Color EmptyCartFill{0.95f, 0.97f, 1, 1};
constexpr Color FullCartFill{0.86f, 0.99f, 0.93f, 1};
constexpr float StatusPillWidth = 180;
constexpr float StockPillWidth = 220;
constexpr float CardHeaderHeight = 72;
constexpr float QtyWidth = 72;
// A menu of up to this many items is shown whole and gets no fold button.
constexpr std::size_t ItemsShownFolded = 6;

/// What an item without a positive price counts, in KUSD units.
constexpr std::int64_t FallbackItemPriceUnits = 3'500'000;
// Stands in for a catalogue coordinate of exactly 0, which counts as not given. Latitude and
// longitude are replaced independently.
constexpr double DefaultStoreLat = 1.12919;
constexpr double DefaultStoreLon = 104.05599;

std::string ItemKey(const JastipCatalogItemDto& item, int index)
{
    return item.Id.empty() ? Format("item_{0}", index) : item.Id;
}

// May return an empty text. ParseJastipDim then takes the item as small, and the item card prints
// "S".
std::string ItemSizeText(const JastipCatalogItemDto& item)
{
    return !item.DefaultSize.empty() ? item.DefaultSize : item.Size;
}
} // namespace

// Rules

std::int64_t PibboCommerceHubModal::PartnerStoreView::ResolveCatalogItemPrice(const JastipCatalogItemDto* item)
{
    if (item && item->PriceKusdUnits > 0)
        return item->PriceKusdUnits;
    if (item && item->Units > 0)
        return item->Units;
    return FallbackItemPriceUnits;
}

// In Indonesian the local name wins when it is not blank. Otherwise the order is Name, ItemName,
// NameId, so an item that has only a local name still shows it in the other language, and the id
// is the last resort.
std::string PibboCommerceHubModal::PartnerStoreView::ResolveCatalogItemName(const JastipCatalogItemDto* item)
{
    if (!item)
        return "Item";
    if (PibboLocale::IsIndonesian() && !Text::IsBlank(item->NameId))
        return item->NameId;
    for (const std::string* name : {&item->Name, &item->ItemName, &item->NameId})
        if (!Text::IsBlank(*name))
            return *name;
    return item->Id;
}

// Ignores case, so "xl (car)" gives Jumbo_XL. Text that matches none of the listed forms, the
// empty one included, falls to Small_S.
JastipDimensionClass PibboCommerceHubModal::PartnerStoreView::ParseJastipDim(const std::string& text)
{
    const std::string upper = Text::ToUpper(text);
    if (upper == "M" || upper == "MEDIUM")
        return JastipDimensionClass::Medium_M;
    if (upper == "L" || upper == "LARGE" || upper == "L (CAR)")
        return JastipDimensionClass::Large_L;
    if (upper == "XL" || upper == "JUMBO" || upper == "XL (CAR)")
        return JastipDimensionClass::Jumbo_XL;
    return JastipDimensionClass::Small_S;
}

// Gives the live stores when the backend is live and has sent some, and otherwise groups the flat
// built-in catalogue by store name. The list is returned by value, so a pointer into it is good
// only as long as the caller keeps that list.
std::vector<JastipPartnerDto> PibboCommerceHubModal::PartnerStoreView::GetPartnerStores() const
{
    if (const PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
        engine && engine->JastipBackendLive() && !engine->LivePartners().empty())
        return engine->LivePartners();

    std::vector<JastipPartnerDto> stores;
    // Maps a store name to its position in the list. A position stays valid when the vector grows
    // and moves its elements, which a pointer or reference would not. Names that differ only in
    // case land in the same store.
    std::map<std::string, std::size_t, Text::LessIgnoreCase> byName;
    for (const PartnerCatalogItem& entry : PibboCommerceEngine::PartnerCatalog())
    {
        const std::string key = entry.StoreName.empty() ? "PibboShop" : entry.StoreName;
        auto [found, added] = byName.try_emplace(key, stores.size());
        // The first entry of a name settles the store's id, spelling, position and merchant
        // address; later entries with that name only add items.
        if (added)
        {
            JastipPartnerDto& store = stores.emplace_back();
            store.Id = entry.PartnerId.empty() ? entry.Id : entry.PartnerId;
            store.Name = key;
            store.Category = "Partner Store";
            store.AddressLabel = "Batam Centre";
            store.Lat = entry.Lat != 0 ? entry.Lat : DefaultStoreLat;
            store.Lon = entry.Lon != 0 ? entry.Lon : DefaultStoreLon;
            store.MerchantKvAddress = entry.MerchantAddress.empty() ? entry.MerchantWalletShort : entry.MerchantAddress;
            store.IsOpen = true;
            store.OpenHours = "09:00-21:00";
        }
        // Looked up by position for new and known stores alike, since the reference made above
        // exists only in the branch that adds one.
        JastipPartnerDto& store = stores[found->second];
        JastipCatalogItemDto& item = store.Items.emplace_back();
        item.Id = entry.Id;
        item.PartnerId = store.Id;
        item.StoreName = *store.Name;
        item.Name = entry.ItemName;
        item.NameId = entry.ItemName;
        item.InStock = true;
        // Both price fields get the same value, so the price rule finds it whichever of the two it
        // reaches. An entry priced at zero ends at the fallback price.
        item.PriceKusdUnits = entry.PriceKusdUnits;
        item.Units = entry.PriceKusdUnits;
        item.DefaultSize = PibboCommerceEngine::GetDimensionShortCode(entry.DefaultSize);
        item.Lat = store.Lat;
        item.Lon = store.Lon;
    }
    return stores;
}

// Returns a pointer into the given list, or null when it is empty. The stored id goes first, so
// the choice survives a list that arrives in a different order, and the index is then brought into
// line with it.
const JastipPartnerDto* PibboCommerceHubModal::PartnerStoreView::GetSelectedPartner(
    const std::vector<JastipPartnerDto>& stores)
{
    if (stores.empty())
        return nullptr;
    if (!_state.SelectedPartnerId.empty())
        for (std::size_t i = 0; i < stores.size(); ++i)
            if (Text::EqualsIgnoreCase(stores[i].Id, _state.SelectedPartnerId))
            {
                _partnerIdx = int(i);
                return &stores[i];
            }
    // No id is stored or its store has left the list. The index is clamped, as the list may have
    // become shorter: index 5 with 3 stores gives 2. Writing the id back makes this store the
    // choice for later calls.
    _partnerIdx = std::clamp(_partnerIdx, 0, int(stores.size()) - 1);
    const JastipPartnerDto& store = stores[std::size_t(_partnerIdx)];
    _state.SelectedPartnerId = store.Id;
    return &store;
}

// Walks the store's items, not the quantity map, so a quantity without a matching item in this
// store adds nothing. Two at 3'500'000 and one at 1'200'000 give a subtotal of 8'200'000, a
// quantity of 3 and a summary such as "2x Latte, 1x Toast". A null store yields an empty cart.
PibboCommerceHubModal::PartnerCartLines PibboCommerceHubModal::PartnerStoreView::ComputePartnerCart(
    const JastipPartnerDto* store) const
{
    PartnerCartLines cart;
    if (!store)
        return cart;
    std::vector<std::string> parts;
    for (const JastipCatalogItemDto& item : store->Items)
    {
        // An item that has gone out of stock drops out of the totals although its quantity stays
        // stored, and it counts again if it returns.
        if (item.Id.empty() || !item.InStock)
            continue;
        const auto found = _partnerCartQty.find(item.Id);
        if (found == _partnerCartQty.end() || found->second <= 0)
            continue;
        const int qty = found->second;
        cart.Lines.push_back({.ItemId = item.Id, .Qty = qty, .Note = {}});
        // Saturating arithmetic stops at the largest value instead of wrapping round, so a huge
        // quantity cannot turn the subtotal negative.
        cart.SubtotalKusdUnits =
            SaturatingAdd64(cart.SubtotalKusdUnits, SaturatingMultiply64(ResolveCatalogItemPrice(&item), qty));
        cart.TotalQuantity = SaturatingAdd(cart.TotalQuantity, qty);
        // The comparison uses the order of the enumerators, which therefore has to run from small
        // to jumbo. One large item is enough to make the whole cart large.
        cart.LargestSize = std::max(cart.LargestSize, ParseJastipDim(ItemSizeText(item)));
        parts.push_back(Format("{0}x {1}", qty, ResolveCatalogItemName(&item)));
    }
    cart.Summary = Text::Join(parts, ", ");
    return cart;
}

// Copies plain values out, because the store list is local and the store pointer ends with it.
// Nothing is returned only when there are no stores; an empty cart comes back with a quantity of
// zero. The call can also settle the selection in HubState.
std::optional<PibboCommerceHubModal::PartnerCart> PibboCommerceHubModal::PartnerStoreView::SelectedPartnerCart()
{
    const std::vector<JastipPartnerDto> stores = GetPartnerStores();
    const JastipPartnerDto* store = GetSelectedPartner(stores);
    if (!store)
        return std::nullopt;
    const PartnerCartLines lines = ComputePartnerCart(store);
    return PartnerCart{.SubtotalKusdUnits = lines.SubtotalKusdUnits,
                       .TotalQuantity = lines.TotalQuantity,
                       .LargestSize = lines.LargestSize,
                       .StoreLat = store->Lat,
                       .StoreLon = store->Lon};
}

// The body

PibboCommerceHubModal::PartnerCartLines PibboCommerceHubModal::PartnerStoreView::BuildPartnerStoreBuyBody(
    const std::vector<JastipPartnerDto>& stores, const JastipPartnerDto* store)
{
    if (!store)
    {
        _hub.MakeBlockText(_hub.Body(), "NoPartners", T("No partner stores loaded.", "Toko mitra belum dimuat."), 38,
                           BodyFont(), CoralPop, 96, Align::Center);
        return {};
    }
    BuildPartnerStoreCard(stores, *store);
    _hub.MakeBlockText(_hub.Body(), "MenuHeader",
                       Format(T("Menu & Items ({0})", "Daftar Menu ({0})"), store->Items.size()), 38, HeadingFont(),
                       NavyInk, 56, Align::Left);
    // With 9 items, 6 cards are drawn and the button offers all 9. The cart below still counts
    // items that are folded away.
    const std::size_t shown =
        _showAllPartnerItems ? store->Items.size() : std::min(store->Items.size(), ItemsShownFolded);
    for (std::size_t i = 0; i < shown; ++i)
        BuildPartnerItemCard(store->Items[i], int(i));
    if (store->Items.size() > ItemsShownFolded)
        _hub.MakeFlexBtn(_hub.Body(), "ShowAllItems",
                         _showAllPartnerItems
                             ? T("Show Fewer Items", "Tampilkan Lebih Sedikit")
                             : Format(T("Show All {0} Items", "Lihat Semua {0} Item"), store->Items.size()),
                         SoftRowBg, NavyInk, 38, TouchMin, [this] {
                             PibboSfx::PlayTap();
                             _showAllPartnerItems = !_showAllPartnerItems;
                             _hub.RebuildAll();
                         });

    PartnerCartLines cart = ComputePartnerCart(store);
    const bool empty = cart.Lines.empty();
    Node& summary =
        _hub.MakeRoundedPanel(_hub.Body(), "CartSummary", empty ? EmptyCartFill : FullCartFill, {22, 22, 16, 16}, 0);
    _hub.MakeBlockText(
        summary, "Cart",
        empty ? T("Tap + on items above to build your cart.", "Ketuk + pada menu di atas untuk mengisi keranjang.")
              : Format(T("Cart: {0} item(s)  •  Subtotal {1}", "Keranjang: {0} item  •  Subtotal {1}"),
                       cart.TotalQuantity, PibboCommerceEngine::FormatKusd(cart.SubtotalKusdUnits)),
        36, BodyFont(), NavyInk, 56, Align::Left);
    InputField& note = _hub.MakeTallInput(
        _hub.Body(), "OrderNoteIn", _state.BuyOrderNote,
        T("Order note (e.g. less sugar, extra sauce)...", "Catatan pesanan (mis. tanpa gula, saus pisah)..."), TouchMin,
        true);
    _hub.KeepText(note, _state.BuyOrderNote);
    return cart;
}

// The index shown on the switch button has been set by GetSelectedPartner, so the selection has to
// be resolved before this card is drawn.
void PibboCommerceHubModal::PartnerStoreView::BuildPartnerStoreCard(const std::vector<JastipPartnerDto>& stores,
                                                                    const JastipPartnerDto& store)
{
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "PartnerStoreCard", SoftRowBg, {22, 22, 18, 18}, 12);
    Node& header = MakeHRow(card, "StoreHeader", CardHeaderHeight, GapMin, false);
    _hub.MakeFlexText(header, "StoreName", store.Name ? *store.Name : "Partner Store", 40, HeadingFont(), NavyInk,
                      Align::Left);
    _hub.MakePill(header, store.IsOpen ? T("OPEN", "BUKA") : T("CLOSED", "TUTUP"), store.IsOpen ? MintAccent : CoralPop,
                  StatusPillWidth);

    std::string address = !Text::IsBlank(store.AddressLabel) ? store.AddressLabel
                          : !Text::IsBlank(store.Address)    ? store.Address
                                                             : "Batam";
    if (!Text::IsBlank(store.OpenHours))
        address += "  •  " + store.OpenHours;
    _hub.MakeBlockText(card, "Address", address, 36, BodyFont(), CoveInk, 52, Align::Left);
    // The handler keeps its own copy of the list, since the one passed in may be gone by the time
    // of the tap.
    _hub.MakeFlexBtn(card, "SwitchStore",
                     Format(T("Switch Store ({0}/{1})", "Ganti Toko ({0}/{1})"), _partnerIdx + 1, stores.size()),
                     SunnyGold, NavyInk, 38, TouchMin, [this, stores] {
                         PibboSfx::PlayTap();
                         SwitchPartnerStore(stores);
                     });
    if (!store.IsOpen)
        _hub.MakeBlockText(card, "ClosedWarn",
                           T("Store is currently closed. Switch to an open store.",
                             "Toko sedang tutup. Silakan ganti ke toko yang buka."),
                           36, BodyFont(), CoralPop, 96, Align::Left);
}

// Steps to the next store and wraps at the end: with 3 stores, index 2 goes to 0. The id has to
// change along with the index, because GetSelectedPartner looks at the id first and would
// otherwise return to the old store. The quantities belong to the old store's menu, so they are
// emptied.
void PibboCommerceHubModal::PartnerStoreView::SwitchPartnerStore(const std::vector<JastipPartnerDto>& stores)
{
    if (stores.empty())
        return;
    _partnerIdx = (_partnerIdx + 1) % int(stores.size());
    _state.SelectedPartnerId = stores[std::size_t(_partnerIdx)].Id;
    _partnerCartQty.clear();
    _showAllPartnerItems = false;
    _hub.RebuildAll();
}

// Draws one item with its price, size and quantity buttons. Handlers capture the key and size by
// value, as the item reference belongs to a list that does not outlast the pass.
void PibboCommerceHubModal::PartnerStoreView::BuildPartnerItemCard(const JastipCatalogItemDto& item, int index)
{
    const std::string key = ItemKey(item, index);
    const auto found = _partnerCartQty.find(key);
    const int qty = found == _partnerCartQty.end() ? 0 : found->second;
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "Item_" + key, qty > 0 ? DoneFill : SoftRowBg, {20, 20, 16, 16}, 8);
    Node& top = MakeHRow(card, "ItemTop", CardHeaderHeight, GapMin, false);
    _hub.MakeFlexText(top, "ItemName", ResolveCatalogItemName(&item), 38, HeadingFont(), NavyInk, Align::Left);
    _hub.MakePill(top, item.InStock ? T("In Stock", "Tersedia") : T("Out of Stock", "Habis"),
                  item.InStock ? MintAccent : CoralPop, StockPillWidth);

    Node& bottom = MakeHRow(card, "ItemBottom", TouchMin, GapMin, false);
    const std::string sizeText = ItemSizeText(item).empty() ? "S" : ItemSizeText(item);
    _hub.MakeFlexText(bottom, "ItemMeta",
                      PibboCommerceEngine::FormatKusd(ResolveCatalogItemPrice(&item)) + "\nSize " + sizeText, 36,
                      BodyFont(), TealInk, Align::Left);
    _hub.MakeFixedBtn(bottom, "Minus", "-", Color::White, NavyInk, 44, TouchMin, TouchMin, [this, key] {
        PibboSfx::PlayTap();
        // Stops at zero. The entry stays in the map with a quantity of 0, which the cart skips
        // like a missing one.
        if (const auto it = _partnerCartQty.find(key); it != _partnerCartQty.end() && it->second > 0)
            --it->second;
        _hub.RebuildAll();
    });
    UiLabel& qtyLabel =
        _hub.MakeFlexText(bottom, "Qty", std::to_string(qty), 42, HeadingFont(), NavyInk, Align::Center);
    // A flexible width of 0 keeps this label from stretching as flexible text would, so the space
    // between the two buttons does not depend on the digits.
    Ui::SetLayout(qtyLabel, {.minWidth = QtyWidth, .preferredWidth = QtyWidth, .flexibleWidth = 0});
    const JastipDimensionClass size = ParseJastipDim(ItemSizeText(item));
    Button& plus =
        _hub.MakeFixedBtn(bottom, "Plus", "+", item.InStock ? SunnyGold : PlusDisabled, NavyInk, 44, TouchMin, TouchMin,
                          item.InStock ? std::function<void()>([this, key, size] {
                              PibboSfx::PlayTap();
                              // A key not yet in the map starts at 0, so the first tap gives 1.
                              ++_partnerCartQty[key];
                              // Raises the order's size to that of the added item if it is larger,
                              // and then picks the car when that size calls for one. The size must
                              // be settled first, because the vehicle is judged from it.
                              _state.Dimension = std::max(_state.Dimension, size);
                              if (PibboCommerceEngine::DimensionRequiresCar(_state.Dimension))
                                  _state.Vehicle = PibboVehicleType::Mobil;
                              _hub.RebuildAll();
                          })
                                       : std::function<void()>());
    // Without stock the button has an empty handler and takes no taps, while the minus button
    // stays usable so that a quantity chosen earlier can still be lowered.
    plus.SetInteractable(item.InStock);
}
} // namespace ZuviQuest::UI
