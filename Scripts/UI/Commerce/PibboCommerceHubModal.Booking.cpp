#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Scripts/Map/PibboRideRouteRenderer.h"
#include "Scripts/Network/PibboRideApi.h"
#include "Scripts/UI/Commerce/PibboRideMapPicker.h"
#include "Scripts/UI/Commerce/PibboRideRoutePeek.h"
#include "Scripts/UI/Commerce/PibboRideWorldPicker.h"
#include "Scripts/UI/Safety/PibboSafetyOverlay.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

// The ride Book tab: the two points and their road route, the local quote of every service, the server's binding
// price when rides run live, and booking.
namespace ZuviQuest::UI
{
namespace
{
constexpr double SampleLat = 1.1286;
constexpr double SampleLon = 104.0545;
constexpr Color PickupInk{0.06f, 0.52f, 0.42f, 1};
constexpr Color MetaInk{0.18f, 0.32f, 0.46f, 1};
constexpr Color ActiveVehicle{0.84f, 0.99f, 0.93f, 1};
constexpr Color VehiclePriceInk{0.06f, 0.5f, 0.4f, 1};
constexpr Color NoteChipFill{0.95f, 0.98f, 1, 1};
constexpr Color NoteChipInk{0.18f, 0.32f, 0.46f, 1};
constexpr Color NoteChipOutline{0.16f, 0.24f, 0.36f, 0.48f};
constexpr float VehicleCardHeight = 256;
constexpr float MapButtonWidth = 156;
/// How long a server quote stays fresh, in real seconds, before and after clamping.
constexpr float QuoteMarginSeconds = 20;
constexpr float QuoteNoExpirySeconds = 580;
constexpr float QuoteMinSeconds = 30;
constexpr float QuoteMaxSeconds = 600;
/// Of the saver window's delivery fee.
constexpr double SaverFeeFactor = 0.82;
constexpr int SaverExtraMinutes = 35;
constexpr std::int64_t EmptyCartEstimateUnits = 3'500'000;
constexpr double CeilingExtraPct = 10;

constexpr auto IconMotor = "PibboGo/Phase4/Icon_PibboRideMotor";
constexpr auto IconCar = "PibboGo/Phase4/Icon_PibboRideCar";

std::string PointsKey(const std::optional<PibboRidePoint>& a, const std::optional<PibboRidePoint>& b)
{
    if (!a || !b)
        return {};
    return Format("{0:F5},{1:F5}>{2:F5},{3:F5}", a->Lat, a->Lon, b->Lat, b->Lon);
}

std::string LabelOr(const std::string& typed, const PibboRidePoint& point)
{
    const std::string trimmed = Text::Trim(typed);
    return trimmed.empty() ? point.Label : trimmed;
}
} // namespace

// Points

PibboRidePoint PibboCommerceHubModal::LivePickupPoint()
{
    if (const GPSLocationService* gps = GPSLocationService::Instance(); gps && gps->HasRealFix())
        return {gps->CurrentLatitude(), gps->CurrentLongitude(), T("My Live GPS", "GPS Saya"),
                PibboRidePointSource::Gps};
    return {SampleLat, SampleLon, T("Sample location (no GPS)", "Lokasi contoh (tanpa GPS)"),
            PibboRidePointSource::DemoFallback};
}

PibboRidePoint PibboCommerceHubModal::CurrentPickupPoint()
{
    if (_pickupPoint)
        return *_pickupPoint;
    if (_gpsSnapshot)
        return *_gpsSnapshot;
    return LivePickupPoint();
}

bool PibboCommerceHubModal::RouteMatchesPoints()
{
    return !_routeKey.empty() && _routeKey == PointsKey(CurrentPickupPoint(), _destPoint);
}

std::string PibboCommerceHubModal::LiveQuoteKey()
{
    return PointsKey(CurrentPickupPoint(), _destPoint) + "|" + std::string(VehicleName(_vehicle));
}

bool PibboCommerceHubModal::HasFreshServerQuote()
{
    return _serverQuote && _serverQuoteKey == LiveQuoteKey() && Time::Real() < _serverQuoteUntil;
}

void PibboCommerceHubModal::FollowPickupSource()
{
    // A sample point must never pass for the player's position: while the player has not typed a pickup, its text
    // names where the pickup really comes from.
    if (_pickupPoint || Text::Trim(_pickupText) != Text::Trim(_autoPickupText))
        return;
    const PibboRidePoint pickup = CurrentPickupPoint();
    _pickupText =
        pickup.Source == PibboRidePointSource::DemoFallback ? pickup.Label : T("My Live GPS", "GPS Saya Sekarang");
    _autoPickupText = _pickupText;
}

// The route and the quotes

void PibboCommerceHubModal::RefreshRouteAndQuote()
{
    if (!_pickupPoint)
        _gpsSnapshot = LivePickupPoint();
    FollowPickupSource();
    if (!_destPoint)
    {
        const PibboLocationPreset& first = PibboCommerceEngine::BatamDestinations().front();
        _destPoint = PibboRidePoint(first.Lat, first.Lon, first.Name, PibboRidePointSource::Preset);
    }
    RecomputeQuote();
    RebuildAll();

    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    if (!engine)
        return;
    const PibboRidePoint from = CurrentPickupPoint();
    const PibboRidePoint to = *_destPoint;
    const std::string key = PointsKey(from, to);
    engine->FetchRoadRoute(from.Lat, from.Lon, to.Lat, to.Lon,
                           Guarded([this, key, from, to](RoadRouteEstimate estimate) {
                               if (IsClosing() || key != PointsKey(CurrentPickupPoint(), _destPoint))
                                   return;
                               _route = std::move(estimate);
                               _routeKey = key;
                               if (_service == PibboServiceType::Ride && !_route.OutOfRange)
                                   PibboRideRouteRenderer::ShowPreview(from, to, _route.PathLatLon);
                               else
                                   PibboRideRouteRenderer::ClearPreview();
                               RecomputeQuote();
                               RequestServerQuote();
                               RebuildAll();
                           }));
}

void PibboCommerceHubModal::RecomputeQuote()
{
    if (_service == PibboServiceType::Ride)
    {
        _currentQuote = PibboCommerceEngine::CalculateRideQuote(&_route, _vehicle, _token);
        return;
    }
    if (_jastipTab == JastipTab::Send)
        return RecomputeParcelQuote();
    RecomputeBuyQuote();
}

void PibboCommerceHubModal::RecomputeParcelQuote()
{
    const PibboVehicleType vehicle =
        PibboCommerceEngine::DimensionRequiresCar(_dimension) ? PibboVehicleType::Mobil : _vehicle;
    CommerceFareQuote quote = PibboCommerceEngine::CalculateRideQuote(&_route, vehicle, _token);
    quote.ServiceType = PibboServiceType::Jastip;
    quote.Dimension = _dimension;
    quote.Window = _window;
    if (_window == JastipDeliveryWindow::ScheduledSaver)
    {
        const auto saverFee = std::int64_t(double(quote.DeliveryFeeKusdUnits) * SaverFeeFactor);
        quote.DeliveryFeeKusdUnits = PibboCommerceEngine::RoundToCentKusd(saverFee);
        quote.EtaMinutes += SaverExtraMinutes;
        quote.TotalLockedKusdUnits =
            SaturatingAdd64(SaturatingAdd64(quote.EscrowProtocolFeeKusdUnits, quote.InsurancePoolKusdUnits),
                            quote.DeliveryFeeKusdUnits);
        quote = PibboCommerceEngine::FinalizeNativeConversion(quote);
    }
    _currentQuote = quote;
}

void PibboCommerceHubModal::RecomputeBuyQuote()
{
    double storeLat = _mallStoreLat;
    double storeLon = _mallStoreLon;
    JastipDimensionClass dimension = _dimension;
    std::int64_t itemEstimate = _nonPartnerEstKusdUnits;
    if (const std::optional<PartnerCart> cart = SelectedPartnerCart();
        cart && _storeMode == JastipStoreMode::PartnerPibboShop)
    {
        itemEstimate = cart->TotalQuantity > 0 ? cart->SubtotalKusdUnits : EmptyCartEstimateUnits;
        if (cart->TotalQuantity >= 1)
            dimension = std::max(dimension, cart->LargestSize);
        if (cart->StoreLat != 0)
            storeLat = cart->StoreLat;
        if (cart->StoreLon != 0)
            storeLon = cart->StoreLon;
    }
    const PibboRidePoint drop = _destPoint ? *_destPoint : CurrentPickupPoint();
    RoadRouteEstimate estimate;
    estimate.RoadDistanceKm =
        std::max(0.6f, float(PibboCommerceEngine::HaversineKm(storeLat, storeLon, drop.Lat, drop.Lon) * 1.28));
    estimate.EtaMinutes = std::max(8, SaturateToInt(std::ceil(3.0 * double(estimate.RoadDistanceKm))));
    estimate.IsRealOsrmRoute = false;
    estimate.SourceLabel = "Store to Drop-off";
    _currentQuote = PibboCommerceEngine::CalculateJastipQuote(&estimate, _storeMode, itemEstimate, CeilingExtraPct,
                                                              dimension, _vehicle, _window, _token);
}

void PibboCommerceHubModal::RequestServerQuote()
{
    PibboRideLive* live = PibboRideLive::Instance();
    if (!PibboCommerceEngine::RideBackendLive() || _service != PibboServiceType::Ride || !RouteMatchesPoints() ||
        _route.OutOfRange || !live)
        return;
    const std::string key = LiveQuoteKey();
    if (HasFreshServerQuote() || _quotingKey == key)
        return;
    _quotingKey = key;
    _serverQuoteError.clear();
    const PibboRidePoint from = CurrentPickupPoint();
    const PibboRidePoint to = *_destPoint;
    live->GetQuote(from, to, LabelOr(_pickupText, from), LabelOr(_destText, to), _vehicle,
                   Guarded([this, key](bool ok, const std::string& message, const std::optional<RideQuoteDto>& quote) {
                       if (_quotingKey == key)
                           _quotingKey.clear();
                       if (key != LiveQuoteKey())
                           return;
                       if (ok && quote)
                       {
                           _serverQuote = quote;
                           _serverQuoteKey = key;
                           _serverQuoteUntil = Time::Real() + QuoteFreshSeconds(*quote);
                       }
                       else
                           _serverQuoteError = message;
                       RebuildAll();
                   }));
}

float PibboCommerceHubModal::QuoteFreshSeconds(const RideQuoteDto& quote)
{
    float seconds = QuoteNoExpirySeconds;
    if (quote.ExpiresAt)
        seconds = float(PibboRideApi::UnixOrZero(quote.ExpiresAt) - Now()) - QuoteMarginSeconds;
    return std::clamp(seconds, QuoteMinSeconds, QuoteMaxSeconds);
}

// Price texts

std::string PibboCommerceHubModal::FormatShortPrice(const std::optional<CommerceFareQuote>& quote)
{
    if (!quote)
        return "0.00 KUSD";
    switch (quote->Token)
    {
    case KorvaneSettlementToken::PIBBO: return PibboCommerceEngine::FormatPibboCompact(quote->TotalLockedPibboAtoms);
    case KorvaneSettlementToken::KVN: return PibboCommerceEngine::FormatKvnCompact(quote->TotalLockedKvnVelts);
    default: return PibboCommerceEngine::FormatKusd(quote->TotalLockedKusdUnits);
    }
}

std::string PibboCommerceHubModal::FormatLiveRideQuoteForToken(const std::optional<RideQuoteDto>& quote) const
{
    if (!quote)
        return "...";
    if (quote->Fare && _token == KorvaneSettlementToken::PIBBO)
        return PibboCommerceEngine::FormatPibboCompact(
            PibboCommerceEngine::KusdToPibboAtoms(quote->Fare->TotalKusdUnits, quote->KusdPerKvn));
    if (quote->Fare && _token == KorvaneSettlementToken::KUSD)
        return PibboCommerceEngine::FormatKusd(quote->Fare->TotalKusdUnits);
    return PibboCommerceEngine::FormatKvnCompact(quote->TotalKvnVelts);
}

std::string PibboCommerceHubModal::VehiclePrice(PibboVehicleType vehicle, const CommerceFareQuote& estimate)
{
    if (!PibboCommerceEngine::RideBackendLive())
        return FormatShortPrice(estimate);
    if (vehicle == _vehicle && HasFreshServerQuote())
        return FormatLiveRideQuoteForToken(_serverQuote);
    return "~" + FormatShortPrice(estimate);
}

std::string PibboCommerceHubModal::RouteMetaLine()
{
    if (!RouteMatchesPoints())
        return T("Calculating road route...", "Menghitung rute jalan...");
    if (_route.OutOfRange)
    {
        const std::string km = Format("{0:F0}", _route.RoadDistanceKm);
        return T("Out of range: " + km + " km straight line (max 60 km).",
                 "Di luar jangkauan: " + km + " km garis lurus (maks 60 km).");
    }
    return Format("{0:F1} km  •  ETA {1} min  •  {2}", _route.RoadDistanceKm, _route.EtaMinutes,
                  _route.IsRealOsrmRoute ? T("road route (OSRM)", "rute jalan (OSRM)")
                                         : T("estimate (offline)", "perkiraan (offline)"));
}

std::string PibboCommerceHubModal::RateLine(const std::optional<CommerceFareQuote>& quote)
{
    if (!quote)
        return {};
    const std::string rate = FormatNumber(quote->LiveDexKusdPerKvn, "0.######");
    if (quote->UsedLiveDexOracle)
        return T("Pay in KVN  •  1 KVN = " + rate + " KUSD (live)", "Bayar KVN  •  1 KVN = " + rate + " KUSD (live)");
    return T("Pay in KVN  •  1 KVN = " + rate + " KUSD (sample rate)",
             "Bayar KVN  •  1 KVN = " + rate + " KUSD (kurs contoh)");
}

// The Book tab

void PibboCommerceHubModal::BuildRideBookSection()
{
    BuildVisualRouteSpineCard(T("PICKUP", "JEMPUT"), T("My Live GPS", "GPS Saya"), T("DESTINATION", "TUJUAN"),
                              T("Where to? Type destination...", "Mau ke mana? Ketik tujuan..."));
    BuildCollapsibleNoteChip(T("+ Add driver note", "+ Tambah catatan driver"),
                             T("e.g. Wearing mint hoodie at West Gate...", "mis. Pakai jaket mint di Pintu Barat..."));
    BuildVehicleCards();
    BuildAssetSelectorRow();
    const bool live = PibboCommerceEngine::RideBackendLive();
    if (live)
        BuildServerPriceCard();
    else
        BuildRateLine();
    const std::string price = live ? (HasFreshServerQuote() ? FormatLiveRideQuoteForToken(_serverQuote) : "...")
                                   : FormatShortPrice(_currentQuote);
    MakeFullCta(T("Book Ride  •  ", "Pesan Ride  •  ") + price, MintAccent, NavyInk, [this] { BookRide(); });
    if (live)
        BuildSafetyContactsRow();
}

void PibboCommerceHubModal::BuildVisualRouteSpineCard(const std::string& pickupCaption,
                                                      const std::string& pickupPlaceholder,
                                                      const std::string& destCaption,
                                                      const std::string& destPlaceholder)
{
    Node& card = MakeRoundedPanel(*_bodyParent, "RouteSpineCard", SoftRowBg, {22, 22, 20, 18}, 12);
    BuildRouteEndRow(card, true, pickupCaption, pickupPlaceholder);
    Node& destRow = BuildRouteEndRow(card, false, destCaption, destPlaceholder);
    MakeFixedBtn(
        destRow, "PresetBtn", T("Preset", "Pilih"), SunnyGold, NavyInk, 36, MapButtonWidth, TouchMin,
        [this] {
            PibboSfx::PlayTap();
            NextPreset();
        },
        TilePlush);

    const bool outOfRange = RouteMatchesPoints() && _route.OutOfRange;
    MakeBlockText(card, "RouteMeta", RouteMetaLine(), 36, _nunito, outOfRange ? CoralPop : MetaInk, 92, Align::Left);
}

Node& PibboCommerceHubModal::BuildRouteEndRow(Node& card, bool isPickup, const std::string& caption,
                                              const std::string& placeholder)
{
    const std::string end = isPickup ? "Pickup" : "Dest";
    std::string& field = isPickup ? _pickupText : _destText;
    MakeBlockText(card, end + "Caption", caption, 36, _fredoka, isPickup ? PickupInk : CoralPop, 48, Align::Left);
    Node& row = MakeHRow(card, end + "Row", TouchMin, 24, false);
    // The pickup's dot is filled, the destination's hollow.
    MakeTrueCircleDot(row, isPickup ? MintAccent : CoralPop, !isPickup);
    KeepText(MakeTallInput(row, end + "In", field, placeholder, TouchMin, true), field);
    MakeFixedBtn(
        row, end + "MapBtn", T("Map", "Peta"), SkyPrimary, NavyInk, 36, MapButtonWidth, TouchMin,
        [this, isPickup] {
            PibboSfx::PlayTap();
            OpenMapPicker(isPickup);
        },
        TilePlush);
    return row;
}

void PibboCommerceHubModal::KeepText(InputField& input, std::string& field)
{
    // The field is the hub's, which outlives this build; the input goes with the next rebuild.
    input.OnEndEdit.Subscribe(this, [&field](const std::string& text) { field = Text::Trim(text); });
}

void PibboCommerceHubModal::BuildCollapsibleNoteChip(const std::string& chipLabel, const std::string& placeholder)
{
    if (!_noteExpanded)
    {
        const std::string label = _noteText.empty() ? chipLabel : "Note: " + _noteText;
        Button& chip = MakeFlexBtn(*_bodyParent, "NoteChip", label, NoteChipFill, NoteChipInk, TabFontSize, TouchMin,
                                   [this] {
                                       PibboSfx::PlayTap();
                                       _noteExpanded = true;
                                       RebuildAll();
                                   },
                                   {0, -4});
        AddOutline(chip, NoteChipOutline, 2.2f);
        return;
    }
    Node& row = MakeHRow(*_bodyParent, "NoteRow", TouchMin, 24, false);
    InputField& input = MakeTallInput(row, "NoteInput", _noteText, placeholder, TouchMin, true);
    KeepText(input, _noteText);
    const Ref<InputField> inputRef = input;
    MakeFixedBtn(row, "HideNote", T("Done", "Siap"), MintAccent, NavyInk, TabFontSize, TouchMin, TouchMin,
                 [this, inputRef] {
                     PibboSfx::PlayTap();
                     if (inputRef.IsAlive())
                         _noteText = Text::Trim(inputRef->Text());
                     _noteExpanded = false;
                     RebuildAll();
                 });
}

void PibboCommerceHubModal::BuildVehicleCards()
{
    Node& row = MakeHRow(*_bodyParent, "VehicleCards", VehicleCardHeight, 24, true);
    const CommerceFareQuote motor = PibboCommerceEngine::CalculateRideQuote(&_route, PibboVehicleType::Motor, _token);
    const CommerceFareQuote car = PibboCommerceEngine::CalculateRideQuote(&_route, PibboVehicleType::Mobil, _token);
    const auto choose = [this](PibboVehicleType vehicle) {
        return [this, vehicle] {
            _vehicle = vehicle;
            RequestServerQuote();
            RebuildAll();
        };
    };
    BuildVehicleChoiceCard(row, "PibboMotor", IconMotor, VehiclePrice(PibboVehicleType::Motor, motor),
                           Format("{0} min", motor.EtaMinutes), _vehicle == PibboVehicleType::Motor,
                           choose(PibboVehicleType::Motor));
    BuildVehicleChoiceCard(row, T("PibboCar", "PibboMobil"), IconCar, VehiclePrice(PibboVehicleType::Mobil, car),
                           Format("{0} min", car.EtaMinutes), _vehicle == PibboVehicleType::Mobil,
                           choose(PibboVehicleType::Mobil));
}

void PibboCommerceHubModal::BuildVehicleChoiceCard(Node& parent, const std::string& title, std::string_view iconPath,
                                                   const std::string& price, const std::string& eta, bool active,
                                                   std::function<void()> onClick)
{
    Button& card = MakeFlexBtn(
        parent, "Veh_" + title, {}, active ? ActiveVehicle : SoftRowBg, NavyInk, 36, VehicleCardHeight,
        [onClick = std::move(onClick)] {
            PibboSfx::PlayTap();
            onClick();
        },
        active ? PlushStyle{3.8f, -6} : PlushStyle{2.6f, -4});
    Ui::Icon(card, "Icon", PibboAssets::LoadSprite(iconPath), Ui::At({0.5f, 0.7f}, {0, 0}, {108, 108}));
    MakeAnchoredText(card, "Title", title, 38, _fredoka, NavyInk, {0.5f, 0.34f}, {380, 46});
    MakeAnchoredText(card, "Price", price + " • " + eta, 36, _fredoka, VehiclePriceInk, {0.5f, 0.13f}, {380, 44});
}

void PibboCommerceHubModal::BuildAssetSelectorRow()
{
    MakeBlockText(*_bodyParent, "AssetTitle", T("Payment Asset", "Aset Pembayaran"), 36, _fredoka, NavyInk, 48,
                  Align::Left);
    Node& row = MakeHRow(*_bodyParent, "AssetSelectorRow", TouchMin, 24, true);
    const std::array<std::pair<std::string, KorvaneSettlementToken>, 3> assets{
        {{"KUSD", KorvaneSettlementToken::KUSD},
         {"KVN", KorvaneSettlementToken::KVN},
         {"PIBBO", KorvaneSettlementToken::PIBBO}}};
    for (const auto& [label, token] : assets)
    {
        const bool selected = _token == token;
        MakeFlexBtn(
            row, "Asset_" + label, label, selected ? SunnyGold : SoftRowBg, NavyInk, TabFontSize, TouchMin,
            [this, token] {
                PibboSfx::PlayTap();
                _token = token;
                if (PibboCommerceEngine* engine = PibboCommerceEngine::Instance())
                    engine->SelectedOrderAsset = token;
                RecomputeQuote();
                RebuildAll();
            },
            selected ? PrimaryPlush : PlushStyle{2.4f, -3});
    }
}

void PibboCommerceHubModal::BuildRateLine()
{
    if (!_currentQuote)
        return;
    Node& box = MakeRoundedPanel(*_bodyParent, "RateBox", SoftRowBg, {22, 22, 16, 16}, 8);
    MakeBlockText(box, "Total", PibboCommerceEngine::FormatSettlement(&*_currentQuote), 38, _fredoka, NavyInk, 52,
                  Align::Left);
    MakeBlockText(box, "Rate", RateLine(_currentQuote), 36, _nunito, InkSoft, 104, Align::Left);
}

void PibboCommerceHubModal::BuildServerPriceCard()
{
    Node& card = MakeRoundedPanel(*_bodyParent, "ServerPrice", SoftRowBg, {22, 22, 16, 16}, 8);
    if (HasFreshServerQuote())
    {
        const RideQuoteDto& quote = *_serverQuote;
        const std::int64_t kusd = quote.Fare ? quote.Fare->TotalKusdUnits : 0;
        const std::string total =
            _token == KorvaneSettlementToken::KVN
                ? PibboCommerceEngine::FormatKvnWithKusd(quote.TotalKvnVelts, kusd)
                : FormatLiveRideQuoteForToken(_serverQuote) + " (~ " + PibboCommerceEngine::FormatKusd(kusd) + ")";
        MakeBlockText(card, "Total", total, 38, _fredoka, NavyInk, 52, Align::Left);
        const std::string km = PibboRideApi::Km(quote.DistanceM);
        const int minutes = std::max(1, quote.DurationS / 60);
        MakeBlockText(
            card, "Final",
            Format(T("Final price • {0} km by road • ~{1} min", "Harga final • {0} km lewat jalan • ~{1} mnt"), km,
                   minutes),
            36, _nunito, InkSoft, 104, Align::Left);
    }
    else if (_serverQuoteError.empty())
    {
        if (_quotingKey.empty())
            RequestServerQuote();
        MakeWaitingLine(card, "Waiting",
                        T("Getting the final price by road...", "Menghitung harga final lewat jalan..."));
    }
    else
    {
        MakeBlockText(card, "Error", T("Price not available: ", "Harga belum tersedia: ") + _serverQuoteError, 36,
                      _nunito, CoralPop, 104, Align::Left);
        MakeFlexBtn(card, "RetryPrice", T("Try again", "Coba lagi"), SkyPrimary, NavyInk, 36, TouchMin, [this] {
            PibboSfx::PlayTap();
            _serverQuoteError.clear();
            RequestServerQuote();
            RebuildAll();
        });
    }
    if (RouteMatchesPoints() && !_route.OutOfRange && _route.PathLatLon && _route.PathLatLon->size() >= 4)
        MakeFlexBtn(*_bodyParent, "ViewRoute", T("See route on map", "Lihat rute di peta"), SkyPrimary, NavyInk, 36,
                    TouchMin, [this] {
                        PibboSfx::PlayTap();
                        OpenRoutePeek();
                    });
}

void PibboCommerceHubModal::BuildSafetyContactsRow()
{
    PibboSafetyLive* safety = PibboSafetyLive::Instance();
    if (safety && !safety->ContactsLoaded())
        safety->LoadContacts(Guarded([this](bool ok, const std::string&) {
            if (ok)
                RebuildAll();
        }));
    const std::size_t count = safety ? safety->Contacts().size() : 0;
    Node& row = MakeHRow(*_bodyParent, "SafetyContactsRow", TouchMin, 24, true);
    MakeFlexBtn(row, "SafetyContactsBtn",
                count == 0 ? T("Set emergency contacts", "Atur kontak darurat")
                           : Format(T("Emergency contacts ({0})", "Kontak darurat ({0})"), count),
                SoftRowBg, NavyInk, 36, TouchMin,
                [] {
                    PibboSfx::PlayTap();
                    PibboSafetyOverlay::ShowContacts();
                },
                {2.5f, -4});
}

// Points and views

void PibboCommerceHubModal::NextPreset()
{
    const PibboRidePoint pickup = CurrentPickupPoint();
    std::vector<PibboLocationPreset> presets;
    if (_service == PibboServiceType::Ride)
        presets = PibboCommerceEngine::RideDestinationsNear(pickup.Lat, pickup.Lon);
    else
        presets.assign(PibboCommerceEngine::BatamDestinations().begin(),
                       PibboCommerceEngine::BatamDestinations().end());
    if (presets.empty())
    {
        SetToast(T("No preset near you. Use Map.", "Tidak ada preset di dekatmu. Pakai Peta."), false);
        return;
    }
    _destIndex = (_destIndex + 1) % int(presets.size());
    const PibboLocationPreset& preset = presets[std::size_t(_destIndex)];
    _destPoint = PibboRidePoint(preset.Lat, preset.Lon, preset.Name, PibboRidePointSource::Preset);
    _destText = preset.Name;
    RefreshRouteAndQuote();
}

void PibboCommerceHubModal::OpenMapPicker(bool forPickup)
{
    const std::optional<PibboRidePoint> pickup = CurrentPickupPoint();
    const std::optional<PibboRidePoint> start = forPickup || !_destPoint ? pickup : _destPoint;
    const std::optional<PibboRidePoint> other = forPickup ? _destPoint : pickup;
    const PibboPath path = RouteMatchesPoints() && !_route.OutOfRange ? _route.PathLatLon : nullptr;
    const std::string title =
        forPickup ? T("Choose pickup point", "Pilih titik jemput") : T("Choose destination", "Pilih tujuan");
    const auto onPicked = Guarded([this, forPickup](PibboRidePoint point) {
        if (forPickup)
        {
            _pickupText = point.Label;
            _pickupPoint = std::move(point);
        }
        else
        {
            _destText = point.Label;
            _destPoint = std::move(point);
        }
        RefreshRouteAndQuote();
    });
    const auto onClosed = Guarded([this] { GetNode().SetActive(true); });
    GetNode().SetActive(false);
    PibboRideWorldPicker::Open(
        title, forPickup ? _pickupPoint : _destPoint, onPicked,
        [title, start, other, path, onPicked, onClosed] {
            PibboRideMapPicker::Open(title, start, other, path, onPicked, onClosed);
        },
        onClosed);
}

void PibboCommerceHubModal::OpenRoutePeek()
{
    const std::string summary = HasFreshServerQuote()
                                    ? PibboRideApi::Km(_serverQuote->DistanceM) + T(" km by road", " km lewat jalan")
                                    : T("Route by road", "Rute lewat jalan");
    GetNode().SetActive(false);
    PibboRideRoutePeek::Open(T("Your route", "Rute kamu"), summary, Guarded([this] { GetNode().SetActive(true); }));
}

// Booking

void PibboCommerceHubModal::BookRide()
{
    if (!RouteMatchesPoints())
    {
        SetToast(T("Route is still being calculated...", "Rute masih dihitung..."), false);
        return;
    }
    if (_route.OutOfRange)
    {
        PibboSfx::PlayError();
        SetToast(T("Destination is out of range (max 60 km).", "Tujuan di luar jangkauan (maks 60 km)."), false);
        return;
    }
    const PibboRidePoint from = CurrentPickupPoint();
    const PibboRidePoint to = *_destPoint;
    const std::string destLabel = LabelOr(_destText, to);
    const std::string originLabel = LabelOr(_pickupText, from);
    if (PibboCommerceEngine::RideBackendLive())
        return BookLiveRide(to, destLabel);

    PibboGpsTrackerSystem::TrackPibboRide(destLabel, to.Lat, to.Lon);
    LockDemoOrder(originLabel, destLabel, Format("{0} Ride to {1}", VehicleName(_vehicle), destLabel), {},
                  JastipServiceKind::SendPackage, {});
    if (PibboCommerceEngine* engine = PibboCommerceEngine::Instance())
        engine->SetRideGeometry(from, to, _route.PathLatLon);
    PibboRideRouteRenderer::ClearPreview();
}

void PibboCommerceHubModal::BookLiveRide(const PibboRidePoint& to, const std::string& destLabel)
{
    PibboRideLive* live = PibboRideLive::Instance();
    if (!live)
    {
        SetToast(T("Ride service is starting, try again.", "Layanan ride sedang dimulai, coba lagi."), false);
        return;
    }
    if (!HasFreshServerQuote())
    {
        RequestServerQuote();
        SetLoading(T("Getting the final price first...", "Mengambil harga final dulu..."));
        return;
    }
    SetLoading(T("Booking...", "Memesan..."));
    if (_token != KorvaneSettlementToken::KVN)
    {
        Start(BookLiveRideWithAssetRoutine(*_serverQuote, _token == KorvaneSettlementToken::KUSD ? "KUSD" : "PIBBO", to,
                                           destLabel));
        return;
    }
    live->Book(_serverQuote, Guarded([this, to, destLabel](bool ok, const std::string& message) {
                   const PibboRideLive* bridge = PibboRideLive::Instance();
                   if (ok)
                       AfterLiveBooking(to, destLabel);
                   else if (bridge && bridge->LastBookErrorCode() == "QUOTE_EXPIRED")
                       RequoteAfterExpiry();
                   LiveToast(ok, message);
               }));
}

Routine<> PibboCommerceHubModal::BookLiveRideWithAssetRoutine(RideQuoteDto quote, std::string paymentAsset,
                                                              PibboRidePoint to, std::string destLabel)
{
    const ApiResult<RideOrderResponse> result = co_await PibboRideApi::Create(quote.Id, paymentAsset);
    if (IsClosing())
        co_return;
    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    if (result.IsSuccess && result.Data && result.Data->Order && engine)
    {
        engine->ApplyLiveRide(*result.Data->Order, true);
        engine->ApplyRideEscrowMeta(*result.Data->Order);
        AfterLiveBooking(to, destLabel);
        LiveToast(true, T("Booked with " + paymentAsset + "!", "Dipesan dengan " + paymentAsset + "!"));
        co_return;
    }
    if (PibboRideApi::ExtractErrorCode(result) == "QUOTE_EXPIRED")
        RequoteAfterExpiry();
    LiveToast(false, PibboRideApi::ErrorMessage(result));
}

void PibboCommerceHubModal::AfterLiveBooking(const PibboRidePoint& to, const std::string& destLabel)
{
    PibboGpsTrackerSystem::TrackPibboRide(destLabel, to.Lat, to.Lon);
    PibboRideRouteRenderer::ClearPreview();
    _serverQuote.reset();
    _serverQuoteKey.clear();
    _rideTab = RideTab::Order;
    RebuildAll();
}

void PibboCommerceHubModal::RequoteAfterExpiry()
{
    _serverQuote.reset();
    _serverQuoteKey.clear();
    RequestServerQuote();
    RebuildAll();
}
} // namespace ZuviQuest::UI
