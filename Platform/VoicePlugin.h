#pragma once

#include <string>

namespace Platform
{
/// The device's voice room client: media connection, microphone, playback and the participant list. It is steered by
/// these calls, which return at once, and answers only with events: one JSON record each, with a "type" of
/// "connected", "participants", "permissions", "mic", "disconnected" or "error", delivered between frames as the
/// message "OnNativeVoiceEvent" to the scene node named "PibboVoiceManager".
///
/// A device without one (or without the activity it needs) has no `VoicePlugin` service.
class VoicePlugin
{
public:
    virtual ~VoicePlugin() = default;

    /// Joins the room that `token` admits on the media server at `serverUrl`, publishing the microphone at once when
    /// `autoMic` holds and the token allows it.
    virtual void Connect(const std::string& serverUrl, const std::string& token, const std::string& roomTitle,
                         bool autoMic) = 0;
    /// Leaves the room. A disconnect that was asked for sends no event.
    virtual void Disconnect() = 0;
    virtual void SetMicEnabled(bool enabled) = 0;
    /// True sends the room to the loudspeaker, false to the earpiece.
    virtual void SetSpeakerphone(bool on) = 0;
    virtual bool HasMicPermission() = 0;
    /// Asks the system; the answer is only learnt by asking `HasMicPermission` again.
    virtual void RequestMicPermission() = 0;
};
} // namespace Platform
