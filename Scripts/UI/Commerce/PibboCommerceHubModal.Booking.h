#pragma once

#include "Scripts/Core/PibboSafetyLive.h"
#include "Scripts/UI/Commerce/PibboCommerceHubModal.h"

#include <array>
#include <cstdint>

namespace ZuviQuest::UI
{
/// The ride's Book tab: the two points and their road route, the server's binding price when rides run live, and
/// booking (Booking.cpp). It also works out the road route and the local quote of every service with their texts
/// (Booking.Quote.cpp), and lends the forms its route card, note chip, asset row and price box.
class PibboCommerceHubModal::BookingView
{
public:
    BookingView(PibboCommerceHubModal& hub, HubState& state) : _hub(hub), _state(state) {}

    void BuildRideBookSection();
    void RecomputeQuote();
    void RecomputeParcelQuote();
    void RecomputeBuyQuote();
    void RefreshRouteAndQuote();
    void RequestServerQuote();
    /// Shows the held route between the points on the map for a ride in range, and clears the map's preview otherwise.
    void PreviewRoute(const Core::PibboRidePoint& from, const Core::PibboRidePoint& to);
    /// Seconds from now for which a server quote counts as fresh: 30 to 600.
    static float QuoteFreshSeconds(const RideQuoteDto& quote);
    Core::PibboRidePoint LivePickupPoint();
    /// The picked pickup, else the GPS point of the last route refresh, else the GPS point now.
    Core::PibboRidePoint CurrentPickupPoint();
    /// The points key of the current pickup and the destination; empty without a destination.
    const std::string& CurrentPointsKey();
    bool RouteMatchesPoints();
    /// The routing service's answer for the current points is held: a road route, or the verdict that they lie too far
    /// apart. Asking again would bring the same; only an offline estimate is worth asking again.
    bool HoldsRoadRoute();
    /// The hub shows the ride's Book tab, the one view that shows the server's price.
    bool ShowsRideBooking() const;
    /// The hub shows a view that reads the road route: the ride's Book tab or the parcel form.
    bool ShowsRoute() const;
    std::string LiveQuoteKey();
    bool HasFreshServerQuote();
    void FollowPickupSource();
    /// The typed label, trimmed, else the point's own.
    static std::string LabelOr(const std::string& typed, const Core::PibboRidePoint& point);
    static std::string FormatShortPrice(const std::optional<CommerceFareQuote>& quote);
    std::string FormatLiveRideQuoteForToken(const std::optional<RideQuoteDto>& quote) const;
    std::string VehiclePrice(PibboVehicleType vehicle, const CommerceFareQuote& estimate);
    std::string RouteMetaLine();
    static std::string RateLine(const std::optional<CommerceFareQuote>& quote);
    void BuildVisualRouteSpineCard(const std::string& pickupCaption, const std::string& pickupPlaceholder,
                                   const std::string& destCaption, const std::string& destPlaceholder);
    /// One end of the route card: its caption, then a row of its dot, its address field and its "Map" button. Returns
    /// the row.
    Node& BuildRouteEndRow(Node& card, bool isPickup, const std::string& caption, const std::string& placeholder);
    void BuildCollapsibleNoteChip(const std::string& chipLabel, const std::string& placeholder);
    void BuildVehicleCards();
    void BuildVehicleChoiceCard(Node& parent, const std::string& title, std::string_view iconPath,
                                const std::string& price, const std::string& eta, bool active,
                                std::function<void()> onClick);
    void BuildAssetSelectorRow();
    void BuildRateLine();
    void BuildServerPriceCard();
    void BuildSafetyContactsRow();
    /// "Set emergency contacts", or the number of contacts that the safety service holds.
    static std::string ContactsButtonText();
    void NextPreset();
    void OpenMapPicker(bool forPickup);
    void OpenRoutePeek();
    void BookRide();
    void BookLiveRide(const Core::PibboRidePoint& to, const std::string& destLabel);
    void AfterLiveBooking(const Core::PibboRidePoint& to, const std::string& destLabel);
    void RequoteAfterExpiry();

private:
    PibboCommerceHubModal& _hub;
    HubState& _state;

    int _destIndex = 0;
    bool _noteExpanded = false;
    std::optional<Core::PibboRidePoint> _pickupPoint;
    /// The GPS point of the last route refresh.
    std::optional<Core::PibboRidePoint> _gpsSnapshot;
    /// The points of the road route in `_state.Route`.
    std::string _routeKey;
    /// The last points key written, with the bits of the four coordinates it was written from: a rebuild asks for it
    /// several times, and the points seldom move between rebuilds.
    struct WrittenPointsKey
    {
        std::array<std::uint64_t, 4> Bits{};
        std::string Text;
    };
    std::optional<WrittenPointsKey> _pointsKey;
    std::optional<RideQuoteDto> _serverQuote;
    std::string _serverQuoteKey;
    std::string _quotingKey;
    std::string _serverQuoteError;
    /// On the real-time clock.
    float _serverQuoteUntil = 0;
    /// The tab asks for no other contacts request while its own is open.
    PibboSafetyLive::ContactsAsk _contactsAsk;
    /// The contacts button's label of the last build, which the contacts' answer writes in place.
    Ref<UiLabel> _contactsLabel;
};
} // namespace ZuviQuest::UI
