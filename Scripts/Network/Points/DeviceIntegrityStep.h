#pragma once

#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/ZuviPointDtos.h"

#include <functional>
#include <optional>
#include <string>

namespace ZuviQuest::Network
{
/// The check-in of a point that requires device verification: the device's integrity service vouches for the
/// location that the check-in sends. It never makes up a proof; where the service is missing or not configured every
/// such check-in is refused with a reason.
class DeviceIntegrityStep
{
public:
    /// The codes of the proof, shared by the server's answers and this step's reasons.
    static constexpr std::string_view ProofCodePrefix = "DEVICE_PROOF_";
    static constexpr auto ProofMissing = "DEVICE_PROOF_MISSING";
    static constexpr auto ProofExpired = "DEVICE_PROOF_EXPIRED";
    static constexpr auto ProofReused = "DEVICE_PROOF_REUSED";
    static constexpr auto ProofMismatch = "DEVICE_PROOF_MISMATCH";
    static constexpr auto ServiceUnavailable = "DEVICE_PROOF_UNAVAILABLE";
    static constexpr auto NotConfigured = "DEVICE_PROOF_NOT_CONFIGURED";
    static constexpr auto VerificationPaused = "DEVICE_PROOF_PAUSED";
    /// The location came from somewhere other than the device's own receiver.
    static constexpr auto UnverifiedLocationSource = "UNVERIFIED_LOCATION_SOURCE";
    static constexpr auto SimulatedLocation = "SIMULATED_LOCATION";

    /// How long the service may take over one proof.
    static constexpr float ProofTimeoutSeconds = 20;

    /// Either a complete check-in carrying the proof, or why there is none.
    struct Outcome
    {
        std::optional<CheckinRequest> Request;
        std::string ReasonCode;
    };

    /// False without the platform's service, or where it has no attestation set up.
    static bool IsConfigured();
    /// A claim refused by one of these codes must start over with a new check-in.
    static bool IsIntegrityCode(std::string_view code);
    /// The English status line of one of these codes; empty for any other code.
    static std::string_view MessageOf(std::string_view code);

    /// Asks for a proof bound to the point and `captured`, the location that the check-in will send (none when no
    /// usable fix is held). It gives up, with the reason "unavailable", once `isCurrent` turns false or the service
    /// has not answered within the time-out.
    static Routine<Outcome> Prepare(std::string pointId, std::optional<CheckinRequest> captured,
                                    std::function<bool()> isCurrent);
};
} // namespace ZuviQuest::Network
