#pragma once

#include "Scripts/Core/Commerce/PibboCommerceEnums.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ZuviQuest::Core
{
/// How far a ride has gone, as cancelling sees it.
enum class PibboRideCancelStage
{
    Searching = 0,
    /// The driver accepted at most 120 s ago.
    AcceptedGrace = 1,
    DriverEnRoute = 2,
    DriverArrived = 3,
    InTrip = 4,
    Finished = 5
};

enum class PibboRideCancelActor
{
    Rider = 0,
    Driver = 1
};

/// "Searching", "AcceptedGrace" ..., as audit lines name the stage.
std::string_view CancelStageName(PibboRideCancelStage stage);

struct PibboRideCancelContext
{
    PibboRideCancelStage Stage = PibboRideCancelStage::Searching;
    PibboRideCancelActor Actor = PibboRideCancelActor::Rider;
    PibboVehicleType Vehicle = PibboVehicleType::Motor;
    double KusdPerKvn = 0;
    double SecondsWaitedAtPickup = 0;
    bool DriverLate = false;
    bool DriverStalled = false;
    bool RiderNoShowClaim = false;
    double KmTravelled = 0;
    bool IsSos = false;
};

/// What a cancel costs and what follows it. The fee goes from the rider to the driver.
struct PibboRideCancelOutcome
{
    bool Allowed = false;
    std::int64_t FeeKusdUnits = 0;
    std::int64_t FeeKvnVelts = 0;
    bool FeeToDriver = false;
    /// A new driver is searched.
    bool Redispatch = false;
    int DriverStrikes = 0;
    bool OpensDispute = false;
    std::string ReasonEn;
    std::string ReasonId;
};

/// The one rule table of who may cancel a ride when, and at what cost.
class PibboRideCancelPolicy
{
public:
    static constexpr double AcceptGraceSeconds = 120.0;
    static constexpr double NoShowWaitSeconds = 300.0;
    static constexpr double LateGraceSeconds = 600.0;
    static constexpr int StrikesPerDay = 3;
    static constexpr int StrikeSuspendMinutes = 30;

    static PibboRideCancelOutcome Evaluate(const PibboRideCancelContext& context);

    /// Sets the fee (negative counts as none), paid to the driver when there is one, and its KVN value at the rate.
    static void Charge(PibboRideCancelOutcome& outcome, std::int64_t kusdUnits, double kusdPerKvn);
    static void Deny(PibboRideCancelOutcome& outcome, std::string_view english, std::string_view indonesian);
    /// Sets the reason only.
    static void Say(PibboRideCancelOutcome& outcome, std::string_view english, std::string_view indonesian);
};
} // namespace ZuviQuest::Core
