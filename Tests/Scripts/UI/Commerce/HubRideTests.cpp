/*
 * Plays the ride side of the commerce hub through the running app: booking, the stages of a demo
 * order, live rides for driver and rider, incoming offers, cancelling and the helper's job list.
 * The fixture enters the map with the ride backend switched off, so a booking becomes a demo order
 * held by the engine. Live rides are instead built by hand, adopted into the engine and announced
 * through OnOrderStateChanged. The tests tap nodes by name or label, then read the result from the
 * screen or from the engine's ActiveOrder.
 */
#include "Engine/Core/Format.h"
#include "Engine/Ui/InputField.h"
#include "Engine/Ui/ScrollView.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
using Hub = PibboCommerceHubModal;

class HubRides : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        Step();
        // Set through the class, not the instance, and turned on again in TearDown so that the
        // next test does not inherit demo rides.
        PibboCommerceEngine::SetRideBackendLive(false);
    }
    void TearDown() override
    {
        PibboCommerceEngine::SetRideBackendLive(true);
        Quit();
    }

    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }
    static std::string TextOf(const std::string& name) { return FindNode(name)->Get<UiLabel>()->Text(); }

    /// A live ride of the server, seen by the driver or the rider.
    static void GiveLiveRide(const std::string& status, const std::string& role, const std::string& serverId = "srv-1")
    {
        auto order = std::make_shared<PibboActiveOrder>();
        order->OrderId = "PR-48213";
        // The PIN test passes another id here to stand for a new ride; OrderId stays the same for
        // every ride this helper makes.
        order->ServerOrderId = serverId;
        order->ServiceType = PibboServiceType::Ride;
        // Only "in_trip" gives a ride in transit. Any other status, "accepted" as well as
        // "arrived", gives a bonded driver and the server stage "driver_arrived", so a test that
        // needs an earlier stage has to overwrite ServerStage afterwards.
        order->Stage = status == "in_trip" ? PibboEscrowStage::InTransit : PibboEscrowStage::DriverBondedAccepted;
        order->ServerStatus = status;
        order->ServerStage = status == "in_trip" ? "in_trip" : "driver_arrived";
        order->LiveRole = role;
        order->PickupOrHandoverPin = "4821";
        Engine().AdoptActiveOrder(order);
        // Tells a hub that is already open, as in the second half of the PIN test, where no Show
        // follows the adoption.
        Engine().OnOrderStateChanged.Raise();
    }

    // Returns right after the tap, when the route may still be under way. The test that holds the
    // route back needs that moment; the others use OpenBooking, which waits it out.
    static void OpenHub()
    {
        Hub::Show(PibboServiceType::Ride);
        Tap(Named{"Svc_PibboRide"});
    }

    void OpenBooking()
    {
        Hub::Show(PibboServiceType::Ride);
        Tap(Named{"Svc_PibboRide"});
        // Gives the route time to arrive. Until it has, the book button answers "Route is still
        // being calculated..." and makes no order.
        RunFor(2);
        ExpectNoText("Calculating road route...");
    }
};

TEST_F(HubRides, ADemoRideRunsFromBookingToANewOrder)
{
    OpenBooking();
    TakePicture("hub_ride_book");
    Tap(Named{"PrimaryCta"});
    ExpectText("Demo Escrow locked! Track progress above.");
    ASSERT_NE(Engine().ActiveOrder(), nullptr);
    EXPECT_TRUE(Engine().ActiveOrder()->HasRideGeometry);
    ExpectText("Drop-off: " + Engine().ActiveOrder()->DestinationName);

    // In a demo order the one screen plays the driver as well as the rider. The stages build on
    // each other: accept with a bond, pickup, arrival, PIN, and only then can a new order start.
    Tap("Accept & Stake Demo Bond");
    ExpectText("Bond staked! Ready for pickup or receipt verification.");
    Tap(Named{"DemoPickupBtn"});
    ExpectText("Pickup verified! On the way.");
    Tap("Arrived at Destination");
    const std::string pin = Engine().ActiveOrder()->PickupOrHandoverPin;
    ExpectText("Arrived! Confirm PIN " + pin + " to complete.");
    Tap(Named{"ConfirmPinBtn"});
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::Completed);
    Tap("Start New Order");
    EXPECT_EQ(Engine().ActiveOrder(), nullptr);
    ExpectText("Book Ride  •  ", 1);
}

TEST_F(HubRides, BookingWaitsForTheRouteAndRefusesAFarDestination)
{
    // With the route held back the hub stays in its waiting state, so the tap on the book button
    // has to end in a message and not in an order.
    Server().Hold("GET", "/osrm/route/v1/driving/*", 5);
    OpenHub();
    Tap(Named{"PrimaryCta"});
    ExpectText("Route is still being calculated...");
    Server().Release();
    Hub::CloseActive();
    RunFor(0.5);

    // The other coordinates in these tests lie near latitude 1.1. This point is over 7 degrees
    // further south, some 800 km, and so far beyond the 60 km limit.
    Hub::ShowToDestination("Jakarta Kota", -6.1376, 106.8133);
    ExpectText("Out of range:");
    Tap(Named{"PrimaryCta"});
    ExpectText("Destination is out of range (max 60 km).");
    EXPECT_EQ(Engine().ActiveOrder(), nullptr);
}

TEST_F(HubRides, AMovedDestinationShowsNoRouteUntilItsOwnArrives)
{
    OpenBooking();
    // Held only now, after OpenBooking has received the first route, so that it catches the
    // request made for the preset destination. The earlier route is still known at this point and
    // must not be offered, or booked, for the new place.
    Server().Hold("GET", "/osrm/route/v1/driving/*");
    Tap(Named{"PresetBtn"});
    ExpectText("Calculating road route...");
    Tap(Named{"PrimaryCta"});
    ExpectText("Route is still being calculated...");
    Server().Release();
    RunFor(2);
    ExpectNoText("Calculating road route...");
}

TEST_F(HubRides, AnEngineEventWhileTypingKeepsTheTextAndTheScroll)
{
    OpenBooking();
    TypeInto(Named{"DestIn"}, "Harbour");
    // Stands for an update from the engine in the middle of typing. The field is not tapped again,
    // so " North" reaches it only if both the text and the focus outlive the event.
    Engine().OnOrderStateChanged.Raise();
    Step(2);
    Type(" North");
    // Looked up after the event, because a hub that is built again may have replaced the node
    // found before it.
    InputField* dest = FindNode("DestIn")->Get<InputField>();
    EXPECT_TRUE(dest->IsFocused());
    EXPECT_EQ(dest->Text(), "Harbour North");
    PressKey(Key::Enter);
    // The edit has ended with Enter by now, so this second event checks that finished text is kept
    // too, not just an edit under way.
    Engine().OnOrderStateChanged.Raise();
    Step(2);
    EXPECT_EQ(FindNode("DestIn")->Get<InputField>()->Text(), "Harbour North");

    FindNode("CommerceScroll")->Get<ScrollView>()->SetOffset(120);
    Engine().OnOrderStateChanged.Raise();
    Step(2);
    EXPECT_FLOAT_EQ(FindNode("CommerceScroll")->Get<ScrollView>()->Offset(), 120);
}

TEST_F(HubRides, ThePaymentAssetChangesThePriceOnTheBookButton)
{
    OpenBooking();
    Tap(Named{"Asset_KUSD"});
    const std::string kusd = FindNode("PrimaryCta")->GetInChildren<UiLabel>()->Text();
    // Only the start and the end are compared. The amount between them is left open, so a change
    // of fares does not break the test, and the whole label is printed on failure.
    EXPECT_TRUE(kusd.starts_with("Book Ride  •  ") && kusd.ends_with(" KUSD")) << kusd;
    Tap(Named{"Asset_PIBBO"});
    EXPECT_TRUE(FindNode("PrimaryCta")->GetInChildren<UiLabel>()->Text().ends_with(" PIBBO"));
    EXPECT_EQ(Engine().SelectedOrderAsset(), KorvaneSettlementToken::PIBBO);
}

TEST_F(HubRides, ADriverTakesADemoOfferOrLetsItRunOut)
{
    Engine().SetDriverModeOn(false);
    // A non-empty prefill opens the booking form with its tabs; without one the hub could start on
    // the home view, which has no driver tab to tap.
    Hub::Show(PibboServiceType::Ride, "x");
    Tap(Named{"Tab_Driver"});
    Tap("Go Online (Driver ON)");
    EXPECT_TRUE(Engine().IsDriverModeOn());
    Tap("Test Incoming Alert");
    ExpectText("Incoming PibboRide!");
    // One second more than the 20 seconds an offer lasts, so it must be gone from the screen and
    // from the engine.
    RunFor(21);
    ExpectText("Incoming offer timed out (20s)");
    EXPECT_EQ(Engine().PendingIncomingOffer(), nullptr);

    Tap("Test Incoming Alert");
    // 8 of the 20 seconds have passed, which leaves the 12 on the countdown and an offer that can
    // still be accepted.
    RunFor(8);
    ExpectText("12s");
    Tap("Accept");
    ExpectText("Order accepted! Follow GPS to pickup.");
    ASSERT_NE(Engine().ActiveOrder(), nullptr);
    // The active tab is recognised by its colour: accepting has moved the hub to the order tab by
    // itself.
    EXPECT_TRUE(FindNode("Tab_Order")->Get<UiImage>()->Color() == MintAccent);
    Engine().SetDriverModeOn(false);
}

TEST_F(HubRides, ADriverInTripSeesBothFooterButtonsAndTheSosRow)
{
    GiveLiveRide("in_trip", "driver");
    Hub::Show(PibboServiceType::Ride);
    Step();
    EXPECT_TRUE(CanTap("Arrived at Destination"));
    EXPECT_TRUE(CanTap("Stop the trip (emergency)"));
    EXPECT_TRUE(CanTap("Hold for SOS"));
    TakePicture("hub_live_driver_trip");
}

TEST_F(HubRides, TheDriversPinSurvivesPollsButNotANewOrder)
{
    GiveLiveRide("arrived", "driver");
    Hub::Show(PibboServiceType::Ride);
    Tap(Named{"RiderPinInput"});
    // The PIN is typed in two halves with an engine event between them. "48" and "21" join to
    // "4821" only if the field keeps its text and its focus.
    Type("48");
    Engine().OnOrderStateChanged.Raise();
    Step(2);
    Type("21");
    PressKey(Key::Enter);
    Engine().OnOrderStateChanged.Raise();
    Step(2);
    EXPECT_EQ(FindNode("RiderPinInput")->Get<InputField>()->Text(), "4821");

    // Status, role and PIN equal those of the ride before; the server id is the value that
    // differs. The digits typed for the first ride must not be carried over to the second.
    GiveLiveRide("arrived", "driver", "srv-2");
    Step(2);
    EXPECT_EQ(FindNode("RiderPinInput")->Get<InputField>()->Text(), "");
}

TEST_F(HubRides, ARiderCancelsADemoRideAndSeesTheSummary)
{
    OpenBooking();
    Tap(Named{"PrimaryCta"});
    Tap(Named{"RiderCancelBtn"});
    ExpectText("Cancel this ride?");
    ExpectText("No fee for the rider");
    Tap("Yes, Cancel");
    EXPECT_EQ(Engine().ActiveOrder(), nullptr);
    ExpectText("No Active Order");
    // The engine may have no summary to give; then the empty order tab is all there is to check.
    if (!Engine().LastCancelSummary().empty())
        ExpectText(Engine().LastCancelSummary());
}

TEST_F(HubRides, AGatePromptStaysOnTheBannerUntilAnActionSucceeds)
{
    GiveLiveRide("accepted", "rider");
    Hub::Show(PibboServiceType::Ride);
    Step();
    EXPECT_EQ(FindNode("EscrowGateBanner"), nullptr);
    // The first refusal puts its text on the banner, where it has to outlast an engine event. A
    // second refusal in other words does not replace it, and the first success takes it away.
    Hub::Active()->LiveToast(false, "ESCROW_NOT_FUNDED: Lock Escrow first");
    Engine().OnOrderStateChanged.Raise();
    Step();
    ASSERT_NE(FindNode("EscrowGateBanner"), nullptr);
    Hub::Active()->LiveToast(false, "escrow not funded");
    EXPECT_EQ(TextOf("EscrowGateBanner"), "ESCROW_NOT_FUNDED: Lock Escrow first");
    Hub::Active()->LiveToast(true, "Escrow Funded");
    EXPECT_EQ(FindNode("EscrowGateBanner"), nullptr) << "hidden";
}

TEST_F(HubRides, AHelperSeesAtMostFiveOpenJobsWithTheirStoreAndBond)
{
    ASSERT_TRUE(Engine().JastipBackendLive());
    Engine().SetHelperModeOn(true);
    Hub::Show(PibboServiceType::Jastip, "x");
    Tap(Named{"Tab_Helper"});
    // Waits for the server's own list of one job, so that this answer cannot arrive after the six
    // jobs applied below and replace them.
    ExpectText("Open Jobs (1)", 2);
    std::vector<JastipOrderDto> jobs;
    // Six jobs, one more than the list shows: the rows 0 to 4 exist and row 5 does not, while the
    // heading still counts all six.
    for (int i = 0; i < 6; ++i)
    {
        JastipOrderDto job;
        job.Id = Format("job-{0}", i);
        job.Store = JastipStorePointDto{};
        job.StoreName = "Mega Mall";
        job.DropLabel = "Batam Centre";
        job.ItemsSummary = "2x Kopi";
        jobs.push_back(job);
    }
    Engine().ApplyJastipOpenOffers(jobs);
    ExpectText("Open Jobs (6)");
    EXPECT_NE(FindNode("OpenJob_4"), nullptr);
    EXPECT_EQ(FindNode("OpenJob_5"), nullptr);
    ExpectText("Mega Mall -> Batam Centre");
    // The loop above sets neither a bond nor a deadline, so this line shows what is used for a job
    // that names none.
    ExpectText("Bond: 2.50 KVN  •  5m Bond SLA");
    Engine().SetHelperModeOn(false);
}

/// A phone that never had a fix.
class HubWithoutGps : public HubRides
{
protected:
    void SetUp() override
    {
        Launch();
        // Has to come before EnterMap, or the map could get a position first. That order is why
        // the base SetUp is repeated here and not called; TearDown is inherited.
        Walker().HasSignal = false;
        EnterMap();
        Step();
        PibboCommerceEngine::SetRideBackendLive(false);
    }
};

TEST_F(HubWithoutGps, TheSamplePickupIsNamedAsSuchAndBookedUnderThatName)
{
    OpenBooking();
    EXPECT_EQ(FindNode("PickupIn")->Get<InputField>()->Text(), "Sample location (no GPS)");
    Tap(Named{"PrimaryCta"});
    ASSERT_NE(Engine().ActiveOrder(), nullptr);
    EXPECT_EQ(Engine().ActiveOrder()->OriginName, "Sample location (no GPS)");
}

// One row of the countdown test: the promised pickup time in seconds, counted from the acceptance,
// and the end of the status line it should give.
struct EtaCase
{
    int PickupEtaS;
    std::string Suffix;
};

TEST_F(HubRides, TheStatusLineCountsDownToThePickup)
{
    for (const EtaCase& c : std::vector<EtaCase>{{540, "  •  arriving soon"}, {700, "  •  pickup in ~2 min"}})
    {
        SCOPED_TRACE(c.PickupEtaS);
        GiveLiveRide("accepted", "rider");
        PibboActiveOrder& order = *Engine().FixtureOrder();
        // Replaces the "driver_arrived" that GiveLiveRide has set, since the countdown belongs to
        // a driver still on the way.
        order.ServerStage = "driver_en_route";
        order.HasRideGeometry = true;
        order.HasLiveDriver = true;
        order.LiveDriverLat = 1.13;
        order.LiveDriverLon = 104.05;
        // Accepted 600 seconds ago. With a promise of 540 seconds the pickup is already a minute
        // overdue, which reads "arriving soon"; with 700 seconds about 100 are left, shown as 2
        // minutes.
        order.AcceptedUnix = PibboCommerceEngine::NowUnix() - 600;
        order.PickupEtaS = c.PickupEtaS;
        Hub::Show(PibboServiceType::Ride);
        RunFor(1.1);
        EXPECT_EQ(TextOf("DriverStatus"), "Driver on the way" + c.Suffix);
    }
}
} // namespace
} // namespace Testing
