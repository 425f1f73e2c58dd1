// The live partner-store catalogue.

#include "Scripts/Core/Commerce/PibboJastipLive.h"

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Scope.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/PibboJastipApi.h"
#include "Scripts/Network/PibboRideApi.h"

#include <algorithm>
#include <map>

namespace ZuviQuest::Core
{
namespace
{
using Network::JastipCatalogItemDto;
using Network::JastipPartnerDto;

/// An item with no price of its own, and a store with no menu.
constexpr std::int64_t FallbackItemPriceKusdUnits = 3'500'000;
constexpr std::int64_t StorePlaceholderPriceKusdUnits = 5'000'000;
/// Mega Mall Batam Centre, where an item of no known store is picked up.
constexpr double FallbackPickupLat = 1.12919;
constexpr double FallbackPickupLon = 104.05599;

// Orders ids without regard to case, so a flat item whose PartnerId is "ab12" still finds the
// store listed as "AB12". Two ids that differ only in case count as one key in the map.
struct IgnoreCaseLess
{
    bool operator()(const std::string& a, const std::string& b) const { return Text::CompareIgnoreCase(a, b) < 0; }
};

// Sorts by SortOrder ascending. The sort is not stable, so entries with the same SortOrder may
// come out in any relative order.
void SortMenu(std::vector<JastipCatalogItemDto>& items)
{
    std::ranges::sort(items, {}, &JastipCatalogItemDto::SortOrder);
}

// The first non-empty of three addresses wins, with MerchantKvAddress preferred and the plain
// wallet as the last resort.
std::string Merchant(const JastipPartnerDto& partner)
{
    return PibboCommerceEngine::FirstNonEmpty(
        {partner.MerchantKvAddress, partner.MerchantAddress, partner.WalletAddress});
}

std::string Address(const JastipPartnerDto& partner)
{
    return PibboCommerceEngine::FirstNonEmpty({partner.Address, partner.AddressLabel});
}

// Zero and negative amounts count as missing. A price of 0 with Units of 20'000 gives 20'000; when
// both are 0 the result is the 3'500'000 fallback.
std::int64_t Price(const JastipCatalogItemDto& item)
{
    if (item.PriceKusdUnits > 0)
        return item.PriceKusdUnits;
    return item.Units > 0 ? item.Units : FallbackItemPriceKusdUnits;
}

/// What the item, its partner or the default say; the item's own price, stock, order and size.
PartnerCatalogItem Sellable(const JastipCatalogItemDto& item)
{
    PartnerCatalogItem entry;
    entry.Id = item.Id;
    entry.PriceKusdUnits = Price(item);
    // Uses the price already resolved above, so an entry never ends up with zero units: a price of
    // 12'000 and no Units gives 12'000 for both.
    entry.Units = item.Units > 0 ? item.Units : entry.PriceKusdUnits;
    entry.InStock = item.InStock;
    entry.SortOrder = item.SortOrder;
    entry.DefaultSize =
        PibboCommerceEngine::ParseDimension(PibboCommerceEngine::FirstNonEmpty({item.DefaultSize, item.Size}));
    return entry;
}

// The full address and its short form are written together, so the one on display cannot drift
// from the one that is stored.
void SetMerchant(PartnerCatalogItem& entry, const std::string& merchant)
{
    entry.MerchantAddress = merchant;
    entry.MerchantWalletShort = PibboCommerceEngine::ShortAddr(merchant);
}

/// An item of the flat list, filled from its store when the store is known.
PartnerCatalogItem FlatItem(const JastipCatalogItemDto& item, const JastipPartnerDto* partner)
{
    PartnerCatalogItem entry = Sellable(item);
    entry.PartnerId = item.PartnerId;
    // The item's own merchant address beats the store's. With neither an address nor a known
    // store, the merchant stays empty.
    SetMerchant(entry, !item.MerchantAddress.empty() ? item.MerchantAddress : partner ? Merchant(*partner) : "");
    if (!item.StoreName.empty())
        entry.StoreName = item.StoreName;
    else
        entry.StoreName = partner && partner->Name ? *partner->Name : "PibboShop Partner";
    entry.ItemName = PibboCommerceEngine::FirstNonEmpty({item.ItemName, item.Name, "Partner Item"});
    // Prefers Name over ItemName, the reverse of the line above, so an item carrying both can show
    // a different text in each field.
    entry.NameId = PibboCommerceEngine::FirstNonEmpty({item.NameId, item.Name, item.ItemName, "Menu Mitra"});
    // An item of an unknown store counts as open, since there is no store record that could say
    // otherwise.
    entry.PartnerIsOpen = partner ? partner->IsOpen : true;
    entry.PartnerOpenHours = partner ? partner->OpenHours : "";
    entry.PartnerAddress = partner ? Address(*partner) : "";
    // A coordinate of 0 means "not given". Latitude and longitude are settled separately, and the
    // fixed pickup point is used only when no store is known; a known store's coordinates are
    // taken as they are.
    entry.Lat = item.Lat != 0 ? item.Lat : partner ? partner->Lat : FallbackPickupLat;
    entry.Lon = item.Lon != 0 ? item.Lon : partner ? partner->Lon : FallbackPickupLon;
    return entry;
}

/// The category names a store's only entry; without one, its name does.
std::string CategoryOrName(const JastipPartnerDto& partner)
{
    return partner.Category ? *partner.Category : partner.Name.value_or("");
}

/// The store's fields on one of its entries.
void FromStore(PartnerCatalogItem& entry, const JastipPartnerDto& partner)
{
    entry.PartnerId = partner.Id;
    entry.StoreName = partner.Name.value_or("");
    SetMerchant(entry, Merchant(partner));
    entry.PartnerIsOpen = partner.IsOpen;
    entry.PartnerOpenHours = partner.OpenHours;
    entry.PartnerAddress = Address(partner);
    entry.Lat = partner.Lat;
    entry.Lon = partner.Lon;
}

// Builds an entry from a store's own menu. FromStore runs after Sellable and supplies merchant,
// store name and position from the store alone, so the item's own values for these are not used
// here, unlike in FlatItem.
PartnerCatalogItem EmbeddedItem(const JastipCatalogItemDto& item, const JastipPartnerDto& partner)
{
    PartnerCatalogItem entry = Sellable(item);
    FromStore(entry, partner);
    // An item without an id takes the store's id, which keeps the entry's Id from being empty as
    // long as the store has one.
    entry.Id = item.Id.empty() ? partner.Id : item.Id;
    entry.ItemName = PibboCommerceEngine::FirstNonEmpty({item.ItemName, item.Name, CategoryOrName(partner)});
    entry.NameId =
        PibboCommerceEngine::FirstNonEmpty({item.NameId, item.Name, item.ItemName, partner.Name.value_or("")});
    return entry;
}

// Stands in for a store whose menu is empty, so that the store still shows up in the catalogue. It
// takes the store's id and a fixed price, and is in stock exactly while the store is open.
PartnerCatalogItem StorePlaceholder(const JastipPartnerDto& partner)
{
    PartnerCatalogItem entry;
    FromStore(entry, partner);
    entry.Id = partner.Id;
    entry.ItemName = CategoryOrName(partner);
    entry.NameId = entry.ItemName;
    entry.PriceKusdUnits = StorePlaceholderPriceKusdUnits;
    entry.Units = StorePlaceholderPriceKusdUnits;
    entry.InStock = partner.IsOpen;
    return entry;
}
} // namespace

void PibboJastipLive::RefreshJastipCatalog(ActionCallback done)
{
    // SignedInOrRefuse comes first because it may call done with the refusal; done is moved into
    // the coroutine only after both tests have passed.
    if (SignedInOrRefuse(T("Sign in to load live catalog.", "Masuk untuk memuat katalog live."), done) &&
        !_fetchingCatalog)
        Host().Start(LoadJastipCatalog(std::move(done)));
}

Routine<> PibboJastipLive::LoadJastipCatalog(ActionCallback done)
{
    // Lives in the coroutine frame across the co_await, so it covers the whole request and each
    // way out. RefreshJastipCatalog reads this flag before starting another load.
    const ScopedFlag busy(_fetchingCatalog);
    const auto result = co_await Network::PibboJastipApi::GetCatalog();
    // On failure, or on success without data, the previous catalogue and stores stay as they were.
    if (!result.IsSuccess || !result.Data)
    {
        if (done)
            done(false, Network::PibboRideApi::ErrorMessage(result));
        co_return;
    }
    // The new lists are in place before the event is raised and before done runs, so both see the
    // same catalogue.
    ApplyCatalog(*result.Data);
    OnJastipCatalogChanged.Raise();
    if (done)
        done(true, "");
}

void PibboJastipLive::ApplyCatalog(const Network::JastipCatalogResponse& reply)
{
    // Indexes into _partners: of two stores with one id, the later one takes the flat items.
    std::map<std::string, std::size_t, IgnoreCaseLess> byId;
    _partners.clear();
    if (reply.Partners)
        for (const JastipPartnerDto& partner : *reply.Partners)
        {
            // A store without an id could not be matched by a flat item, so it is left out of
            // _partners. It also means an item with an empty PartnerId finds no store.
            if (partner.Id.empty())
                continue;
            _partners.push_back(partner);
            SortMenu(_partners.back().Items);
            byId[partner.Id] = _partners.size() - 1;
        }

    _catalog.clear();
    if (reply.Items)
    {
        for (const JastipCatalogItemDto& item : *reply.Items)
        {
            const auto found = byId.find(item.PartnerId);
            // The pointer stays valid through the loop body because _partners no longer grows
            // here; only a store's Items does. The item is then added to its store's menu unless
            // that menu already holds its exact id, this time with case respected.
            JastipPartnerDto* partner = found == byId.end() ? nullptr : &_partners[found->second];
            if (partner &&
                std::ranges::find(partner->Items, item.Id, &JastipCatalogItemDto::Id) == partner->Items.end())
                partner->Items.push_back(item);
            _catalog.push_back(FlatItem(item, partner));
        }
        // The loop above appended items at the end of menus that were already sorted, so they are
        // sorted again.
        for (JastipPartnerDto& partner : _partners)
            SortMenu(partner.Items);
    }
    else if (reply.Partners)
    {
        // Reached only when the reply has no flat list at all. A list that is present but empty
        // gives an empty catalogue, without expanding the stores' menus.
        for (const JastipPartnerDto& partner : *reply.Partners)
        {
            if (partner.Items.empty())
                _catalog.push_back(StorePlaceholder(partner));
            for (const JastipCatalogItemDto& item : partner.Items)
                _catalog.push_back(EmbeddedItem(item, partner));
        }
    }
    std::ranges::sort(_catalog, {}, &PartnerCatalogItem::SortOrder);
}
} // namespace ZuviQuest::Core
