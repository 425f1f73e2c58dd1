#pragma once

#include <functional>
#include <string>

namespace Platform
{
/// What the device-integrity service said about one request.
struct IntegrityProof
{
    /// The proof's identifier, which the server redeems; empty when there is none.
    std::string Id;
    /// The device passed its own integrity check.
    bool DeviceVerified = false;
    /// Empty with a proof; otherwise why there is none, as a code of the server's integrity checks.
    std::string ErrorCode;
};

/// The device's integrity attestation: a proof, bound to one request, that the app runs unmodified on a real device
/// with a real location.
class DeviceIntegrity
{
public:
    virtual ~DeviceIntegrity() = default;

    /// False where the app has no attestation set up; then no proof can ever be had.
    virtual bool IsConfigured() const = 0;
    /// Asks for a proof bound to `binding`. `onDone` runs once, on the main thread, possibly at once.
    virtual void RequestProof(const std::string& binding, std::function<void(IntegrityProof)> onDone) = 0;
};
} // namespace Platform
