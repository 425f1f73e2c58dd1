/*
 * Feeds the engine hand-written catalogue answers and checks the two views it builds from them:
 * the stores with their menus, and one flat list of items. A test signs in, lets the automatic
 * first load pass, then has the server give a chosen reply and waits for the reload. The cases
 * cover joining items to stores, the defaults for missing fields, the difference between an absent
 * and an empty item list, and loads that fail or overlap.
 */
#include "Sandbox/Services/Jastip.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest::Core;

class JastipCatalog : public Journey
{
protected:
    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }

    void SignInAndSettle()
    {
        SignInAsGuest();
        // A load still under way would swallow the next one, so the automatic load must be over
        // before a test starts its own.
        Step(5); // the engine loads the catalogue once on signing in
        Server().ForgetRequests();
    }

    /// Loads a catalogue that answers with `reply`; true when it reported success.
    bool Load(const Json& reply)
    {
        // Set before the refresh, so that the request started below gets this reply.
        Server().Answer("GET", "/jastip/catalog", reply);
        std::optional<bool> ok;
        Engine().RefreshJastipCatalog([&ok](bool success, const std::string&) { ok = success; });
        EXPECT_TRUE(RunUntil([&] { return ok.has_value(); }));
        // A load that never reported counts as a failure here, besides the failed expectation
        // above.
        return ok.value_or(false);
    }

    // The pointer leads into the engine's own list, so look the item up again after each load.
    // Null means that no item has this id.
    static const PartnerCatalogItem* Item(std::string_view id)
    {
        for (const PartnerCatalogItem& item : Engine().LivePartnerCatalog())
            if (item.Id == id)
                return &item;
        return nullptr;
    }

    // The values differ from the engine's defaults, and the store is closed, so a test can tell
    // data taken from the store from data filled in.
    static Json Partner(std::string id, Json items = Json::Array())
    {
        return Json{{"id", std::move(id)},
                    {"name", "Kopi Square"},
                    {"lat", 1.2},
                    {"lon", 104.1},
                    {"merchantKvAddress", "kv1merchant0123456789"},
                    {"addressLabel", "Jl. Square 1"},
                    {"isOpen", false},
                    {"items", std::move(items)}};
    }
};
} // namespace

TEST_F(JastipCatalog, FlatItemsJoinTheirStoreByIdInAnyCaseAndTakeDefaultsWithoutOne)
{
    SignInAndSettle();
    // Item "i-1" comes both on the store's menu and in the flat list, where its store id is
    // spelled "PTN-A". "i-4" names a store that does not exist.
    const Json reply{
        {"partners",
         Json::Array({Partner("ptn-a", Json::Array({Json{{"id", "i-1"}, {"name", "Latte"}, {"sortOrder", 5}}})),
                      Json{{"id", ""}, {"name", "No id"}}, Partner("PTN-B"), Partner("ptn-b")})},
        {"items", Json::Array({
                      Json{{"id", "i-1"}, {"partnerId", "PTN-A"}, {"name", "Latte"}, {"sortOrder", 5}},
                      Json{{"id", "i-2"},
                           {"partnerId", "ptn-a"},
                           {"itemName", "Croissant"},
                           {"units", 2'000'000},
                           {"sortOrder", 1},
                           {"size", "Jumbo"}},
                      Json{{"id", "i-3"}, {"partnerId", "PTN-b"}, {"sortOrder", 3}, {"defaultSize", "xl"}},
                      Json{{"id", "i-4"}, {"partnerId", "nobody"}, {"sortOrder", 2}, {"inStock", false}},
                  })},
    };
    ASSERT_TRUE(Load(reply));

    ASSERT_EQ(Engine().LivePartners().size(), 3u); // the store without an id is left out, duplicates stay
    const auto& menuA = Engine().LivePartners()[0].Items;
    ASSERT_EQ(menuA.size(), 2u); // "i-1" was already on the menu
    // The menu is sorted after joining: "i-2" has sort order 1 and goes before "i-1" with 5.
    EXPECT_EQ(menuA[0].Id, "i-2");
    EXPECT_TRUE(Engine().LivePartners()[1].Items.empty()); // of two stores with one id, the later takes the items
    ASSERT_EQ(Engine().LivePartners()[2].Items.size(), 1u);

    // Each of the four flat items is listed, even the one without a store. Sort orders 1, 2, 3 and
    // 5 count across stores, which puts "i-2" first.
    ASSERT_EQ(Engine().LivePartnerCatalog().size(), 4u);
    EXPECT_EQ(Engine().LivePartnerCatalog().front().Id, "i-2");
    const PartnerCatalogItem* croissant = Item("i-2");
    // The item gives no other price, so it is taken from "units".
    EXPECT_EQ(croissant->PriceKusdUnits, 2'000'000);
    EXPECT_EQ(croissant->DefaultSize, JastipDimensionClass::Jumbo_XL);
    EXPECT_EQ(croissant->StoreName, "Kopi Square");
    EXPECT_EQ(croissant->MerchantAddress, "kv1merchant0123456789");
    // The first eight characters, three dots and the last four.
    EXPECT_EQ(croissant->MerchantWalletShort, "kv1merch...6789");
    EXPECT_FALSE(croissant->PartnerIsOpen);
    EXPECT_EQ(croissant->PartnerAddress, "Jl. Square 1");
    EXPECT_EQ(croissant->Lat, 1.2);
    // This item has neither name nor price, so both get defaults, and the default price fills both
    // price fields.
    const PartnerCatalogItem* unnamed = Item("i-3");
    EXPECT_EQ(unnamed->ItemName, "Partner Item");
    EXPECT_EQ(unnamed->NameId, "Menu Mitra");
    EXPECT_EQ(unnamed->PriceKusdUnits, 3'500'000);
    EXPECT_EQ(unnamed->Units, 3'500'000);
    // With no store to join, the item gets a default name and place and counts as open, but its
    // own stock flag is kept.
    const PartnerCatalogItem* orphan = Item("i-4");
    EXPECT_EQ(orphan->StoreName, "PibboShop Partner");
    EXPECT_EQ(orphan->MerchantAddress, "");
    EXPECT_TRUE(orphan->PartnerIsOpen);
    EXPECT_FALSE(orphan->InStock);
    EXPECT_EQ(orphan->Lat, 1.12919);
    EXPECT_EQ(orphan->Lon, 104.05599);
}

TEST_F(JastipCatalog, WithoutAFlatListTheMenusAreListedAndAStoreWithoutOneGetsAPlaceholder)
{
    SignInAndSettle();
    Json withCategory = Partner("ptn-c");
    withCategory.Set("category", "Bakery");
    const Json reply{{"partners", Json::Array({Partner("ptn-a", Json::Array({Json{{"name", "Latte"}, {"lat", 9.0}}})),
                                               withCategory})}};
    ASSERT_TRUE(Load(reply));
    ASSERT_EQ(Engine().LivePartnerCatalog().size(), 2u);
    // The menu item came without an id and is found under that of its store.
    const PartnerCatalogItem* latte = Item("ptn-a");
    ASSERT_TRUE(latte);
    EXPECT_EQ(latte->ItemName, "Latte");
    EXPECT_EQ(latte->Lat, 1.2); // the store's place, not the item's
    // A store with no menu still appears, as one item named after its category.
    const PartnerCatalogItem* placeholder = Item("ptn-c");
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->ItemName, "Bakery");
    EXPECT_EQ(placeholder->PriceKusdUnits, 5'000'000);
    EXPECT_FALSE(placeholder->InStock); // the store is closed

    // An empty flat list means no items, whatever the menus hold.
    ASSERT_TRUE(Load(Json{{"partners", reply["partners"]}, {"items", Json::Array()}}));
    EXPECT_TRUE(Engine().LivePartnerCatalog().empty());
    EXPECT_EQ(Engine().LivePartners()[0].Items.size(), 1u);
}

TEST_F(JastipCatalog, AFailedLoadKeepsWhatWasLoadedAndOneLoadRunsAtATime)
{
    std::string refusal;
    // Refused within the call, so no frame has to run before the text is checked.
    Engine().RefreshJastipCatalog([&refusal](bool, const std::string& text) { refusal = text; });
    EXPECT_EQ(refusal, "Sign in to load live catalog.");

    SignInAndSettle();
    // Without any stores, the comparison of counts after the failure would prove nothing.
    ASSERT_FALSE(Engine().LivePartners().empty()); // the sandbox's stores, loaded on signing in
    const auto stores = Engine().LivePartners().size();
    int changed = 0;
    Engine().OnJastipCatalogChanged.Subscribe(this, [&changed] { ++changed; });
    Server().Fail("GET", "/jastip/catalog", 503, "DOWN");
    // Starts as true, so that false can only come from a reported failure.
    bool ok = true;
    Engine().RefreshJastipCatalog([&ok](bool success, const std::string&) { ok = success; });
    int secondCalls = 0;
    // Started while the first load is under way: it sends no request, and its callback is dropped
    // rather than called later.
    Engine().RefreshJastipCatalog([&secondCalls](bool, const std::string&) { ++secondCalls; });
    Step(3);
    EXPECT_FALSE(ok);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(Engine().LivePartners().size(), stores);
    EXPECT_EQ(Server().Requests("GET", "/jastip/catalog").size(), 1u);
}
} // namespace Testing
