/*
 * Follows a guest's demonstration parcel from the sender's form through the courier's pickup to
 * the receiver's tracking sheet. Each test starts with SendParcel, then either goes on through the
 * hub or writes a stage or photo to the order and raises OnOrderStateChanged to make the hub
 * redraw. The checks compare the texts shown with the engine's active order.
 */
#include "Engine/Input/InputEvent.h"
#include "Engine/Ui/InputField.h"
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboParcelFlow.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/UiDriver.h"

namespace Testing
{
namespace
{
class HubParcel : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
        Step();
        // The map is entered first and the session cleared afterwards, so the hub opens for a
        // guest and the parcel stays a demonstration.
        ApiClient::Instance()->ClearSession();
        Step();
    }
    void TearDown() override { Quit(); }

    static PibboCommerceEngine& Engine() { return *PibboCommerceEngine::Instance(); }

    /// A demonstration parcel, followed on the Order tab.
    void SendParcel()
    {
        PibboCommerceHubModal::Show(PibboServiceType::Jastip);
        Tap(Named{"Svc_PibboSend"});
        RunFor(1);
        TypeInto(Named{"ParcelItemIn"}, "Bakery Box (M)");
        PressKey(Key::Enter);
        Tap("M");
        Tap(Named{"PrimaryCta"});
        ExpectText("Demo Escrow locked! Track progress above.");
        ASSERT_NE(Engine().ActiveOrder(), nullptr);
    }
};

TEST_F(HubParcel, TheCourierGivesThePinOnlyAfterThePhotoAndARefusedPinStays)
{
    SendParcel();
    ExpectText("Item: Bakery Box (M)");
    // The item name already ends in its size, so the size must not be added a second time.
    ExpectNoText("Bakery Box (M)  (M)");
    Tap(Named{"RoleDriver"});
    Tap("Accept Parcel Job");
    ExpectText("1. Photo the parcel (pickup)");
    EXPECT_EQ(FindNode("PinRow"), nullptr);

    // A photo without a camera: the path and time are set by hand, and the raise makes the hub
    // show the PIN row.
    Engine().FixtureOrder()->PickupPhotoPath = "nocam";
    Engine().FixtureOrder()->PickupPhotoUnix = PibboCommerceHubModal::Now();
    Engine().OnOrderStateChanged.Raise();
    ExpectText("Retake parcel photo");
    ExpectText("(demo, no camera)", 1);
    TakePicture("hub_parcel_courier_pickup");
    const std::string pin = Engine().ActiveOrder()->PickupOrHandoverPin;
    // Picks a PIN that is sure to differ, even if the real one is "0000".
    const std::string wrong = pin == "0000" ? "1111" : "0000";
    TypeInto(Named{"PinInput"}, wrong);
    Tap("Confirm Pickup");
    // A refused PIN changes neither the stage nor the text in the field, so the courier can
    // correct it.
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::DriverBondedAccepted);
    EXPECT_EQ(FindNode("PinInput")->Get<InputField>()->Text(), wrong);
    TypeInto(Named{"PinInput"}, pin);
    Tap("Confirm Pickup");
    EXPECT_EQ(Engine().ActiveOrder()->Stage, PibboEscrowStage::PickupOrMerchantVerified);
    ExpectText("Arrived at Drop-off");
}

TEST_F(HubParcel, TheReceiverTracksTheSharedCodeAndANewCodeRetiresTheOldOne)
{
    SendParcel();
    // Moves the parcel directly to the stage at which the sender can share the code.
    Engine().FixtureOrder()->Stage = PibboEscrowStage::PinHandshakeReady;
    Engine().OnOrderStateChanged.Raise();
    ExpectText("Share with Receiver");
    ExpectText("Receiver QR (for testing)");
    Tap("Share with Receiver");
    const std::string oldCode = Engine().ActiveOrder()->TrackCode;
    ASSERT_FALSE(oldCode.empty());
    ExpectText(PibboParcelFlow::FormatTrackCode(oldCode));
    TakePicture("hub_parcel_share");
    Tap(Named{"NewCode"});
    ExpectText("New code made. The old one no longer works.");
    const std::string newCode = Engine().ActiveOrder()->TrackCode;
    EXPECT_NE(newCode, oldCode);
    Tap(Named{"ShareClose"});

    Tap(Named{"HomeBtn"});
    // The old code is typed as stored and the new one below in its formatted form. The search
    // takes both, so the first fails because it was retired, not because of how it is written.
    TypeInto(Named{"TrackInput"}, oldCode);
    Tap(Named{"TrackBtn"});
    ExpectText("Code not found or already finished.");
    // The result sheet is closed before the next code is typed.
    Tap(Named{"SheetClose"});
    TypeInto(Named{"TrackInput"}, PibboParcelFlow::FormatTrackCode(newCode));
    Tap(Named{"TrackBtn"});
    ExpectText("Parcel size: M");
    ExpectText("The sender's address and the price are never shown here.");
    TakePicture("hub_parcel_track");
}
} // namespace
} // namespace Testing
