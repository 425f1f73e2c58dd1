/*
 * Drives the commerce hub modal in a launched app against a sandbox server, and checks the texts
 * on screen, the engine's active order and the requests the server received. Guest tests clear the
 * session and work on demonstration orders, while ride tests either book through the hub or build
 * an order by hand and pass it to the engine with AdoptActiveOrder. Where a test writes to an
 * order directly, it raises OnOrderStateChanged so that the hub redraws from the new values. The
 * engine is reached through its singleton, so Launch must have run before Engine() is used.
 */
#include "Engine/Storage/Preferences.h"
#include "Engine/Ui/InputField.h"
#include "Sandbox/Services/Rides.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboParcelFlow.h"
#include "Scripts/Location/MapManager.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/MapView.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"
#include "Tests/Support/UiDriver.h"

#include <regex>

// Whole journeys of a player through the hub, each from the first tap to the text that proves it worked.

namespace Testing
{
using namespace ZuviQuest;

namespace
{
using Hub = PibboCommerceHubModal;

class HubJourney : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        // The signal is set before the map is entered, so the map starts with or without a fix.
        // SetUp runs on the finished object, so a derived fixture's GpsFix() is the one called
        // here.
        Walker().HasSignal = GpsFix();
        EnterMap();
        Step();
    }
    void TearDown() override
    {
        // The flag is set through the class, not on an instance, so every teardown puts it back to
        // true before quitting, whatever the test did.
        PibboCommerceEngine::SetRideBackendLive(true);
        Quit();
    }
    virtual bool GpsFix() const { return true; }

    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }

    void SignOut()
    {
        ApiClient::Instance()->ClearSession();
        Step();
    }

    // Enter commits the field, and the extra step lets the hub react to it before the next tap.
    void Enter(const std::string& field, const std::string& text)
    {
        TypeInto(Named{field}, text);
        PressKey(Key::Enter);
        Step();
    }
};

TEST_F(HubJourney, AGuestPricesAMallPurchaseInKusd)
{
    SignOut();
    Hub::Show(PibboServiceType::Jastip);
    Tap(Named{"Svc_Jastip"});
    RunFor(1);
    Tap("Mall / Any Store");
    Enter("MallStoreIn", "Grand Mall Bakery");
    Enter("MallItemsIn", "2x Matcha Cake");
    Tap(Named{"Asset_KUSD"});
    EXPECT_EQ(FindNode("PrimaryCta")->GetInChildren<UiLabel>()->Text(), "Order Jastip  -  10.41 KUSD");
}

// The same demonstration parcel is followed as sender and as courier, then through a restart, and
// at last through tracking by its code.
TEST_F(HubJourney, ADemoParcelKeepsItsOrderAndPinsAcrossARestartWithoutStoringThePinInTheClear)
{
    SignOut();
    Hub::Show(PibboServiceType::Jastip);
    Tap(Named{"Svc_PibboSend"});
    RunFor(1);
    Tap(Named{"PrimaryCta"});
    ExpectText("Demo Escrow locked! Track progress above.");
    ASSERT_NE(Engine().ActiveOrder(), nullptr);
    const std::string orderId = Engine().ActiveOrder()->OrderId;
    EXPECT_TRUE(std::regex_match(orderId, std::regex("PS-[0-9]{5}"))) << orderId;

    Tap(Named{"RoleDriver"});
    Tap("Accept Parcel Job");
    // A path and a time written by hand take the place of a camera shot. Plain field writes notify
    // nobody, so the raise below is what brings up the PIN input.
    Engine().FixtureOrder()->PickupPhotoPath = "nocam";
    Engine().FixtureOrder()->PickupPhotoUnix = Hub::Now();
    Engine().OnOrderStateChanged.Raise();
    Step();
    const std::string pin = Engine().ActiveOrder()->PickupOrHandoverPin;
    // The wrong PIN must never match by chance: it is "0000", unless the real one is "0000", and
    // then "1111".
    TypeInto(Named{"PinInput"}, pin == "0000" ? "1111" : "0000");
    Tap("Confirm Pickup");
    ExpectText("Sender PIN does not match. 4 tries left.");
    // Jumps straight to the handshake stage, without playing the pickup and the trip.
    Engine().FixtureOrder()->Stage = PibboEscrowStage::PinHandshakeReady;
    Engine().OnOrderStateChanged.Raise();
    Tap("View: Sender");
    Tap("Share with Receiver");
    const std::string code = Engine().ActiveOrder()->TrackCode;
    ASSERT_FALSE(code.empty());
    // Like the id, the PIN and the code, this is a copy by value, so it can still be compared
    // after the restart has replaced the order.
    const std::string dropoffPin = Engine().ActiveOrder()->DropoffPin;
    Hub::CloseActive();
    RunFor(0.5);

    Restart();
    EnterMap();
    Step();
    // The session is cleared again after the restart, so the order is looked up as a guest, as it
    // was made.
    ApiClient::Instance()->ClearSession();
    Step();
    ASSERT_NE(Engine().ActiveOrder(), nullptr);
    EXPECT_EQ(Engine().ActiveOrder()->OrderId, orderId);
    EXPECT_EQ(Engine().ActiveOrder()->PickupOrHandoverPin, pin);
    EXPECT_EQ(Engine().ActiveOrder()->DropoffPin, dropoffPin);
    EXPECT_FALSE(Prefs::GetString(PibboCommerceEngine::PrefActiveOrderKey).empty());
    // Looks through every stored key for the PIN as a complete quoted value. With the quotes, a
    // PIN of 4821 is not mistaken for the same digits inside a longer number such as 1748213.
    for (const std::string& key : Prefs::Current().Keys())
        for (const std::string& secret : {pin, dropoffPin})
            EXPECT_EQ(Prefs::GetString(key).find("\"" + secret + "\""), std::string::npos) << key;

    Hub::Show(PibboServiceType::Jastip);
    Step();
    Tap(Named{"HomeBtn"});
    std::string lower = PibboParcelFlow::FormatTrackCode(code);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // A code without letters would look the same in lower case and prove nothing, so the test
    // stops here in that case.
    ASSERT_NE(lower, PibboParcelFlow::FormatTrackCode(code));
    TypeInto(Named{"TrackInput"}, lower);
    Tap(Named{"TrackBtn"});
    ExpectText("Parcel size: S");
}

TEST_F(HubJourney, ARiderCancelsAnEnRouteMotorRideForAFeeAndTheServerHearsOfIt)
{
    auto order = std::make_shared<PibboActiveOrder>();
    order->OrderId = "PR-48213";
    order->ServerOrderId = "srv-1";
    order->ServiceType = PibboServiceType::Ride;
    order->Vehicle = PibboVehicleType::Motor;
    order->Stage = PibboEscrowStage::DriverBondedAccepted;
    order->ServerStatus = "accepted";
    order->ServerStage = "driver_en_route";
    order->LiveRole = "rider";
    order->LiveDexKusdPerKvn = 0.00057;
    order->PickupOrHandoverPin = "4821";
    Engine().AdoptActiveOrder(order);
    Engine().OnOrderStateChanged.Raise();
    Hub::Show(PibboServiceType::Ride);
    Step();
    Tap(Named{"RiderCancelBtn"});
    // The fee of 0.30 KUSD is converted at the order's own rate: 0.30 / 0.00057 = 526.32 KVN after
    // rounding.
    ExpectText("Fee: 526.32 KVN (~ 0.30 KUSD) to the driver");
    TakePicture("hub_ride_cancel_fee");
    Tap("Yes, Cancel");
    // The request leaves some time after the tap, hence the wait. Its path carries ServerOrderId,
    // not the PR number.
    EXPECT_TRUE(RunUntil([&] { return !Server().Requests("POST", "/rides/srv-1/cancel").empty(); }, 3));
}

TEST_F(HubJourney, ARiderBooksALiveRidePaidInPibbo)
{
    Server().State<Sandbox::RidesState>().ScriptedDriver = false;
    Hub::Show(PibboServiceType::Ride);
    Tap(Named{"Svc_PibboRide"});
    Tap(Named{"Asset_PIBBO"});
    // The node is looked up again on each call, because the label changes while the price is being
    // worked out.
    const auto bookLabel = [] { return FindNode("PrimaryCta")->GetInChildren<UiLabel>()->Text(); };
    ASSERT_TRUE(RunUntil([&] { return bookLabel().ends_with(" PIBBO"); }, 5)) << bookLabel();
    Tap(Named{"PrimaryCta"});
    ExpectText("Booked with PIBBO!", 3);
    ASSERT_TRUE(Engine().ActiveOrder());
    EXPECT_EQ(Engine().ActiveOrder()->PaymentAsset, "PIBBO");
    EXPECT_EQ(Server().Requests("POST", "/rides").back().Body["paymentAsset"].Text(), "PIBBO");
    ExpectText("Drop-off: " + Engine().ActiveOrder()->DestinationName);
}

TEST_F(HubJourney, RouteCoinsCollectedByTheServerPopOnTheMapWithAToast)
{
    // The server's order list stays unanswered, so that only the socket speaks of this ride.
    Server().Hold("GET", "/rides/active", Sandbox::Always);
    EnsureHudHost();
    const GeoPoint centre = MapManager::Instance()->CurrentCenterLatLon();
    auto path = std::make_shared<std::vector<double>>();
    // Latitude and longitude alternate in one flat list of 200 numbers. A degree of latitude is
    // about 111,320 metres, so the points lie roughly 10 to 109 metres north of the centre, one
    // metre apart, with equal steps in degrees to the east.
    for (int i = 0; i < 100; ++i)
    {
        path->push_back(centre.Latitude + (10 + i) / 111'320.0);
        path->push_back(centre.Longitude + (10 + i) / 111'320.0);
    }
    auto order = std::make_shared<PibboActiveOrder>();
    order->OrderId = "PR-48213";
    order->ServerOrderId = "srv-1";
    order->ServiceType = PibboServiceType::Ride;
    order->Stage = PibboEscrowStage::InTransit;
    order->ServerStatus = "in_trip";
    order->ServerStage = "in_trip";
    order->LiveRole = "rider";
    order->HasRideGeometry = true;
    order->PickupLat = path->front();
    order->PickupLon = (*path)[1];
    order->DestLat = (*path)[path->size() - 2];
    order->DestLon = path->back();
    order->RoutePathLatLon = path;
    // Index i * 40 is always even and so falls on a latitude: the coins sit on points 0, 20 and 40
    // of the path.
    for (int i = 0; i < 3; ++i)
        order->RideCoins.push_back({i, (*path)[std::size_t(i) * 40], (*path)[std::size_t(i) * 40 + 1], false});
    Engine().AdoptActiveOrder(order);
    RunFor(0.3);
    ASSERT_TRUE(FindNode("PibboRideCoin"));

    // Coins 0 and 2 are reported and coin 1 is left out, so both the toast and the count must say
    // 2, not 3.
    Server().PushToAll("ride:coin", Json{{"orderId", "srv-1"}, {"idx", Json::Array({0, 2})}});
    ExpectText("+2 route coins!");
    EXPECT_EQ(PibboCommerceEngine::CollectedCoins(order.get()), 2);
}

// Overrides nothing but the fix; the inherited SetUp then enters the map without a signal.
class HubJourneyWithoutGps : public HubJourney
{
protected:
    bool GpsFix() const override { return false; }
};

TEST_F(HubJourneyWithoutGps, WithRoutingDownAPresetDestinationIsEstimatedOffline)
{
    // Every routing request gets a 503, so the distance and time can only come from the hub's own
    // estimate.
    Server().Fail("GET", "/osrm/route/v1/driving/*", 503, "DOWN", Sandbox::Always);
    Hub::Show(PibboServiceType::Ride);
    Tap(Named{"Svc_PibboRide"});
    RunFor(1);
    Tap(Named{"PresetBtn"});
    RunFor(2);
    ExpectText("9.6 km  •  ETA 32 min  •  estimate (offline)");
}
} // namespace
} // namespace Testing
