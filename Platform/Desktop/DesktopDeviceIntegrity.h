#pragma once

#include "Platform/DeviceIntegrity.h"

namespace Platform
{
/// The desktop has no attestation: it is never configured and never gives a proof.
class DesktopDeviceIntegrity final : public DeviceIntegrity
{
public:
    bool IsConfigured() const override { return false; }
    void RequestProof(const std::string& /*binding*/, std::function<void(IntegrityProof)> onDone) override
    {
        onDone({.ErrorCode = "DEVICE_PROOF_NOT_CONFIGURED"});
    }
};
} // namespace Platform
