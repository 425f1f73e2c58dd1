// The partner stores and their menus, and the cart priced from them.

#include "Sandbox/Services/Jastip.Internal.h"

#include "Sandbox/Town/Town.h"

#include <algorithm>

namespace Sandbox::JastipService
{
// Holds the fixed table of stores and menus, publishes it as the catalog and prices carts from it.
// Catalog and PricedCart read the same table, so a cart is charged what the catalog shows,
// whatever price a client might send. The table is built on the first call and lives until the
// program ends, so references and iterators into it stay valid. The first store matters elsewhere:
// the scripted buyer's standing job uses it and repeats the name and price of its latte by hand.
const std::vector<Store>& Stores()
{
    static const std::vector<Store> stores{
        {"ptn-kopi",
         "Kopi Pibbo Square",
         "Coffee",
         180,
         120,
         "kv1kopipibbosquare00000000000000000000a1",
         {{"kopi-susu", "Iced Palm Sugar Latte", "Es Kopi Susu Gula Aren", 2'800'000, "S"},
          {"kopi-pandan", "Pandan Croissant", "Croissant Pandan", 2'100'000, "S"},
          {"kopi-box", "Office Coffee Box (10 cups)", "Kotak Kopi Kantor (10 gelas)", 24'000'000, "M"}}},
        {"ptn-mart",
         "FreshMart Harbour",
         "Groceries",
         -260,
         310,
         "kv1freshmartharbour000000000000000000b2",
         {{"mart-rice", "Rice 5 kg", "Beras 5 kg", 4'600'000, "M"},
          {"mart-fruit", "Tropical Fruit Basket", "Keranjang Buah Tropis", 9'800'000, "M"},
          {"mart-water", "Mineral Water Crate", "Krat Air Mineral", 3'900'000, "L"}}},
        {"ptn-bakery",
         "Artisan Bakery Hub",
         "Bakery",
         420,
         -150,
         "kv1artisanbakeryhub0000000000000000000c3",
         {{"bake-cake", "Family Cake Pack", "Paket Kue Keluarga", 9'500'000, "M"},
          {"bake-bread", "Sourdough Loaf", "Roti Sourdough", 3'200'000, "S"}}},
    };
    return stores;
}

namespace
{
Json StoreDocument(const Store& store)
{
    // The table places stores by east and north offsets from the square; clients get latitude and
    // longitude.
    const Town::Place where = Town::FromSquare(store.East, store.North);
    Json menu = Json::Array();
    // Raised by 10 before each use, so a menu's items are numbered 10, 20, 30 in table order.
    int sort = 0;
    for (const auto& [id, name, nameId, price, size] : store.Menu)
        menu.Add(Json{{"id", id},
                      {"partnerId", store.Id},
                      {"name", name},
                      {"nameId", nameId},
                      {"priceKusdUnits", price},
                      {"inStock", true},
                      {"sortOrder", sort += 10},
                      {"defaultSize", size}});
    // Opening state, hours and wallet check are the same for every store.
    return Json{{"id", store.Id},
                {"name", store.Name},
                {"category", store.Category},
                {"lat", where.Latitude},
                {"lon", where.Longitude},
                {"addressLabel", std::string(store.Name) + ", Batam"},
                {"merchantKvAddress", store.Merchant},
                {"isOpen", true},
                {"openHours", "08:00-22:00"},
                {"walletVerified", true},
                {"items", menu}};
}
} // namespace

Response Catalog(const Request&)
{
    // Built anew for each request, with the stores in table order.
    Json partners = Json::Array();
    for (const Store& store : Stores())
        partners.Add(StoreDocument(store));
    return Json{{"partners", partners}};
}

std::vector<JastipLine> PricedCart(const Json& lines, const std::string& partnerId)
{
    std::vector<JastipLine> cart;
    // An unknown store is not refused yet, so an empty cart passes with any partner id and comes
    // back empty.
    const auto store = std::ranges::find(Stores(), partnerId, [](const Store& s) { return std::string(s.Id); });
    for (const Json& line : lines.Items())
    {
        const std::string itemId = line["itemId"].Text();
        const int qty = line["qty"].Int();
        // Must come before the menu lookup, which follows the store iterator and would be invalid
        // at the end of the list. A quantity of 0 or less is refused here too.
        if (store == Stores().end() || qty < 1)
            throw Problem(400, "VALIDATION_FAILED", "Every cart line needs an item of the store and a quantity.");
        const auto item = std::ranges::find(store->Menu, itemId, [](const auto& entry) { return std::get<0>(entry); });
        if (item == store->Menu.end())
            throw Problem(400, "UNKNOWN_ITEM", "No such item at this store.");
        // Takes the English name and the price of a single piece: two lattes give quantity 2 and
        // price 2,800,000, not 5,600,000. Lines for the same item are not merged, so each keeps
        // its own note.
        cart.push_back({itemId, std::get<1>(*item), qty, std::get<3>(*item), line["note"].Text()});
    }
    return cart;
}
} // namespace Sandbox::JastipService
