/*
 * Plays the voice plugin by talking to the voice server over HTTP. Connect starts the routine
 * Hold, which joins the room, then polls its state and turns differences into events for the app.
 * Disconnect and SetMicEnabled post their request apart from that routine. The counter `_link`
 * ties them together: a routine whose number is no longer current ends at its next check without
 * reporting.
 */
#include "Platform/Desktop/DesktopVoicePlugin.h"

#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Engine/Scene/World.h"

namespace Platform
{
using namespace Engine;

namespace
{
// The pause between an answer and the next question, so a slow server is asked less often than
// once a second.
constexpr float PollSeconds = 1;
constexpr float TimeoutSeconds = 10;
constexpr int Gone = 410;

HttpRequest JsonPost(const std::string& url, const Json& body)
{
    return {.Method = "POST",
            .Url = url,
            .Headers = {{"Content-Type", "application/json"}},
            .Body = body.Dump(),
            .TimeoutSeconds = TimeoutSeconds};
}

Json Event(std::string_view type, const Json& state)
{
    return Json{{"type", type},
                {"canPublish", state["canPublish"].Bool()},
                {"micEnabled", state["micEnabled"].Bool()},
                {"enabled", state["micEnabled"].Bool()},
                {"participants", state["participants"]}};
}
} // namespace

void DesktopVoicePlugin::Connect(const std::string& serverUrl, const std::string& token, const std::string&,
                                 bool autoMic)
{
    Calls.push_back(autoMic ? "connect autoMic" : "connect");
    _serverUrl = serverUrl;
    _token = token;
    World::Spawn(Hold(serverUrl, token, autoMic, ++_link));
}

void DesktopVoicePlugin::Disconnect()
{
    Calls.emplace_back("disconnect");
    ++_link;
    // Taking the token out here means a second Disconnect posts nothing.
    if (!_token.empty())
        World::Spawn(Post("/leave", Json{{"token", std::exchange(_token, "")}}));
}

void DesktopVoicePlugin::SetMicEnabled(bool enabled)
{
    Calls.push_back(enabled ? "setMicEnabled true" : "setMicEnabled false");
    if (!_token.empty())
        World::Spawn(Post("/mic", Json{{"token", _token}, {"enabled", enabled}}));
}

void DesktopVoicePlugin::SetSpeakerphone(bool on)
{
    Calls.push_back(on ? "setSpeakerphone true" : "setSpeakerphone false");
}

void DesktopVoicePlugin::Deliver(Json event)
{
    SendMessage("PibboVoiceManager", "OnNativeVoiceEvent", event.Dump());
}

Routine<> DesktopVoicePlugin::Post(std::string path, Json body)
{
    co_await Http::Send(JsonPost(_serverUrl + path, body));
}

Routine<> DesktopVoicePlugin::Hold(std::string serverUrl, std::string token, bool autoMic, std::uint64_t link)
{
    const HttpResponse joined =
        co_await Http::Send(JsonPost(serverUrl + "/join", Json{{"token", token}, {"autoMic", autoMic}}));
    // Another call may have come during the wait, so the number is compared again after each
    // co_await.
    if (link != _link)
        co_return;
    if (!joined.IsSuccess())
    {
        Deliver(Json{{"type", "error"}, {"message", "Voice server refused the room token."}});
        co_return;
    }
    Json last = Json::ParseOrNull(joined.Body);
    Deliver(Event("connected", last));
    while (true)
    {
        co_await RealSeconds(PollSeconds);
        if (link != _link)
            co_return;
        const HttpResponse polled = co_await Http::Send(
            {.Url = serverUrl + "/state?token=" + Url::Escape(token), .TimeoutSeconds = TimeoutSeconds});
        if (link != _link)
            co_return;
        if (polled.Status == Gone)
        {
            ++_link;
            // Without a token, a later Disconnect or SetMicEnabled posts nothing for the room that
            // has ended.
            _token.clear();
            Deliver(Json{{"type", "disconnected"}, {"reason", "removed"}});
            co_return;
        }
        const Json now = polled.IsSuccess() ? Json::ParseOrNull(polled.Body) : Json();
        // A failed or unreadable poll leaves `last` as it was, so a change in the meantime is
        // still noticed by the next good answer.
        if (now.IsNull())
            continue;
        // One event per poll is enough even when several things changed, since each carries the
        // whole state.
        if (now["canPublish"] != last["canPublish"])
            Deliver(Event("permissions", now));
        else if (now["micEnabled"] != last["micEnabled"])
            Deliver(Event("mic", now));
        else if (now["participants"] != last["participants"])
            Deliver(Event("participants", now));
        last = now;
    }
}
} // namespace Platform
