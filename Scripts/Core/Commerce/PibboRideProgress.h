#pragma once

#include "Scripts/Core/Commerce/PibboActiveOrder.h"
#include "Scripts/Core/Commerce/PibboRideCancelPolicy.h"

namespace ZuviQuest::Core
{
/// How far a ride has come, read the same way for both kinds of order: a demonstration ride, whose driver the device
/// simulates from the moment of acceptance, and a live ride, whose progress the server reports. `Of` picks the reading
/// once; callers then ask it without branching on the kind. Reads the world's clock and, for a live driver, the GPS.
class PibboRideProgress
{
public:
    /// The reading of a live order (one with a server id), else that of a demonstration order.
    static const PibboRideProgress& Of(const PibboActiveOrder& order);
    /// A live order's reading, whatever the order.
    static const PibboRideProgress& Live();

    virtual ~PibboRideProgress() = default;

    /// Where the driver is now; false while no driver is on the way or the position is unknown.
    virtual bool TryGetDriverPosition(const PibboActiveOrder& order, double& lat, double& lon) const = 0;
    /// Seconds the driver has waited at the pickup: negative while still on the way, -1 when unknown.
    virtual double SecondsWaitedAtPickup(const PibboActiveOrder& order) const = 0;
    virtual PibboRideCancelStage CancelStage(const PibboActiveOrder& order) const = 0;
    /// What the cancel policy needs to know of the ride now. The actor and the rider's claims are the caller's.
    PibboRideCancelContext CancelContext(const PibboActiveOrder& order) const;

protected:
    /// The driver is overdue at the pickup, at the ride's cancel stage.
    virtual bool IsDriverLate(const PibboActiveOrder& order, PibboRideCancelStage stage) const = 0;
    /// Kilometres of the trip driven so far, at the ride's cancel stage.
    virtual double KmTravelled(const PibboActiveOrder& order, PibboRideCancelStage stage) const = 0;
};
} // namespace ZuviQuest::Core
