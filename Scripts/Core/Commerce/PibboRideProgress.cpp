// The two readings of a ride's progress: the demonstration's simulated driver and the server's reports.

#include "Scripts/Core/Commerce/PibboRideProgress.h"

#include "Scripts/Core/Commerce/PibboCommerceEngine.h"
#include "Scripts/Core/Commerce/PibboRideGeo.h"
#include "Scripts/Location/GPSLocationService.h"

#include <algorithm>

namespace ZuviQuest::Core
{
namespace
{
constexpr double SecondsPerHour = 3600;

// Seconds since a Unix time, with the fraction kept, so that simulated movement is smooth between
// whole seconds.
double Elapsed(std::int64_t sinceUnix)
{
    return PibboCommerceEngine::Now() - static_cast<double>(sinceUnix);
}

/// The simulated driver drives at `DemoDriverSpeedKmh` from its start to the pickup from acceptance on, then along the
/// route from the trip's start.
class DemoRideProgress final : public PibboRideProgress
{
public:
    bool TryGetDriverPosition(const PibboActiveOrder& order, double& lat, double& lon) const override
    {
        using enum PibboEscrowStage;
        // No position exists before a driver has accepted or after completion, and without ride
        // geometry there are no coordinates to move between.
        if (!order.HasRideGeometry || order.ServiceType != PibboServiceType::Ride || order.AcceptedUnix <= 0 ||
            order.Stage == EscrowLocked || order.Stage == Completed)
            return false;
        if (order.StartedUnix <= 0)
        {
            const double toPickup = PibboCommerceEngine::DemoSecondsToPickup(&order);
            // The share of the way to the pickup, held at 1 on arrival: 30 s into a 120 s drive
            // gives 0.25, a quarter of the straight line. A drive of zero length counts as
            // arrived, which also avoids dividing by zero.
            const double f = toPickup > 0 ? std::min(1.0, Elapsed(order.AcceptedUnix) / toPickup) : 1.0;
            lat = order.DriverStartLat + (order.PickupLat - order.DriverStartLat) * f;
            lon = order.DriverStartLon + (order.PickupLon - order.DriverStartLon) * f;
            return true;
        }
        // The driven distance may exceed the route; `PointAlongPath` then stays at the last point,
        // so the driver stops at the destination.
        PibboRideGeo::PointAlongPath(PibboRideGeo::View(order.RoutePathLatLon), DrivenKm(order), lat, lon);
        return true;
    }

    double SecondsWaitedAtPickup(const PibboActiveOrder& order) const override
    {
        if (order.AcceptedUnix <= 0)
            return -1;
        // Negative while the driver is still on the way: with a 150 s drive, 100 s after
        // acceptance gives -50 and 200 s gives 50. `CancelStage` reads zero or more as arrived.
        return Elapsed(order.AcceptedUnix) - PibboCommerceEngine::DemoSecondsToPickup(&order);
    }

    PibboRideCancelStage CancelStage(const PibboActiveOrder& order) const override
    {
        using enum PibboRideCancelStage;
        switch (order.Stage)
        {
        case PibboEscrowStage::EscrowLocked: return Searching;
        case PibboEscrowStage::DriverBondedAccepted:
            // Arrival is tested before the grace period, so a driver who starts close to the
            // pickup counts as arrived even within the grace seconds. Without geometry only the
            // time since acceptance decides.
            if (order.HasRideGeometry && SecondsWaitedAtPickup(order) >= 0)
                return DriverArrived;
            return Elapsed(order.AcceptedUnix) <= PibboRideCancelPolicy::AcceptGraceSeconds ? AcceptedGrace
                                                                                            : DriverEnRoute;
        case PibboEscrowStage::PickupOrMerchantVerified:
        case PibboEscrowStage::InTransit:
        case PibboEscrowStage::PinHandshakeReady: return InTrip;
        default: return Finished;
        }
    }

protected:
    bool IsDriverLate(const PibboActiveOrder& order, PibboRideCancelStage stage) const override
    {
        return stage == PibboRideCancelStage::DriverEnRoute && order.HasRideGeometry &&
               Elapsed(order.AcceptedUnix) >
                   PibboCommerceEngine::DemoSecondsToPickup(&order) + PibboRideCancelPolicy::LateGraceSeconds;
    }

    double KmTravelled(const PibboActiveOrder& order, PibboRideCancelStage stage) const override
    {
        if (stage != PibboRideCancelStage::InTrip || order.StartedUnix <= 0)
            return 0;
        // The length of the drawn path limits the distance, or the stated road distance when there
        // is no path. On a 5 km route, a simulated 7 km counts as 5.
        const double pathKm = order.RoutePathLatLon ? PibboRideGeo::PathLengthKm(*order.RoutePathLatLon)
                                                    : static_cast<double>(order.RoadDistanceKm);
        return std::min(pathKm, DrivenKm(order));
    }

private:
    static double DrivenKm(const PibboActiveOrder& order)
    {
        // Not limited to the route; callers do that. For example, 90 s is 0.025 h, multiplied by
        // the speed in km/h.
        return Elapsed(order.StartedUnix) / SecondsPerHour * PibboCommerceEngine::DemoDriverSpeedKmh;
    }
};

/// The server's stage, the driver's last reported position (the user's own GPS when the user drives) and the metres
/// the server counted.
class LiveRideProgress final : public PibboRideProgress
{
public:
    bool TryGetDriverPosition(const PibboActiveOrder& order, double& lat, double& lon) const override
    {
        using enum Network::OrderStatus;
        const Network::OrderStatus status = order.ServerStatus.Code;
        // Only these three states have a driver whose position matters; while searching or after
        // the end, a position left in the order is not shown.
        if (status != Accepted && status != Arrived && status != InTrip)
            return false;
        // The user is the driver here, so the device's own position is used and no reported one is
        // needed. Without a real fix there is no position rather than a stale one.
        if (order.LiveRole == Network::OrderRole::Driver)
        {
            const auto* gps = GPSLocationService::Instance();
            if (!gps || !gps->HasRealFix())
                return false;
            lat = gps->CurrentLatitude();
            lon = gps->CurrentLongitude();
            return true;
        }
        if (!order.HasLiveDriver)
            return false;
        lat = order.LiveDriverLat;
        lon = order.LiveDriverLon;
        return true;
    }

    double SecondsWaitedAtPickup(const PibboActiveOrder& order) const override
    {
        // Counts from the arrival the server recorded, not from an estimated drive; -1 means not
        // arrived yet.
        return order.ArrivedUnix > 0 ? Elapsed(order.ArrivedUnix) : -1;
    }

    PibboRideCancelStage CancelStage(const PibboActiveOrder& order) const override
    {
        return PibboCommerceEngine::CancelStageFromServer(order.ServerStage);
    }

protected:
    bool IsDriverLate(const PibboActiveOrder& /*order*/, PibboRideCancelStage /*stage*/) const override
    {
        // Lateness is never derived on the device for a live ride, so `DriverLate` in its cancel
        // context is false.
        return false;
    }

    double KmTravelled(const PibboActiveOrder& order, PibboRideCancelStage /*stage*/) const override
    {
        // Metres to kilometres with a floating-point divisor, so 1500 m gives 1.5 and not 1.
        return order.TripM / 1000.0;
    }
};

// Both readings hold no state, so one constant of each serves all orders, and the references
// returned below stay valid for the whole run.
constexpr DemoRideProgress DemoReading;
constexpr LiveRideProgress LiveReading;
} // namespace

const PibboRideProgress& PibboRideProgress::Of(const PibboActiveOrder& order)
{
    // The cast gives both branches a common type; the two classes are unrelated except through
    // their base, and the conditional would not compile without it.
    return PibboCommerceEngine::IsLive(&order) ? static_cast<const PibboRideProgress&>(LiveReading) : DemoReading;
}

const PibboRideProgress& PibboRideProgress::Live()
{
    return LiveReading;
}

PibboRideCancelContext PibboRideProgress::CancelContext(const PibboActiveOrder& order) const
{
    PibboRideCancelContext context;
    // The stage comes first because the lateness and distance readings below depend on it.
    context.Stage = CancelStage(order);
    context.Vehicle = order.Vehicle;
    context.KusdPerKvn = order.LiveDexKusdPerKvn;
    // The negative values for a driver still on the way become 0, so a cancel policy never sees a
    // negative wait.
    context.SecondsWaitedAtPickup = std::max(0.0, SecondsWaitedAtPickup(order));
    context.DriverLate = IsDriverLate(order, context.Stage);
    context.KmTravelled = KmTravelled(order, context.Stage);
    return context;
}
} // namespace ZuviQuest::Core
