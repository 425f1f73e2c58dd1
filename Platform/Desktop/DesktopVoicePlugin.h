#pragma once

#include "Engine/Core/Json.h"
#include "Engine/Scene/Routine.h"
#include "Platform/VoicePlugin.h"

#include <cstdint>

namespace Platform
{
/// Stands in for the phone's voice plugin. It carries no audio: it holds the room's media link on the server that the
/// token names, reports "connected" once the server has admitted it, then asks the server every second and reports what
/// changed as "permissions", "participants" or "mic", and a link the server dropped as "disconnected".
class DesktopVoicePlugin final : public VoicePlugin
{
public:
    /// The answer of the system's permission dialog.
    bool MicPermissionGranted = true;
    /// The calls made, in order, as "connect", "disconnect", "setMicEnabled true" and so on.
    std::vector<std::string> Calls;

    void Connect(const std::string& serverUrl, const std::string& token, const std::string& roomTitle,
                 bool autoMic) override;
    void Disconnect() override;
    void SetMicEnabled(bool enabled) override;
    void SetSpeakerphone(bool on) override;
    bool HasMicPermission() override { return MicPermissionGranted; }
    void RequestMicPermission() override { Calls.emplace_back("requestMicPermission"); }

private:
    Engine::Routine<> Hold(std::string serverUrl, std::string token, bool autoMic, std::uint64_t link);
    Engine::Routine<> Post(std::string path, Engine::Json body);
    static void Deliver(Engine::Json event);

    /// Bumped by every connect and disconnect, so that the routine of an older link stops.
    std::uint64_t _link = 0;
    std::string _serverUrl;
    std::string _token;
};
} // namespace Platform
