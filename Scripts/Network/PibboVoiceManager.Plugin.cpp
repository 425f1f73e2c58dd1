/*
 * Connects the manager to the platform's voice plugin in both directions. Outgoing calls connect,
 * mute and route the sound; incoming messages arrive through OnMessage as JSON, and
 * OnNativeVoiceEvent turns them into connection, permission and participant state. ConnectPlugin
 * just starts a connection: _isConnected becomes true when the Connected event comes back. Plugin
 * failures are logged or shown as notices here, so standard exceptions from these calls do not
 * reach the game code.
 */
#include "Scripts/Network/PibboVoiceManager.h"

#include "Engine/Core/Log.h"
#include "Platform/VoicePlugin.h"
#include "Scripts/Core/PibboLocale.h"

namespace ZuviQuest::Network
{
namespace
{
// Both delays count from the Connected event: connected at 100 seconds, the room is polled from
// 102.5 and the first heartbeat is due at 110.
constexpr float FirstPollAfterConnectSeconds = 2.5f;
constexpr float FirstHeartbeatAfterConnectSeconds = 10;

/// Runs a plugin call whose failure nobody needs to hear of.
template <class Call>
void Quietly(Call&& call)
{
    try
    {
        call();
    }
    catch (const std::exception& failure)
    {
        Log::Warning("[PibboVoiceManager] Voice plugin call failed: {}", failure.what());
    }
}
} // namespace

// May be null, for instance where the platform offers no such service, so callers test the result
// before use.
Platform::VoicePlugin* PibboVoiceManager::Plugin() const
{
    return FindService<Platform::VoicePlugin>();
}

// True means that the plugin accepted the call, not that the room is connected.
bool PibboVoiceManager::ConnectPlugin(const std::string& serverUrl, const std::string& token, bool autoMic)
{
    auto* plugin = Plugin();
    if (!plugin)
    {
        // Must be cleared on failure, since the proximity code does not start a join while
        // _isConnecting is set.
        _isConnecting = false;
        SetNotice("Android Activity unavailable.");
        return false;
    }
    try
    {
        plugin->Connect(serverUrl, token, _currentRoomTitle, autoMic);
        return true;
    }
    catch (const std::exception& failure)
    {
        _isConnecting = false;
        SetNotice(std::string("Bridge error: ") + failure.what());
        return false;
    }
}

// Touches the plugin alone; the manager's own connection state has to be cleared separately, as
// the heartbeat does with ClearConnectionState.
void PibboVoiceManager::DisconnectPlugin()
{
    if (auto* plugin = Plugin())
        Quietly([&] { plugin->Disconnect(); });
}

bool PibboVoiceManager::HasMicPermission()
{
    auto* plugin = Plugin();
    // Stays false when there is no plugin or the query throws, so doubt counts as no permission.
    bool granted = false;
    if (plugin)
        Quietly([&] { granted = plugin->HasMicPermission(); });
    return granted;
}

void PibboVoiceManager::RequestMicPermission()
{
    if (auto* plugin = Plugin())
        Quietly([&] { plugin->RequestMicPermission(); });
}

// Switching off succeeds in any state. Switching on passes the gates in order (connected, allowed
// to publish, system permission, plugin call), and the first that fails sets a notice and returns
// false.
bool PibboVoiceManager::SetMicEnabled(bool enable, bool autoEnableProximity)
{
    if (!enable)
    {
        if (!_isMicEnabled)
            return true;
        // A failing plugin call is just logged and the flag still drops, so the manager does not
        // go on showing an open microphone.
        if (auto* plugin = Plugin())
            Quietly([&] { plugin->SetMicEnabled(false); });
        _isMicEnabled = false;
        Emit();
        return true;
    }
    if (!_isConnected)
    {
        // Opting in starts the search for a nearby room, but the call still returns false because
        // nothing is connected yet. The notice below replaces the one set by SetProximityEnabled.
        if (autoEnableProximity && !IsProximityEnabled())
            SetProximityEnabled(true);
        SetNotice(autoEnableProximity ? T("Connecting Nearby 5–10m voice...", "Menghubungkan suara Sekitar 5–10m...")
                                      : T("Pick a voice channel first.", "Pilih saluran suara terlebih dahulu."));
        return false;
    }
    if (!_canPublish)
    {
        SetNotice(IsIn(VoiceRoomType::Global)
                      ? T("Use Global Broadcast tab (3 PTS/s) to speak.", "Gunakan tab Global (3 PTS/d) untuk siaran.")
                      : T("Listen-only mode. Tap Raise Hand to ask host for mic.",
                          "Mode dengar. Ketuk Angkat Tangan untuk izin mic."));
        return false;
    }
    // The system's answer is not awaited. The player has to press again, and the permission is
    // then tested anew.
    if (!HasMicPermission())
    {
        RequestMicPermission();
        SetNotice(T("Allow Microphone permission, then hold Mic again.",
                    "Izinkan akses Mikrofon lalu tahan tombol Mic lagi."));
        return false;
    }
    // Not wrapped in Quietly, because here a failure must reach the player and keep the flag off.
    try
    {
        if (auto* plugin = Plugin())
            plugin->SetMicEnabled(true);
    }
    catch (const std::exception& failure)
    {
        SetNotice(std::string("Mic error: ") + failure.what());
        return false;
    }
    _isMicEnabled = true;
    Emit();
    return true;
}

void PibboVoiceManager::ToggleMic()
{
    SetMicEnabled(!_isMicEnabled, false);
}

void PibboVoiceManager::ToggleSpeakerphone()
{
    _isSpeakerphoneOn = !_isSpeakerphoneOn;
    if (auto* plugin = Plugin())
        Quietly([&] { plugin->SetSpeakerphone(_isSpeakerphoneOn); });
    SetNotice(_isSpeakerphoneOn ? T("Audio output: Speakerphone", "Output suara: Speaker")
                                : T("Audio output: Earpiece", "Output suara: Earpiece"));
}

void PibboVoiceManager::OnMessage(std::string_view name, std::string_view text)
{
    // Messages under other names are ignored.
    if (name == "OnNativeVoiceEvent")
        OnNativeVoiceEvent(std::string(text));
}

void PibboVoiceManager::ApplyParticipants(const NativeEventDto& event)
{
    // The plugin's view replaces the local flags and the whole list; an event without participants
    // empties it.
    _canPublish = event.canPublish;
    _isMicEnabled = event.micEnabled;
    _participants.clear();
    if (event.participants)
        _participants = *event.participants;
}

void PibboVoiceManager::OnPluginConnected(const NativeEventDto& event)
{
    _isConnected = true;
    _isConnecting = false;
    // Must run before the notice is chosen, because its wording depends on the _canPublish value
    // taken from the event.
    ApplyParticipants(event);
    const float now = Time::Unscaled();
    _nextRoomPollAt = now + FirstPollAfterConnectSeconds;
    _nextHeartbeatAt = now + FirstHeartbeatAfterConnectSeconds;
    SetNotice(_canPublish ? T("Live in " + _currentRoomTitle + "! Tap Mic to talk.",
                              "Live di " + _currentRoomTitle + "! Ketuk Mic untuk bicara.")
                          : T("Connected to " + _currentRoomTitle + " (Free).",
                              "Terhubung ke " + _currentRoomTitle + " (Gratis)."));
}

void PibboVoiceManager::OnPluginPermissions(const NativeEventDto& event)
{
    // The old value is kept to recognise a change. Losing or gaining the right to speak is
    // announced; an event that leaves it as it was just refreshes listeners.
    const bool could = _canPublish;
    _canPublish = event.canPublish;
    _isMicEnabled = event.micEnabled;
    if (could && !_canPublish)
        SetNotice(T("Mic muted by Host/Server.", "Mikrofon dinonaktifkan oleh Host/Server."));
    else if (!could && _canPublish)
        SetNotice(T("Host approved your mic! Tap Mic ON.", "Host mengizinkan mic Anda! Ketuk Nyalakan Mic."));
    else
        Emit();
}

void PibboVoiceManager::OnNativeVoiceEvent(const std::string& json)
{
    try
    {
        // Empty text counts as no event and is not given to the parser.
        const auto event = json.empty() ? Parsed<NativeEventDto>{} : FromJson<NativeEventDto>(json);
        if (!event)
            return;
        switch (event->type.Code)
        {
        case NativeEventType::Connected: OnPluginConnected(*event); break;
        case NativeEventType::Participants:
            ApplyParticipants(*event);
            Emit();
            break;
        case NativeEventType::Permissions: OnPluginPermissions(*event); break;
        case NativeEventType::Mic:
            // Records what the plugin reports without calling it back, so the event cannot set off
            // another one.
            _isMicEnabled = event->enabled;
            SetNotice(_isMicEnabled ? T("Microphone LIVE.", "Mikrofon AKTIF.")
                                    : T("Microphone Muted.", "Mikrofon Dimute."));
            break;
        case NativeEventType::Disconnected:
            ClearConnectionState(T("Disconnected from voice room.", "Terputus dari ruangan suara."));
            break;
        case NativeEventType::Error:
            // Ends the connecting phase but leaves _isConnected alone: an error does not by itself
            // mean that a running room was lost.
            _isConnecting = false;
            SetNotice(event->message.empty() ? "Voice connection error." : event->message);
            break;
        case NativeEventType::Other: break;
        }
    }
    catch (const std::exception& failure)
    {
        // The try block spans the handlers too, so a standard exception thrown while an event is
        // applied also ends here.
        Log::Warning("[PibboVoiceManager] OnNativeVoiceEvent parse warning: {}", failure.what());
    }
}
} // namespace ZuviQuest::Network
