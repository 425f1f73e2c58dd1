/*
 * Builds the ride part of the hub's body from the order's escrow stage, its server status and the
 * viewer's role. BuildLiveRideActions is the entry point and decides which of the other blocks
 * appear. Taps on live orders go to the PibboRideLive bridge, and the answers come back through
 * callbacks wrapped by the hub's Guarded and end as toasts. Cancelling takes two steps:
 * ShowCancelSheet previews the outcome without changing the order, and ConfirmCancel carries it
 * out, on the server for a live order and in the local engine otherwise. The view holds only
 * references to the hub and its state, so both must outlive it.
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.LiveRide.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/Device/NativeShare.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Safety/PibboSafetyOverlay.h"
#include "Scripts/UI/Toolkit/Toolkit.h"
#include "Scripts/UI/Wallet/PibboQrWalletModal.h"

// What the rider and the driver can do on a ride: the actions per server status, route coins and rewards, the
// cancel row and sheet, the per-second status line and the safety row.
namespace ZuviQuest::UI
{
namespace
{
constexpr int PinLength = 4;

using Stage = PibboRideCancelStage;
using Actor = PibboRideCancelActor;
using Network::OrderRole;
using Network::OrderStatus;

// May return null, so callers here test the pointer before using it.
PibboCommerceEngine* Engine()
{
    return PibboCommerceEngine::Instance();
}

/// Runs a bridge action when there is a bridge.
void WithBridge(const std::function<void(PibboRideLive&)>& action)
{
    if (PibboRideLive* live = PibboRideLive::Instance())
        action(*live);
}
} // namespace

// Adds the blocks from top to bottom: rewards, status actions, cancel row, safety row and the
// emergency button. A frozen or completed order returns early, after a single block of its own, so
// none of the trip controls can appear for it.
void PibboCommerceHubModal::LiveRideView::BuildLiveRideActions(const OrderPtr& order, bool isRider)
{
    BuildRidePlayPanel(*order);
    if (order->Stage == PibboEscrowStage::DisputeFrozen)
    {
        _hub.MakeBlockText(_hub.Body(), "DispInfo", order->DisputeVerdictSummary, 36, BodyFont(), CoralPop, 104,
                           Align::Center);
        return;
    }
    if (order->Stage == PibboEscrowStage::Completed)
    {
        // The order of these steps matters. Tracking stops before the order is cleared, and the
        // rebuild comes last so that it draws the booking tab from the updated state.
        _hub.MakeFullCta(T("Start New Order", "Mulai Order Baru"), SunnyGold, NavyInk, [this] {
            PibboSfx::PlayTap();
            PibboGpsTrackerSystem::StopTracking();
            if (PibboCommerceEngine* engine = Engine())
                engine->ClearActiveOrder();
            _state.ActiveRideTab = RideTab::Book;
            _hub.RebuildAll();
        });
        return;
    }
    BuildLiveRideStatusActions(order, isRider);
    if (PibboCommerceEngine* engine = Engine())
        BuildRideCancelRow(*engine, order, isRider);
    // The safety row is shown from the driver's acceptance until the trip ends, for both roles.
    // Earlier statuses have no driver to share or report.
    const OrderStatus status = order->ServerStatus.Code;
    if (status == OrderStatus::Accepted || status == OrderStatus::Arrived || status == OrderStatus::InTrip)
        BuildSafetyRow();
    if (status == OrderStatus::InTrip)
        _hub.MakeFullCta(
            T("Stop the trip (emergency)", "Hentikan perjalanan (darurat)"), AlertFill, CoralPop, [this, isRider] {
                PibboSfx::PlayTap();
                WithBridge([this, isRider](PibboRideLive& live) {
                    // Passes true as the third argument, where the cancel sheet's path passes
                    // false, and calls the bridge directly without opening the sheet first.
                    live.Cancel(isRider ? Actor::Rider : Actor::Driver, false, true,
                                _hub.Guarded([this](bool ok, const std::string& m) { _hub.LiveToast(ok, m); }));
                });
            });
}

// Gives each role the one step it can take now. The rider only shows a code, in Accepted and
// Arrived; the driver moves the trip on from Accepted to Arrived to InTrip to its end. Any other
// status adds nothing.
void PibboCommerceHubModal::LiveRideView::BuildLiveRideStatusActions(const OrderPtr& order, bool isRider)
{
    const OrderStatus status = order->ServerStatus.Code;
    // One guarded callback shared by the driver's buttons. It is captured by value in each
    // handler, so it does not depend on this method still running.
    const auto toast = _hub.Guarded([this](bool ok, const std::string& message) { _hub.LiveToast(ok, message); });
    if (isRider)
    {
        if (status != OrderStatus::Accepted && status != OrderStatus::Arrived)
            return;
        const std::string payload =
            "pibbogo://ride/pickup?order=" + order->ServerOrderId + "&pin=" + order->PickupOrHandoverPin;
        _hub.MakeFullCta(T("Show Pickup QR", "Tunjuk QR Jemput"), SkyPrimary, NavyInk, [payload] {
            PibboSfx::PlayTap();
            PibboQrWalletModal::ShowMyQr(payload, T("Pickup QR", "QR Jemput"));
        });
        return;
    }
    if (status == OrderStatus::Accepted)
        _hub.MakeFullCta(T("I'm at the Pickup", "Saya di Titik Jemput"), SkyPrimary, NavyInk, [toast] {
            PibboSfx::PlayTap();
            WithBridge([toast](PibboRideLive& live) { live.Arrived(toast); });
        });
    else if (status == OrderStatus::InTrip)
        _hub.MakeFullCta(T("Arrived at Destination", "Tiba di Tujuan"), MintAccent, NavyInk, [toast] {
            PibboSfx::PlayTap();
            WithBridge([toast](PibboRideLive& live) { live.Complete(toast); });
        });
    else if (status == OrderStatus::Arrived && order->PinLocked)
        _hub.MakeBlockText(_hub.Body(), "PinLocked",
                           T("PIN locked after 5 wrong tries. Contact support.",
                             "PIN terkunci setelah 5 kali salah. Hubungi bantuan."),
                           36, BodyFont(), CoralPop, 104, Align::Center);
    else if (status == OrderStatus::Arrived)
    {
        // Starts with the PIN saved in the hub's state, so digits typed before a rebuild are back
        // in the new input.
        InputField& pin = _hub.MakeTallInput(_hub.Body(), "RiderPinInput", _state.DriverPin,
                                             T("Rider's 4-digit PIN", "PIN 4 angka dari penumpang"), TouchMin, true);
        pin.SetKind(InputKind::Integer);
        pin.SetCharacterLimit(PinLength);
        // The typed PIN is the hub's, so that a poll's rebuild cannot take it away.
        pin.OnValueChanged.Subscribe(&_hub, [this](const std::string& text) { _state.DriverPin = text; });
        Node& row = MakeHRow(_hub.Body(), "LiveStartRow", TouchMin, 24, true);
        _hub.MakeFlexBtn(row, "ScanRiderQr", T("Scan QR", "Pindai QR"), SkyPrimary, NavyInk, 36, TouchMin, [] {
            PibboSfx::PlayTap();
            PibboQrWalletModal::ShowScanner();
        });
        // The handler keeps a Ref rather than a plain reference because the input can be gone by
        // the time the tap is handled. In that case an empty PIN is sent. The PIN stays text all
        // the way, so 0042 keeps its zeros.
        const Ref<InputField> pinRef = pin;
        _hub.MakeFlexBtn(
            row, "StartLiveTrip", T("Start Trip", "Mulai Jalan"), MintAccent, NavyInk, 36, TouchMin,
            [pinRef, toast] {
                PibboSfx::PlayTap();
                const std::string typed = pinRef.IsAlive() ? Text::Trim(pinRef->Text()) : std::string();
                WithBridge([typed, toast](PibboRideLive& live) { live.StartTrip(typed, toast); });
            },
            CtaPlush);
    }
}

// Cancelling

void PibboCommerceHubModal::LiveRideView::BuildRideCancelRow(PibboCommerceEngine& engine, const OrderPtr& order,
                                                             bool isRider)
{
    if (order->Stage == PibboEscrowStage::Completed || order->Stage == PibboEscrowStage::DisputeFrozen)
        return;
    const Stage stage = engine.GetRideCancelStage(order.get());
    // A driver has nothing to cancel while the search is still on. Returning before the row is
    // made avoids an empty strip in the body.
    if (!isRider && stage == Stage::Searching)
        return;
    Node& row = MakeHRow(_hub.Body(), "RideCancelRow", TouchMin, 24, true);
    // Makes a tap handler for a given actor and reason. The inner lambda copies both values, so it
    // stays valid after this method returns.
    const auto open = [this](Actor actor, bool noShow) {
        return [this, actor, noShow] {
            PibboSfx::PlayTap();
            ShowCancelSheet(actor, noShow);
        };
    };
    if (isRider)
    {
        _hub.MakeFlexBtn(row, "RiderCancelBtn",
                         stage == Stage::InTrip ? T("End Trip Here", "Akhiri di Sini")
                                                : T("Cancel Ride", "Batalkan Ride"),
                         CancelFill, CoralPop, 36, TouchMin, open(Actor::Rider, false), QuietPlush);
        return;
    }
    _hub.MakeFlexBtn(row, "DriverCancelBtn", T("Cancel (Driver)", "Batal (Driver)"), CancelFill, CoralPop, 36, TouchMin,
                     open(Actor::Driver, false), QuietPlush);
    // A no-show can only be reported once the driver has arrived, since the rider cannot be
    // missing from the pickup before that.
    if (stage == Stage::DriverArrived)
        _hub.MakeFlexBtn(row, "NoShowBtn", T("Rider No-Show", "Rider Tak Datang"), SunnyGold, NavyInk, 36, TouchMin,
                         open(Actor::Driver, true), QuietPlush);
}

// Opens a sheet with the stage, the fee and the reason for a cancellation that has not happened
// yet. Does nothing without an engine, an active order or a screen.
void PibboCommerceHubModal::LiveRideView::ShowCancelSheet(Actor actor, bool riderNoShow)
{
    PibboCommerceEngine* engine = Engine();
    if (!engine || !engine->ActiveOrder() || !_hub.HasScreen())
        return;
    // Closes an earlier sheet first, so two sheets never lie on top of each other.
    _hub.CloseSheet();
    const Stage stage = engine->GetRideCancelStage(engine->ActiveOrder().get());
    // Only a preview: the order stays as it is until the confirm button calls ConfirmCancel.
    const PibboRideCancelOutcome preview = engine->PreviewRideCancel(actor, riderNoShow, false);
    const bool driver = actor == Actor::Driver;

    Node& layer = Ui::Layer(_hub, "RideCancelScrim", SheetSortingOrder);
    layer.SetAsLastSibling();
    // The backdrop is a button added before the card, so a tap beside the card closes the sheet.
    OnClick(Ui::Button(layer, "Backdrop", {.color = DimScrim}), [this] { _hub.CloseSheet(); });
    // Hands the layer to the hub, because the backdrop, the Back button and ConfirmCancel all
    // close the sheet through the hub's CloseSheet.
    _hub.AdoptSheet(layer);
    Node& card = _hub.MakeRoundedPanel(layer, "CancelCard", CreamCard, Insets{36}, 24);
    // Both anchors share the height 0.5, so the card has no height of its own from them. The
    // column's fitHeight then sizes it to its rows, and it takes 92 percent of the width.
    Ui::RectOf(card).Place(Ui::Span({0.04f, 0.5f}, {0.96f, 0.5f}));
    Ui::MakeColumn(card, {.spacing = 24, .padding = Insets{36}, .fitHeight = true});

    // The order of the tests matters: the no-show title needs both conditions and must come before
    // the general driver title, and the trip stage is looked at only for a rider.
    const std::string title = driver && riderNoShow    ? T("Report rider no-show?", "Lapor rider tidak datang?")
                              : driver                 ? T("Cancel as driver?", "Batalkan sebagai driver?")
                              : stage == Stage::InTrip ? T("End the trip here?", "Akhiri perjalanan di sini?")
                                                       : T("Cancel this ride?", "Batalkan ride ini?");
    _hub.MakeBlockText(card, "Title", title, 40, HeadingFont(), NavyInk, 52, Align::Center);
    _hub.MakeBlockText(card, "Stage", T("Stage: ", "Tahap: ") + StageLabel(stage), 36, BodyFont(), SteelInk, 56,
                       Align::Center);

    // Starts with the refused text and colour, and the two branches below replace the text only
    // when the preview allows the cancellation. A fee of 0 or less reads as free in green; a
    // positive fee stays coral and is worded for the person looking at it.
    std::string fee = T("Not possible now", "Belum bisa sekarang");
    Color feeColor = CoralPop;
    if (preview.Allowed && preview.FeeKusdUnits <= 0)
    {
        fee = T("No fee for the rider", "Gratis untuk rider");
        feeColor = GoodGreen;
    }
    else if (preview.Allowed)
    {
        const std::string amount = PibboCommerceEngine::FormatKvnWithKusd(preview.FeeKvnVelts, preview.FeeKusdUnits);
        fee = driver ? T("Rider pays " + amount + " to you", "Rider bayar " + amount + " ke kamu")
                     : T("Fee: " + amount + " to the driver", "Biaya: " + amount + " untuk driver");
    }
    _hub.MakeBlockText(card, "Fee", fee, 40, HeadingFont(), feeColor, 104, Align::Center);
    _hub.MakeBlockText(card, "Why", PibboLocale::T(preview.ReasonEn, preview.ReasonId), 36, BodyFont(), NavyInk, 156,
                       Align::Center);
    // Shows the strikes already counted plus those this cancellation would add. One earlier strike
    // and one new one read "1 + 1", so the driver sees how close the limit of 3 is.
    if (preview.Allowed && driver && preview.DriverStrikes > 0)
        _hub.MakeBlockText(
            card, "Strikes",
            Format(T("Strikes in 24 h: {0} + {1} (3 = 30 min pause)", "Strike 24 jam: {0} + {1} (3 = jeda 30 menit)"),
                   engine->DemoDriverStrikesLast24h(), preview.DriverStrikes),
            36, BodyFont(), CoralPop, 104, Align::Center);
    if (preview.FeeKusdUnits > 0)
        _hub.MakeBlockText(card, "Demo", T("DEMO: no KVN is charged yet.", "DEMO: belum ada KVN yang ditarik."), 36,
                           BodyFont(), DemoInk, 104, Align::Center);

    Node& buttons = MakeHRow(card, "SheetButtons", TouchMin, 24, true);
    _hub.MakeFlexBtn(
        buttons, "SheetBack", preview.Allowed ? T("Back", "Kembali") : T("Close", "Tutup"), SoftRowBg, NavyInk, 36,
        TouchMin,
        [this] {
            PibboSfx::PlayTap();
            _hub.CloseSheet();
        },
        QuietPlush);
    // When the cancellation is refused, the sheet ends with the Close button alone and there is
    // nothing to confirm.
    if (!preview.Allowed)
        return;
    const std::string confirm = !driver && stage == Stage::InTrip ? T("Yes, End Trip", "Ya, Akhiri")
                                : riderNoShow                     ? T("Yes, Report", "Ya, Laporkan")
                                                                  : T("Yes, Cancel", "Ya, Batalkan");
    _hub.MakeFlexBtn(buttons, "SheetConfirm", confirm, CoralPop, Color::White, 36, TouchMin,
                     [this, actor, riderNoShow] { ConfirmCancel(actor, riderNoShow); });
}

// Carries out the choice made on the sheet. It asks the engine for the active order again, because
// the order may have changed while the sheet was open.
void PibboCommerceHubModal::LiveRideView::ConfirmCancel(Actor actor, bool riderNoShow)
{
    PibboCommerceEngine* engine = Engine();
    if (!engine)
        return;
    // A live order belongs to the server, so nothing is changed locally here. The first toast only
    // says that the request is on its way, and the callback replaces it with the result.
    if (PibboCommerceEngine::IsLive(engine->ActiveOrder()))
    {
        _hub.CloseSheet();
        _hub.SetToast(T("Sending to server...", "Mengirim ke server..."), false);
        WithBridge([this, actor, riderNoShow](PibboRideLive& live) {
            live.Cancel(actor, riderNoShow, false,
                        _hub.Guarded([this](bool ok, const std::string& message) { _hub.LiveToast(ok, message); }));
        });
        return;
    }
    // The local path works out the outcome anew instead of reusing the preview, so time that
    // passed on the sheet is counted.
    const PibboRideCancelOutcome outcome = engine->CancelActiveRide(actor, riderNoShow, false);
    _hub.CloseSheet();
    // Tracking goes on when the ride is sent to another driver or becomes a dispute, because the
    // order is not over in those cases.
    if (!outcome.Redispatch && !outcome.OpensDispute)
        PibboGpsTrackerSystem::StopTracking();
    _hub.SetToast(PibboLocale::T(outcome.ReasonEn, outcome.ReasonId), false);
}

// Route coins and rewards

void PibboCommerceHubModal::LiveRideView::BuildRidePlayPanel(const PibboActiveOrder& order)
{
    if (!PibboCommerceEngine::IsLive(&order))
        return;
    std::string text;
    if (order.Stage == PibboEscrowStage::Completed)
    {
        const PibboRideLive* live = PibboRideLive::Instance();
        // The nullopt branch makes the whole expression a temporary optional, so this is a copy,
        // not a view into the bridge. Binding it to a const reference keeps it alive to the end of
        // the block.
        const auto& play = live ? live->LastPlay() : std::nullopt;
        // The last reward may still be that of an earlier trip. Comparing the order ids keeps the
        // waiting text up until the reward for this very order has come in.
        if (!play || !play->LastTrip || play->LastTrip->OrderId != order.ServerOrderId)
            text = T("Counting your rewards...", "Menghitung hadiah...");
        else
        {
            const RideLastTripDto& trip = *play->LastTrip;
            // A streak counts from the second day: 3 gives "3-day streak", while 1 adds nothing.
            // The separator is part of the string, so no loose dot is left behind.
            const std::string streak =
                play->StreakDays >= 2 ? Format(T("  •  {0}-day streak", "  •  Streak {0} hari"), play->StreakDays) : "";
            if (trip.Role == OrderRole::Driver)
                text = Format(T("Trip done: +{0} XP{1}{2}", "Trip selesai: +{0} XP{1}{2}"), trip.Xp,
                              trip.OnTime ? T(" • on time!", " • tepat waktu!") : std::string(), streak);
            else
                text =
                    Format(T("{0} route coins: +{1} XP{2}", "{0} koin rute: +{1} XP{2}"), trip.Coins, trip.Xp, streak);
            std::vector<std::string> earned;
            for (const RideBadgeDto& badge : play->Badges)
                if (badge.Earned)
                    earned.push_back(PibboLocale::T(badge.NameEn, badge.NameId));
            // The line break put in here is what the height check at the end looks for.
            if (!play->Badges.empty())
                text += "\n" + T("Badges: ", "Lencana: ") + Text::Join(earned, ", ");
        }
    }
    else if (!order.RideCoins.empty())
    {
        const int total = int(order.RideCoins.size());
        // During the trip the line counts progress, for example "3/8" when three of eight coins
        // are collected. Before it, only the total is shown.
        text = order.ServerStatus == OrderStatus::InTrip
                   ? Format(T("Route coins: {0}/{1}  •  keep riding!", "Koin rute: {0}/{1}  •  terus jalan!"),
                            PibboCommerceEngine::CollectedCoins(&order), total)
                   : Format(T("{0} route coins wait along the road", "{0} koin rute menunggu di jalan"), total);
    }
    if (text.empty())
        return;
    // Two lines need 120 units and one needs 64. The height is fixed, so it has to follow the
    // text.
    const bool twoLines = text.find('\n') != std::string::npos;
    _hub.MakeBlockText(_hub.Body(), "RidePlay", text, 36, HeadingFont(), NavyInk, twoLines ? 120 : 64, Align::Center);
}

// The coin indexes are not needed. The rebuild runs BuildRidePlayPanel again, and that asks the
// engine for the number collected.
void PibboCommerceHubModal::LiveRideView::OnRideCoins(const std::vector<int>&)
{
    _hub.RebuildFromEvent();
}

// The status line

std::string PibboCommerceHubModal::LiveRideView::StageLabel(Stage stage)
{
    switch (stage)
    {
    case Stage::Searching: return T("Searching for a driver", "Mencari driver");
    case Stage::AcceptedGrace: return T("Driver accepted (< 2 min)", "Driver menerima (< 2 menit)");
    case Stage::DriverEnRoute: return T("Driver on the way", "Driver menuju titik jemput");
    case Stage::DriverArrived: return T("Driver arrived", "Driver sudah tiba");
    case Stage::InTrip: return T("Trip in progress", "Perjalanan berjalan");
    default: return T("Finished", "Selesai");
    }
}

// Returns the stage label plus the most useful detail for it: waiting time, distance left, minutes
// to pickup or metres to pickup. Empty for orders that are not rides, and the bare label when the
// route geometry or the driver's position is not known.
std::string PibboCommerceHubModal::LiveRideView::DriverStatusLine(const PibboActiveOrder& order) const
{
    const PibboCommerceEngine* engine = Engine();
    if (!engine || order.ServiceType != PibboServiceType::Ride)
        return {};
    const Stage stage = engine->GetRideCancelStage(&order);
    const std::string base = StageLabel(stage);
    double lat = 0;
    double lon = 0;
    // The position is filled in by the second test, so lat and lon must not be read before this
    // line has passed.
    if (!order.HasRideGeometry || !engine->TryGetDriverPosition(lat, lon))
        return base;
    if (stage == Stage::DriverArrived)
    {
        // A negative wait is raised to 0 before it is split into minutes and seconds. 125 seconds
        // give 2 and 5, shown as "2:05".
        const auto waited = SaturateToInt64(std::max(0.0, engine->SecondsWaitedAtPickup(&order)));
        return base + Format(T("  •  waiting {0}:{1:00}", "  •  menunggu {0}:{1:00}"), waited / 60, waited % 60);
    }
    if (stage == Stage::InTrip)
    {
        // Measures along the route from the driver's position rather than straight to the
        // destination. Without a stored route the distance counts as 0.
        const double km = order.RoutePathLatLon ? PibboRideGeo::RemainingPathKm(*order.RoutePathLatLon, lat, lon) : 0;
        return base + "  •  " + Format("{0:F1}", km) + T(" km to destination", " km ke tujuan");
    }
    if (PibboCommerceEngine::IsLive(&order) && order.PickupEtaS > 0 && order.AcceptedUnix > 0)
    {
        // The arrival time is the moment of acceptance plus the promised seconds. Accepted at 1000
        // with an estimate of 300, the time 1119 leaves 181 seconds.
        const std::int64_t left = order.AcceptedUnix + order.PickupEtaS - Now();
        if (left < 1)
            return base + T("  •  arriving soon", "  •  segera tiba");
        // Rounds up to whole minutes, so the wait is not understated: 181 seconds give (181 + 59)
        // / 60 = 4, and 1 to 60 seconds give 1.
        const auto minutes = std::max<std::int64_t>(1, (left + 59) / 60);
        return base + Format(T("  •  pickup in ~{0} min", "  •  jemput ~{0} mnt"), minutes);
    }
    // Used when there is no server estimate. This is the direct distance over the ground, not the
    // road distance; 0.35 km becomes "350 m away".
    const double meters = PibboCommerceEngine::HaversineKm(lat, lon, order.PickupLat, order.PickupLon) * 1000;
    return base + Format(T("  •  {0:F0} m away", "  •  {0:F0} m lagi"), meters);
}

// Safety

void PibboCommerceHubModal::LiveRideView::BuildSafetyRow()
{
    const PibboSafetyLive* safety = PibboSafetyLive::Instance();
    Node& row = MakeHRow(_hub.Body(), "SafetyRow", TouchMin, 24, true);
    // Without a safety service the SOS counts as not open, and the button shows its normal hold
    // text.
    const bool sosOpen = safety && safety->OpenSos();
    // Gets no tap handler, so a short touch cannot trigger it by way of OnClick. AttachHold
    // receives the node and the label, which is set because the caption is never empty.
    const LabelledButton hold = _hub.MakeFlexBtn(row, "SosHold", sosOpen ? "SOS aktif" : T("Hold for SOS", "Tahan SOS"),
                                                 CoralPop, Color::White, 36, TouchMin, {}, CtaPlush);
    PibboSafetyOverlay::AttachHold(hold.button.GetNode(), hold.label,
                                   _hub.Guarded([this](const std::string& hint) { _hub.SetToast(hint, false); }));

    _hub.MakeFlexBtn(row, "ShareTrip", T("Share trip", "Bagikan"), SkyPrimary, NavyInk, 36, TouchMin, [this] {
        PibboSfx::PlayTap();
        // Looked up again at the tap, since the pointer read when the row was built may be out of
        // date by then.
        PibboSafetyLive* live = PibboSafetyLive::Instance();
        if (!live)
            return;
        _hub.SetToast(T("Making the link...", "Membuat tautan..."), false);
        // The link arrives later, so a toast covers the wait. The system share dialog opens only
        // after success; on failure the error text takes the toast's place.
        live->ShareTrip(_hub.Guarded([this](bool ok, const std::string& link, const std::string& error) {
            if (!ok)
                return _hub.SetToast(error, false);
            NativeShare::Share(
                T("I'm on a PibboRide. Follow my trip: ", "Aku sedang naik PibboRide. Pantau perjalananku: ") + link,
                "PibboRide", T("Share trip with", "Bagikan perjalanan ke"));
        }));
    });
    _hub.MakeFlexBtn(row, "SafetyContacts", T("Contacts", "Kontak"), SoftRowBg, NavyInk, 36, TouchMin,
                     [] {
                         PibboSfx::PlayTap();
                         PibboSafetyOverlay::ShowContacts();
                     },
                     {2.5f, -4});
}
} // namespace ZuviQuest::UI
