/*
 * Walks the commerce hub through its ride screens, first with the ride backend off and a demo
 * order made by tapping, then with it on and made-up orders handed straight to the engine. The
 * order and the driver mode are held by the engine singleton, not by the test, so CommerceHub
 * resets both there as well as closing the hub.
 */
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
namespace
{
using Hub = PibboCommerceHubModal;

PibboCommerceEngine& Engine()
{
    return *PibboCommerceEngine::Instance();
}

/// A live ride in the given server status, seen from one side.
void GiveLiveRide(const std::string& status, PibboEscrowStage stage, const std::string& role)
{
    auto order = std::make_shared<PibboActiveOrder>();
    order->OrderId = "PR-48213";
    order->ServerOrderId = "a81f2c9e-ride";
    order->ServiceType = PibboServiceType::Ride;
    order->Stage = stage;
    order->ServerStatus = status;
    order->LiveRole = role;
    order->OriginName = "Nagoya Hill Mall";
    order->DestinationName = "Harbour Bay Ferry";
    order->PickupOrHandoverPin = "4821";
    order->PaymentAsset = "KVN";
    order->TotalLockedKvnVelts = 526'320'000;
    order->EscrowStatus = "funded";
    // Both times count back from now, so the order has the same age in every run, with acceptance
    // 180 after creation.
    order->CreatedUnix = PibboCommerceEngine::NowUnix() - 300;
    order->AcceptedUnix = PibboCommerceEngine::NowUnix() - 120;
    // "in_trip" stands for itself and "arrived" becomes "driver_arrived"; everything else, such as
    // "accepted", falls through to "driver_en_route".
    order->ServerStage = status == "in_trip" ? "in_trip" : (status == "arrived" ? "driver_arrived" : "driver_en_route");
    // The order is adopted before the event is raised, so that listeners which read the active
    // order find the new one. The trip and rider pictures rely on this, as they are taken without
    // showing the hub again.
    Engine().AdoptActiveOrder(order);
    Engine().OnOrderStateChanged.Raise();
}
} // namespace

TEST_P(Tour, CommerceHub)
{
    EnterTown();
    PibboCommerceEngine::SetRideBackendLive(false);
    Hub::Show(PibboServiceType::Ride);
    Shot("hub-home");

    Tap("PibboRide");
    RunFor(1.5);
    Shot("hub-ride-book");
    Tap(Named{"NoteChip"});
    Shot("hub-ride-note");

    Tap(Named{"PrimaryCta"});
    RunFor(0.5);
    Shot("hub-order-demo");
    Tap(Named{"RiderCancelBtn"});
    Shot("hub-cancel-sheet");
    Tap(Named{"SheetBack"});

    Hub::CloseActive();
    RunFor(0.5);
    Engine().ClearActiveOrder();
    Hub::Show(PibboServiceType::Ride);
    Tap(Named{"Svc_PibboRide"});
    Tap(Named{"Tab_Driver"});
    Shot("hub-driver-off");
    Tap(Named{"PrimaryCta"});
    Shot("hub-driver-on");
    Tap(Named{"TestAlert"});
    Shot("hub-offer-popup", 0.4);
    Tap(Named{"Decline"});
    Engine().SetDriverModeOn(false);
}

TEST_P(Tour, CommerceLiveRide)
{
    EnterTown();
    PibboCommerceEngine::SetRideBackendLive(true);
    Hub::Show(PibboServiceType::Ride, "Harbour Bay Ferry");
    RunFor(1.5);
    Shot("hub-ride-book-live");

    // "arrived" and "accepted" come with the same stage, so the server status is what tells these
    // two orders apart.
    GiveLiveRide("arrived", PibboEscrowStage::DriverBondedAccepted, "driver");
    Hub::Show(PibboServiceType::Ride);
    Shot("hub-live-driver-arrived");
    GiveLiveRide("in_trip", PibboEscrowStage::InTransit, "driver");
    Shot("hub-live-driver-trip");
    GiveLiveRide("accepted", PibboEscrowStage::DriverBondedAccepted, "rider");
    Shot("hub-live-rider-accepted");
}
} // namespace Testing
