/*
 * Takes the pictures of errands and parcels in the commerce hub: the booking pages, a server order
 * seen first by the buyer and then by the helper, and a signed-out parcel from sending to
 * tracking. The order of the parts matters, since server orders need the player's id from
 * EnterTown and the parcel part ends that session. The hub is closed before each new server order
 * is put in place, then shown again.
 */
#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Device/MobileCameraService.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Tests/Support/App/JastipOrders.h"
#include "Tests/Support/UiDriver.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
namespace
{
using Hub = PibboCommerceHubModal;

/// A live order of the player on the server, loaded into the app; the buyer has a change to approve.
void GiveServerOrder(AppHarness& app, const std::string& me, const std::string& status, bool asHelper)
{
    GiveServerJastipOrder(app, me, status, asHelper, [asHelper](Sandbox::JastipJob& job) {
        job.ItemCeilingKusdUnits = 6'160'000;
        if (asHelper)
            return;
        // Only the buyer gets a pending proposal. Its 6'400'000 units lie 240'000 above the
        // ceiling of 6'160'000, so the pictured change asks for more than the ceiling.
        job.BuyerApprovalState = "pending";
        job.ProposalSummary = "Oat milk latte instead";
        job.ProposalUnits = 6'400'000;
    });
}

/// Lets the camera overlay show the live preview.
void WaitForCamera(AppHarness& app)
{
    (void)app.RunUntil([] {
        // The service is looked up afresh on every poll, and a null one counts as not ready, so
        // the wait may begin before it exists.
        const Device::MobileCameraService* camera = Device::MobileCameraService::Instance();
        return camera && camera->IsReady();
    });
    // The outcome of the wait is dropped, so a camera that is still not ready leads to a picture
    // rather than to a failed assertion here.
    app.RunFor(0.5);
}
/// The receiver's PIN and the tracking code come from secure chance; fixed ones keep the pictures the same in every
/// run.
void FixParcelSecrets()
{
    // Call this only once the demonstration order exists, here after the PrimaryCta tap, because
    // FixtureOrder is dereferenced at once.
    PibboCommerceEngine& engine = *PibboCommerceEngine::Instance();
    engine.FixtureOrder()->DropoffPin = "5338";
    engine.FixtureOrder()->TrackCode = "H1BXRHVA";
    engine.FixtureOrder()->TrackCreatedUnix = PibboCommerceEngine::NowUnix();
    engine.OnOrderStateChanged.Raise();
}
} // namespace

TEST_P(Tour, CommerceShop)
{
    const std::string me = EnterTown().Id;
    Hub::Show(PibboServiceType::Jastip);
    Tap(Named{"Svc_PibboSend"});
    RunFor(1);
    Shot("hub-jastip-send");

    // The node's name holds the translated label, so it is "Tab_Buy" in one language and
    // "Tab_Titip" in the other.
    Tap(Named{"Tab_" + T("Buy", "Titip")});
    RunFor(0.5);
    Tap(Named{"ItemBottom/Plus"});
    Tap(Named{"ItemBottom/Plus"});
    Shot("hub-jastip-partner");
    Reach(Named{"OrderNoteIn"});
    Shot("hub-jastip-cart");

    Tap(T("Mall / Any Store", "Mall / Bebas"));
    Shot("hub-jastip-mall");
    Reach(Named{"DropNoteIn"});
    Shot("hub-jastip-dropoff");
    Hub::CloseActive();
    RunFor(0.5);

    GiveServerOrder(*this, me, "accepted", false);
    Hub::Show(PibboServiceType::Jastip);
    RunFor(1);
    Reach(Named{"ApprovalMutualCancelBtn"});
    Shot("hub-jastip-live-approval");
    Tap(Named{"ChatToggle"});
    Reach(Named{"ChatSendBtn"});
    Shot("hub-jastip-live-chat");
    Tap(Named{"DisputeToggle"});
    Reach(Named{"SubmitDisputeBtn"});
    Shot("hub-jastip-live-dispute");
    Tap(Named{"DisputePhotoBtn"});
    WaitForCamera(*this);
    Shot("hub-camera-dispute");
    Tap(Named{"BackBtn"});
    Hub::CloseActive();
    RunFor(0.5);

    GiveServerOrder(*this, me, "accepted", true);
    Hub::Show(PibboServiceType::Jastip);
    RunFor(1);
    Tap(Named{"ProposeToggle"});
    Reach(Named{"SendProposalBtn"});
    Shot("hub-jastip-live-helper");
    Tap(Named{"LiveReceiptCam"});
    WaitForCamera(*this);
    Shot("hub-camera-receipt");
    Tap(Named{"BackBtn"});
    Hub::CloseActive();
    RunFor(0.5);

    // Signed out, a parcel is a demonstration one, with its own hand-over screens.
    PibboCommerceEngine::Instance()->ClearActiveOrder();
    ApiClient::Instance()->ClearSession();
    Step();
    Hub::Show(PibboServiceType::Jastip);
    Tap(Named{"Svc_PibboSend"});
    RunFor(1);
    Tap(Named{"PrimaryCta"});
    RunFor(0.5);
    FixParcelSecrets();
    Shot("hub-parcel-sender");
    Tap(Named{"RoleDriver"});
    Tap(Named{"PrimaryCta"});
    Shot("hub-parcel-courier");
    Tap(Named{"ProofPhoto"});
    WaitForCamera(*this);
    Shot("hub-camera-parcel");
    Tap(Named{"ProofBack"});
    // The stage is set by hand instead of playing out the delivery. Writing a field tells no
    // listener, so the event has to be raised after it.
    PibboCommerceEngine::Instance()->FixtureOrder()->Stage = PibboEscrowStage::PinHandshakeReady;
    PibboCommerceEngine::Instance()->OnOrderStateChanged.Raise();
    Tap(Named{"RoleBuyer"});
    Tap(Named{"PrimaryCta"});
    Shot("hub-parcel-share");
    // The code is read from the order rather than repeated as a literal, so the tracking step
    // follows whatever FixParcelSecrets sets.
    const std::string code = PibboCommerceEngine::Instance()->ActiveOrder()->TrackCode;
    Tap(Named{"ShareClose"});
    Tap(Named{"HomeBtn"});
    TypeInto(Named{"TrackInput"}, code);
    Tap(Named{"TrackBtn"});
    Shot("hub-parcel-track");
}
} // namespace Testing
