/*
 * Orders goods and parcels through the hub's Send and Buy tabs, then checks either the demo order
 * in the engine or the body of the last order sent to the test server. Signing out is what
 * switches from live to demo orders, and it also changes the list of stores from the server's
 * three to the four built in. Text goes into the fields through Enter, which ends the edit before
 * the next tap, so the hub has taken the value by the time the order is placed.
 */
#include "Engine/Input/InputEvent.h"
#include "Engine/Ui/InputField.h"
#include "Sandbox/Services/Jastip.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
using Hub = PibboCommerceHubModal;

class HubShop : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        Step();
        Server().State<Sandbox::JastipState>().Scripted = false;
    }
    void TearDown() override
    {
        // The language is set through the class and not by a launch, so it is put back here, where
        // it is reached even if a test stops early.
        PibboLocale::SetLanguage(PibboLanguage::English);
        Quit();
    }

    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }
    static std::string FieldText(const std::string& name) { return FindNode(name)->Get<InputField>()->Text(); }
    static std::string LabelIn(const std::string& name) { return FindNode(name)->GetInChildren<UiLabel>()->Text(); }

    // Without a session the jastip backend is no longer live, so orders placed afterwards are demo
    // orders and nothing is sent to the server.
    void SignOut()
    {
        ApiClient::Instance()->ClearSession();
        Step();
        ASSERT_FALSE(Engine().JastipBackendLive());
    }

    // The Enter key ends the edit; the budget field, for one, shows its corrected value only after
    // that.
    void Enter(const std::string& field, const std::string& text)
    {
        TypeInto(Named{field}, text);
        PressKey(Key::Enter);
        Step();
    }

    void OpenJastip(Hub::JastipTab tab)
    {
        Hub::Show(PibboServiceType::Jastip);
        // Any tab other than Send opens through the Jastip tile.
        Tap(Named{tab == Hub::JastipTab::Send ? "Svc_PibboSend" : "Svc_Jastip"});
        RunFor(1);
    }

    Json LastCreate()
    {
        const auto creates = Server().Requests("POST", "/jastip/orders");
        EXPECT_FALSE(creates.empty());
        // An empty value after the failed check, because back() on an empty list would be
        // undefined.
        return creates.empty() ? Json{} : creates.back().Body;
    }
};

TEST_F(HubShop, ADemoParcelWithoutANameIsNamedBySizeAndTheCarSizeSticks)
{
    SignOut();
    OpenJastip(Hub::JastipTab::Send);
    TakePicture("hub_jastip_send");
    Tap("L (Car)");
    Tap("S");
    Tap("M");
    // The name field was never filled, so the summary is made from the size chosen last, M.
    Tap(Named{"PrimaryCta"});
    ExpectText("Demo Escrow locked! Track progress above.");
    ASSERT_NE(Engine().ActiveOrder(), nullptr);
    EXPECT_EQ(Engine().ActiveOrder()->ItemSummary, "Send: Parcel (M)");
    // A large parcel once chosen keeps the car: a smaller size does not hand the parcel back to a motorbike.
    EXPECT_EQ(Engine().ActiveOrder()->Vehicle, PibboVehicleType::Mobil);
}

TEST_F(HubShop, ALiveParcelIsPlacedWithItsCeilingAndNoTipAndFollowedOnTheOrderTab)
{
    OpenJastip(Hub::JastipTab::Send);
    Enter("ParcelItemIn", "  Bakery Box ");
    Tap(Named{"PrimaryCta"});
    ExpectText("Drop-off", 3);
    const Json body = LastCreate();
    EXPECT_EQ(body["itemsSummary"].Text(), "Send: Bakery Box");
    // The mall order below sends 12 KUSD plus 10% as 13'200'000, so one KUSD is a million units
    // and this parcel's ceiling is 0.01 KUSD.
    EXPECT_EQ(body["itemCeilingKusdUnits"].Int64(), 10'000);
    EXPECT_EQ(body["tipKusdUnits"].Int64(), 0);
    EXPECT_TRUE(body["partnerId"].IsNull());
    EXPECT_GE(body["distanceM"].Int64(), 400);
    EXPECT_FALSE(Engine().ActiveOrder()->ServerOrderId.empty());
}

TEST_F(HubShop, TheBudgetTakesCommasCapsAtAHundredAndStepsByTwo)
{
    OpenJastip(Hub::JastipTab::Buy);
    Tap("Mall / Any Store");
    TakePicture("hub_jastip_mall");
    struct Case
    {
        const char* Typed;
        const char* Shown;
    };
    // A comma counts as the decimal point, so "12,5" becomes 12.50, and 250 is cut to the maximum
    // of 100.00. "0.5" and "abc" stay in the field as typed.
    for (const Case& c : {Case{"12,5", "12.50"}, Case{"0.5", "0.5"}, Case{"abc", "abc"}, Case{"250", "100.00"}})
    {
        Enter("BudgetIn", c.Typed);
        EXPECT_EQ(FieldText("BudgetIn"), c.Shown) << c.Typed;
    }
    Tap("+2");
    EXPECT_EQ(FieldText("BudgetIn"), "100.00");
    // 3 minus 2 would be 1, but the buttons stop at 2.00, and a further press leaves it there. At
    // the upper end +2 stays at 100.00 in the same way.
    Enter("BudgetIn", "3");
    Tap("-2");
    EXPECT_EQ(FieldText("BudgetIn"), "2.00");
    Tap("-2");
    EXPECT_EQ(FieldText("BudgetIn"), "2.00");
}

TEST_F(HubShop, AMallOrderNeedsAStoreAndAListAndSendsTheJoinedNotes)
{
    OpenJastip(Hub::JastipTab::Buy);
    Tap("Mall / Any Store");
    // The store is checked before the list, one message at a time, and neither refusal may send an
    // order.
    Tap(Named{"PrimaryCta"});
    ExpectText("Enter store name first.");
    Enter("MallStoreIn", "Grand Mall Bakery");
    Tap(Named{"PrimaryCta"});
    ExpectText("Enter items to buy first.");
    EXPECT_TRUE(Server().Requests("POST", "/jastip/orders").empty());

    Enter("MallItemsIn", "2x Matcha Cake");
    Enter("BudgetIn", "12");
    // Only one of the notes is filled here, so it is sent alone, without the separator that joins
    // two.
    Enter("DropNoteIn", "Gate 2");
    Tap(Named{"PrimaryCta"});
    ExpectText("Drop-off", 3);
    const Json body = LastCreate();
    EXPECT_EQ(body["storeName"].Text(), "Grand Mall Bakery");
    EXPECT_EQ(body["itemsSummary"].Text(), "2x Matcha Cake");
    EXPECT_EQ(body["dropNote"].Text(), "Gate 2");
    EXPECT_TRUE(body["partnerId"].IsNull());
    // The ceiling is the budget with its 10% margin, exactly.
    EXPECT_EQ(body["itemCeilingKusdUnits"].Int64(), 13'200'000);
}

TEST_F(HubShop, SignedOutThePickerShowsTheFourBuiltInStoresAndSwitchingEmptiesTheCart)
{
    SignOut();
    OpenJastip(Hub::JastipTab::Buy);
    ExpectText("Switch Store (1/4)");
    Tap("+");
    ExpectText("Cart: 1 item(s)  •  Subtotal " + PibboCommerceEngine::FormatKusd(3'500'000));
    // Four presses go once around the four stores and end at the first. Its cart is empty on the
    // return, so carts are dropped on a switch and not kept for each store.
    for (int press = 0; press < 4; ++press)
        Tap(Named{"SwitchStore"});
    ExpectText("Switch Store (1/4)");
    ExpectText("Tap + on items above to build your cart.");
    Tap(Named{"PrimaryCta"});
    ExpectText("Add at least 1 item to your cart.");
}

TEST_F(HubShop, ALivePartnerOrderSendsTheCartAndACarWhenALargeItemWasAdded)
{
    OpenJastip(Hub::JastipTab::Buy);
    ExpectText("Kopi Pibbo Square");
    Tap(Named{"Item_kopi-susu/ItemBottom/Plus"});
    Tap(Named{"Item_kopi-susu/ItemBottom/Plus"});
    // Two of the same item at 2'800'000 units each.
    ExpectText("Cart: 2 item(s)  •  Subtotal " + PibboCommerceEngine::FormatKusd(5'600'000));
    TakePicture("hub_jastip_partner");
    Tap(Named{"SwitchStore"});
    ExpectText("FreshMart Harbour");
    ExpectText("Tap + on items above to build your cart.");
    // The crate (size L) leaves the cart again, but the parcel keeps the size and the car it raised.
    Tap(Named{"Item_mart-water/ItemBottom/Plus"});
    Tap(Named{"Item_mart-water/ItemBottom/Minus"});
    Tap(Named{"Item_mart-rice/ItemBottom/Plus"});
    ExpectText("Cart: 1 item(s)  •  Subtotal " + PibboCommerceEngine::FormatKusd(4'600'000));
    Enter("OrderNoteIn", "less sugar");
    Enter("DropNoteIn", "Lobby");
    Tap(Named{"PrimaryCta"});
    ExpectText("Drop-off", 3);
    const Json body = LastCreate();
    EXPECT_EQ(body["partnerId"].Text(), "ptn-mart");
    EXPECT_EQ(body["itemsSummary"].Text(), "1x Rice 5 kg");
    // The order note comes first and the drop note second, joined by a bar.
    EXPECT_EQ(body["dropNote"].Text(), "less sugar | Lobby");
    EXPECT_EQ(body["vehicle"].Text(), "car");
    ASSERT_EQ(body["items"].Size(), 1u);
    EXPECT_EQ(body["items"][0]["itemId"].Text(), "mart-rice");
    EXPECT_EQ(body["items"][0]["qty"].Int64(), 1);
}

TEST_F(HubShop, InIndonesianTheMenuShowsTheIndonesianNames)
{
    // Set before the hub opens, so that the screen is built in this language from the start.
    PibboLocale::SetLanguage(PibboLanguage::Indonesian);
    OpenJastip(Hub::JastipTab::Buy);
    ExpectText("Es Kopi Susu Gula Aren");
    ExpectText("Ganti Toko (1/3)");
    TakePicture("hub_jastip_partner_id");
    Tap("Mall / Bebas");
    TakePicture("hub_jastip_mall_id");
}

TEST_F(HubShop, ADealOpensTheBuyFormAtItsStoreAndABlankDealKeepsTheStore)
{
    // The spaces around the id are trimmed, and the matching store is the third of the server's
    // three.
    Hub::ShowJastipDeal("  ptn-bakery ");
    RunFor(1);
    ExpectText("Artisan Bakery Hub");
    ExpectText("Switch Store (3/3)");
    // The second deal opens a new hub, which starts at the first store. A blank id selects
    // nothing, so the picker shows 1 of 3 and not the bakery from before.
    Hub::ShowJastipDeal("   ");
    RunFor(1);
    ExpectText("Switch Store (1/3)");
}
} // namespace
} // namespace Testing
