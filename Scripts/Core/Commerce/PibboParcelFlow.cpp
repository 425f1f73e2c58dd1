/*
 * Works out how far an order has got, what its timeline says and how its codes read, using only
 * the order's stored fields and the `now` passed in. Nothing here changes an order or keeps state
 * between calls, so the same input gives the same step at any time. `DepartedUnix` feeds both the
 * step and the timeline, which keeps the two in agreement about when an order left. The code and
 * PIN functions below stand apart from this and draw on the system's random source.
 */
#include "Scripts/Core/Commerce/PibboParcelFlow.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Scripts/Core/PibboLocale.h"

#include <algorithm>

namespace ZuviQuest::Core
{
namespace
{
// A random PIN equals a given four-digit one about once in 9,000 draws, so eight draws practically
// always suffice, while the bound keeps the loop finite.
constexpr int PinDraws = 8;
constexpr std::uint32_t PinSpan = 9'000;
constexpr std::uint32_t LowestPin = 1'000;
constexpr int LongestShortCode = 6;
/// A demonstration id's prefix ("PS-") ends with a hyphen at one of the first four characters.
constexpr std::size_t PrefixEndsBefore = 4;

using enum PibboEscrowStage;

bool IsRide(const PibboActiveOrder& order)
{
    return order.ServiceType == PibboServiceType::Ride;
}

// A departure of 0 means there is none; without the first test every `now` would count as past it.
bool HasDeparted(const PibboActiveOrder& order, std::int64_t now)
{
    const std::int64_t departed = PibboParcelFlow::DepartedUnix(order);
    return departed > 0 && now >= departed;
}

int StepOfStage(const PibboActiveOrder& order, std::int64_t now)
{
    using Flow = PibboParcelFlow;
    switch (order.Stage)
    {
    case DriverBondedAccepted: return Flow::StepCourierComing;
    case PickupOrMerchantVerified:
    case ReceiptVerified:
    // The stage does not change when the courier leaves, so the clock moves the step. With a
    // pickup at 1000 and no stored departure, the step is `StepPickedUp` up to 1014 and
    // `StepOnTheWay` from 1015.
    case InTransit: return HasDeparted(order, now) ? Flow::StepOnTheWay : Flow::StepPickedUp;
    case PinHandshakeReady: return Flow::StepOnTheWay;
    case Completed: return Flow::StepDelivered;
    // A frozen stage no longer tells how far the order got, so the timestamps do, and the step
    // stays at the pickup at most.
    case DisputeFrozen:
        if (order.PickedUpUnix > 0)
            return Flow::StepPickedUp;
        return order.AcceptedUnix > 0 ? Flow::StepCourierComing : Flow::StepOrdered;
    default: return Flow::StepOrdered;
    }
}

bool InAlphabet(char c)
{
    return PibboParcelFlow::Crockford.find(c) != std::string_view::npos;
}
} // namespace

// False for null as well, so callers may use the order without a further null check once this
// returns true.
bool PibboParcelFlow::IsParcel(const PibboActiveOrder* order)
{
    return order && order->ServiceType == PibboServiceType::Jastip &&
           order->JastipKind == JastipServiceKind::SendPackage;
}

// The sources are tried from most to least exact: a recorded departure, then the pickup, then the
// trip's start.
std::int64_t PibboParcelFlow::DepartedUnix(const PibboActiveOrder& order)
{
    if (order.DepartedUnix > 0)
        return order.DepartedUnix;
    if (order.PickedUpUnix > 0)
        return order.PickedUpUnix + DemoDepartAfterSeconds;
    if (order.StartedUnix > 0)
        return order.StartedUnix + DemoDepartAfterSeconds;
    return 0;
}

int PibboParcelFlow::StepOf(const PibboActiveOrder* order, std::int64_t now)
{
    if (!order)
        return StepOrdered;
    // For an order with a server id the server's status comes first. A status that none of these
    // tests catches, such as `Arrived` on an order that is not a ride, falls through to the local
    // stage.
    if (!order->ServerOrderId.empty())
    {
        using Status = Network::OrderStatus;
        const Status status = order->ServerStatus.Code;
        if (status == Status::Searching)
            return StepOrdered;
        // For a personal-shopper order "arrived" means at the receiver's door, which its stage tells better.
        if (status == Status::Accepted || (status == Status::Arrived && IsRide(*order)))
            return StepCourierComing;
        if (status == Status::InTrip)
            return HasDeparted(*order, now) ? StepOnTheWay : StepPickedUp;
        if (status == Status::Completed)
            return StepDelivered;
    }
    return StepOfStage(*order, now);
}

bool PibboParcelFlow::ShowOnHome(const PibboActiveOrder* order, std::int64_t now)
{
    if (!order || order->Stage == None || order->ServerStatus == Network::OrderStatus::Cancelled ||
        order->ServerStatus == Network::OrderStatus::CancelledNoDriver)
        return false;
    // An order without a creation time skips this age limit.
    if (order->CreatedUnix > 0 && now - order->CreatedUnix > TrackHardLimitSeconds)
        return false;
    if (StepOf(order, now) != StepDelivered)
        return true;
    // A delivered order with no delivery time is hidden at once. One delivered at 10,000 still
    // shows at 17,200 and is gone at 17,201.
    return order->DeliveredUnix > 0 && now - order->DeliveredUnix <= TrackAfterDeliverySeconds;
}

std::string PibboParcelFlow::StepLabel(int step, bool isRide)
{
    switch (step)
    {
    case StepOrdered: return T("Ordered", "Dipesan");
    case StepCourierComing: return isRide ? T("Driver coming", "Driver menuju") : T("Courier coming", "Kurir menuju");
    case StepPickedUp: return T("Picked up", isRide ? "Dijemput" : "Diambil");
    case StepOnTheWay: return T("On the way", "Di jalan");
    default: return T("Arrived", "Tiba");
    }
}

std::vector<PibboOrderUpdate> PibboParcelFlow::Updates(const PibboActiveOrder* order, std::int64_t now)
{
    std::vector<PibboOrderUpdate> updates;
    if (!order)
        return updates;
    const bool parcel = IsParcel(order);
    const auto add = [&](std::int64_t at, std::string_view parcelEn, std::string_view parcelId, std::string_view en,
                         std::string_view id) {
        updates.emplace_back(at, std::string(parcel ? parcelEn : en), std::string(parcel ? parcelId : id));
    };

    if (order->CreatedUnix > 0)
        add(order->CreatedUnix, "Parcel order placed", "Order paket dibuat", "Ride booked", "Ride dipesan");
    if (order->AcceptedUnix > 0)
        add(order->AcceptedUnix, "Courier accepted the order", "Kurir menerima order", "Driver accepted the ride",
            "Driver menerima ride");
    // Parcels and other orders keep the pickup time in different fields. The departure entry below
    // depends on it, so an order that was not picked up never lists one.
    const std::int64_t pickedUp = parcel ? order->PickedUpUnix : order->StartedUnix;
    if (pickedUp > 0)
    {
        add(pickedUp, "Parcel picked up (photo + PIN)", "Paket diambil (foto + PIN)", "Rider picked up",
            "Penumpang dijemput");
        const std::int64_t departed = DepartedUnix(*order);
        // The departure may be computed and still lie ahead, so it is listed only once `now`
        // reaches it, and a frozen order does not gain the entry.
        if (departed > 0 && now >= departed && order->Stage != DisputeFrozen)
            add(departed, "Parcel is on the way", "Paket di jalan", "On the way", "Dalam perjalanan");
    }
    if (order->DropoffArrivedUnix > 0)
        add(order->DropoffArrivedUnix, "Courier at the drop-off", "Kurir tiba di tujuan", "Courier at the drop-off",
            "Kurir tiba di tujuan");
    if (order->DeliveredUnix > 0)
        add(order->DeliveredUnix, "Parcel delivered (photo + PIN)", "Paket tiba (foto + PIN)", "Arrived",
            "Tiba di tujuan");

    // Entries were added in the order of the journey, and the stable sort keeps that order among
    // entries of the same second.
    std::ranges::stable_sort(updates, std::ranges::greater(), &PibboOrderUpdate::AtUnix);
    return updates;
}

std::string PibboParcelFlow::NewTrackCode()
{
    std::string code;
    // A byte has 256 values, a multiple of 32, so masking with 31 makes every character equally
    // likely. Eight characters carry 40 random bits.
    for (unsigned char byte : SecureRandomBytes(TrackCodeLength))
        code += Crockford[byte & 31];
    return code;
}

std::string PibboParcelFlow::FormatTrackCode(std::string_view code)
{
    if (code.size() != TrackCodeLength)
        return std::string(code);
    return std::string(code.substr(0, 4)) + "-" + std::string(code.substr(4));
}

// Turns typed text into the stored form, so it must run before any comparison with a stored code.
// For example "abcd-ef0o" becomes "ABCDEF00", while a U anywhere makes the whole input fail.
std::optional<std::string> PibboParcelFlow::NormalizeTrackCode(std::string_view input)
{
    if (Text::IsBlank(input))
        return std::nullopt;
    std::string code;
    for (char c : Text::ToUpper(Text::Trim(input)))
    {
        if (c == ' ' || c == '-')
            continue;
        // These letters are not in the alphabet, so replacing them can never turn one valid code
        // into another.
        if (c == 'I' || c == 'L')
            c = '1';
        else if (c == 'O')
            c = '0';
        if (!InAlphabet(c))
            return std::nullopt;
        code += c;
    }
    if (code.size() != TrackCodeLength)
        return std::nullopt;
    return code;
}

// Two limits apply and the earlier one wins: 48 hours after the code was made and 2 hours after
// delivery. A renewed code restarts the first but not the second.
bool PibboParcelFlow::TrackCodeAlive(const PibboActiveOrder* order, std::int64_t now)
{
    if (!order || order->TrackCode.empty() || order->TrackCreatedUnix <= 0 ||
        now - order->TrackCreatedUnix > TrackHardLimitSeconds)
        return false;
    return order->DeliveredUnix <= 0 || now - order->DeliveredUnix <= TrackAfterDeliverySeconds;
}

bool PibboParcelFlow::TryDemoLookup(std::string_view input, const std::shared_ptr<const PibboActiveOrder>& active,
                                    std::int64_t now, std::shared_ptr<const PibboActiveOrder>& match)
{
    // Cleared first, so that a failed lookup never leaves the caller with an earlier match.
    match = nullptr;
    const auto code = NormalizeTrackCode(input);
    // The order of the tests matters: `active` and `code` are known to hold something before the
    // comparison at the end dereferences both.
    if (!active || !code || !IsParcel(active.get()) || !TrackCodeAlive(active.get(), now) ||
        !FixedTimeEquals(*code, active->TrackCode))
        return false;
    match = active;
    return true;
}

// Differing bits are gathered over the full length instead of stopping at the first mismatch, so
// the running time does not tell how many leading characters were right. Only a length mismatch
// returns early.
bool PibboParcelFlow::FixedTimeEquals(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
    return difference == 0;
}

std::string PibboParcelFlow::NewPin(std::string_view other)
{
    for (int draw = 0; draw < PinDraws; ++draw)
    {
        const std::string bytes = SecureRandomBytes(4);
        // Builds the number with the first byte lowest. Bytes 10 27 00 00 (hex) give 10,000, and
        // 10,000 % 9,000 + 1,000 is PIN 2000. The result lies between 1000 and 9999, so it has
        // four digits without padding.
        std::uint32_t n = 0;
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        std::string pin = std::to_string(n % PinSpan + LowestPin);
        if (pin != other)
            return pin;
    }
    // Reached only when every draw equalled `other`. The two settings must differ for the result
    // to differ from it.
    const std::string first = Settings::Text("commerce.fallbackPinFirst");
    return other == first ? Settings::Text("commerce.fallbackPinSecond") : first;
}

std::string PibboParcelFlow::DisplayCode(const PibboActiveOrder* order)
{
    if (!order)
        return {};
    const bool live = !order->ServerOrderId.empty();
    std::string id = live ? order->ServerOrderId : order->OrderId;
    // `find` gives a huge value when there is no hyphen, so the test fails and nothing is cut. A
    // local parcel id "PS-12ab-cd34" loses "PS-", then its other hyphen, and ends as "PS-ABCD34".
    // A server id keeps its first group, since a hyphen there is no sign of a prefix.
    if (const std::size_t hyphen = id.find('-'); !live && hyphen < PrefixEndsBefore)
        id.erase(0, hyphen + 1);
    std::erase(id, '-');
    id = Text::Right(id, LongestShortCode);
    const char* prefix = IsParcel(order) ? "PS-" : order->ServiceType == PibboServiceType::Jastip ? "PJ-" : "PR-";
    return prefix + Text::ToUpper(id);
}
} // namespace ZuviQuest::Core
