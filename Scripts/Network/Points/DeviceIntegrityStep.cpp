/*
 * Obtains a device proof for one captured check-in and translates the verification codes into
 * English status lines. Prepare turns back early when the service or the location is absent, then
 * gives the service a callback and waits on a record shared with it until an answer, the time-out
 * or the caller's loss of interest. Success returns the captured request with the proof written
 * into it; otherwise a reason code comes back for the caller to put into words.
 */
#include "Scripts/Network/Points/DeviceIntegrityStep.h"

#include "Platform/DeviceIntegrity.h"

#include <fmt/format.h>

namespace ZuviQuest::Network
{
namespace
{
struct CodeMessage
{
    std::string_view Code;
    std::string_view Message;
};

// The texts double as lookup keys of the Indonesian pairs in ZuviPointCheckinManager.Messages.cpp,
// so wording changed here must change there too or its translation is no longer found.
constexpr CodeMessage Messages[] = {
    {DeviceIntegrityStep::ProofMissing, "Device verification missing. Retry"},
    {DeviceIntegrityStep::ProofExpired, "Device verification expired. Retry"},
    {DeviceIntegrityStep::ProofReused, "Device verification already used. Retry"},
    {DeviceIntegrityStep::ProofMismatch, "Device verification did not match. Retry"},
    {DeviceIntegrityStep::ServiceUnavailable, "Device verification unavailable. Try later"},
    {DeviceIntegrityStep::NotConfigured, "Rewards are unavailable without device verification"},
    {DeviceIntegrityStep::VerificationPaused, "Device verification paused. Try later"},
    {DeviceIntegrityStep::UnverifiedLocationSource, "Use your device's own location"},
    {DeviceIntegrityStep::SimulatedLocation, "Turn off simulated location"},
};

/// The service's answer, which may come after the step has given up.
struct PendingProof
{
    bool Done = false;
    Platform::IntegrityProof Proof;
};

/// Ties the proof to this point, place and moment, so that it cannot vouch for another check-in.
std::string BindingOf(const std::string& pointId, const CheckinRequest& request)
{
    // Point "p1" at -6.2, 106.8 captured at 1700000000000 ms gives "p1|-6.2,106.8|1700000000000".
    return fmt::format("{}|{},{}|{}", pointId, request.Location.Lat, request.Location.Lng,
                       request.CapturedAt.UnixMilliseconds());
}
} // namespace

bool DeviceIntegrityStep::IsConfigured()
{
    const auto* service = FindService<Platform::DeviceIntegrity>();
    return service && service->IsConfigured();
}

bool DeviceIntegrityStep::IsIntegrityCode(std::string_view code)
{
    return code == UnverifiedLocationSource || code.starts_with(ProofCodePrefix);
}

std::string_view DeviceIntegrityStep::MessageOf(std::string_view code)
{
    for (const CodeMessage& entry : Messages)
        if (entry.Code == code)
            return entry.Message;
    return {};
}

Routine<DeviceIntegrityStep::Outcome> DeviceIntegrityStep::Prepare(std::string pointId,
                                                                   std::optional<CheckinRequest> captured,
                                                                   std::function<bool()> isCurrent)
{
    auto* service = FindService<Platform::DeviceIntegrity>();
    if (!service || !service->IsConfigured())
        co_return Outcome{.ReasonCode = NotConfigured};
    if (!captured)
        co_return Outcome{.ReasonCode = "LOCATION_UNAVAILABLE"};

    const auto pending = std::make_shared<PendingProof>();
    // The callback shares ownership of the record, so a late answer still has somewhere to write
    // after this routine has ended.
    service->RequestProof(BindingOf(pointId, *captured), [pending](Platform::IntegrityProof proof) {
        pending->Proof = std::move(proof);
        pending->Done = true;
    });
    const double deadline = Time::UnscaledPrecise() + ProofTimeoutSeconds;
    co_await Until([&] { return pending->Done || !isCurrent() || Time::UnscaledPrecise() >= deadline; });

    // Time-out and a false `isCurrent` give the same code, so the caller must test for itself
    // whether it is still current.
    if (!pending->Done)
        co_return Outcome{.ReasonCode = ServiceUnavailable};
    if (pending->Proof.Id.empty())
        co_return Outcome{.ReasonCode = pending->Proof.ErrorCode.empty() ? ProofMissing : pending->Proof.ErrorCode};
    // A negative device verdict is no refusal here; it travels to the server inside the request.
    captured->IntegrityProofId = pending->Proof.Id;
    captured->Device.IntegrityVerified = pending->Proof.DeviceVerified;
    co_return Outcome{.Request = std::move(captured)};
}
} // namespace ZuviQuest::Network
