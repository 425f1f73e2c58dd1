/*
 * Draws the on/off switch for driver or helper work, the list of open helper jobs and the offer
 * popup, and passes taps on to the commerce engine or, for live ride offers, to PibboRideLive.
 * HubState is shared with the hub: a successful accept writes the service and tab into it and then
 * rebuilds the hub, so those fields must be set before RebuildAll. The popup's offer, root node
 * and timer nodes sit in the same state. Accepting an offer that has a ServerOfferId goes through
 * the live service, any other through the engine.
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Driver.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Toolkit/PibboThemeSystem.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The provider side: the Driver and Helper tabs, and the popup of a job offer with its 20-second clock.
namespace ZuviQuest::UI
{
namespace
{
constexpr Color OnWell{0.87f, 0.99f, 0.94f, 1};
constexpr Color OfferScrim{0.04f, 0.09f, 0.18f, 0.74f};
constexpr Color TrackColor{0.85f, 0.9f, 0.95f, 1};
constexpr Color DropInk{0.18f, 0.28f, 0.42f, 1};
constexpr Color NoteInk{0.32f, 0.42f, 0.54f, 1};
// Caps the cards, not the count: the list title still shows the full number of jobs.
constexpr int MaxJobCards = 5;
// Bond in velts shown on a job card when neither of the job's own bond fields holds at least 1.
constexpr std::int64_t JobDefaultBondVelts = 250'000'000;
constexpr float PopPeakScale = 1.04f;
constexpr float PopSeconds = 0.22f;

constexpr auto AvatarFallback = "PibboGo/Avatars/Avatar_BIBO";

// Looked up anew inside the click handlers instead of being captured, because they run after the
// view was built. The result can be null, so callers have to allow for that.
PibboCommerceEngine* Engine()
{
    return PibboCommerceEngine::Instance();
}
} // namespace

// One routine draws both tabs; the flag picks the role's name, its engine switch and the service
// whose live state counts. While the role is off the section ends after the status panel and the
// button that switches it on. Vehicle filter, bond line, jobs and actions exist only while it is
// on.
void PibboCommerceHubModal::DriverView::BuildDriverModeSection(bool isJastipHelper)
{
    PibboCommerceEngine* engine = Engine();
    const std::string role = isJastipHelper ? T("Helper", "Kurir") : "Driver";
    // A missing engine counts as off. The early return for the off state therefore also covers a
    // null engine, and the code after it can use the pointer without another test.
    const bool on = engine && (isJastipHelper ? engine->IsHelperModeOn() : engine->IsDriverModeOn());
    // Asked per service, so the two tabs can differ: one may show the live wording while the other
    // still shows the demo wording and its test button.
    const bool live =
        PibboCommerceEngine::IsServiceLive(isJastipHelper ? PibboServiceType::Jastip : PibboServiceType::Ride);

    Node& well = _hub.MakeRoundedPanel(_hub.Body(), "DriverStatusWell", on ? OnWell : SoftRowBg, {24, 24, 22, 22}, 14);
    Node& top = MakeHRow(well, "TopRow", 160, 24, false);
    SpritePtr avatar = PibboThemeSystem::GetCurrentCharacterAvatarSpriteStatic();
    Ui::Icon(top, "Avatar", avatar ? avatar : PibboAssets::LoadSprite(AvatarFallback), {.width = 108, .height = 108});
    Node& texts = Ui::Column(top, "TxtCol", {.spacing = 8, .align = Align::Left}, {.flexibleWidth = 1});
    const std::string heading =
        on ? T(role + " Mode ON", "Mode " + role + " AKTIF") : T(role + " Mode is OFF", "Mode " + role + " Nonaktif");
    _hub.MakeBlockText(texts, "Heading", heading, 40, HeadingFont(), on ? LiveInk : NavyInk, 54, Align::Left);
    // Off is tested first, so the quiet line shows whether or not the service is live; live or
    // demo matters only once the role is on.
    const std::string line =
        !on    ? T("100% quiet - zero popups until switched ON", "100% hening - 0 notifikasi sampai diaktifkan")
        : live ? T("Live dispatch active - ready for nearby jobs", "Dispatch live aktif - siap terima order")
               : T("Ready for nearby 20s order alerts (Demo)", "Siap menerima notifikasi order 20 dtk (Demo)");
    _hub.MakeBlockText(texts, "Line", line, 36, BodyFont(), SlateInk, 96, Align::Left);

    if (!on)
    {
        _hub.MakeFullCta(T("Go Online (" + role + " ON)", "Aktifkan (" + role + " ON)"), MintAccent, NavyInk,
                         [isJastipHelper] {
                             PibboSfx::PlayCoin();
                             PibboCommerceEngine* e = Engine();
                             if (!e)
                                 return;
                             // A driver needs just the switch. A helper on a live backend also
                             // triggers a fetch of the open jobs, so that the list does not have
                             // to wait for a tap on Refresh. The empty callback means that this
                             // fetch reports nothing to the user from here.
                             if (!isJastipHelper)
                                 return e->SetDriverModeOn(true);
                             e->SetHelperModeOn(true);
                             if (e->JastipBackendLive())
                                 e->RefreshJastipOpenOffers({});
                         });
        return;
    }

    Node& vehicles = MakeHRow(_hub.Body(), "DriverVehFilter", TouchMin, 24, true);
    const PibboVehicleType filter = engine->DriverVehicleFilter();
    // Makes the handler for one vehicle type. The type is captured by value because the handler
    // runs after this function has returned. It only writes the engine's filter and does not
    // rebuild the view itself.
    const auto vehicle = [](PibboVehicleType type) {
        return [type] {
            PibboSfx::PlayTap();
            if (PibboCommerceEngine* e = Engine())
                e->SetDriverVehicleFilter(type);
        };
    };
    _hub.MakeFlexBtn(vehicles, "VehMotor", "Motor", filter == PibboVehicleType::Motor ? SunnyGold : SoftRowBg, NavyInk,
                     40, TouchMin, vehicle(PibboVehicleType::Motor), TilePlush);
    _hub.MakeFlexBtn(vehicles, "VehCar", T("Car", "Mobil"), filter == PibboVehicleType::Mobil ? SunnyGold : SoftRowBg,
                     NavyInk, 40, TouchMin, vehicle(PibboVehicleType::Mobil), TilePlush);

    // The amounts are part of the fixed texts and are not read from the engine, so a change to
    // JobDefaultBondVelts or to a job's bond leaves them as they are.
    const std::string bond =
        !live ? T("Demo Bond: Tier 0 (10 KVN) - HUD badge active", "Demo Bond: Tier 0 (10 KVN) - Badge HUD aktif")
        : isJastipHelper ? T("Server Bond: 2.50 KVN - Live Escrow", "Bond Server: 2.50 KVN - Escrow Live")
                         : T("Server Bond: 2.00 KVN - Live Escrow", "Bond Server: 2.00 KVN - Escrow Live");
    _hub.MakeBlockText(_hub.Body(), "BondHint", bond, 36, BodyFont(), SlateInk, 92, Align::Center);

    if (isJastipHelper && live)
        BuildOpenJobsList(*engine);

    Node& actions = MakeHRow(_hub.Body(), "DriverActions", TouchMin, 24, true);
    // Simulated offers belong to demo mode; with the service live the row holds only the offline
    // button.
    if (!live)
        _hub.MakeFlexBtn(actions, "TestAlert", T("Test Incoming Alert", "Tes Order Masuk"), SkyPrimary, NavyInk, 38,
                         TouchMin, [isJastipHelper] {
                             if (PibboCommerceEngine* e = Engine())
                                 e->TriggerDemoIncomingOffer(isJastipHelper);
                         });
    _hub.MakeFlexBtn(
        actions, "GoOffline", T("Go Offline", "Matikan"), SoftRowBg, CoralPop, 38, TouchMin,
        [isJastipHelper] {
            PibboSfx::PlayTap();
            PibboCommerceEngine* e = Engine();
            if (!e)
                return;
            if (isJastipHelper)
                e->SetHelperModeOn(false);
            else
                e->SetDriverModeOn(false);
        },
        TilePlush);
}

// Draws the offers the engine already holds and fetches nothing by itself; the Refresh button asks
// for a new list.
void PibboCommerceHubModal::DriverView::BuildOpenJobsList(PibboCommerceEngine& engine)
{
    const auto& jobs = engine.LiveJastipOpenOffers();
    Node& header = MakeHRow(_hub.Body(), "LiveOffersHdr", TouchMin, 24, false);
    UiLabel& title =
        _hub.MakeFlexText(header, "Title", Format(T("Open Jobs ({0})", "Order Tersedia ({0})"), jobs.size()), 40,
                          HeadingFont(), NavyInk, Align::Left);
    Ui::SetLayout(title, {.flexibleWidth = 1});
    _hub.MakeFixedBtn(header, "RefreshJobsBtn", T("Refresh", "Muat Ulang"), SkyPrimary, NavyInk, 36, 220, TouchMin,
                      [this] {
                          PibboSfx::PlayTap();
                          PibboCommerceEngine* e = Engine();
                          if (!e)
                              return;
                          _hub.SetLoading(T("Loading open jobs...", "Memuat order..."));
                          e->RefreshJastipOpenOffers(_hub.Guarded([this](bool ok, const std::string& message) {
                              _hub.LiveToast(ok, message.empty() ? T("Jobs updated", "Daftar diperbarui") : message);
                          }));
                      },
                      {3, -5});
    if (jobs.empty())
    {
        _hub.MakeBlockText(_hub.Body(), "NoJobs", T("No open Jastip jobs yet.", "Belum ada order Jastip terbuka."), 36,
                           BodyFont(), MutedInk, 64, Align::Center);
        return;
    }
    // With 8 jobs the title says 8 while cards 0 to 4 are built; with 2 jobs the size is the
    // smaller bound and two cards appear. The size is cast so that the loop compares int with int.
    for (int i = 0; i < std::min<int>(MaxJobCards, int(jobs.size())); ++i)
        BuildOpenJobCard(jobs[std::size_t(i)], i);
}

// The index only gives the panel and its button distinct node names; accepting goes by the job's
// Id.
void PibboCommerceHubModal::DriverView::BuildOpenJobCard(const JastipOrderDto& job, int index)
{
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), Format("OpenJob_{0}", index), SoftRowBg, {22, 22, 18, 18}, 14);
    // The nested Store and Drop records win when they are present and carry a text; otherwise the
    // flat fields of the job are used. A store record with an empty name thus falls back to
    // StoreName.
    const std::string store = job.Store && !job.Store->Name.empty() ? job.Store->Name : job.StoreName;
    const std::string drop = job.Drop && !job.Drop->Label.empty() ? job.Drop->Label : job.DropLabel;
    _hub.MakeBlockText(card, "Route", store + " -> " + drop, 38, HeadingFont(), NavyInk, 88, Align::Left);

    // Both conditions are needed for the partner tag. A job with a PartnerId that still requires a
    // cash advance gets the other text, with the item ceiling as the rough sum to advance. A
    // missing ceiling is formatted as 0.
    if (!job.RequiresCashAdvance && !job.PartnerId.empty())
        _hub.MakeBlockText(card, "ModeTag", T("Partner (Store Paid)", "Mitra (Dibayar ke Toko)"), 36, BodyFont(), OkInk,
                           68, Align::Left);
    else
    {
        const std::string ceiling = PibboCommerceEngine::FormatKusd(job.ItemCeilingKusdUnits.value_or(0));
        _hub.MakeBlockText(
            card, "ModeTag",
            T("Non-Partner (Cash Advance ~" + ceiling + ")", "Non-Mitra (Talang Tunai ~" + ceiling + ")"), 36,
            BodyFont(), CashInk, 68, Align::Left);
    }

    // Adds the two fees and the tip and leaves out the price of the items. Absent fields count as
    // 0: a delivery fee of 1,200,000 units, a service fee of 300,000 and no tip give 1,500,000.
    const std::int64_t pay =
        job.DeliveryFeeKusdUnits.value_or(0) + job.ServiceFeeKusdUnits.value_or(0) + job.TipKusdUnits.value_or(0);
    const std::string asset = job.PaymentAsset.empty() ? "KVN" : Text::ToUpper(job.PaymentAsset);
    _hub.MakeBlockText(card, "Meta",
                       job.ItemsSummary + "  |  " + PibboCommerceEngine::FormatKusd(pay) + " (" + asset + ")", 36,
                       BodyFont(), TealInk, 88, Align::Left);

    std::int64_t bond = JobDefaultBondVelts;
    // BondRequiredKvnVelts outranks BondVelts, and absent, zero or negative values are passed
    // over. With the first absent and the second at 200,000,000 the card shows 200,000,000; with
    // both at 0 it keeps the default of 250,000,000. The test for at least 1 also proves that the
    // optional holds a value before it is dereferenced.
    if (job.BondRequiredKvnVelts.value_or(0) >= 1)
        bond = *job.BondRequiredKvnVelts;
    else if (job.BondVelts.value_or(0) >= 1)
        bond = *job.BondVelts;
    const std::string bondText = PibboCommerceEngine::FormatKvnCompact(bond);
    _hub.MakeBlockText(card, "BondSla",
                       T("Bond: " + bondText + "  •  5m Bond SLA", "Bond: " + bondText + "  •  Batas 5 mnt Kunci Bond"),
                       36, BodyFont(), CoralPop, 64, Align::Left);
    // The id is copied into the handler, so a tap does not depend on the job reference still being
    // valid after a refresh of the list.
    _hub.MakeFlexBtn(card, Format("AcceptJob_{0}", index), T("Accept Job", "Ambil Order"), MintAccent, NavyInk, 40,
                     TouchMin, [this, id = job.Id] {
                         PibboSfx::PlayTap();
                         AcceptOpenJob(id);
                     });
}

// The view changes only when the engine confirms: success opens the order tab of Jastip, while a
// failure leaves the player on the list. The toast carries the engine's message in both cases.
void PibboCommerceHubModal::DriverView::AcceptOpenJob(const std::string& jobId)
{
    PibboCommerceEngine* engine = Engine();
    if (!engine)
        return;
    _hub.SetLoading(T("Accepting job...", "Mengambil order..."));
    engine->AcceptLiveJastipOffer(jobId, _hub.Guarded([this](bool ok, const std::string& message) {
        if (ok)
        {
            _state.Home = false;
            _state.Service = PibboServiceType::Jastip;
            _state.ActiveJastipTab = JastipTab::Order;
            _hub.RebuildAll();
        }
        _hub.LiveToast(ok, message);
    }));
}

// The offer popup

void PibboCommerceHubModal::DriverView::HandleIncomingOfferChanged(OfferPtr offer)
{
    // A null offer means that there is nothing to answer any more, so it closes the popup.
    if (offer)
        ShowIncomingOfferPopup(offer);
    else
        DismissIncomingOfferPopup();
}

// Replaces whatever popup is open, so at most one exists. The dismissal clears _state.ShownOffer,
// so do not pass that very field in as the argument: the reference would be null afterwards.
// HandleIncomingOfferChanged passes its own copy.
void PibboCommerceHubModal::DriverView::ShowIncomingOfferPopup(const OfferPtr& offer)
{
    DismissIncomingOfferPopup();
    if (!_hub.HasScreen() || !offer)
        return;
    _state.ShownOffer = offer;
    Node& overlay = Ui::Image(_hub, "IncomingOfferOverlay", {.color = OfferScrim}).GetNode();
    // As the last sibling the overlay is drawn over the rest of the hub, including content built
    // before it.
    overlay.SetAsLastSibling();
    _state.OfferPopup = overlay;

    Node& card = Card(overlay, "OfferCard",
                      {.color = CreamCard, .radius = 44, .outline = 4.5f, .spacing = 24, .padding = {28, 28, 26, 28}},
                      Ui::Span({0.04f, 0.5f}, {0.96f, 0.5f}));
    Ui::MakeColumn(card, {.spacing = 24, .padding = {28, 28, 26, 28}, .fitHeight = true});

    Node& header = MakeHRow(card, "OfferHdr", 76, 16, false);
    const bool ride = offer->ServiceType == PibboServiceType::Ride;
    UiLabel& title = _hub.MakeFlexText(header, "Title",
                                       ride ? T("Incoming PibboRide!", "Order PibboRide Masuk!")
                                            : T("Incoming PibboJastip!", "Order PibboJastip Masuk!"),
                                       40, HeadingFont(), NavyInk, Align::Left);
    Ui::SetLayout(title, {.flexibleWidth = 1});
    // The timer label and the fill below are kept in the shared state because the countdown has to
    // reach them after this function has ended. The starting text is only a first value.
    _state.OfferTimerText = Pill(header, "TimerPill", "20s", SunnyGold, {.fontSize = 38, .radius = 34, .outline = 3},
                                 {.width = 128, .height = 72});

    UiImage& track = Panel(card, "TimerTrack", {.color = TrackColor, .radius = 9, .hit = false}, {.height = 18});
    _state.OfferTimerFill = Ui::RectOf(Panel(track, "Fill", {.color = MintAccent, .radius = 9, .hit = false}));

    Node& well = _hub.MakeRoundedPanel(card, "OfferWell", WellFill, {24, 24, 20, 20}, 14);
    _hub.MakeBlockText(well, "Who",
                       Format("{0}  •  {1}  •  +{2}", offer->CustomerName, VehicleName(offer->Vehicle),
                              PibboCommerceEngine::FormatKusd(offer->PayoutKusdUnits)),
                       38, HeadingFont(), NavyInk, 96, Align::Left);
    _hub.MakeBlockText(well, "Pickup", Format("Pickup: {0} ({1:F1} km)", offer->PickupLabel, offer->PickupDistanceKm),
                       36, BodyFont(), DeepTealInk, 92, Align::Left);
    _hub.MakeBlockText(
        well, "Drop",
        Format("Drop-off: {0} ({1:F1} km • {2}m)", offer->DestinationLabel, offer->TripDistanceKm, offer->EtaMinutes),
        36, BodyFont(), DropInk, 92, Align::Left);
    if (!offer->Note.empty())
        _hub.MakeBlockText(well, "Note", "Note: \"" + offer->Note + "\"", 36, BodyFont(), NoteInk, 92, Align::Left);

    Node& buttons = MakeHRow(card, "OfferBtns", TouchMin, 24, true);
    _hub.MakeFlexBtn(
        buttons, "Decline", T("Decline", "Tolak"), CoralPop, Color::White, 40, TouchMin,
        [this] {
            PibboSfx::PlayTap();
            DeclineShownOffer();
        },
        CtaPlush);
    _hub.MakeFlexBtn(
        buttons, "Accept", T("Accept", "Terima"), MintAccent, NavyInk, 40, TouchMin, [this] { AcceptShownOffer(); },
        CtaPlush);
    // Runs once right away so the clock does not wait for the next update. It has to come after
    // the offer, the label and the fill have been stored.
    _hub.UpdateOfferCountdown();
    PibboSpringMotion::PulsePop(card, PopPeakScale, PopSeconds);
}

// Can be called with no popup open, which ShowIncomingOfferPopup relies on. The offer and the
// timer pointers are cleared before the node is destroyed, so that the state does not keep
// pointers into a destroyed popup.
void PibboCommerceHubModal::DriverView::DismissIncomingOfferPopup()
{
    _state.ShownOffer.reset();
    _state.OfferTimerFill = nullptr;
    _state.OfferTimerText = nullptr;
    if (Node* popup = _state.OfferPopup.Get())
        popup->Destroy();
    _state.OfferPopup = nullptr;
}

void PibboCommerceHubModal::DriverView::DeclineShownOffer()
{
    // The local copy keeps the offer alive should the shown one be cleared during the calls below.
    const OfferPtr offer = _state.ShownOffer;
    // Only an offer with a server id is declined at the live service. The engine is told in both
    // cases, and the popup closes without waiting for an answer.
    if (offer && !offer->ServerOfferId.empty())
        if (PibboRideLive* live = PibboRideLive::Instance())
            live->DeclineOffer(offer);
    if (PibboCommerceEngine* engine = Engine())
        engine->DeclineIncomingOffer();
    DismissIncomingOfferPopup();
}

void PibboCommerceHubModal::DriverView::AcceptShownOffer()
{
    // The copy must be taken before the dismissal, which resets ShownOffer. Closing first also
    // means that a second tap finds no offer and ends at the null test.
    const OfferPtr offer = _state.ShownOffer;
    DismissIncomingOfferPopup();
    if (!offer)
        return;
    if (!offer->ServerOfferId.empty())
        return AcceptLiveOffer(offer);
    PibboCommerceEngine* engine = Engine();
    // The demo path gets its order back at once. Without an engine, or when the engine returns no
    // order, the popup is closed and the hub stays where it was.
    const OrderPtr order = engine ? engine->AcceptIncomingOffer(offer) : nullptr;
    if (!order)
        return;
    PibboGpsTrackerSystem::TrackPibboRide(offer->PickupLabel, offer->PickupLat, offer->PickupLon);
    // Both tab fields are set, so the order tab opens whichever service the new order belongs to.
    _state.Home = false;
    _state.Service = order->ServiceType;
    _state.ActiveRideTab = RideTab::Order;
    _state.ActiveJastipTab = JastipTab::Order;
    _hub.RebuildAll();
    _hub.SetToast(T("Order accepted! Follow GPS to pickup.", "Order diterima! Ikuti GPS ke titik jemput."), false);
}

// Unlike the demo path, tracking and the change of view wait for the server's answer; a refusal
// only shows its message.
void PibboCommerceHubModal::DriverView::AcceptLiveOffer(const OfferPtr& offer)
{
    _hub.SetToast(T("Accepting...", "Menerima..."), false);
    PibboRideLive* live = PibboRideLive::Instance();
    if (!live)
        return;
    // The offer is captured by value because ShownOffer has already been cleared, and the pickup
    // point is still needed when the answer arrives.
    live->AcceptOffer(offer, _hub.Guarded([this, offer](bool ok, const std::string& message) {
        if (!ok)
            return _hub.LiveToast(false, message);
        PibboGpsTrackerSystem::TrackPibboRide(offer->PickupLabel, offer->PickupLat, offer->PickupLon);
        _state.Home = false;
        _state.Service = PibboServiceType::Ride;
        _state.ActiveRideTab = RideTab::Order;
        _hub.RebuildAll();
        _hub.SetToast(
            T("Order accepted! Follow the route to the pickup.", "Order diterima! Ikuti rute ke titik jemput."), false);
    }));
}
} // namespace ZuviQuest::UI
