/*
 * Keeps the booking screen's route and prices in step with the chosen points, service, vehicle and
 * token. A refresh computes a local quote at once, fetches the road route if none is held, and
 * then recomputes and, for rides, asks the server for its price. Answers arrive later through
 * callbacks, so each route and server quote is stored with a text key of what it was asked for,
 * and is used only while that key still matches. The price texts at the end choose between the
 * local and the server quote.
 */
#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/Map/PibboRideRouteRenderer.h"
#include "Scripts/Network/PibboRideApi.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Booking.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.Jastip.Partner.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.State.h"
#include "Scripts/UI/Toolkit/Toolkit.h"

#include <bit>

// The trip's road route and the local quote of every service, the server's binding price of a live ride, and the texts
// that show them.
namespace ZuviQuest::UI
{
namespace
{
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

std::string PointsKey(const std::optional<PibboRidePoint>& a, const std::optional<PibboRidePoint>& b)
{
    if (!a || !b)
        return {};
    // Five decimals are about a metre of latitude, so smaller movements give the same key and keep
    // the route already held.
    return Format("{0:F5},{1:F5}>{2:F5},{3:F5}", a->Lat, a->Lon, b->Lat, b->Lon);
}
} // namespace

// The route and the quotes

const std::string& PibboCommerceHubModal::BookingView::CurrentPointsKey()
{
    if (!_state.DestPoint)
    {
        // Without a destination the key is empty. The empty string is static because the method
        // returns a reference.
        _pointsKey.reset();
        static const std::string none;
        return none;
    }
    const PibboRidePoint from = CurrentPickupPoint();
    const PibboRidePoint& to = *_state.DestPoint;
    // Bits, not values, so that a key is used again only for the very coordinates it was written from (-0 is not 0).
    const std::array<std::uint64_t, 4> bits{std::bit_cast<std::uint64_t>(from.Lat),
                                            std::bit_cast<std::uint64_t>(from.Lon),
                                            std::bit_cast<std::uint64_t>(to.Lat), std::bit_cast<std::uint64_t>(to.Lon)};
    // The text is written again only when a coordinate changed. The returned reference follows the
    // cached key, so code that waits for an answer must keep a copy.
    if (!_pointsKey || _pointsKey->Bits != bits)
        _pointsKey = WrittenPointsKey{bits, PointsKey(from, to)};
    return _pointsKey->Text;
}

bool PibboCommerceHubModal::BookingView::RouteMatchesPoints()
{
    // The test for empty matters: with no route yet and no destination, both keys would be empty
    // and compare as equal.
    return !_routeKey.empty() && _routeKey == CurrentPointsKey();
}

std::string PibboCommerceHubModal::BookingView::LiveQuoteKey()
{
    // The vehicle is part of the key because the server prices each one separately. The token is
    // not, since one server quote can be shown in any of them.
    return CurrentPointsKey() + "|" + std::string(VehicleName(_state.Vehicle));
}

bool PibboCommerceHubModal::BookingView::HasFreshServerQuote()
{
    return _serverQuote && _serverQuoteKey == LiveQuoteKey() && Time::Real() < _serverQuoteUntil;
}

bool PibboCommerceHubModal::BookingView::HoldsRoadRoute()
{
    // An offline estimate does not count, so the next refresh asks the routing service again. An
    // out-of-range answer does count and is not asked for twice.
    return RouteMatchesPoints() && (_state.Route.IsRealOsrmRoute || _state.Route.OutOfRange);
}

bool PibboCommerceHubModal::BookingView::ShowsRideBooking() const
{
    return !_state.Home && _state.Service == PibboServiceType::Ride && _state.ActiveRideTab == RideTab::Book;
}

bool PibboCommerceHubModal::BookingView::ShowsRoute() const
{
    // Buying through Jastip is left out: its quote uses the distance from the store, not this
    // route.
    return ShowsRideBooking() ||
           (!_state.Home && _state.Service == PibboServiceType::Jastip && _state.ActiveJastipTab == JastipTab::Send);
}

void PibboCommerceHubModal::BookingView::RefreshRouteAndQuote()
{
    // With no pickup point set, the live position is read afresh at each refresh, before any key
    // is made from it.
    if (!_pickupPoint)
        _gpsSnapshot = LivePickupPoint();
    FollowPickupSource();
    if (!_state.DestPoint)
    {
        const PibboLocationPreset& first = PibboCommerceEngine::BatamDestinations().front();
        // From here on a destination exists, which the dereferences below rely on.
        _state.DestPoint = PibboRidePoint(first.Lat, first.Lon, first.Name, PibboRidePointSource::Preset);
    }
    PibboCommerceEngine* engine = PibboCommerceEngine::Instance();
    // A second request for the same points would only wait its turn behind the last one at the routing service, and
    // build the screen once more when it came back the same.
    if (engine && HoldsRoadRoute())
    {
        // The route is unchanged, but the service, vehicle or token may not be, so the preview and
        // both quotes are still renewed.
        PreviewRoute(CurrentPickupPoint(), *_state.DestPoint);
        RecomputeQuote();
        RequestServerQuote();
        _hub.RebuildAll();
        return;
    }
    // The screen is built before the route arrives, and for new points RouteMetaLine says that it
    // is being calculated.
    RecomputeQuote();
    _hub.RebuildAll();
    if (!engine)
        return;
    const PibboRidePoint from = CurrentPickupPoint();
    const PibboRidePoint to = *_state.DestPoint;
    const std::string key = CurrentPointsKey();
    engine->FetchRoadRoute(from.Lat, from.Lon, to.Lat, to.Lon,
                           _hub.Guarded([this, key, from, to](RoadRouteEstimate estimate) {
                               // The points may have changed while the request ran; an answer for
                               // the earlier ones is dropped, as the refresh for the new ones
                               // brings its own.
                               if (_hub.IsClosing() || key != CurrentPointsKey())
                                   return;
                               // The route and its key are set together and before the quotes:
                               // RequestServerQuote refuses to ask while the key does not match
                               // the points.
                               _state.Route = std::move(estimate);
                               _routeKey = key;
                               PreviewRoute(from, to);
                               RecomputeQuote();
                               RequestServerQuote();
                               if (ShowsRoute())
                                   _hub.RebuildAll();
                           }));
}

void PibboCommerceHubModal::BookingView::PreviewRoute(const PibboRidePoint& from, const PibboRidePoint& to)
{
    if (_state.Service == PibboServiceType::Ride && !_state.Route.OutOfRange)
        PibboRideRouteRenderer::ShowPreview(from, to, _state.Route.PathLatLon);
    else
        PibboRideRouteRenderer::ClearPreview();
}

void PibboCommerceHubModal::BookingView::RecomputeQuote()
{
    // Rides and parcels are priced from the fetched route, purchases from the store's distance;
    // each branch replaces CurrentQuote.
    if (_state.Service == PibboServiceType::Ride)
    {
        _state.CurrentQuote = PibboCommerceEngine::CalculateRideQuote(&_state.Route, _state.Vehicle, _state.Token);
        return;
    }
    if (_state.ActiveJastipTab == JastipTab::Send)
        return RecomputeParcelQuote();
    RecomputeBuyQuote();
}

void PibboCommerceHubModal::BookingView::RecomputeParcelQuote()
{
    // A parcel that needs a car is priced as one, while the user's own vehicle choice stays as it
    // was.
    const PibboVehicleType vehicle =
        PibboCommerceEngine::DimensionRequiresCar(_state.Dimension) ? PibboVehicleType::Mobil : _state.Vehicle;
    CommerceFareQuote quote = PibboCommerceEngine::CalculateRideQuote(&_state.Route, vehicle, _state.Token);
    quote.ServiceType = PibboServiceType::Jastip;
    quote.Dimension = _state.Dimension;
    quote.Window = _state.Window;
    if (_state.Window == JastipDeliveryWindow::ScheduledSaver)
    {
        // A delivery fee of 1,000,000 units becomes 820,000 before rounding. The total is then
        // summed again from its three parts, and the native token amounts come last because they
        // follow from that total.
        const auto saverFee = std::int64_t(double(quote.DeliveryFeeKusdUnits) * SaverFeeFactor);
        quote.DeliveryFeeKusdUnits = PibboCommerceEngine::RoundToCentKusd(saverFee);
        quote.EtaMinutes += SaverExtraMinutes;
        quote.TotalLockedKusdUnits =
            SaturatingAdd64(SaturatingAdd64(quote.EscrowProtocolFeeKusdUnits, quote.InsurancePoolKusdUnits),
                            quote.DeliveryFeeKusdUnits);
        quote = PibboCommerceEngine::FinalizeNativeConversion(quote);
    }
    _state.CurrentQuote = quote;
}

void PibboCommerceHubModal::BookingView::RecomputeBuyQuote()
{
    // Starts from the mall store and the user's own estimate; a selected cart replaces them only
    // in partner store mode.
    double storeLat = _state.MallStoreLat;
    double storeLon = _state.MallStoreLon;
    JastipDimensionClass dimension = _state.Dimension;
    std::int64_t itemEstimate = _state.NonPartnerEstKusdUnits;
    if (const std::optional<PartnerCart> cart = _hub._partnerStoreView->SelectedPartnerCart();
        cart && _state.StoreMode == JastipStoreMode::PartnerPibboShop)
    {
        itemEstimate = cart->TotalQuantity > 0 ? cart->SubtotalKusdUnits : EmptyCartEstimateUnits;
        // The larger of the two sizes counts, which relies on the enum's values rising with size.
        if (cart->TotalQuantity >= 1)
            dimension = std::max(dimension, cart->LargestSize);
        // A zero coordinate means none was given, and the mall store's value stays.
        if (cart->StoreLat != 0)
            storeLat = cart->StoreLat;
        if (cart->StoreLon != 0)
            storeLon = cart->StoreLon;
    }
    const PibboRidePoint drop = _state.DestPoint ? *_state.DestPoint : CurrentPickupPoint();
    RoadRouteEstimate estimate;
    // The straight line is stretched by 1.28 to resemble a road, then timed at three minutes per
    // km, rounded up. 5 km gives 6.4 km and 20 minutes; 0.3 km falls under both minimums and gives
    // 0.6 km and 8 minutes.
    estimate.RoadDistanceKm =
        std::max(0.6f, float(PibboCommerceEngine::HaversineKm(storeLat, storeLon, drop.Lat, drop.Lon) * 1.28));
    estimate.EtaMinutes = std::max(8, SaturateToInt(std::ceil(3.0 * double(estimate.RoadDistanceKm))));
    estimate.IsRealOsrmRoute = false;
    estimate.SourceLabel = "Store to Drop-off";
    _state.CurrentQuote =
        PibboCommerceEngine::CalculateJastipQuote(&estimate, _state.StoreMode, itemEstimate, CeilingExtraPct, dimension,
                                                  _state.Vehicle, _state.Window, _state.Token);
}

void PibboCommerceHubModal::BookingView::RequestServerQuote()
{
    PibboRideLive* live = PibboRideLive::Instance();
    // The matching route also proves that there is a destination, so it can be dereferenced below.
    if (!PibboCommerceEngine::RideBackendLive() || _state.Service != PibboServiceType::Ride || !RouteMatchesPoints() ||
        _state.Route.OutOfRange || !live)
        return;
    const std::string key = LiveQuoteKey();
    // One request per key at a time; without this, each refresh during the wait would send the
    // same question again.
    if (HasFreshServerQuote() || _quotingKey == key)
        return;
    _quotingKey = key;
    _serverQuoteError.clear();
    const PibboRidePoint from = CurrentPickupPoint();
    const PibboRidePoint to = *_state.DestPoint;
    live->GetQuote(
        from, to, LabelOr(_state.PickupText, from), LabelOr(_state.DestText, to), _state.Vehicle,
        _hub.Guarded([this, key](bool ok, const std::string& message, const std::optional<RideQuoteDto>& quote) {
            // Done before the check for a stale answer, so these points can be asked for again
            // later. A newer request's key is left alone.
            if (_quotingKey == key)
                _quotingKey.clear();
            if (key != LiveQuoteKey())
                return;
            if (ok && quote)
            {
                // On failure an older quote stays stored, but its key and deadline still decide
                // whether it may be shown.
                _serverQuote = quote;
                _serverQuoteKey = key;
                _serverQuoteUntil = Time::Real() + QuoteFreshSeconds(*quote);
            }
            else
                _serverQuoteError = message;
            if (ShowsRideBooking())
                _hub.RebuildAll();
        }));
}

float PibboCommerceHubModal::BookingView::QuoteFreshSeconds(const RideQuoteDto& quote)
{
    float seconds = QuoteNoExpirySeconds;
    // The expiry is turned into a remaining span, because the deadline is kept on the Time::Real
    // clock. An expiry 120 seconds away gives 100, and one an hour away is cut to 600.
    if (quote.ExpiresAt)
        seconds = float(PibboRideApi::UnixOrZero(quote.ExpiresAt) - Now()) - QuoteMarginSeconds;
    return std::clamp(seconds, QuoteMinSeconds, QuoteMaxSeconds);
}

// Price texts

std::string PibboCommerceHubModal::BookingView::FormatShortPrice(const std::optional<CommerceFareQuote>& quote)
{
    if (!quote)
        return "0.00 KUSD";
    // Follows the token the quote was made for, not the one selected now, because only the quote's
    // own amounts are at hand.
    switch (quote->Token)
    {
    case KorvaneSettlementToken::PIBBO: return PibboCommerceEngine::FormatPibboCompact(quote->TotalLockedPibboAtoms);
    case KorvaneSettlementToken::KVN: return PibboCommerceEngine::FormatKvnCompact(quote->TotalLockedKvnVelts);
    default: return PibboCommerceEngine::FormatKusd(quote->TotalLockedKusdUnits);
    }
}

std::string PibboCommerceHubModal::BookingView::FormatLiveRideQuoteForToken(
    const std::optional<RideQuoteDto>& quote) const
{
    if (!quote)
        return "...";
    // PIBBO is converted from the KUSD fare at the quote's own rate. Without a fare breakdown,
    // either token falls through to the KVN total.
    if (quote->Fare && _state.Token == KorvaneSettlementToken::PIBBO)
        return PibboCommerceEngine::FormatPibboCompact(
            PibboCommerceEngine::KusdToPibboAtoms(quote->Fare->TotalKusdUnits, quote->KusdPerKvn));
    if (quote->Fare && _state.Token == KorvaneSettlementToken::KUSD)
        return PibboCommerceEngine::FormatKusd(quote->Fare->TotalKusdUnits);
    return PibboCommerceEngine::FormatKvnCompact(quote->TotalKvnVelts);
}

std::string PibboCommerceHubModal::BookingView::VehiclePrice(PibboVehicleType vehicle,
                                                             const CommerceFareQuote& estimate)
{
    if (!PibboCommerceEngine::RideBackendLive())
        return FormatShortPrice(estimate);
    // The server quote covers only the selected vehicle; the others show the local price with "~"
    // to mark it as an estimate.
    if (vehicle == _state.Vehicle && HasFreshServerQuote())
        return FormatLiveRideQuoteForToken(_serverQuote);
    return "~" + FormatShortPrice(estimate);
}

std::string PibboCommerceHubModal::BookingView::RouteMetaLine()
{
    // Checked first, since the stored distance may still belong to the previous points.
    if (!RouteMatchesPoints())
        return T("Calculating road route...", "Menghitung rute jalan...");
    if (_state.Route.OutOfRange)
    {
        // The 60 km is fixed in the texts, while the decision itself comes with the route as
        // OutOfRange.
        const std::string km = Format("{0:F0}", _state.Route.RoadDistanceKm);
        return T("Out of range: " + km + " km straight line (max 60 km).",
                 "Di luar jangkauan: " + km + " km garis lurus (maks 60 km).");
    }
    return Format("{0:F1} km  •  ETA {1} min  •  {2}", _state.Route.RoadDistanceKm, _state.Route.EtaMinutes,
                  _state.Route.IsRealOsrmRoute ? T("road route (OSRM)", "rute jalan (OSRM)")
                                               : T("estimate (offline)", "perkiraan (offline)"));
}

std::string PibboCommerceHubModal::BookingView::RateLine(const std::optional<CommerceFareQuote>& quote)
{
    if (!quote)
        return {};
    // The rate is read from the quote, so this line agrees with the price shown beside it.
    const std::string rate = FormatNumber(quote->LiveDexKusdPerKvn, "0.######");
    if (quote->UsedLiveDexOracle)
        return T("Pay in KVN  •  1 KVN = " + rate + " KUSD (live)", "Bayar KVN  •  1 KVN = " + rate + " KUSD (live)");
    return T("Pay in KVN  •  1 KVN = " + rate + " KUSD (sample rate)",
             "Bayar KVN  •  1 KVN = " + rate + " KUSD (kurs contoh)");
}
} // namespace ZuviQuest::UI
