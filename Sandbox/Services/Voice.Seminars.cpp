// Seminar rooms: the watch quest, hosting a seminar, social proof, the schedule and its reminders.

#include "Sandbox/Services/Voice.Internal.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Sandbox/Services/Land.h"

namespace Sandbox::VoiceService
{
namespace
{
constexpr double ScriptedListenerSeconds = 5;

// Builds one entry of the schedule. The count and the viewer's own mark both come from the
// booking's reminders, which Rsvp keys by lower-case wallet, so the viewer's wallet is lowered
// before the lookup. A booking without reminders yet counts 0.
Json ScheduleEntry(const VoiceState& voice, std::string_view bookingId, std::string_view title, std::string_view wallet)
{
    const auto reminders = voice.Reminders.find(std::string(bookingId));
    const int count = reminders == voice.Reminders.end() ? 0 : int(reminders->second.size());
    const bool mine = reminders != voice.Reminders.end() && reminders->second.contains(Text::ToLower(wallet));
    return {{"bookingId", bookingId},
            {"roomId", "seminar_batam_web3"},
            {"buildingName", "Harbour Hall"},
            {"roomCode", "HH-2"},
            {"floorLabel", "2F"},
            {"title", title},
            {"hostName", "Host Rina"},
            {"mode", "hybrid"},
            {"startTime", "19:00"},
            {"endTime", "20:30"},
            {"city", "Batam"},
            {"venueLat", 1.1285},
            {"venueLng", 104.054},
            {"isRsvped", mine},
            {"rsvpCount", count}};
}
} // namespace

Response ClaimQuest(Server& server, const Request& request)
{
    const User& user = Payer(request, "walletAddress");
    VoiceState& voice = State(server);
    const auto session = voice.Sessions.find(request.Body["sessionId"].Text());
    // The session has to belong to the room named in the body, so time watched in one seminar
    // cannot claim the quest of another.
    if (session == voice.Sessions.end() || session->second.RoomId != request.Body["roomId"].Text())
        return Fail(404, "session_not_found", "Join the seminar first.");
    Room& room = voice.Rooms[session->second.RoomId];
    // Only the typed code is raised to upper case, so AttendanceCode itself has to be kept in
    // upper case for a match.
    if (Text::ToUpper(request.Body["attendanceCode"].Text()) != room.AttendanceCode)
        return Fail(400, "wrong_code", "Attendance code does not match the screen.");
    if (session->second.VerifiedSeconds < room.QuestMinWatchSeconds)
        return Fail(409, "watch_more", Format("Watch at least {0}s first.", room.QuestMinWatchSeconds));
    // try_emplace tests and records the claim in one step: its second value is false when the
    // identity is there already. It comes after the other checks so that a refused claim leaves no
    // mark. The key is the identity, so a new session earns no second reward.
    if (!room.QuestClaimedBy.try_emplace(session->second.Identity, true).second)
        return Fail(409, "already_claimed", "Quest already claimed.");
    // The reward goes to the wallet in the body, which Payer has compared with the wallet bound to
    // the account, if one is bound.
    LandProfile& profile = server.State<LandState>().Of(request.Body["walletAddress"].Text());
    profile.Pts = SaturatingAdd(profile.Pts, room.QuestRewardPts);
    (void)user;
    return Json{{"ok", true},
                {"questId", "quest_" + session->second.RoomId},
                {"presenceMode", "online_zoom"},
                {"rewardPts", room.QuestRewardPts},
                {"offlineBonusPts", 0},
                {"totalAwarded", room.QuestRewardPts},
                {"newPtsBalance", profile.Pts}};
}

Response CreateSeminar(Server& server, const Request& request)
{
    Payer(request, "walletAddress");
    VoiceState& voice = State(server);
    const std::string title = Text::Trim(request.Body["title"].Text());
    // The length is counted in code points after trimming, so outer spaces do not help and a title
    // in a multi-byte script is not measured by its bytes.
    if (Text::CodePoints(title).size() < 4)
        return Fail(400, "title_too_short", "Seminar title must be at least 4 characters.");
    const std::string roomId = Text::Replace(server.NewId("seminar_group"), "-", "_");
    Room& room = RoomFor(voice, roomId, title);
    // The type is set outright, so the room is a seminar whatever InferType read from the id.
    room.Type = "seminar";
    room.Topic = request.Body["topic"].Text();
    // The key is the lower-case wallet, the same identity that IdentityOf gives. When the host
    // later asks for a token, IssueToken finds this member and keeps its host role, and HostedRoom
    // finds it too.
    Member& host = room.Members[Text::ToLower(request.Body["walletAddress"].Text())];
    host = {.DisplayName = request.Body["displayName"].Text(), .Wallet = request.Body["walletAddress"].Text()};
    host.CanPublish = host.IsHost = true;
    // A scripted listener joins, asks a question and raises a hand, so that a host alone can moderate.
    room.Members["guest_bibo"] = {.DisplayName = "Bibo Explorer", .IsScripted = true};
    // The timer fires after this call has returned, so it holds a copy of the id and looks the
    // room up again. It does nothing if the room or the listener has gone meanwhile.
    server.After(ScriptedListenerSeconds, [&server, roomId] {
        auto found = State(server).Rooms.find(roomId);
        if (found == State(server).Rooms.end() || !found->second.Members.contains("guest_bibo"))
            return;
        found->second.Chat.push_back(Json{{"id", server.NewId("chat")},
                                          {"sender", "Bibo Explorer"},
                                          {"text", "How do I earn PTS here?"},
                                          {"isQuestion", true},
                                          {"ts", server.LocalNow().ToString("HH:mm")}});
        // The hand has to carry the identity, since Approve and RaiseHand find the entry to remove
        // by that field.
        found->second.RaisedHands.push_back(Json{{"identity", "guest_bibo"},
                                                 {"displayName", "Bibo Explorer"},
                                                 {"requestedAt", server.Now().UnixMilliseconds()}});
    });
    return Json{{"ok", true}, {"roomId", roomId}};
}

Response SocialProof(Server& server, const Request& request)
{
    Bearer(request);
    State(server);
    // Only the link's scheme is examined, in any letter case. Nothing of the link is stored.
    if (!Text::StartsWithIgnoreCase(request.Body["postUrl"].Text(), "https://"))
        return Fail(400, "bad_url", "Link bukti share tidak valid (wajib https://...).");
    return Json{{"ok", true}};
}

Response Schedule(Server& server, const Request& request)
{
    VoiceState& voice = State(server);
    const std::string city = request.Query("city");
    Json seminars = Json::Array();
    // The query is searched for inside the city's name, so "bat" finds both seminars. No query
    // lists them too, and another city gives an empty list with count 0.
    if (city.empty() || Text::ContainsIgnoreCase("Batam", city))
    {
        seminars.Add(ScheduleEntry(voice, "book_web3_night", "Web3 Night at the Harbour", request.Query("wallet")));
        seminars.Add(ScheduleEntry(voice, "book_pts_basics", "PTS Basics for Explorers", request.Query("wallet")));
    }
    return Json{{"ok", true}, {"count", int(seminars.Size())}, {"seminars", seminars}};
}

Response Rsvp(Server& server, const Request& request)
{
    Bearer(request);
    VoiceState& voice = State(server);
    const std::string booking = request.Body["bookingId"].Text();
    const std::string wallet = Text::ToLower(request.Body["walletAddress"].Text());
    if (booking != "book_web3_night" && booking != "book_pts_basics")
        return Fail(404, "booking_not_found", "Seminar booking not found.");
    if (wallet.empty())
        return Fail(400, "wallet_required", "Connect a wallet first.");
    // The booking id has been checked by now, so indexing can only add an entry for one of the two
    // known bookings. Wallets are keys: a repeated reminder counts once, and cancelling one that
    // was never set changes nothing.
    auto& who = voice.Reminders[booking];
    const bool cancel = request.Body["cancel"].Bool();
    if (cancel)
        who.erase(wallet);
    else
        who[wallet] = true;
    return Json{{"ok", true}, {"bookingId", booking}, {"rsvped", !cancel}, {"rsvpCount", int(who.size())}};
}
} // namespace Sandbox::VoiceService
