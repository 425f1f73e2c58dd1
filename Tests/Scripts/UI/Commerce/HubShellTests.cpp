/*
 * Tests the hub as the frame around its tabs: the view it starts on, closing and reopening, what
 * outlives a rebuild, and which server answers may cause one. Rebuilds are detected through node
 * instance ids, as a new id on the card means that the screen was made again. Server answers are
 * held, released or failed to place them at a chosen moment, and the request counts show whether
 * the hub asked too often. Orders go straight into the engine, which all cases of a test share, so
 * tests that loop over cases clean up after each one.
 */
#include "Engine/Ui/InputField.h"
#include "Sandbox/Message.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Commerce/PibboVehicleLoader.h"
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

class HubShell : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        Step();
    }

    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }

    // Makes an order without a server id or status, known by its service and stage alone. It
    // raises no event itself: a test with the hub already open has to raise OnOrderStateChanged
    // after it.
    static void GiveOrder(PibboServiceType service, PibboEscrowStage stage)
    {
        auto order = std::make_shared<PibboActiveOrder>();
        order->OrderId = "PR-12345";
        order->ServiceType = service;
        order->Stage = stage;
        Engine().AdoptActiveOrder(order);
    }

    /// How many nodes were made between the hub's root and its card. A screen is built from the root down, so each
    /// build before the last leaves a whole screen's nodes between them.
    static int NodesBeforeTheCard()
    {
        // Relies on ids being handed out in rising order as nodes are made.
        return FindNode("CommerceSheet")->InstanceId() - FindNode("PibboCommerceHubRoot")->InstanceId();
    }

    // Counts from the last ForgetRequests on, or from the launch if there was none.
    std::size_t ContactRequests() { return Server().Requests("GET", "/safety/contacts").size(); }
    std::size_t RouteRequests() { return Server().Requests("GET", "/osrm/route/v1/driving/*").size(); }

    /// Which build of the hub stands: every build makes a new card.
    static int CardBuilt() { return FindNode("CommerceSheet")->InstanceId(); }

    // The card's top edge as a share of its parent's height: 0.86 is the full sheet, 0.48 the half
    // sheet.
    static float CardTop() { return Ui::RectOf(*FindNode("CommerceSheet")).Placement().AnchorMax.y; }
    // False for a missing tab as well as for an inactive one, so a false result does not prove
    // that the tab is there.
    static bool TabIsActive(const std::string& label)
    {
        const Node* tab = FindNode("Tab_" + label);
        return tab && tab->Get<UiImage>()->Color() == MintAccent;
    }
};

TEST_F(HubShell, TheStartViewFollowsTheOrderTheDriverModeAndThePrefill)
{
    // One way of opening the hub. Without an OrderService no order is given to the engine, and
    // Stage then has no effect.
    struct Case
    {
        std::string Name;
        std::optional<PibboServiceType> OrderService;
        PibboEscrowStage Stage = PibboEscrowStage::InTransit;
        bool DriverMode = false;
        PibboServiceType Opened = PibboServiceType::Ride;
        std::string Prefill;
        std::string ActiveTab; ///< Empty for the home view.
    };
    // An order leads to its tab only while it is unfinished and belongs to the service being
    // opened. A completed ride or another service's order leaves the home view, driver mode leads
    // to the driver tab, and a prefill wins over a running order.
    const std::vector<Case> cases{
        {"no order", {}, PibboEscrowStage::InTransit, false, PibboServiceType::Ride, {}, {}},
        {"ride in transit",
         PibboServiceType::Ride,
         PibboEscrowStage::InTransit,
         false,
         PibboServiceType::Ride,
         {},
         "Order"},
        {"completed ride", PibboServiceType::Ride, PibboEscrowStage::Completed, false, PibboServiceType::Ride, {}, {}},
        {"driver mode", {}, PibboEscrowStage::InTransit, true, PibboServiceType::Ride, {}, "Driver"},
        {"other service's order",
         PibboServiceType::Ride,
         PibboEscrowStage::InTransit,
         false,
         PibboServiceType::Jastip,
         {},
         {}},
        {"prefill beats the order", PibboServiceType::Ride, PibboEscrowStage::InTransit, false, PibboServiceType::Ride,
         "Harbour Bay", "Ride"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The engine keeps its order from one case to the next, so the last one is removed first;
        // otherwise it would decide the view of a case that is meant to have none.
        Engine().AdoptActiveOrder(nullptr);
        if (c.OrderService)
            GiveOrder(*c.OrderService, c.Stage);
        Engine().SetDriverModeOn(c.DriverMode);
        Hub::Show(c.Opened, c.Prefill);
        Step();
        ASSERT_TRUE(Hub::IsOpen());
        // The home view has no active tab to look for, so it is recognised by a text of its own.
        if (c.ActiveTab.empty())
            ExpectText("PibboGo Antar");
        else
            EXPECT_TRUE(TabIsActive(c.ActiveTab));
        Hub::CloseActive();
        RunFor(0.3);
    }
}

TEST_F(HubShell, ClosingTwiceClosesOnceAndAReopenStartsAfresh)
{
    Hub::Show(PibboServiceType::Ride, "Harbour Bay");
    Step();
    EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "commerce_hub");
    Tap(Named{"CloseBtn"});
    EXPECT_FALSE(Hub::IsOpen());
    // The hub counts as closed from the first close on, although its nodes go a moment later. A
    // second close in that gap must do nothing, and the modal id has to stay empty.
    Hub::CloseActive();
    EXPECT_EQ(PibboModalCoordinator::ActiveModalId(), "");
    RunFor(0.3);
    EXPECT_EQ(FindNode("PibboCommerceHubRoot"), nullptr);

    Hub::Show(PibboServiceType::Ride);
    Hub* first = Hub::Active();
    // Showing the hub while it is open replaces it with a new one. The old pointer is only
    // compared, never followed, since its hub may be gone by then.
    Hub::Show(PibboServiceType::Jastip);
    Step();
    EXPECT_NE(Hub::Active(), first);
    ExpectText("PibboGo Antar");
}

TEST_F(HubShell, APointAtZeroKeepsThePresetDestination)
{
    // Not exactly zero, but close enough to count as no point at all. The label still fills the
    // field, while the route goes to the preset destination. Taken literally, the point would be
    // about 104 degrees of longitude from the others used here and out of range.
    Hub::ShowToDestination("Nowhere", 0.00005, -0.00003);
    Step();
    EXPECT_TRUE(TabIsActive("Ride"));
    const std::string dest = FindNode("DestIn")->Get<InputField>()->Text();
    EXPECT_EQ(dest, "Nowhere") << "the label is the prefill";
    RunFor(2);
    ExpectText("km  •  ETA");
    ExpectNoText("Out of range");
}

TEST_F(HubShell, HomeShowsTheOrderUnderWayAndItsUpdates)
{
    Hub::Show(PibboServiceType::Ride);
    Step();
    EXPECT_EQ(FindNode("ActiveOrderCard"), nullptr);
    ExpectText("Pibbo is ready to deliver!");
    Hub::CloseActive();
    RunFor(0.3);

    CommerceFareQuote quote =
        PibboCommerceEngine::CalculateRideQuote(nullptr, PibboVehicleType::Motor, KorvaneSettlementToken::KVN);
    // Locked through the engine and not made with GiveOrder, so that the order has the place names
    // and the updates that the home view is to show.
    Engine().LockEscrowOrder(quote, "Nagoya Hill", "Harbour Bay", "Motor Ride to Harbour Bay", {}, "kv1demo", {},
                             JastipServiceKind::SendPackage, {}, false);
    // The order is a ride, so the hub is opened for the other service: opened for rides it would
    // go straight to the order tab and never show the home view.
    Hub::Show(PibboServiceType::Jastip);
    Step();
    ASSERT_NE(FindNode("ActiveOrderCard"), nullptr);
    ExpectText("Nagoya Hill  >  Harbour Bay");
    ExpectText("Recent updates");
    ExpectText("Live");
    TakePicture("hub_home_order");
    Tap(Named{"ActiveOrderCard"});
    EXPECT_TRUE(TabIsActive("Order"));
}

TEST_F(HubShell, ADealOpensTheBuyFormAtTheTrimmedPartner)
{
    Hub::ShowJastipDeal("  kopi-pibbo ");
    Step();
    EXPECT_TRUE(TabIsActive("Buy"));
    // A partner id of nothing but spaces still opens the buy form.
    Hub::ShowJastipDeal("   ");
    Step();
    EXPECT_TRUE(TabIsActive("Buy"));
}

TEST_F(HubShell, TheOfferPopupOutlivesARebuildAndStaysOnTop)
{
    Engine().SetDriverModeOn(true);
    Hub::Show(PibboServiceType::Ride);
    Step();
    Engine().TriggerDemoIncomingOffer(false);
    ExpectText("Incoming PibboRide!");
    // A new order makes the hub build its screen again while the offer is waiting.
    GiveOrder(PibboServiceType::Ride, PibboEscrowStage::EscrowLocked);
    Engine().OnOrderStateChanged.Raise();
    Step();
    ExpectText("Incoming PibboRide!");
    Node* popup = FindNode("IncomingOfferOverlay");
    ASSERT_NE(popup, nullptr);
    // The last child lies above its siblings, so after a rebuild the popup has to be the last
    // again, or the new card would cover it.
    EXPECT_EQ(popup->Parent()->Children().back(), popup);
    Engine().SetDriverModeOn(false);
}

TEST_F(HubShell, TheDriverTabIsAHalfSheetUntilDriverModeIsOn)
{
    Engine().SetDriverModeOn(false);
    Hub::Show(PibboServiceType::Ride, "Harbour Bay");
    Step();
    EXPECT_FLOAT_EQ(CardTop(), 0.86f);
    Tap(Named{"Tab_Driver"});
    EXPECT_FLOAT_EQ(CardTop(), 0.48f);
    // No tap follows: the sheet has to grow to its full height from the change of driver mode
    // alone.
    Engine().SetDriverModeOn(true);
    Step();
    EXPECT_FLOAT_EQ(CardTop(), 0.86f);
}

TEST_F(HubShell, AToastGoesWithARebuildButABusyMessageStays)
{
    Hub::Show(PibboServiceType::Ride, "Harbour Bay");
    Step();
    Hub::Active()->SetToast("Saved!", false);
    ExpectText("Saved!");
    Engine().OnOrderStateChanged.Raise();
    ExpectNoText("Saved!");

    Hub::Active()->SetLoading("Booking...");
    Engine().OnOrderStateChanged.Raise();
    ExpectText("Booking...");
    // The loader's node may not be there at all when nothing is being waited for, so a missing one
    // counts as not hopping.
    const auto hopping = [] {
        const Node* loader = FindNode("ToastLine")->FindChild("PibboLoader");
        return loader && loader->IsActiveSelf();
    };
    // The loader shows itself only after a short delay, which half a second covers.
    RunFor(0.5);
    EXPECT_TRUE(hopping()) << "the rebuilt footer goes on showing the wait";
    Hub::Active()->ClearLoading();
    EXPECT_FALSE(hopping());
    Hub::Active()->SetToast("Failed", true);
    EXPECT_EQ(FindNode("ToastLine")->Get<UiLabel>()->Color(), Hub::ToastErrorColor);
}

TEST_F(HubShell, ARebuildKeepsTheFootersLoaderAndStartsItsWaitAgainAsANewOneWould)
{
    Hub::Show(PibboServiceType::Ride, "Harbour Bay");
    Step();
    // Both helpers search from the toast line each time, because a rebuild makes a new footer and
    // a node kept from the old one would no longer be on the screen.
    const auto loader = [] { return FindNode("ToastLine")->Get<PibboVehicleLoader>(); };
    const auto hopping = [] { return FindNode("ToastLine")->FindChild("PibboLoader")->IsActiveSelf(); };
    const PibboVehicleLoader* kept = loader();
    Hub::Active()->SetLoading("Booking...");
    RunFor(0.5);
    ASSERT_TRUE(hopping());

    Engine().OnOrderStateChanged.Raise();
    Step();
    // The same pointer proves that the loader was passed to the new footer and not made anew. It
    // is still loading, but its picture is hidden until the delay has run once more.
    EXPECT_EQ(loader(), kept) << "handed on";
    EXPECT_TRUE(loader()->IsLoading());
    EXPECT_FALSE(hopping()) << "the wait starts again with the new footer";
    RunFor(0.5);
    EXPECT_TRUE(hopping());

    // The other direction: once the wait is over, a rebuild with the same loader must not start it
    // again, even after the delay has passed.
    Hub::Active()->ClearLoading();
    Engine().OnOrderStateChanged.Raise();
    RunFor(0.5);
    EXPECT_EQ(loader(), kept);
    EXPECT_FALSE(loader()->IsLoading());
    EXPECT_FALSE(hopping());
}

TEST_F(HubShell, AnEngineEventClosesAnOpenSheetOnlyWhenTheOrderMoved)
{
    GiveOrder(PibboServiceType::Ride, PibboEscrowStage::EscrowLocked);
    Hub::Show(PibboServiceType::Ride, "Harbour Bay");
    // Lets the answers to the opening requests arrive first, so that none of them falls into the
    // checks on the sheet.
    RunFor(2);
    Node& card = Hub::Active()->OpenSheet("Test");
    Hub::Active()->AddSheetClose(card);
    ExpectText("Close");
    Engine().OnOrderStateChanged.Raise();
    Step();
    EXPECT_NE(FindNode("TestScrim"), nullptr) << "a poll that changed nothing keeps the sheet";

    // Changes the stage inside the same order object. The hub therefore has to compare with the
    // stage it remembers; comparing the order's pointer would miss this move.
    Engine().FixtureOrder()->Stage = PibboEscrowStage::DriverBondedAccepted;
    Engine().OnOrderStateChanged.Raise();
    Step();
    EXPECT_EQ(FindNode("TestScrim"), nullptr);
}
TEST_F(HubShell, EveryWayInBuildsTheScreenOnce)
{
    Hub::Show(PibboServiceType::Ride, "Harbour Bay");
    // The measure for the cases below: a direct Show with a prefill. Only nodes made before the
    // card are counted, so tabs with different contents can still be compared.
    const int once = NodesBeforeTheCard();
    Hub::CloseActive();
    RunFor(0.3);
    struct Case
    {
        std::string Name;
        std::function<void()> Open;
        std::string Shown;
    };
    const std::vector<Case> cases{
        {"a named point", [] { Hub::ShowToDestination("Harbour Bay", 1.1430, 104.0190); }, "km  •  ETA"},
        {"a deal", [] { Hub::ShowJastipDeal("kopi-pibbo"); }, "Order Jastip"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Server().ForgetRequests();
        c.Open();
        // Read before any time passes. A way in that first built the home view and then its own
        // tab would leave a whole screen's nodes in between and give a larger number.
        EXPECT_EQ(NodesBeforeTheCard(), once);
        RunFor(2);
        ExpectText(c.Shown);
        EXPECT_LE(Server().Requests("GET", "/osrm/route/v1/driving/*").size(), 1U);
        Hub::CloseActive();
        RunFor(0.3);
    }
}

TEST_F(HubShell, TheBookTabAsksForContactsOnceAtATimeAndAfterAFailureOnlyWhenBuiltAgain)
{
    // Prepares two answers: the first request is held and then fails with 503, and the list set
    // below serves the requests after it.
    Server().Inject("GET", "/safety/contacts", {.Answer = Sandbox::Problem(503, "UNAVAILABLE"), .Hold = true});
    Json list = Json::Array();
    list.Add(Json{{"slot", 1}, {"name", "Ibu"}, {"phone", "+6281234567"}});
    Server().Answer("GET", "/safety/contacts", Json{{"max", 3}, {"contacts", std::move(list)}});
    Server().ForgetRequests();
    Hub::Show(PibboServiceType::Ride, "Harbour Bay");
    RunFor(2);
    Tap(Named{"PresetBtn"});
    RunFor(2);
    EXPECT_EQ(ContactRequests(), 1U) << "the route, its quote and a tap rebuild the tab while the request is open";

    Server().Release();
    RunFor(1);
    EXPECT_EQ(ContactRequests(), 1U) << "a failure alone asks nothing";
    ExpectText("Set emergency contacts");

    // This tap builds the tab again, and that is what sends the second request after the failure;
    // time alone did not.
    Tap(Named{"PresetBtn"});
    RunFor(2);
    EXPECT_EQ(ContactRequests(), 2U);
    ExpectText("Emergency contacts (1)");
    Tap(Named{"PresetBtn"});
    RunFor(2);
    EXPECT_EQ(ContactRequests(), 2U) << "loaded contacts are not asked for again";
}

TEST_F(HubShell, AServiceOpenedFromHomeTakesTheRouteOfTheOpeningInsteadOfAskingAgain)
{
    struct Case
    {
        std::string Tile;
        std::string Shown;
    };
    const std::vector<Case> cases{{"Svc_PibboRide", "km  •  ETA"}, {"Svc_PibboSend", "km  •  ETA"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Tile);
        Server().ForgetRequests();
        Hub::Show(PibboServiceType::Ride);
        RunFor(2);
        ASSERT_EQ(RouteRequests(), 1U);
        // The route asked for when home opened is already there, so the service has to use it
        // without a second request.
        Tap(Named{c.Tile});
        ExpectText(c.Shown);
        // Taken once the route's text is on the screen. In the two seconds after it no late answer
        // may build the card again.
        const int built = CardBuilt();
        RunFor(2);
        EXPECT_EQ(RouteRequests(), 1U);
        EXPECT_EQ(CardBuilt(), built) << "nothing came back to build the screen again";
        Hub::CloseActive();
        RunFor(0.3);
    }
}

TEST_F(HubShell, AnOfflineRouteEstimateIsAskedForAgain)
{
    // The failure hits the first request, which leaves the hub with an estimate of its own. Unlike
    // a real route, that estimate is not kept when the service opens: a second request follows and
    // brings the road route.
    Server().Fail("GET", "/osrm/route/v1/driving/*", 503, "UNAVAILABLE");
    Hub::Show(PibboServiceType::Ride);
    RunFor(2);
    Tap(Named{"Svc_PibboRide"});
    RunFor(2);
    EXPECT_EQ(RouteRequests(), 2U);
    ExpectText("road route (OSRM)");
}

TEST_F(HubShell, AnAnswerThatTheShownViewDoesNotShowLeavesItStanding)
{
    struct Case
    {
        std::string Name;
        std::function<void()> Open;
        std::string HeldPath;
    };
    const std::vector<Case> cases{
        {"the route on home", [] { Hub::Show(PibboServiceType::Ride); }, "/osrm/route/v1/driving/*"},
        {"the price on home", [] { Hub::Show(PibboServiceType::Ride); }, "/rides/quote"},
        {"the route on the buy form", [] { Hub::ShowJastipDeal("kopi-pibbo"); }, "/osrm/route/v1/driving/*"},
        {"the partner stores on home", [] { Hub::Show(PibboServiceType::Ride); }, "/jastip/catalog"},
        {"the open jobs on home",
         [] {
             // Switched on before Show, so that the open jobs are among the requests made on
             // opening.
             Engine().SetHelperModeOn(true);
             Hub::Show(PibboServiceType::Ride);
         },
         "/jastip/open-offers"},
        {"the price on the driver tab",
         [] {
             Hub::Show(PibboServiceType::Ride, "Harbour Bay");
             Tap(Named{"Tab_Driver"});
         },
         "/rides/quote"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Server().Inject("*", c.HeldPath, {.Hold = true});
        c.Open();
        RunFor(2);
        // Without a held request the check on the card would pass with nothing tested.
        ASSERT_GT(Server().HeldCount(), 0);
        const int built = CardBuilt();
        Server().Release();
        RunFor(2);
        EXPECT_EQ(CardBuilt(), built);
        Hub::CloseActive();
        RunFor(0.3);
        // A hold left in place would catch requests of the next case. Helper mode is reset after
        // every case, though only one turns it on.
        Server().ClearFaults();
        Engine().SetHelperModeOn(false);
    }
}

// The counterpart of the test above: the buy form does show the partner stores, so their answer
// has to build the card again.
TEST_F(HubShell, TheBuyFormIsBuiltAgainForThePartnerStores)
{
    Server().Hold("GET", "/jastip/catalog");
    Hub::ShowJastipDeal("");
    RunFor(2);
    const int built = CardBuilt();
    Server().Release();
    RunFor(1);
    EXPECT_NE(CardBuilt(), built);
    ExpectText("Kopi Pibbo Square");
}

TEST_F(HubShell, TheContactsAnswerWritesTheBookTabsButtonInPlace)
{
    Json list = Json::Array();
    list.Add(Json{{"slot", 1}, {"name", "Ibu"}, {"phone", "+6281234567"}});
    // Held so that the button is first seen without contacts. The answer then changes its label
    // while the card keeps its id, so no rebuild took place.
    Server().Inject("GET", "/safety/contacts",
                    {.Answer = Sandbox::Response(Json{{"max", 3}, {"contacts", std::move(list)}}), .Hold = true});
    Hub::Show(PibboServiceType::Ride, "Harbour Bay");
    RunFor(2);
    ExpectText("Set emergency contacts");
    const int built = CardBuilt();
    Server().Release();
    RunFor(1);
    ExpectText("Emergency contacts (1)");
    EXPECT_EQ(CardBuilt(), built);
}
} // namespace
} // namespace Testing
