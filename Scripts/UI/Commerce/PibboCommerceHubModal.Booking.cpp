/*
 * Builds the ride's Book tab from the hub's state and turns its two points into a booking. Button
 * handlers write a point, vehicle or asset into that state, ask for a new route or price, and the
 * build methods read the result on the next rebuild. The pickup goes through CurrentPickupPoint,
 * so the map, the presets and the booking agree on it. Booking passes its gates in order: the held
 * route must belong to the current points, then lie in range, and with the live backend a fresh
 * server quote must be held too. Without that backend the order is locked locally at once.
 */
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Booking.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Scripts/Map/PibboRideRouteRenderer.h"
#include "Scripts/Network/PibboRideApi.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Order.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Commerce/PibboRideMapPicker.h"
#include "Scripts/UI/Commerce/PibboRideRoutePeek.h"
#include "Scripts/UI/Commerce/PibboRideWorldPicker.h"
#include "Scripts/UI/Safety/PibboSafetyOverlay.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The ride Book tab: its two points, its sections and booking. The road route and the quotes are Booking.Quote.cpp's.
namespace ZuviQuest::UI
{
namespace
{
// Used as the pickup while GPS has no real fix. It travels with the source DemoFallback, by which
// FollowPickupSource tells it from a real position.
constexpr double SampleLat = 1.1286;
constexpr double SampleLon = 104.0545;
constexpr Color NoteChipOutline{0.16f, 0.24f, 0.36f, 0.48f};
constexpr float VehicleCardHeight = 256;
constexpr float MapButtonWidth = 156;

constexpr auto IconMotor = "PibboGo/Phase4/Icon_PibboRideMotor";
constexpr auto IconCar = "PibboGo/Phase4/Icon_PibboRideCar";
} // namespace

// Points

PibboRidePoint PibboCommerceHubModal::BookingView::LivePickupPoint()
{
    // A running service is not enough: without a real fix its coordinates are not used, and the
    // sample point below is returned instead.
    if (const GPSLocationService* gps = GPSLocationService::Instance(); gps && gps->HasRealFix())
        return {gps->CurrentLatitude(), gps->CurrentLongitude(), T("My Live GPS", "GPS Saya"),
                PibboRidePointSource::Gps};
    return {SampleLat, SampleLon, T("Sample location (no GPS)", "Lokasi contoh (tanpa GPS)"),
            PibboRidePointSource::DemoFallback};
}

PibboRidePoint PibboCommerceHubModal::BookingView::CurrentPickupPoint()
{
    if (_pickupPoint)
        return *_pickupPoint;
    // The snapshot comes before the live position so that the pickup holds still between route
    // refreshes. Read live here, a few metres of movement could change the points and leave the
    // held route no longer matching them.
    if (_gpsSnapshot)
        return *_gpsSnapshot;
    return LivePickupPoint();
}

std::string PibboCommerceHubModal::BookingView::LabelOr(const std::string& typed, const PibboRidePoint& point)
{
    // Text of blanks alone counts as empty: "   " gives the point's own label, while " Home "
    // gives "Home".
    const std::string trimmed = Text::Trim(typed);
    return trimmed.empty() ? point.Label : trimmed;
}

void PibboCommerceHubModal::BookingView::FollowPickupSource()
{
    // A sample point must never pass for the player's position: while the player has not typed a pickup, its text
    // names where the pickup really comes from.
    if (_pickupPoint || Text::Trim(_state.PickupText) != Text::Trim(_state.AutoPickupText))
        return;
    const PibboRidePoint pickup = CurrentPickupPoint();
    _state.PickupText =
        pickup.Source == PibboRidePointSource::DemoFallback ? pickup.Label : T("My Live GPS", "GPS Saya Sekarang");
    // The copy must be written together with the text, because their equality is how the next call
    // knows that the player typed nothing. Once the player types "Home", the two differ and the
    // text is left alone from then on.
    _state.AutoPickupText = _state.PickupText;
}

// The Book tab

void PibboCommerceHubModal::BookingView::BuildRideBookSection()
{
    BuildVisualRouteSpineCard(T("PICKUP", "JEMPUT"), T("My Live GPS", "GPS Saya"), T("DESTINATION", "TUJUAN"),
                              T("Where to? Type destination...", "Mau ke mana? Ketik tujuan..."));
    BuildCollapsibleNoteChip(T("+ Add driver note", "+ Tambah catatan driver"),
                             T("e.g. Wearing mint hoodie at West Gate...", "mis. Pakai jaket mint di Pintu Barat..."));
    BuildVehicleCards();
    BuildAssetSelectorRow();
    // Read once, so that the price card, the button's price and the contacts row of one build all
    // follow the same mode.
    const bool live = PibboCommerceEngine::RideBackendLive();
    if (live)
        BuildServerPriceCard();
    else
        BuildRateLine();
    // In live mode the button shows the server's price or "...", and does not fall back to the
    // local estimate. It can still be tapped while it shows "...": BookLiveRide then fetches the
    // price instead of booking.
    const std::string price = live ? (HasFreshServerQuote() ? FormatLiveRideQuoteForToken(_serverQuote) : "...")
                                   : FormatShortPrice(_state.CurrentQuote);
    _hub.MakeFullCta(T("Book Ride  •  ", "Pesan Ride  •  ") + price, MintAccent, NavyInk, [this] { BookRide(); });
    if (live)
        BuildSafetyContactsRow();
}

void PibboCommerceHubModal::BookingView::BuildVisualRouteSpineCard(const std::string& pickupCaption,
                                                                   const std::string& pickupPlaceholder,
                                                                   const std::string& destCaption,
                                                                   const std::string& destPlaceholder)
{
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "RouteSpineCard", SoftRowBg, {22, 22, 20, 18}, 12);
    BuildRouteEndRow(card, true, pickupCaption, pickupPlaceholder);
    Node& destRow = BuildRouteEndRow(card, false, destCaption, destPlaceholder);
    // The preset button goes into the destination's row, after the map button that
    // BuildRouteEndRow has already put there.
    _hub.MakeFixedBtn(
        destRow, "PresetBtn", T("Preset", "Pilih"), SunnyGold, NavyInk, 36, MapButtonWidth, TouchMin,
        [this] {
            PibboSfx::PlayTap();
            NextPreset();
        },
        TilePlush);

    // The range flag describes the held route, so it counts only while that route belongs to the
    // current points. After a point changes, the old verdict must not colour the line for the new
    // one.
    const bool outOfRange = RouteMatchesPoints() && _state.Route.OutOfRange;
    _hub.MakeBlockText(card, "RouteMeta", RouteMetaLine(), 36, BodyFont(), outOfRange ? CoralPop : SteelInk, 92,
                       Align::Left);
}

Node& PibboCommerceHubModal::BookingView::BuildRouteEndRow(Node& card, bool isPickup, const std::string& caption,
                                                           const std::string& placeholder)
{
    // Prefix of the node names, which keeps the two rows apart: "PickupIn" and "PickupMapBtn"
    // against "DestIn" and "DestMapBtn".
    const std::string end = isPickup ? "Pickup" : "Dest";
    // A reference into the hub's state and not a copy, since it is handed to KeepText along with
    // the input; a local string would be gone once this method returns.
    std::string& field = isPickup ? _state.PickupText : _state.DestText;
    _hub.MakeBlockText(card, end + "Caption", caption, 36, HeadingFont(), isPickup ? GoodGreen : CoralPop, 48,
                       Align::Left);
    Node& row = MakeHRow(card, end + "Row", TouchMin, 24, false);
    // The pickup's dot is filled, the destination's hollow.
    _hub.MakeTrueCircleDot(row, isPickup ? MintAccent : CoralPop, !isPickup);
    _hub.KeepText(_hub.MakeTallInput(row, end + "In", field, placeholder, TouchMin, true), field);
    _hub.MakeFixedBtn(
        row, end + "MapBtn", T("Map", "Peta"), SkyPrimary, NavyInk, 36, MapButtonWidth, TouchMin,
        [this, isPickup] {
            PibboSfx::PlayTap();
            OpenMapPicker(isPickup);
        },
        TilePlush);
    return row;
}

void PibboCommerceHubModal::BookingView::BuildCollapsibleNoteChip(const std::string& chipLabel,
                                                                  const std::string& placeholder)
{
    // The flag lives in the view and not in the nodes, so the choice between chip and input
    // outlasts the rebuild that each button triggers.
    if (!_noteExpanded)
    {
        // A saved note replaces the invitation, so the player sees it without opening the field:
        // "Blue gate" shows as "Note: Blue gate".
        const std::string label = _state.NoteText.empty() ? chipLabel : "Note: " + _state.NoteText;
        Button& chip = _hub.MakeFlexBtn(_hub.Body(), "NoteChip", label, IceFill, SteelInk, TabFontSize, TouchMin,
                                        [this] {
                                            PibboSfx::PlayTap();
                                            _noteExpanded = true;
                                            _hub.RebuildAll();
                                        },
                                        {0, -4});
        AddOutline(chip, NoteChipOutline, 2.2f);
        return;
    }
    Node& row = MakeHRow(_hub.Body(), "NoteRow", TouchMin, 24, false);
    InputField& input = _hub.MakeTallInput(row, "NoteInput", _state.NoteText, placeholder, TouchMin, true);
    _hub.KeepText(input, _state.NoteText);
    // The handler runs long after this build, so it holds a Ref that it can test instead of a
    // plain reference to a node that may be gone.
    const Ref<InputField> inputRef = input;
    _hub.MakeFixedBtn(row, "HideNote", T("Done", "Siap"), MintAccent, NavyInk, TabFontSize, TouchMin, TouchMin,
                      [this, inputRef] {
                          PibboSfx::PlayTap();
                          // The text has to be read before the rebuild, which makes the chip from
                          // NoteText. If the input no longer exists, the note keeps the value
                          // already in the state.
                          if (inputRef.IsAlive())
                              _state.NoteText = Text::Trim(inputRef->Text());
                          _noteExpanded = false;
                          _hub.RebuildAll();
                      });
}

void PibboCommerceHubModal::BookingView::BuildVehicleCards()
{
    Node& row = MakeHRow(_hub.Body(), "VehicleCards", VehicleCardHeight, 24, true);
    // Both vehicles are estimated on the same route and asset, whichever is chosen, so the player
    // can compare them. The minutes on the cards come from these local estimates in live mode too.
    const CommerceFareQuote motor =
        PibboCommerceEngine::CalculateRideQuote(&_state.Route, PibboVehicleType::Motor, _state.Token);
    const CommerceFareQuote car =
        PibboCommerceEngine::CalculateRideQuote(&_state.Route, PibboVehicleType::Mobil, _state.Token);
    // Makes the click handler for one vehicle. The choice is stored first, so that both the price
    // request and the rebuild already see the new vehicle.
    const auto choose = [this](PibboVehicleType vehicle) {
        return [this, vehicle] {
            _state.Vehicle = vehicle;
            RequestServerQuote();
            _hub.RebuildAll();
        };
    };
    BuildVehicleChoiceCard(row, "PibboMotor", IconMotor, VehiclePrice(PibboVehicleType::Motor, motor),
                           Format("{0} min", motor.EtaMinutes), _state.Vehicle == PibboVehicleType::Motor,
                           choose(PibboVehicleType::Motor));
    BuildVehicleChoiceCard(row, T("PibboCar", "PibboMobil"), IconCar, VehiclePrice(PibboVehicleType::Mobil, car),
                           Format("{0} min", car.EtaMinutes), _state.Vehicle == PibboVehicleType::Mobil,
                           choose(PibboVehicleType::Mobil));
}

void PibboCommerceHubModal::BookingView::BuildVehicleChoiceCard(Node& parent, const std::string& title,
                                                                std::string_view iconPath, const std::string& price,
                                                                const std::string& eta, bool active,
                                                                std::function<void()> onClick)
{
    // The card itself is the button and gets an empty label of its own; the icon, title and price
    // are laid over it as children.
    Button& card = _hub.MakeFlexBtn(
        parent, "Veh_" + title, {}, active ? MintHighlight : SoftRowBg, NavyInk, 36, VehicleCardHeight,
        [onClick = std::move(onClick)] {
            PibboSfx::PlayTap();
            onClick();
        },
        active ? PlushStyle{3.8f, -6} : PlushStyle{2.6f, -4});
    Ui::Icon(card, "Icon", PibboAssets::LoadSprite(iconPath), Ui::At({0.5f, 0.7f}, {0, 0}, {108, 108}));
    MakeAnchoredText(card, "Title", title, 38, HeadingFont(), NavyInk, {0.5f, 0.34f}, {380, 46});
    MakeAnchoredText(card, "Price", price + " • " + eta, 36, HeadingFont(), SeaInk, {0.5f, 0.13f}, {380, 44});
}

void PibboCommerceHubModal::BookingView::BuildAssetSelectorRow()
{
    _hub.MakeBlockText(_hub.Body(), "AssetTitle", T("Payment Asset", "Aset Pembayaran"), 36, HeadingFont(), NavyInk, 48,
                       Align::Left);
    Node& row = MakeHRow(_hub.Body(), "AssetSelectorRow", TouchMin, 24, true);
    const std::array<std::pair<std::string, KorvaneSettlementToken>, 3> assets{
        {{"KUSD", KorvaneSettlementToken::KUSD},
         {"KVN", KorvaneSettlementToken::KVN},
         {"PIBBO", KorvaneSettlementToken::PIBBO}}};
    for (const auto& [label, token] : assets)
    {
        const bool selected = _state.Token == token;
        _hub.MakeFlexBtn(
            row, "Asset_" + label, label, selected ? SunnyGold : SoftRowBg, NavyInk, TabFontSize, TouchMin,
            [this, token] {
                PibboSfx::PlayTap();
                // The asset is stored in the state even when no engine exists, because the price
                // texts and BookLiveRide read it from there.
                _state.Token = token;
                if (PibboCommerceEngine* engine = PibboCommerceEngine::Instance())
                    engine->SetSelectedOrderAsset(token);
                // The rate line and the Book button read the current quote during the rebuild, so
                // recomputing has to come before it.
                RecomputeQuote();
                _hub.RebuildAll();
            },
            selected ? PrimaryPlush : PlushStyle{2.4f, -3});
    }
}

void PibboCommerceHubModal::BookingView::BuildRateLine()
{
    // Without a local quote there is nothing to total, and the whole box is left out rather than
    // shown empty.
    if (!_state.CurrentQuote)
        return;
    Node& box = _hub.MakeRoundedPanel(_hub.Body(), "RateBox", SoftRowBg, {22, 22, 16, 16}, 8);
    _hub.MakeBlockText(box, "Total", PibboCommerceEngine::FormatSettlement(&*_state.CurrentQuote), 38, HeadingFont(),
                       NavyInk, 52, Align::Left);
    _hub.MakeBlockText(box, "Rate", RateLine(_state.CurrentQuote), 36, BodyFont(), SlateInk, 104, Align::Left);
}

void PibboCommerceHubModal::BookingView::BuildServerPriceCard()
{
    Node& card = _hub.MakeRoundedPanel(_hub.Body(), "ServerPrice", SoftRowBg, {22, 22, 16, 16}, 8);
    // The card has three states, tested in this order: a fresh quote, waiting, and an error. A
    // fresh quote therefore wins over an error text that is still held.
    if (HasFreshServerQuote())
    {
        const RideQuoteDto& quote = *_serverQuote;
        // The fare breakdown is optional. Without it the KUSD amount is shown as zero, while the
        // KVN total still comes from the quote.
        const std::int64_t kusd = quote.Fare ? quote.Fare->TotalKusdUnits : 0;
        const std::string total =
            _state.Token == KorvaneSettlementToken::KVN
                ? PibboCommerceEngine::FormatKvnWithKusd(quote.TotalKvnVelts, kusd)
                : FormatLiveRideQuoteForToken(_serverQuote) + " (~ " + PibboCommerceEngine::FormatKusd(kusd) + ")";
        _hub.MakeBlockText(card, "Total", total, 38, HeadingFont(), NavyInk, 52, Align::Left);
        const std::string km = PibboRideApi::Km(quote.DistanceM);
        // Whole minutes, rounded down but at least 1: 750 s gives 12, and 45 s gives 1 instead of
        // 0.
        const int minutes = std::max(1, quote.DurationS / 60);
        _hub.MakeBlockText(
            card, "Final",
            Format(T("Final price • {0} km by road • ~{1} min", "Harga final • {0} km lewat jalan • ~{1} mnt"), km,
                   minutes),
            36, BodyFont(), SlateInk, 104, Align::Left);
    }
    else if (_serverQuoteError.empty())
    {
        // Building the card starts the request itself when none is marked as under way. Without
        // this test each rebuild during the wait would ask again.
        if (_quotingKey.empty())
            RequestServerQuote();
        _hub.MakeWaitingLine(card, "Waiting",
                             T("Getting the final price by road...", "Menghitung harga final lewat jalan..."));
    }
    else
    {
        // After an error the card sends no request by itself, so rebuilds do not hammer a failing
        // service; the player asks again with the button.
        _hub.MakeBlockText(card, "Error", T("Price not available: ", "Harga belum tersedia: ") + _serverQuoteError, 36,
                           BodyFont(), CoralPop, 104, Align::Left);
        _hub.MakeFlexBtn(card, "RetryPrice", T("Try again", "Coba lagi"), SkyPrimary, NavyInk, 36, TouchMin, [this] {
            PibboSfx::PlayTap();
            // Clearing the error first moves the rebuilt card from this branch to the waiting
            // line.
            _serverQuoteError.clear();
            RequestServerQuote();
            _hub.RebuildAll();
        });
    }
    // This button depends on the route and not on the price, so it can also stand under a waiting
    // or failed price card. The path may be absent, so the null test must precede the size: 3
    // entries give no button, 4 do.
    if (RouteMatchesPoints() && !_state.Route.OutOfRange && _state.Route.PathLatLon &&
        _state.Route.PathLatLon->size() >= 4)
        _hub.MakeFlexBtn(_hub.Body(), "ViewRoute", T("See route on map", "Lihat rute di peta"), SkyPrimary, NavyInk, 36,
                         TouchMin, [this] {
                             PibboSfx::PlayTap();
                             OpenRoutePeek();
                         });
}

void PibboCommerceHubModal::BookingView::BuildSafetyContactsRow()
{
    // May be null. The button is built all the same, with the text for no contacts, and no request
    // is sent.
    PibboSafetyLive* safety = PibboSafetyLive::Instance();
    Node& row = MakeHRow(_hub.Body(), "SafetyContactsRow", TouchMin, 24, true);
    // Each build replaces the stored label, so a late answer writes to the newest button and not
    // to one from an earlier build.
    _contactsLabel = _hub.MakeFlexBtn(row, "SafetyContactsBtn", ContactsButtonText(), SoftRowBg, NavyInk, 36, TouchMin,
                                      [] {
                                          PibboSfx::PlayTap();
                                          PibboSafetyOverlay::ShowContacts();
                                      },
                                      {2.5f, -4})
                         .label;
    // The answer changes no more than the button's text, so it writes that in place: a rebuild would close a sheet
    // and lose the scroll for it.
    if (safety)
        _contactsAsk.Ask(*safety, _hub, [this](bool ok) {
            if (ok && _contactsLabel.IsAlive())
                _contactsLabel->SetText(ContactsButtonText());
        });
}

std::string PibboCommerceHubModal::BookingView::ContactsButtonText()
{
    const PibboSafetyLive* safety = PibboSafetyLive::Instance();
    const std::size_t count = safety ? safety->Contacts().size() : 0;
    return count == 0 ? T("Set emergency contacts", "Atur kontak darurat")
                      : Format(T("Emergency contacts ({0})", "Kontak darurat ({0})"), count);
}

// Points and views

void PibboCommerceHubModal::BookingView::NextPreset()
{
    // Rides take the presets near the current pickup, so the list can change between taps; the
    // other services go through the full list.
    const PibboRidePoint pickup = CurrentPickupPoint();
    std::vector<PibboLocationPreset> presets;
    if (_state.Service == PibboServiceType::Ride)
        presets = PibboCommerceEngine::RideDestinationsNear(pickup.Lat, pickup.Lon);
    else
        presets.assign(PibboCommerceEngine::BatamDestinations().begin(),
                       PibboCommerceEngine::BatamDestinations().end());
    // This return also protects the modulo below, which would divide by zero on an empty list.
    if (presets.empty())
    {
        _hub.SetToast(T("No preset near you. Use Map.", "Tidak ada preset di dekatmu. Pakai Peta."), false);
        return;
    }
    // Steps on and wraps around: with 3 presets, 2 is followed by 0. Taking the remainder by the
    // present size also keeps an index from a longer list in range, as 5 becomes 6 % 3 = 0.
    _destIndex = (_destIndex + 1) % int(presets.size());
    const PibboLocationPreset& preset = presets[std::size_t(_destIndex)];
    // Point and text change together, and before the refresh, so that the route and the label
    // shown describe the same place.
    _state.DestPoint = PibboRidePoint(preset.Lat, preset.Lon, preset.Name, PibboRidePointSource::Preset);
    _state.DestText = preset.Name;
    RefreshRouteAndQuote();
}

void PibboCommerceHubModal::BookingView::OpenMapPicker(bool forPickup)
{
    const std::optional<PibboRidePoint> pickup = CurrentPickupPoint();
    // The map starts at the end being chosen. A destination not yet set starts at the pickup, so
    // the player begins near the ride and not at an arbitrary place.
    const std::optional<PibboRidePoint> start = forPickup || !_state.DestPoint ? pickup : _state.DestPoint;
    const std::optional<PibboRidePoint> other = forPickup ? _state.DestPoint : pickup;
    // A route for other points or one out of range is not drawn; the picker gets a null path then.
    const PibboPath path = RouteMatchesPoints() && !_state.Route.OutOfRange ? _state.Route.PathLatLon : nullptr;
    const std::string title =
        forPickup ? T("Choose pickup point", "Pilih titik jemput") : T("Choose destination", "Pilih tujuan");
    const auto onPicked = _hub.Guarded([this, forPickup](PibboRidePoint point) {
        if (forPickup)
        {
            // The label is copied before the point is moved from; in the opposite order the text
            // could end up empty.
            _state.PickupText = point.Label;
            _pickupPoint = std::move(point);
        }
        else
        {
            _state.DestText = point.Label;
            _state.DestPoint = std::move(point);
        }
        RefreshRouteAndQuote();
    });
    // Picking a point does not bring the hub back; this callback does, so it is handed to both
    // pickers.
    const auto onClosed = _hub.Guarded([this] { _hub.GetNode().SetActive(true); });
    _hub.GetNode().SetActive(false);
    // The world picker gets the stored point and not the resolved one: a pickup that merely comes
    // from GPS or the sample arrives as empty. The lambda opens the map picker with the same
    // callbacks and holds copies, since it can run after this method has returned.
    PibboRideWorldPicker::Open(
        title, forPickup ? _pickupPoint : _state.DestPoint, onPicked,
        [title, start, other, path, onPicked, onClosed] {
            PibboRideMapPicker::Open(title, start, other, path, onPicked, onClosed);
        },
        onClosed);
}

void PibboCommerceHubModal::BookingView::OpenRoutePeek()
{
    // The distance is named only while the server's quote is fresh; otherwise the summary stays
    // general instead of giving an outdated figure.
    const std::string summary = HasFreshServerQuote()
                                    ? PibboRideApi::Km(_serverQuote->DistanceM) + T(" km by road", " km lewat jalan")
                                    : T("Route by road", "Rute lewat jalan");
    _hub.GetNode().SetActive(false);
    PibboRideRoutePeek::Open(T("Your route", "Rute kamu"), summary,
                             _hub.Guarded([this] { _hub.GetNode().SetActive(true); }));
}

// Booking

void PibboCommerceHubModal::BookingView::BookRide()
{
    // This gate comes first because the range flag and path below mean nothing for other points.
    // The destination is also dereferenced further down without a check of its own, which relies
    // on a matching route.
    if (!RouteMatchesPoints())
    {
        _hub.SetToast(T("Route is still being calculated...", "Rute masih dihitung..."), false);
        return;
    }
    if (_state.Route.OutOfRange)
    {
        PibboSfx::PlayError();
        _hub.SetToast(T("Destination is out of range (max 60 km).", "Tujuan di luar jangkauan (maks 60 km)."), false);
        return;
    }
    const PibboRidePoint from = CurrentPickupPoint();
    const PibboRidePoint to = *_state.DestPoint;
    const std::string destLabel = LabelOr(_state.DestText, to);
    const std::string originLabel = LabelOr(_state.PickupText, from);
    // The live path takes just the destination along, for tracking after success. What gets booked
    // is the server's quote, so the local route is not sent.
    if (PibboCommerceEngine::RideBackendLive())
        return BookLiveRide(to, destLabel);

    // The local path runs straight through with no answer to wait for, whereas the live path
    // starts tracking after the server has accepted the booking.
    PibboGpsTrackerSystem::TrackPibboRide(destLabel, to.Lat, to.Lon);
    _hub._orderView->LockDemoOrder(originLabel, destLabel,
                                   Format("{0} Ride to {1}", VehicleName(_state.Vehicle), destLabel), {},
                                   JastipServiceKind::SendPackage, {});
    if (PibboCommerceEngine* engine = PibboCommerceEngine::Instance())
        engine->SetRideGeometry(from, to, _state.Route.PathLatLon);
    PibboRideRouteRenderer::ClearPreview();
}

void PibboCommerceHubModal::BookingView::BookLiveRide(const PibboRidePoint& to, const std::string& destLabel)
{
    PibboRideLive* live = PibboRideLive::Instance();
    if (!live)
    {
        _hub.SetToast(T("Ride service is starting, try again.", "Layanan ride sedang dimulai, coba lagi."), false);
        return;
    }
    if (!HasFreshServerQuote())
    {
        // This tap books nothing: it asks for the price and returns, so the player sees the final
        // amount before agreeing to it with another tap.
        RequestServerQuote();
        _hub.SetLoading(T("Getting the final price first...", "Mengambil harga final dulu..."));
        return;
    }
    _hub.SetLoading(T("Booking...", "Memesan..."));
    // The answer can arrive after this method has returned, so the destination and its label are
    // captured by value; references would dangle.
    live->Book(_serverQuote, _state.Token, _hub.Guarded([this, to, destLabel](bool ok, const std::string& message) {
        // The service is looked up again and tested, because the pointer from before the request
        // may no longer hold when the answer comes.
        const PibboRideLive* bridge = PibboRideLive::Instance();
        // Success leaves for the Order tab and an expired quote is replaced. After any other
        // failure the quote stays, so the player can try again at the same price. The toast
        // follows in all these cases.
        if (ok)
            AfterLiveBooking(to, destLabel);
        else if (bridge && bridge->LastBookErrorCode() == "QUOTE_EXPIRED")
            RequoteAfterExpiry();
        _hub.LiveToast(ok, message);
    }));
}

void PibboCommerceHubModal::BookingView::AfterLiveBooking(const PibboRidePoint& to, const std::string& destLabel)
{
    PibboGpsTrackerSystem::TrackPibboRide(destLabel, to.Lat, to.Lon);
    PibboRideRouteRenderer::ClearPreview();
    // The quote has been used up. It is dropped together with its key, so that returning to the
    // Book tab needs a new price instead of booking on the old one.
    _serverQuote.reset();
    _serverQuoteKey.clear();
    // Set before the rebuild, which then shows the new order instead of the Book tab.
    _state.ActiveRideTab = RideTab::Order;
    _hub.RebuildAll();
}

void PibboCommerceHubModal::BookingView::RequoteAfterExpiry()
{
    // The server has refused this quote although the local clock may still count it as fresh. It
    // has to go before the new request, or it could be shown and booked again. The ride is not
    // rebooked automatically, as the new price may differ.
    _serverQuote.reset();
    _serverQuoteKey.clear();
    RequestServerQuote();
    _hub.RebuildAll();
}
} // namespace ZuviQuest::UI
