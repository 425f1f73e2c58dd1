// The media link that the desktop's voice plugin keeps under "/voice-media": it joins a room by its token, turns the
// mic on and off, and leaves.

#include "Sandbox/Services/Voice.Internal.h"

namespace Sandbox::VoiceService
{
namespace
{
/// A member's media link, as the plugin sees it.
Json MediaState(const Room& room, const std::string& identity)
{
    // A member who has left the room, or was never in it, reads as unable to publish with the mic
    // off, so callers need no check of their own.
    const auto member = room.Members.find(identity);
    const bool canPublish = member != room.Members.end() && member->second.CanPublish;
    const bool micLive = member != room.Members.end() && member->second.MicLive;
    return {{"canPublish", canPublish}, {"micEnabled", micLive}, {"participants", Participants(room)}};
}
} // namespace

Response MediaJoin(Server& server, const Request& request)
{
    VoiceState& voice = State(server);
    const auto link = voice.MediaLinks.find(request.Body["token"].Text());
    if (link == voice.MediaLinks.end())
        return Fail(401, "bad_token", "Unknown room token.");
    link->second.Joined = true;
    Room& room = voice.Rooms[link->second.RoomId];
    Member& member = room.Members[link->second.Identity];
    // The mic goes live only when the member may also publish. A listener who joins with autoMic
    // set therefore starts muted.
    member.MicLive = member.CanPublish && request.Body["autoMic"].Bool();
    return MediaState(room, link->second.Identity);
}

Response MediaStatus(Server& server, const Request& request)
{
    VoiceState& voice = State(server);
    const auto link = voice.MediaLinks.find(request.Query("token"));
    // An unknown token and a member who is no longer in the room get the same 410. The second case
    // arises when one identity holds two links to a room and leaves by one of them.
    if (link == voice.MediaLinks.end() || !voice.Rooms[link->second.RoomId].Members.contains(link->second.Identity))
        return Fail(410, "gone", "Removed from the room.");
    return MediaState(voice.Rooms[link->second.RoomId], link->second.Identity);
}

Response MediaMic(Server& server, const Request& request)
{
    VoiceState& voice = State(server);
    const auto link = voice.MediaLinks.find(request.Body["token"].Text());
    if (link == voice.MediaLinks.end())
        return Fail(401, "bad_token", "Unknown room token.");
    Member& member = voice.Rooms[link->second.RoomId].Members[link->second.Identity];
    // The same rule as in MediaJoin: the wish alone does not open the mic. The answer carries the
    // state that resulted, which can differ from the one asked for.
    member.MicLive = member.CanPublish && request.Body["enabled"].Bool();
    return MediaState(voice.Rooms[link->second.RoomId], link->second.Identity);
}

Response MediaLeave(Server& server, const Request& request)
{
    VoiceState& voice = State(server);
    const auto link = voice.MediaLinks.find(request.Body["token"].Text());
    if (link == voice.MediaLinks.end())
        return Fail(401, "bad_token", "Unknown room token.");
    // The member goes first, because its room and identity are read through the link's iterator,
    // which is invalid once the link is erased.
    voice.Rooms[link->second.RoomId].Members.erase(link->second.Identity);
    voice.MediaLinks.erase(link);
    return Json{{"ok", true}};
}
} // namespace Sandbox::VoiceService
