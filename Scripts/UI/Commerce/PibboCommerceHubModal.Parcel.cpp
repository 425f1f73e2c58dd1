/*
 * Draws a demonstration parcel for its sender or its courier, and the sheet a receiver sees after
 * typing a tracking code. Both derive a step number from the order and the current time, and
 * captions, poses and the progress line follow from that number. The courier works through photo,
 * PIN and confirmation twice, at pickup and at drop-off, and typed and scanned PINs meet in
 * SubmitParcelPin. Most handlers look the engine up when pressed and let it change the order. The
 * typed PIN and tracking code are kept in view fields so that they outlast the input widgets.
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Parcel.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Engine/Input/Input.h"
#include "Scripts/Core/Commerce/PibboParcelFlow.h"
#include "Scripts/Device/NativeShare.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Booking.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Home.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Evidence.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Order.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Wallet/PibboQrWalletModal.h"

// A demonstration parcel's own screens: its view with the courier's hand-over steps and the sender's QR codes and
// share sheet, and the tracking-code lookup of the home view.
namespace ZuviQuest::UI
{
namespace
{
constexpr float SideButtonWidth = 200;
constexpr int PinLength = 4;
// The sample code K7QM-2XPA has 9 characters with its dash, so the limit leaves room for two more.
constexpr int TrackInputLimit = 11;
// Stored in place of a file path when the demonstration took no real picture. It is not empty, so
// it counts as a photo wherever only emptiness is tested.
constexpr auto NoCameraPhoto = "nocam";

// Gives three answers: an empty path is "not yet", the no-camera marker shows the time with a demo
// note, and any other path shows OK with the time. The time is not used for an empty path.
std::string PhotoState(const std::string& path, std::int64_t unix)
{
    if (path.empty())
        return T("not yet", "belum");
    if (path == NoCameraPhoto)
        return PibboCommerceHubModal::Clock(unix) + T(" (demo, no camera)", " (demo, tanpa kamera)");
    return "OK " + PibboCommerceHubModal::Clock(unix);
}
} // namespace

// Rules

std::string PibboCommerceHubModal::ParcelView::StepCaption(int step, bool sender)
{
    // Only step 0 reads differently for the two sides: the sender waits for a courier while the
    // courier is offered a job. Step 4 has no case of its own and is served by the default.
    switch (step)
    {
    case 0:
        return sender ? T("Finding a courier for you...", "Pibbo mencarikan kurir...")
                      : T("New parcel job!", "Ada order paket!");
    case 1: return T("Courier on the way to pick up", "Kurir menuju titik ambil");
    case 2: return T("Parcel picked up!", "Paket sudah diambil!");
    case 3: return T("Parcel on the way", "Paket di jalan");
    default: return T("Delivered!", "Paket tiba!");
    }
}

PibboCourierHero::Pose PibboCommerceHubModal::ParcelView::PoseFor(int step)
{
    switch (step)
    {
    case 0: return PibboCourierHero::Pose::Waiting;
    case 2: return PibboCourierHero::Pose::Holding;
    case 4: return PibboCourierHero::Pose::Delivered;
    // Covers steps 1 and 3, the two in which the courier is on the road.
    default: return PibboCourierHero::Pose::Riding;
    }
}

std::string PibboCommerceHubModal::ParcelView::PhotoLine(const PibboActiveOrder& o)
{
    const std::string pickup = PhotoState(o.PickupPhotoPath, o.PickupPhotoUnix);
    const std::string dropoff = PhotoState(o.DropoffPhotoPath, o.DropoffPhotoUnix);
    return T("Pickup photo: " + pickup + "\nDrop-off photo: " + dropoff,
             "Foto ambil: " + pickup + "\nFoto antar: " + dropoff);
}

// The stage word and the PIN are chosen by the same flag and must stay paired: the pickup link
// carries the sender's PIN and the drop-off link the receiver's. The courier's scanner reads the
// order id and the PIN back out of this link.
std::string PibboCommerceHubModal::ParcelView::HandoverQr(const PibboActiveOrder& ord, bool pickup)
{
    return "pibbogo://jastip/handover?order=" + ord.OrderId + "&stage=" + (pickup ? "pickup" : "dropoff") +
           "&pin=" + (pickup ? ord.PickupOrHandoverPin : ord.DropoffPin);
}

std::string PibboCommerceHubModal::ParcelView::VehicleWord(const PibboActiveOrder& o)
{
    // The parcel's size outranks the chosen vehicle: a size that needs a car reads "car" even if
    // the order names another vehicle.
    return PibboCommerceEngine::DimensionRequiresCar(o.Dimension) || o.Vehicle == PibboVehicleType::Mobil
               ? T("car", "mobil")
               : T("motorbike", "motor");
}

// The parcel view

void PibboCommerceHubModal::ParcelView::BuildParcelOrderSection(PibboCommerceEngine& eng, const OrderPtr& ord,
                                                                bool isSender)
{
    const PibboActiveOrder& o = *ord;
    // The step depends on the time as well as on the stage, so the same order can show a later
    // step at the next build.
    const int step = PibboParcelFlow::StepOf(ord.get(), Now());
    _hub.BuildHeroCard(_hub.Body(), PoseFor(step), StepCaption(step, isSender), false);
    _hub.BuildProgressLine(_hub.Body(), step, o.Stage == PibboEscrowStage::DisputeFrozen, false, o.OrderId);
    _hub._orderView->BuildDemoRoleRow(eng, ord, isSender);

    const bool completed = o.Stage == PibboEscrowStage::Completed;
    Node& panel =
        _hub.MakeRoundedPanel(_hub.Body(), "ParcelSummary", completed ? DoneFill : SoftRowBg, {24, 24, 20, 20}, 12);
    _hub.MakeBlockText(panel, "Top",
                       PibboParcelFlow::DisplayCode(&o) + "  •  " + PibboCommerceEngine::FormatOrderAmount(&o), 38,
                       HeadingFont(), NavyInk, 64, Align::Left);
    const std::string sizeTag = "(" + PibboCommerceEngine::GetDimensionShortCode(o.Dimension) + ")";
    std::string item = o.PackageItemName.empty() ? "-" : o.PackageItemName;
    // The size is added only if the name does not already contain it. With a short code of S,
    // "Shoes" becomes "Shoes  (S)", "Shoes (S)" stays as it is, and a missing name gives "-  (S)".
    if (!Text::Contains(item, sizeTag))
        item += "  " + sizeTag;
    _hub.MakeBlockText(panel, "Item", T("Item: ", "Barang: ") + item, 36, BodyFont(), SlateInk, 64, Align::Left);
    _hub.MakeBlockText(panel, "From", T("Pickup: ", "Ambil: ") + o.OriginName, 36, BodyFont(), SlateInk, 92,
                       Align::Left);
    _hub.MakeBlockText(panel, "To", T("Drop-off: ", "Antar: ") + o.DestinationName, 36, BodyFont(), SlateInk, 92,
                       Align::Left);
    _hub.MakeBlockText(panel, "Photos", PhotoLine(o), 36, BodyFont(), SlateInk, 104, Align::Left);
    // Both PINs are for the sender's eyes. The courier has to obtain them from the people at
    // either end, so showing them in the courier's view would make the hand-over check pointless.
    // They disappear once the order is completed.
    if (isSender && !completed)
    {
        _hub.MakeBlockText(panel, "PinPick",
                           T("Pickup PIN (give to courier): ", "PIN ambil (untuk kurir): ") + o.PickupOrHandoverPin, 36,
                           HeadingFont(), NavyInk, 56, Align::Left);
        _hub.MakeBlockText(panel, "PinDrop",
                           T("Receiver PIN (send to receiver): ", "PIN penerima (kirim ke penerima): ") + o.DropoffPin,
                           36, HeadingFont(), NavyInk, 104, Align::Left);
    }
    _hub._homeView->BuildRecentUpdates(ord, 3);
    BuildParcelStageActions(eng, ord, isSender);
}

// Each running stage has one side that acts and one that waits or presents a code. Completed and
// DisputeFrozen return before the report button, since a finished or already frozen order cannot
// usefully be frozen.
void PibboCommerceHubModal::ParcelView::BuildParcelStageActions(PibboCommerceEngine& eng, const OrderPtr& ord,
                                                                bool isSender)
{
    using enum PibboEscrowStage;
    const PibboEscrowStage stage = ord->Stage;
    switch (stage)
    {
    case EscrowLocked:
    case MerchantConfirmedPreparing:
        if (isSender)
            _hub.MakeWaitingLine(_hub.Body(), "Searching",
                                 T("Looking for the nearest courier...", "Mencari kurir terdekat..."));
        else
            _hub.MakeFullCta(T("Accept Parcel Job", "Terima Order Paket"), MintAccent, NavyInk, [this] {
                // The engine is looked up on the tap and not captured from the build, so the
                // handler never holds a reference to an engine that has since gone.
                if (PibboCommerceEngine* engine = PibboCommerceEngine::Instance())
                    engine->DriverOrCourierAcceptAndStakeBond();
                _hub.SetToast(T("Accepted! Go to the pickup point.", "Diterima! Menuju titik ambil."), false);
            });
        break;
    case DriverBondedAccepted:
        if (isSender)
            BuildShowQrButton(*ord, true);
        else
            BuildCourierHandover(eng, ord, true);
        break;
    case PickupOrMerchantVerified:
    case ReceiptVerified:
    case InTransit:
        if (isSender)
            BuildShareButton();
        else
            _hub.MakeFullCta(T("Arrived at Drop-off", "Tiba di Tujuan"), SkyPrimary, NavyInk, [this] {
                if (PibboCommerceEngine* engine = PibboCommerceEngine::Instance())
                    engine->AdvanceArriveAndReadyForPin();
                _hub.SetToast(T("Take the drop-off photo, then ask for the receiver PIN.",
                                "Foto paket di tujuan, lalu minta PIN penerima."),
                              false);
            });
        break;
    case PinHandshakeReady:
        if (isSender)
        {
            // The receiver has no screen of their own in this flow, so the sender's view offers
            // both the share sheet and the receiver's QR code.
            BuildShareButton();
            BuildShowQrButton(*ord, false);
        }
        else
            BuildCourierHandover(eng, ord, false);
        break;
    case Completed:
        _hub.MakeFullCta(T("Start New Order", "Mulai Order Baru"), SunnyGold, NavyInk, [this] {
            PibboSfx::PlayTap();
            PibboGpsTrackerSystem::StopTracking();
            if (PibboCommerceEngine* engine = PibboCommerceEngine::Instance())
                engine->ClearActiveOrder();
            // Going home is set before the rebuild, so the hub opens on its home view instead of
            // an order view without an order.
            _state.Home = true;
            _hub.RebuildAll();
        });
        return;
    case DisputeFrozen:
        _hub.MakeBlockText(_hub.Body(), "DispInfo", ord->DisputeVerdictSummary, 36, BodyFont(), CoralPop, 104,
                           Align::Center);
        _hub.MakeFullCta(T("Advance Dispute Step", "Lanjut Tahap Mediasi"), CoralPop, Color::White, [this] {
            PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
            if (!engine)
                return;
            engine->EscalateDisputeNextTier();
            // The verdict is read again after the escalation because that step changes it; with no
            // order left the toast text is empty.
            _hub.SetToast(engine->ActiveOrder() ? engine->ActiveOrder()->DisputeVerdictSummary : std::string(), false);
        });
        return;
    default: break;
    }
    _hub.MakeFlexBtn(
        _hub.Body(), "ReportProblemBtn", T("Report a problem / Freeze Escrow", "Laporkan masalah / Bekukan Escrow"),
        AlertFill, CoralPop, 36, TouchMin,
        [this] {
            if (PibboCommerceEngine* engine = PibboCommerceEngine::Instance())
                engine->FreezeEscrowDispute("Parcel problem reported");
            _hub.SetToast(T("Escrow frozen under 3-tier mediation.", "Escrow dibekukan untuk mediasi."), false);
        },
        ProblemPlush);
}

// Hand-over

void PibboCommerceHubModal::ParcelView::BuildShowQrButton(const PibboActiveOrder& ord, bool pickup)
{
    // Link and title are worked out during the build and copied into the handler, which therefore
    // does not need the order when it runs.
    const std::string payload = HandoverQr(ord, pickup);
    const std::string title = pickup ? T("Pickup QR", "QR Ambil") : T("Receiver QR", "QR Penerima");
    _hub.MakeFlexBtn(_hub.Body(), "ShowHandoverQr",
                     pickup ? T("Show Pickup QR", "Tunjuk QR Ambil")
                            : T("Receiver QR (for testing)", "QR Penerima (uji)"),
                     SkyPrimary, NavyInk, 36, TouchMin, [payload, title] {
                         PibboSfx::PlayTap();
                         PibboQrWalletModal::ShowMyQr(payload, title);
                     });
}

// Used for both hand-overs, with pickup choosing the photo, the labels and the engine call. The
// order pointer is captured by value, so the camera still has its order if the view is rebuilt in
// between.
void PibboCommerceHubModal::ParcelView::BuildCourierHandover(PibboCommerceEngine&, const OrderPtr& ord, bool pickup)
{
    // Any non-empty path counts, the no-camera marker included, so a demonstration on a device
    // without a camera can go on to the PIN.
    const bool hasPhoto = !(pickup ? ord->PickupPhotoPath : ord->DropoffPhotoPath).empty();
    const std::string takeLabel = pickup ? T("1. Photo the parcel (pickup)", "1. Foto paket (ambil)")
                                         : T("1. Photo the parcel (drop-off)", "1. Foto paket (antar)");
    _hub.MakeFlexBtn(_hub.Body(), "ProofPhoto", hasPhoto ? T("Retake parcel photo", "Ulangi foto paket") : takeLabel,
                     hasPhoto ? SoftRowBg : SunnyGold, NavyInk, 38, TouchMin, [this, ord, pickup] {
                         PibboSfx::PlayTap();
                         _hub._evidenceCameras->OpenParcelProofCamera(ord, pickup);
                     });
    // The PIN can be given only once the parcel is on a photo.
    if (!hasPhoto)
        return;
    Node& row = MakeHRow(_hub.Body(), "PinRow", TouchMin, GapMin, true);
    // One buffer, _parcelPinText, serves both the sender's and the receiver's PIN. SubmitParcelPin
    // empties it on success, or the pickup PIN would still stand in the field at drop-off.
    InputField& pin = _hub.MakeTallInput(
        row, "PinInput", _parcelPinText,
        pickup ? T("2. Sender PIN", "2. PIN pengirim") : T("2. Receiver PIN", "2. PIN penerima"), TouchMin, true);
    pin.SetKind(InputKind::Integer);
    pin.SetCharacterLimit(PinLength);
    _hub.KeepText(pin, _parcelPinText);
    const std::string orderId = ord->OrderId;
    _hub.MakeFixedBtn(row, "ScanQr", T("Scan", "Pindai"), SkyPrimary, NavyInk, 38, SideButtonWidth, TouchMin,
                      [orderId, pickup] {
                          PibboSfx::PlayTap();
                          PibboQrWalletModal::ShowScanner([orderId, pickup](const QrPayloadRoute& route) {
                              // Codes of another kind or for another order are dropped without a
                              // message, so a neighbour's parcel code cannot confirm this one.
                              if (route.Kind != QrRouteKind::JastipHandover || route.OrderId != orderId)
                                  return;
                              // The scanner closed the hub; the PIN goes to the engine, and the hub comes back.
                              PibboCommerceHubModal* hub = Active();
                              if (!hub)
                              {
                                  Show(PibboServiceType::Jastip);
                                  hub = Active();
                              }
                              // Show may still leave no active hub, hence the second check. The
                              // PIN is then not submitted and the order stays as it was.
                              if (hub)
                                  hub->_parcelView->SubmitParcelPin(PibboCommerceEngine::Instance(), pickup, route.Pin);
                          });
                      });
    const Ref<InputField> pinRef = pin;
    _hub.MakeFullCta(pickup ? T("Confirm Pickup", "Konfirmasi Ambil") : T("Confirm Delivery", "Konfirmasi Antar"),
                     MintAccent, NavyInk, [this, pinRef, pickup] {
                         SubmitParcelPin(PibboCommerceEngine::Instance(), pickup,
                                         pinRef.IsAlive() ? pinRef->Text() : _parcelPinText);
                     });
}

// The single exit for typed and scanned PINs. Pickup and drop-off call different engine methods,
// and both report through the return value and a message that is shown either way, marked as an
// error on refusal. A null engine ends the call with no toast.
void PibboCommerceHubModal::ParcelView::SubmitParcelPin(PibboCommerceEngine* eng, bool pickup, const std::string& pin)
{
    if (!eng)
        return;
    std::string message;
    const bool accepted =
        pickup ? eng->ConfirmParcelPickup(pin, message) : eng->ConfirmPinHandshakeAndRelease(pin, message);
    if (accepted)
    {
        _parcelPinText.clear();
        // Only the drop-off ends the journey. Tracking must go on after a confirmed pickup,
        // because the trip to the receiver starts there.
        if (!pickup)
            PibboGpsTrackerSystem::StopTracking();
    }
    else
        _parcelPinText = pin;
    _hub.SetToast(message, !accepted);
}

// Sharing

void PibboCommerceHubModal::ParcelView::BuildShareButton()
{
    _hub.MakeFullCta(T("Share with Receiver", "Bagikan ke Penerima"), MintAccent, NavyInk, [this] {
        PibboSfx::PlayTap();
        ShowShareSheet();
    });
}

void PibboCommerceHubModal::ParcelView::ShowShareSheet()
{
    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    // Passing false asks for the current code, while the New Code button passes true to have it
    // replaced. No engine, no order or no code means that no sheet opens.
    const std::optional<std::string> code = engine ? engine->EnsureParcelTrackCode(false) : std::nullopt;
    if (!engine || !engine->ActiveOrder() || !code)
        return;
    // The code and the PIN are copied here and the handlers below keep those copies. A sheet that
    // is already open therefore goes on sharing the values it was built with.
    const std::string shown = PibboParcelFlow::FormatTrackCode(*code);
    const std::string pin = engine->ActiveOrder()->DropoffPin;
    Node& card = _hub.OpenSheet("ShareSheet");
    _hub.MakeBlockText(card, "Title", T("Share with the receiver", "Bagikan ke penerima"), 40, HeadingFont(), NavyInk,
                       52, Align::Center);
    _hub.MakeBlockText(card, "Code", shown, 64, HeadingFont(), NavyInk, 84, Align::Center);
    _hub.MakeBlockText(card, "How",
                       T("The receiver opens PibboGo > Track and types this code. No account needed.",
                         "Penerima buka PibboGo > Lacak, lalu ketik kode ini. Tanpa akun."),
                       36, BodyFont(), SlateInk, 104, Align::Center);
    _hub.MakeBlockText(card, "Pin",
                       T("Send the receiver PIN " + pin + " in a separate message.",
                         "Kirim PIN penerima " + pin + " di pesan terpisah."),
                       36, HeadingFont(), NavyInk, 104, Align::Center);
    _hub.MakeBlockText(card, "Demo",
                       T("DEMO: sample code on this phone. Web link comes with the server.",
                         "DEMO: kode contoh di HP ini. Link web menyusul bersama server."),
                       36, BodyFont(), DemoInk, 104, Align::Center);
    Node& row = MakeHRow(card, "ShareRow", TouchMin, GapMin, true);
    _hub.MakeFlexBtn(
        row, "ShareCode", T("Share Code", "Bagikan Kode"), MintAccent, NavyInk, 36, TouchMin, [this, shown] {
            PibboSfx::PlayTap();
            ShareText(T("Your parcel is on its way with PibboGo. Track it: open PibboGo > Track, code " + shown,
                        "Paketmu sedang diantar PibboGo. Lacak: buka PibboGo > Lacak, kode " + shown));
        });
    // The PIN goes out in a message of its own and the code message never mentions it, so whoever
    // sees only the code can follow the parcel but not receive it.
    _hub.MakeFlexBtn(row, "SharePin", T("Share PIN", "Bagikan PIN"), SunnyGold, NavyInk, 36, TouchMin, [this, pin] {
        PibboSfx::PlayTap();
        ShareText(T("PibboGo parcel handover PIN: " + pin, "PIN serah terima paket PibboGo: " + pin));
    });
    Node& row2 = MakeHRow(card, "ShareRow2", TouchMin, GapMin, true);
    _hub.MakeFlexBtn(
        row2, "NewCode", T("New Code", "Kode Baru"), SoftRowBg, NavyInk, 36, TouchMin,
        [this] {
            PibboSfx::PlayTap();
            if (PibboCommerceEngine* current = PibboCommerceEngine::Instance())
                current->EnsureParcelTrackCode(true);
            // The sheet is opened again because its label and its share handler hold the old code
            // as plain text. The new code must exist before this call.
            ShowShareSheet();
            _hub.SetToast(
                T("New code made. The old one no longer works.", "Kode baru dibuat. Kode lama tidak berlaku lagi."),
                false);
        },
        QuietPlush);
    _hub.MakeFlexBtn(
        row2, "ShareClose", T("Close", "Tutup"), SoftRowBg, NavyInk, 36, TouchMin,
        [this] {
            PibboSfx::PlayTap();
            _hub.CloseSheet();
        },
        QuietPlush);
}

void PibboCommerceHubModal::ParcelView::ShareText(const std::string& text)
{
    // Share reports whether the system took the text over. If not, the text goes to the clipboard
    // and a toast tells the user, so a tap always leaves something to paste.
    if (Device::NativeShare::Share(text, "PibboGo", T("Share", "Bagikan")))
        return;
    Input::Get().SetClipboard(text);
    _hub.SetToast(T("Copied to clipboard.", "Disalin ke clipboard."), false);
}

// Tracking

void PibboCommerceHubModal::ParcelView::BuildHomeTrackRow()
{
    Node& row = MakeHRow(_hub.Body(), "TrackRow", TouchMin, GapMin, true);
    InputField& input =
        _hub.MakeTallInput(row, "TrackInput", _trackInputText,
                           T("Tracking code, e.g. K7QM-2XPA", "Kode lacak, mis. K7QM-2XPA"), TouchMin, true);
    input.SetCharacterLimit(TrackInputLimit);
    _hub.KeepText(input, _trackInputText);
    const Ref<InputField> inputRef = input;
    _hub.MakeFixedBtn(row, "TrackBtn", T("Track", "Lacak"), SunnyGold, NavyInk, 38, SideButtonWidth, TouchMin,
                      [this, inputRef] {
                          PibboSfx::PlayTap();
                          // The field's current text is preferred and also stored, so the code is
                          // still there after a rebuild. If the widget has gone, the last stored
                          // text is looked up.
                          if (inputRef.IsAlive())
                              _trackInputText = inputRef->Text();
                          LookupTrackCode(_trackInputText);
                      });
}

void PibboCommerceHubModal::ParcelView::LookupTrackCode(const std::string& input)
{
    const PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    std::shared_ptr<const PibboActiveOrder> order;
    // The time is read once, so that the lookup, the step and the minutes left all refer to the
    // same moment.
    const std::int64_t now = Now();
    // The lookup compares the input with this device's active order only, so a code made elsewhere
    // is not found. The order of the checks matters: the engine is tested before it is used, and
    // the result is tested even after a successful lookup, because everything below dereferences
    // it.
    if (!engine || !PibboParcelFlow::TryDemoLookup(input, engine->ActiveOrder(), now, order) || !order)
    {
        PibboSfx::PlayError();
        Node& miss = _hub.OpenSheet("TrackMiss");
        _hub.MakeBlockText(miss, "Title", T("Track parcel", "Lacak paket"), 40, HeadingFont(), NavyInk, 52,
                           Align::Center);
        _hub.MakeBlockText(miss, "Msg",
                           T("Code not found or already finished.", "Kode tidak ditemukan atau sudah selesai."), 36,
                           BodyFont(), CoralPop, 104, Align::Center);
        _hub.AddSheetClose(miss);
        return;
    }
    const int step = PibboParcelFlow::StepOf(order.get(), now);
    Node& card = _hub.OpenSheet("TrackView");
    _hub.MakeBlockText(card, "Title",
                       T("Track parcel", "Lacak paket") + "  " + PibboParcelFlow::FormatTrackCode(order->TrackCode), 40,
                       HeadingFont(), NavyInk, 52, Align::Center);
    // The prefix makes this identifier differ from the plain OrderId that the parcel view passes
    // for its own progress line.
    _hub.BuildProgressLine(card, step, order->Stage == PibboEscrowStage::DisputeFrozen, false,
                           "track:" + order->OrderId);
    // Keeps the part of the name before the first bracket: "Courier A (bike)" becomes "Courier A".
    // Without a bracket, find returns npos and substr keeps the whole name.
    const std::string courier = Text::Trim(order->HelperName.substr(0, order->HelperName.find('(')));
    // Before a courier is on the way the line is left out, as it is for an empty name.
    if (step >= PibboParcelFlow::StepCourierComing && !courier.empty())
        _hub.MakeBlockText(card, "Courier", T("Courier: ", "Kurir: ") + courier + " (" + VehicleWord(*order) + ")", 36,
                           HeadingFont(), NavyInk, 56, Align::Center);
    if (step == PibboParcelFlow::StepDelivered)
        _hub.MakeBlockText(card, "Done", T("Delivered at ", "Diterima ") + Clock(order->DeliveredUnix), 36,
                           HeadingFont(), GoodGreen, 56, Align::Center);
    else
    {
        // Arrival is the creation time plus the estimate, with at least one minute. An order
        // created at 1000 with 15 minutes arrives at 1900; at 1300 that leaves 600 / 60 = 10
        // minutes. At 1850 the division gives 0 and is raised to 1, and a late parcel also keeps
        // showing 1.
        const std::int64_t arrive = order->CreatedUnix + std::int64_t(std::max(1, order->EtaMinutes)) * 60;
        const std::int64_t minutes = std::max<std::int64_t>(1, (arrive - now) / 60);
        _hub.MakeBlockText(card, "Eta", Format(T("About {0} min to go", "Sekitar {0} menit lagi"), minutes), 36,
                           BodyFont(), SlateInk, 56, Align::Center);
    }
    _hub.MakeBlockText(card, "Size",
                       T("Parcel size: ", "Ukuran paket: ") +
                           PibboCommerceEngine::GetDimensionShortCode(order->Dimension),
                       36, BodyFont(), SlateInk, 56, Align::Center);
    // This sentence is a promise about the whole sheet. Adding the pickup address or the order
    // amount anywhere above would make it untrue.
    _hub.MakeBlockText(card, "Privacy",
                       T("The sender's address and the price are never shown here.",
                         "Alamat pengirim dan harga tidak ditampilkan di sini."),
                       36, BodyFont(), SlateInk, 104, Align::Center);
    _hub.AddSheetClose(card);
}
} // namespace ZuviQuest::UI
