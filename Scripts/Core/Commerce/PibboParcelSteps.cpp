// The parcel steps of a demonstration order: the two photos, the sender's PIN, counting wrong PINs and the tracking
// code that the sender shares with the receiver.

#include "Scripts/Core/Commerce/PibboParcelSteps.h"

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/Commerce/PibboParcelFlow.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Core/PibboSfx.h"

namespace ZuviQuest::Core
{
namespace
{
using enum PibboEscrowStage;
} // namespace

// Stores only the photo's path and time and leaves the stage alone. The pickup photo is what
// `ConfirmParcelPickup` later insists on.
bool PibboParcelSteps::RecordParcelProof(bool pickup, std::string_view photoPath, std::string& message)
{
    PibboActiveOrder* order = Host()._activeOrder.get();
    // This also catches a missing order. The comma form used for refusals here sets the message
    // and then returns false.
    if (!PibboParcelFlow::IsParcel(order))
        return message = "No parcel order.", false;
    // Each photo belongs to exactly one stage, so a pickup photo can no longer be replaced once
    // the pickup is confirmed.
    if (order->Stage != (pickup ? DriverBondedAccepted : PinHandshakeReady))
        return message = T("This photo is not needed at this step.", "Foto ini belum/tidak diperlukan di tahap ini."),
               false;

    // A second photo at the same step replaces the first.
    (pickup ? order->PickupPhotoPath : order->DropoffPhotoPath) = photoPath;
    (pickup ? order->PickupPhotoUnix : order->DropoffPhotoUnix) = PibboCommerceEngine::NowUnix();
    Host().AppendAudit(pickup ? "[COURIER] Pickup photo taken." : "[COURIER] Drop-off photo taken.");
    PibboSfx::PlayReceiptSnap();
    Host().SaveAndAnnounce();
    message = pickup ? T("Photo saved. Now ask the sender for the pickup PIN.",
                         "Foto tersimpan. Minta PIN ambil ke pengirim.")
                     : T("Photo saved. Now ask the receiver for the PIN.", "Foto tersimpan. Minta PIN ke penerima.");
    return true;
}

// Checks run in the order stage, photo, PIN, and only a failure of the last one uses up a try.
bool PibboParcelSteps::ConfirmParcelPickup(std::string_view enteredPin, std::string& message)
{
    PibboActiveOrder* order = Host().DemoOrder({});
    if (!PibboParcelFlow::IsParcel(order) || order->Stage != DriverBondedAccepted)
        return message = T("Pickup is not possible at this step.", "Belum bisa ambil paket di tahap ini."), false;
    if (order->PickupPhotoPath.empty())
    {
        PibboSfx::PlayError();
        return message = T("Take the pickup photo first.", "Foto paket dulu sebelum PIN."), false;
    }

    const std::string entered = Text::Trim(enteredPin);
    // An empty entry never matches, not even an order whose PIN is empty, but it does count as a
    // wrong try.
    if (!entered.empty() && entered == order->PickupOrHandoverPin)
    {
        const std::int64_t now = PibboCommerceEngine::NowUnix();
        order->Stage = PickupOrMerchantVerified;
        order->MerchantQrScanned = true;
        // Both times take the same second. `PibboParcelFlow::DepartedUnix` counts from the pickup
        // when no departure is recorded, so the parcel shows as on its way 15 s from now.
        order->StartedUnix = now;
        order->PickedUpUnix = now;
        Host().AppendAudit("[COURIER x SENDER] Parcel picked up at " + order->OriginName + " (photo + PIN).");
        PibboSfx::PlayReceiptSnap();
        Host().SaveAndAnnounce();
        message = T("Parcel picked up! Share the tracking code with the receiver.",
                    "Paket diambil! Bagikan kode lacak ke penerima.");
        return true;
    }

    PibboSfx::PlayError();
    // The count must go up before the remaining tries are worded, or the text would promise one
    // too many. When this try locks the order, the call has already written the message, which is
    // then kept.
    if (!RegisterParcelPinFail(true, message))
        message = T("Sender PIN does not match. ", "PIN pengirim tidak cocok. ") + ParcelPinTriesLeftText(true);
    return false;
}

// False means either that tries remain or that there is no order; in both cases the message is
// left empty for the caller to fill.
bool PibboParcelSteps::RegisterParcelPinFail(bool pickup, std::string& message)
{
    message.clear();
    PibboActiveOrder* order = Host()._activeOrder.get();
    if (!order)
        return false;
    // A reference, so the increment lands in the order itself. Pickup and drop-off are counted
    // apart, with five tries each.
    int& fails = pickup ? order->PickupPinFails : order->DropoffPinFails;
    ++fails;
    // Saved before the limit is tested, so tries that do not lock the order are stored too.
    Host().SaveActiveOrder();
    if (fails < PibboParcelFlow::MaxPinFails)
        return false;
    // Reached on the fifth wrong PIN: the count goes from 4 to 5, which is no longer below the
    // limit.
    Host().FreezeEscrowDispute(pickup ? "Pickup PIN wrong 5 times" : "Drop-off PIN wrong 5 times");
    message =
        T("Wrong PIN 5 times: the order is locked for review.", "PIN salah 5 kali: order dikunci untuk ditinjau.");
    return true;
}

std::string PibboParcelSteps::ParcelPinTriesLeftText(bool pickup) const
{
    const PibboActiveOrder* order = Host()._activeOrder.get();
    const int fails = order ? (pickup ? order->PickupPinFails : order->DropoffPinFails) : 0;
    // Four wrong PINs leave 5 - 4 = 1, which gets its own wording below. The lower bound keeps a
    // count past the limit from showing as negative.
    const int left = std::max(0, PibboParcelFlow::MaxPinFails - fails);
    if (left == 1)
        return T("1 try left before the order is locked.", "Sisa 1 percobaan sebelum order dikunci.");
    return Format(T("{0} tries left.", "Sisa {0} percobaan."), left);
}

std::optional<std::string> PibboParcelSteps::EnsureParcelTrackCode(bool renew)
{
    PibboActiveOrder* order = Host()._activeOrder.get();
    if (!PibboParcelFlow::IsParcel(order))
        return std::nullopt;
    // Without `renew` an existing code is returned as it is, so asking repeatedly keeps the code
    // already shared. Renewing overwrites it, after which lookups with the old one no longer
    // match, and restarts its 48 hours.
    if (renew || order->TrackCode.empty())
    {
        order->TrackCode = PibboParcelFlow::NewTrackCode();
        order->TrackCreatedUnix = PibboCommerceEngine::NowUnix();
        Host().AppendAudit(renew ? "[SENDER] New tracking code made; the old one stopped working."
                                 : "[SENDER] Tracking code made.");
        // Saved without an announcement: the screen that asked shows the code itself.
        Host().SaveActiveOrder();
    }
    return order->TrackCode;
}
} // namespace ZuviQuest::Core
