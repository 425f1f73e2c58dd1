// Who may speak in a voice room: the paid global megaphone, raised hands and the host's moderation.

#include "Sandbox/Services/Voice.Internal.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Sandbox/Services/Land.h"

namespace Sandbox::VoiceService
{
namespace
{
constexpr double ScriptedApprovalSeconds = 3;

Json HandsOf(const Room& room)
{
    Json hands = Json::Array();
    for (const Json& hand : room.RaisedHands)
        hands.Add(hand);
    return hands;
}
} // namespace

// A member who is gone is passed over, but the hand is lowered all the same. RaiseHand's timer
// relies on this when the member leaves before the scripted answer.
void Approve(Room& room, const std::string& identity)
{
    if (const auto member = room.Members.find(identity); member != room.Members.end())
        member->second.CanPublish = true;
    std::erase_if(room.RaisedHands, [&](const Json& hand) { return hand["identity"].Text() == identity; });
}

// Refusals are thrown because the return type has no room for one. A caller can use the returned
// room at once, without testing it.
Room& HostedRoom(VoiceState& voice, const std::string& roomId, const std::string& wallet)
{
    const auto room = voice.Rooms.find(roomId);
    if (room == voice.Rooms.end())
        throw Fail(404, "room_not_found", "Room not found.");
    const auto member = room->second.Members.find(Text::ToLower(wallet));
    if (wallet.empty() || member == room->second.Members.end() || !member->second.IsHost)
        throw Fail(403, "not_host", "Only the host can do that.");
    return room->second;
}

// Takes the price of the whole reservation up front; StopSpeaking gives back the unused part. The
// busy and balance checks come before the first change, so a refusal costs nothing.
Response Speak(Server& server, const Request& request)
{
    const User& user = Payer(request, "walletAddress");
    VoiceState& voice = State(server);
    const std::string wallet = request.Body["walletAddress"].Text();
    // A wish for 5 seconds becomes 10 and reserves 30 PTS; one for 100 becomes 60 and reserves
    // 180.
    const int seconds = std::clamp(request.Body["seconds"].Int(), 10, MaxAirSeconds);
    if (voice.Speaker && voice.Speaker->Wallet != wallet)
        return Fail(409, "megaphone_busy", "Another explorer is on the megaphone.");
    LandProfile& profile = server.State<LandState>().Of(wallet);
    const int reserved = seconds * TariffPtsPerSec;
    // The shortest reservation, 10 seconds at 3 PTS, equals MinReservePts, so the floor decides
    // only if one of these numbers is changed.
    if (profile.Pts < std::max(reserved, MinReservePts))
        return Fail(402, "insufficient_pts", "Saldo PTS tidak cukup untuk Global Megaphone.");
    profile.Pts -= reserved;
    // Identity is in lower case to match the keys of Room::Members, while Wallet stays as sent,
    // the form StopSpeaking compares with.
    voice.Speaker = VoiceState::Megaphone{.Identity = Text::ToLower(wallet),
                                          .Wallet = wallet,
                                          .DisplayName = request.Body["displayName"].Text(),
                                          .StartedAt = double(server.Now().UnixSeconds()),
                                          .ReservedSeconds = seconds,
                                          .ReservedPts = reserved};
    // The check for membership comes first because indexing would otherwise add a nameless member
    // to the global room.
    if (Room& global = RoomFor(voice, GlobalRoomId); global.Members.contains(Text::ToLower(wallet)))
        global.Members[Text::ToLower(wallet)].CanPublish = true;
    (void)user;
    return Json{{"ok", true},
                {"reservedSeconds", seconds},
                {"reservedPts", reserved},
                {"ptsPerSec", TariffPtsPerSec},
                {"ptsRemainingAfterEscrow", profile.Pts},
                {"global", Global(server, voice)}};
}

Response StopSpeaking(Server& server, const Request& request)
{
    Payer(request, "walletAddress");
    VoiceState& voice = State(server);
    const std::string wallet = request.Body["walletAddress"].Text();
    // A stop from someone who is not the speaker succeeds with stopped false. A second stop ends
    // here as well, so nothing is refunded twice.
    if (!voice.Speaker || voice.Speaker->Wallet != wallet)
        return Json{{"ok", true}, {"stopped", false}, {"global", Global(server, voice)}};
    // Takes the speaker out and clears the megaphone in one step, so the Global at the end of the
    // answer shows no active speaker.
    const auto speaker = *std::exchange(voice.Speaker, std::nullopt);
    // With 30 seconds reserved for 90 PTS, a stop after 12 seconds bills 36 and returns 54. After
    // 45 seconds the bill stays at 30 seconds and nothing is returned. The lower bound keeps a
    // clock that was set back from billing less than zero.
    const int billed = std::clamp(int(server.Now().UnixSeconds() - speaker.StartedAt), 0, speaker.ReservedSeconds);
    const int billedPts = billed * TariffPtsPerSec;
    LandProfile& profile = server.State<LandState>().Of(wallet);
    profile.Pts = SaturatingAdd(profile.Pts, speaker.ReservedPts - billedPts);
    if (Room& global = RoomFor(voice, GlobalRoomId); global.Members.contains(speaker.Identity))
        global.Members[speaker.Identity].CanPublish = global.Members[speaker.Identity].MicLive = false;
    return Json{{"ok", true},
                {"stopped", true},
                {"billedSeconds", billed},
                {"billedPts", billedPts},
                {"refundPts", speaker.ReservedPts - billedPts},
                {"finalPts", profile.Pts},
                {"global", Global(server, voice)}};
}

Response RaiseHand(Server& server, const Request& request)
{
    Bearer(request);
    VoiceState& voice = State(server);
    const std::string roomId = request.Body["roomId"].Text();
    const std::string identity = request.Body["identity"].Text();
    const auto room = voice.Rooms.find(roomId);
    if (room == voice.Rooms.end() || !room->second.Members.contains(identity))
        return Fail(403, "not_in_room", "Join the room first.");
    Room& held = room->second;
    // Any earlier hand of this identity is dropped first, so raising twice leaves one entry, now
    // last in line with a new time. With raised false this is the whole action.
    std::erase_if(held.RaisedHands, [&](const Json& hand) { return hand["identity"].Text() == identity; });
    const bool raised = request.Body["raised"].Bool();
    if (raised)
    {
        held.RaisedHands.push_back(Json{{"identity", identity},
                                        {"walletShort", Short(request.Body["walletAddress"].Text())},
                                        {"displayName", request.Body["displayName"].Text()},
                                        {"requestedAt", server.Now().UnixMilliseconds()}});
        // A scripted host answers hands in the rooms it keeps.
        const bool scriptedHost = std::ranges::any_of(
            held.Members, [](const auto& each) { return each.second.IsHost && each.second.IsScripted; });
        // The approval comes after the answer, which therefore still shows the hand. In a room
        // whose host is a player, such as one from CreateSeminar, the hand waits for Moderate.
        if (scriptedHost)
            server.After(ScriptedApprovalSeconds, [&server, roomId, identity] {
                if (auto found = State(server).Rooms.find(roomId); found != State(server).Rooms.end())
                    Approve(found->second, identity);
            });
    }
    return Json{{"ok", true}, {"raised", raised}, {"raisedHands", HandsOf(held)}};
}

Response Moderate(Server& server, const Request& request)
{
    Payer(request, "actorWallet");
    VoiceState& voice = State(server);
    const std::string roomId = request.Body["roomId"].Text();
    Room& room = HostedRoom(voice, roomId, request.Body["actorWallet"].Text());
    const std::string action = request.Body["action"].Text();
    const std::string target = request.Body["targetIdentity"].Text();
    // approve_speak and force_mute need a target who is in the room. Any other target falls
    // through to the same refusal as an unknown action, and indexing never adds a member.
    if (action == "mute_all")
    {
        // Muting takes away the right to publish as well as the live mic. Otherwise the member
        // could turn the mic on again through MediaMic. Hosts are passed over.
        for (auto& [identity, member] : room.Members)
            if (!member.IsHost)
                member.CanPublish = member.MicLive = false;
    }
    else if (action == "toggle_lock")
        room.Locked = !room.Locked;
    else if (action == "approve_speak" && room.Members.contains(target))
        Approve(room, target);
    else if (action == "force_mute" && room.Members.contains(target))
        room.Members[target].CanPublish = room.Members[target].MicLive = false;
    else
        return Fail(400, "bad_action", "Unknown moderation action or target.");
    return Json{{"ok", true},
                {"room", Detail(server, voice, roomId, room, Text::ToLower(request.Body["actorWallet"].Text()))}};
}
} // namespace Sandbox::VoiceService
