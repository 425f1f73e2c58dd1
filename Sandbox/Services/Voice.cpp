// The voice control API under "/voice-api" on the game's web host, and the media link that the desktop's voice plugin
// keeps under "/voice-media". Answers are plain {ok, error, message} JSON. A bearer, when sent, must be valid; paying
// and hosting actions need one. A scripted host and listeners fill the rooms.

#include "Sandbox/Services/Voice.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Sandbox/Server.h"
#include "Sandbox/Services/Chain.h"
#include "Sandbox/Services/Land.h"

#include <cmath>

namespace Sandbox
{
namespace
{
constexpr auto Base = "/voice-api";
constexpr auto GlobalRoomId = "global_world";
constexpr int TariffPtsPerSec = 3;
constexpr int MinReservePts = 30;
constexpr int MaxAirSeconds = 60;
constexpr int CooldownSeconds = 180;
constexpr int MaxCreditedBeatSeconds = 18;
constexpr int SwitchCooldownSeconds = 60;
constexpr double MetresPerDegree = 111'320;
constexpr double ScriptedApprovalSeconds = 3;
constexpr double ScriptedListenerSeconds = 5;
constexpr std::int64_t VeltsPerKvn = 100'000'000;
constexpr double DropRewardKvn = 0.5;
constexpr std::size_t MinWalletLength = 20;

using Room = VoiceState::Room;
using Member = VoiceState::Member;

Response Fail(int status, std::string_view error, std::string_view message)
{
    return {status, Json{{"ok", false}, {"error", error}, {"message", message}}};
}

/// A bearer that was sent must be valid, as on the real host; none at all is a guest.
const User* Bearer(const Request& request)
{
    if (!request.Header("Authorization").empty() && !request.Bearer)
        throw Fail(401, "unauthorized", "The access token is missing or has expired.");
    return request.Bearer;
}

/// For actions that pay or host: a signed-in caller whose body names a wallet, the caller's own once one is bound.
const User& Payer(const Request& request, std::string_view walletField)
{
    const User* user = Bearer(request);
    if (!user)
        throw Fail(401, "unauthorized", "Sign in first.");
    const std::string wallet = request.Body[walletField].Text();
    if (Text::IsBlank(wallet))
        throw Fail(400, "wallet_required", "Connect a wallet first.");
    if (!user->Wallet.empty() && !Text::EqualsIgnoreCase(user->Wallet, wallet))
        throw Fail(403, "wallet_mismatch", "That wallet is bound to another account.");
    return *user;
}

std::string Short(std::string_view wallet)
{
    return wallet.size() <= 12
               ? std::string(wallet)
               : std::string(wallet.substr(0, 6)) + "..." + std::string(wallet.substr(wallet.size() - 4));
}

std::string IdentityOf(const Request& request, std::string_view walletField = "walletAddress")
{
    const std::string wallet = request.Body[walletField].Text();
    if (!wallet.empty())
        return Text::ToLower(wallet);
    const std::string guest = request.Body["guestId"].Text();
    return guest.empty() ? "" : "guest_" + guest;
}

std::string InferType(std::string_view id)
{
    if (id == GlobalRoomId)
        return "global";
    if (id.starts_with("seminar_") || id.starts_with("stage_"))
        return "seminar";
    if (id.starts_with("cs_tenant_"))
        return "tenant_cs";
    if (id.starts_with("dm_"))
        return "dm";
    if (id.starts_with("prox_"))
        return "proximity";
    return "group";
}

Room& RoomFor(VoiceState& voice, const std::string& id, std::string_view title = {})
{
    auto [place, isNew] = voice.Rooms.try_emplace(id);
    if (isNew)
    {
        place->second.Type = InferType(id);
        place->second.Title = title.empty() ? id : std::string(title);
    }
    return place->second;
}

void SeedRooms(VoiceState& voice)
{
    if (!voice.Rooms.empty())
        return;
    Room& global = RoomFor(voice, GlobalRoomId, "Global Broadcast");
    global.Members["host_pibbo"] = {.DisplayName = "Pibbo Radio", .IsScripted = true};
    Room& seminar = RoomFor(voice, "seminar_batam_web3", "Batam Web3 Seminar");
    seminar.Topic = "Wallets, PTS and the Pibbo Land";
    seminar.Members["host_rina"] = {
        .DisplayName = "Host Rina", .CanPublish = true, .MicLive = true, .IsHost = true, .IsScripted = true};
    seminar.Members["guest_bibo"] = {.DisplayName = "Bibo Explorer", .IsScripted = true};
    RoomFor(voice, "cs_tenant_harbour_mart", "Harbour Mart Support").Members["cs_agent"] = {
        .DisplayName = "CS Agent", .CanPublish = true, .IsHost = true, .IsScripted = true};
    // The scripted explorer who stands by the fountain with nearby voice on.
    voice.Nearby["guest_bibo"] = {
        .DisplayName = "Bibo Explorer", .Latitude = 1.126184, .Longitude = 104.046382, .OptIn = true};
}

VoiceState& State(Server& server)
{
    auto& voice = server.State<VoiceState>();
    SeedRooms(voice);
    return voice;
}

Json Global(Server& server, const VoiceState& voice)
{
    Json global{{"tariffPtsPerSec", TariffPtsPerSec},
                {"minReservePts", MinReservePts},
                {"maxSeconds", MaxAirSeconds},
                {"cooldownSeconds", CooldownSeconds},
                {"queueLength", 0}};
    if (const auto& speaker = voice.Speaker)
    {
        const int elapsed = std::min(speaker->ReservedSeconds, int(server.Now().UnixSeconds() - speaker->StartedAt));
        global.Set("activeSpeaker", Json{{"identity", speaker->Identity},
                                         {"walletShort", Short(speaker->Wallet)},
                                         {"displayName", speaker->DisplayName},
                                         {"elapsedSeconds", elapsed},
                                         {"reservedSeconds", speaker->ReservedSeconds},
                                         {"remainingSeconds", speaker->ReservedSeconds - elapsed},
                                         {"spentPts", elapsed * TariffPtsPerSec},
                                         {"reservedPts", speaker->ReservedPts}});
    }
    return global;
}

Json ParticipantJson(const std::string& identity, const Member& member)
{
    return {{"identity", identity},
            {"displayName", member.DisplayName},
            {"canPublish", member.CanPublish},
            {"micLive", member.MicLive},
            {"isHost", member.IsHost},
            {"isAdmin", member.IsHost},
            {"role", member.IsHost       ? "host"
                     : member.CanPublish ? "speaker"
                                         : "listener"},
            {"walletShort", Short(member.Wallet)}};
}

Json Participants(const Room& room)
{
    Json list = Json::Array();
    for (const auto& [identity, member] : room.Members)
        list.Add(ParticipantJson(identity, member));
    return list;
}

Json Summary(const std::string& id, const Room& room)
{
    return {{"roomId", id},
            {"type", room.Type},
            {"title", room.Title},
            {"topic", room.Topic},
            {"locked", room.Locked},
            {"hasPasscode", !room.Passcode.empty()},
            {"participantCount", int(room.Members.size())},
            {"raisedHandsCount", int(room.RaisedHands.size())},
            {"hasQuest", room.Type == "seminar"},
            {"questSummary", Json{{"title", "Watch & Learn"},
                                  {"rewardPts", room.QuestRewardPts},
                                  {"minWatchSeconds", room.QuestMinWatchSeconds},
                                  {"allowOnline", true}}},
            {"pricing", room.Type == "global" ? "3 PTS/s" : "free"}};
}

Json Detail(Server& server, VoiceState& voice, const std::string& id, const Room& room, const std::string& viewer)
{
    Json detail{{"roomId", id},
                {"type", room.Type},
                {"title", room.Title},
                {"topic", room.Topic},
                {"locked", room.Locked},
                {"participantCount", int(room.Members.size())},
                {"participants", Participants(room)},
                {"raisedHands", Json::Array()},
                {"chatMessages", Json::Array()},
                {"recentPurchases", Json::Array()},
                {"global", Global(server, voice)}};
    for (const Json& hand : room.RaisedHands)
        detail.At("raisedHands").Add(hand);
    for (const Json& line : room.Chat)
        detail.At("chatMessages").Add(line);
    for (const Json& purchase : room.Purchases)
        detail.At("recentPurchases").Add(purchase);
    if (room.Type == "seminar")
    {
        detail.Set("presentation",
                   Json{{"slides", Json::Array({Json{{"badge", "LIVE"}, {"title", room.Title}, {"body", room.Topic}}})},
                        {"slideIndex", 0},
                        {"attendanceCode", room.AttendanceCode},
                        {"codeExpiresInSec", 60}});
        detail.Set("quest", Json{{"questId", "quest_" + id},
                                 {"title", "Watch & Learn"},
                                 {"minWatchSeconds", room.QuestMinWatchSeconds},
                                 {"rewardPts", room.QuestRewardPts},
                                 {"offlineBonusPts", 10},
                                 {"allowOnline", true},
                                 {"maxWinners", 100},
                                 {"claimedCount", int(room.QuestClaimedBy.size())},
                                 {"active", true}});
        int watched = 0;
        for (const auto& [sessionId, session] : voice.Sessions)
            if (session.RoomId == id && session.Identity == viewer)
                watched = std::max(watched, session.VerifiedSeconds);
        detail.Set("viewerProgress", Json{{"verifiedSeconds", watched},
                                          {"presenceMode", "online_zoom"},
                                          {"switchCooldownSec", 0},
                                          {"alreadyClaimed", room.QuestClaimedBy.contains(viewer)}});
    }
    if (!room.PinnedDeal.IsNull())
        detail.Set("pinnedDeal", room.PinnedDeal);
    if (!room.LiveDrop.IsNull())
        detail.Set("liveDrop", Json(room.LiveDrop).Set("viewerClaimed", room.DropClaimedBy.contains(viewer)));
    return detail;
}

/// A member's media link, as the plugin sees it.
Json MediaState(const Room& room, const std::string& identity)
{
    const auto member = room.Members.find(identity);
    const bool canPublish = member != room.Members.end() && member->second.CanPublish;
    const bool micLive = member != room.Members.end() && member->second.MicLive;
    return {{"canPublish", canPublish}, {"micEnabled", micLive}, {"participants", Participants(room)}};
}

Response ListRooms(Server& server, const Request&)
{
    VoiceState& voice = State(server);
    Json rooms = Json::Array();
    for (const auto& [id, room] : voice.Rooms)
        if (room.Type != "dm" && room.Type != "proximity")
            rooms.Add(Summary(id, room));
    return Json{{"ok", true},
                {"version", "sandbox"},
                {"livekitReachable", true},
                {"wsUrl", server.Address("/voice-media")},
                {"global", Global(server, voice)},
                {"rooms", rooms}};
}

Response ShowRoom(Server& server, const Request& request)
{
    Bearer(request);
    VoiceState& voice = State(server);
    const auto room = voice.Rooms.find(request.Segment("roomId"));
    if (room == voice.Rooms.end())
        return Fail(404, "room_not_found", "Room not found.");
    return Json{{"ok", true}, {"room", Detail(server, voice, room->first, room->second, request.Query("identity"))}};
}

std::string DmRoomId(const std::string& a, const std::string& b)
{
    const std::string low = Text::ToLower(a) < Text::ToLower(b) ? Text::ToLower(a) : Text::ToLower(b);
    const std::string high = Text::ToLower(a) < Text::ToLower(b) ? Text::ToLower(b) : Text::ToLower(a);
    return "dm_" + low.substr(low.size() - 6) + "_" + high.substr(high.size() - 6);
}

Response IssueToken(Server& server, const Request& request)
{
    Bearer(request);
    VoiceState& voice = State(server);
    if (request.Body["source"].Text() != "pibbogo-apk")
        return Fail(400, "bad_source", "Unknown client.");
    const std::string identity = IdentityOf(request);
    if (identity.empty())
        return Fail(400, "identity_required", "A wallet or a guest id is needed.");
    std::string roomId = Text::Trim(request.Body["roomId"].Text());
    if (request.Body["mode"].Text() == "dm")
    {
        const std::string peer = request.Body["peerWallet"].Text();
        const std::string own = request.Body["walletAddress"].Text();
        if (own.empty() || peer.size() < MinWalletLength)
            return Fail(400, "dm_needs_wallets", "Direct rooms need both wallets.");
        roomId = DmRoomId(own, peer);
        RoomFor(voice, roomId, "Private DM " + Short(peer));
    }
    if (roomId.empty())
        return Fail(400, "room_required", "roomId is required.");
    Room& room = RoomFor(voice, roomId);
    if (!room.Passcode.empty() && request.Body["passcode"].Text() != room.Passcode)
        return Fail(403, "wrong_passcode", "Wrong room passcode.");
    if (room.Locked && !room.Members.contains(identity))
        return Fail(423, "room_locked", "This room is locked by its host.");

    Member& member = room.Members[identity];
    member.DisplayName = request.Body["displayName"].Text();
    member.Wallet = request.Body["walletAddress"].Text();
    const bool anyHost = std::ranges::any_of(room.Members, [](const auto& each) { return each.second.IsHost; });
    member.IsHost = member.IsHost || (!anyHost && room.Type != "global");
    // Listeners in seminars and the broadcast room ask before they speak; elsewhere everyone talks.
    member.CanPublish = member.IsHost || (room.Type != "seminar" && room.Type != "global");

    Json answer{{"ok", true},
                {"wsUrl", server.Address("/voice-media")},
                {"roomId", roomId},
                {"identity", identity},
                {"displayName", member.DisplayName},
                {"role", member.IsHost ? "host" : "listener"},
                {"canPublish", member.CanPublish},
                {"isAdmin", member.IsHost},
                {"isHost", member.IsHost},
                {"switchCooldownSec", 0}};
    if (room.Type == "seminar" || room.Type == "tenant_cs")
    {
        const std::string sessionId = server.NewId("vsess");
        voice.Sessions[sessionId] = {.RoomId = roomId, .Identity = identity};
        // One active seminar per player: the older session is closed.
        if (const auto old = voice.SeminarSessionOf.find(identity); old != voice.SeminarSessionOf.end())
            if (const auto previous = voice.Sessions.find(old->second);
                previous != voice.Sessions.end() && previous->second.RoomId != roomId)
            {
                answer.Set("evictedPreviousRoom", previous->second.RoomId);
                answer.Set("switchCooldownSec", SwitchCooldownSeconds);
            }
        voice.SeminarSessionOf[identity] = sessionId;
        answer.Set("sessionId", sessionId);
    }
    const std::string token = server.NewUuid();
    voice.MediaLinks[token] = {.RoomId = roomId, .Identity = identity};
    answer.Set("token", token);
    answer.Set("room", Detail(server, voice, roomId, room, identity));
    return answer;
}

Response Heartbeat(Server& server, const Request& request)
{
    Bearer(request);
    VoiceState& voice = State(server);
    const std::string sessionId = request.Body["sessionId"].Text();
    const auto session = voice.Sessions.find(sessionId);
    if (session == voice.Sessions.end() || session->second.RoomId != request.Body["roomId"].Text())
        return Fail(404, "session_not_found", "Unknown seminar session.");
    if (voice.SeminarSessionOf[session->second.Identity] != sessionId)
        return Fail(409, "session_replaced",
                    "Seminar session replaced by another device (Anti-Cheat: 1 active seminar).");
    const double now = double(server.Now().UnixSeconds());
    VoiceState::Session& beat = session->second;
    if (beat.LastBeatAt >= 0)
        beat.VerifiedSeconds += int(std::min<double>(MaxCreditedBeatSeconds, now - beat.LastBeatAt));
    beat.LastBeatAt = now;
    const Room& room = voice.Rooms[beat.RoomId];
    const bool onSite = request.Body["presenceMode"].Text() == "offline_gps";
    return Json{{"ok", true},
                {"roomId", beat.RoomId},
                {"verifiedSeconds", beat.VerifiedSeconds},
                {"requiredSeconds", room.QuestMinWatchSeconds},
                {"presenceMode", onSite ? "offline_gps" : "online_zoom"},
                {"switchCooldownSec", 0},
                {"attendanceCode", room.AttendanceCode},
                {"codeExpiresInSec", 60},
                {"canClaimNow",
                 beat.VerifiedSeconds >= room.QuestMinWatchSeconds && !room.QuestClaimedBy.contains(beat.Identity)}};
}

Response Chat(Server& server, const Request& request)
{
    Bearer(request);
    VoiceState& voice = State(server);
    const auto room = voice.Rooms.find(request.Body["roomId"].Text());
    const std::string text = Text::Trim(request.Body["text"].Text());
    if (room == voice.Rooms.end() || !room->second.Members.contains(request.Body["identity"].Text()))
        return Fail(403, "not_in_room", "Join the room first.");
    if (text.empty())
        return Fail(400, "empty_message", "Type a message first.");
    const bool question = request.Body["isQuestion"].Bool();
    const Member& member = room->second.Members[request.Body["identity"].Text()];
    Json line{{"id", server.NewId("chat")},
              {"sender", request.Body["displayName"].Text()},
              {"walletShort", Short(request.Body["walletAddress"].Text())},
              {"text", text},
              {"isQuestion", question},
              {"isHost", member.IsHost},
              {"ts", server.LocalNow().ToString("HH:mm")}};
    room->second.Chat.push_back(line);
    return Json{{"ok", true}, {"roomId", room->first}, {"message", line}};
}

Response ClaimQuest(Server& server, const Request& request)
{
    const User& user = Payer(request, "walletAddress");
    VoiceState& voice = State(server);
    const auto session = voice.Sessions.find(request.Body["sessionId"].Text());
    if (session == voice.Sessions.end() || session->second.RoomId != request.Body["roomId"].Text())
        return Fail(404, "session_not_found", "Join the seminar first.");
    Room& room = voice.Rooms[session->second.RoomId];
    if (Text::ToUpper(request.Body["attendanceCode"].Text()) != room.AttendanceCode)
        return Fail(400, "wrong_code", "Attendance code does not match the screen.");
    if (session->second.VerifiedSeconds < room.QuestMinWatchSeconds)
        return Fail(409, "watch_more", Format("Watch at least {0}s first.", room.QuestMinWatchSeconds));
    if (!room.QuestClaimedBy.try_emplace(session->second.Identity, true).second)
        return Fail(409, "already_claimed", "Quest already claimed.");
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
    if (Text::CodePoints(title).size() < 4)
        return Fail(400, "title_too_short", "Seminar title must be at least 4 characters.");
    const std::string roomId = Text::Replace(server.NewId("seminar_group"), "-", "_");
    Room& room = RoomFor(voice, roomId, title);
    room.Type = "seminar";
    room.Topic = request.Body["topic"].Text();
    Member& host = room.Members[Text::ToLower(request.Body["walletAddress"].Text())];
    host = {.DisplayName = request.Body["displayName"].Text(), .Wallet = request.Body["walletAddress"].Text()};
    host.CanPublish = host.IsHost = true;
    // A scripted listener joins, asks a question and raises a hand, so that a host alone can moderate.
    room.Members["guest_bibo"] = {.DisplayName = "Bibo Explorer", .IsScripted = true};
    server.After(ScriptedListenerSeconds, [&server, roomId] {
        auto found = State(server).Rooms.find(roomId);
        if (found == State(server).Rooms.end() || !found->second.Members.contains("guest_bibo"))
            return;
        found->second.Chat.push_back(Json{{"id", server.NewId("chat")},
                                          {"sender", "Bibo Explorer"},
                                          {"text", "How do I earn PTS here?"},
                                          {"isQuestion", true},
                                          {"ts", server.LocalNow().ToString("HH:mm")}});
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
    if (!Text::StartsWithIgnoreCase(request.Body["postUrl"].Text(), "https://"))
        return Fail(400, "bad_url", "Link bukti share tidak valid (wajib https://...).");
    return Json{{"ok", true}};
}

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

Response Schedule(Server& server, const Request& request)
{
    VoiceState& voice = State(server);
    const std::string city = request.Query("city");
    Json seminars = Json::Array();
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
    auto& who = voice.Reminders[booking];
    const bool cancel = request.Body["cancel"].Bool();
    if (cancel)
        who.erase(wallet);
    else
        who[wallet] = true;
    return Json{{"ok", true}, {"bookingId", booking}, {"rsvped", !cancel}, {"rsvpCount", int(who.size())}};
}

double DistanceMetres(double lat1, double lng1, double lat2, double lng2)
{
    const double dy = (lat2 - lat1) * MetresPerDegree;
    const double dx = (lng2 - lng1) * MetresPerDegree * std::cos(lat1 * 3.14159265358979 / 180);
    return std::sqrt(dx * dx + dy * dy);
}

std::string Bucket(double metres)
{
    return metres < 3 ? "<3m" : metres < 6 ? "3-6m" : "6-10m";
}

Response Proximity(Server& server, const Request& request)
{
    Bearer(request);
    VoiceState& voice = State(server);
    const std::string identity = request.Body["identity"].Text();
    if (identity.empty())
        return Fail(400, "identity_required", "identity is required.");
    const double lat = request.Body["lat"].Double();
    const double lng = request.Body["lng"].Double();
    const int radius = std::clamp(request.Body["radiusM"].Int(10), 5, 10);
    const bool optIn = request.Body["optIn"].Bool();
    voice.Nearby[identity] = {
        .DisplayName = request.Body["displayName"].Text(), .Latitude = lat, .Longitude = lng, .OptIn = optIn};
    Json peers = Json::Array();
    if (optIn)
        for (const auto& [other, player] : voice.Nearby)
            if (other != identity && player.OptIn)
                if (const double metres = DistanceMetres(lat, lng, player.Latitude, player.Longitude); metres <= radius)
                    peers.Add(Json{
                        {"identity", other}, {"displayName", player.DisplayName}, {"distanceBucket", Bucket(metres)}});
    const bool connect = optIn && peers.Size() > 0;
    const std::string zone =
        Format("prox_zone_{0}_{1}", std::int64_t(std::floor(lat * 1000)), std::int64_t(std::floor(lng * 1000)));
    return Json{{"ok", true},
                {"optIn", optIn},
                {"radiusM", radius},
                {"exitRadiusM", radius + 5},
                {"shouldConnect", connect},
                {"roomId", connect ? zone : ""},
                {"peerCount", int(peers.Size())},
                {"nearbyPeers", peers}};
}

Response Speak(Server& server, const Request& request)
{
    const User& user = Payer(request, "walletAddress");
    VoiceState& voice = State(server);
    const std::string wallet = request.Body["walletAddress"].Text();
    const int seconds = std::clamp(request.Body["seconds"].Int(), 10, MaxAirSeconds);
    if (voice.Speaker && voice.Speaker->Wallet != wallet)
        return Fail(409, "megaphone_busy", "Another explorer is on the megaphone.");
    LandProfile& profile = server.State<LandState>().Of(wallet);
    const int reserved = seconds * TariffPtsPerSec;
    if (profile.Pts < std::max(reserved, MinReservePts))
        return Fail(402, "insufficient_pts", "Saldo PTS tidak cukup untuk Global Megaphone.");
    profile.Pts -= reserved;
    voice.Speaker = VoiceState::Megaphone{.Identity = Text::ToLower(wallet),
                                          .Wallet = wallet,
                                          .DisplayName = request.Body["displayName"].Text(),
                                          .StartedAt = double(server.Now().UnixSeconds()),
                                          .ReservedSeconds = seconds,
                                          .ReservedPts = reserved};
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
    if (!voice.Speaker || voice.Speaker->Wallet != wallet)
        return Json{{"ok", true}, {"stopped", false}, {"global", Global(server, voice)}};
    const auto speaker = *std::exchange(voice.Speaker, std::nullopt);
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

Json HandsOf(const Room& room)
{
    Json hands = Json::Array();
    for (const Json& hand : room.RaisedHands)
        hands.Add(hand);
    return hands;
}

void Approve(Room& room, const std::string& identity)
{
    if (const auto member = room.Members.find(identity); member != room.Members.end())
        member->second.CanPublish = true;
    std::erase_if(room.RaisedHands, [&](const Json& hand) { return hand["identity"].Text() == identity; });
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
        if (scriptedHost)
            server.After(ScriptedApprovalSeconds, [&server, roomId, identity] {
                if (auto found = State(server).Rooms.find(roomId); found != State(server).Rooms.end())
                    Approve(found->second, identity);
            });
    }
    return Json{{"ok", true}, {"raised", raised}, {"raisedHands", HandsOf(held)}};
}

/// The room of `roomId` if `wallet` hosts it; otherwise throws the refusal.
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

Response Moderate(Server& server, const Request& request)
{
    Payer(request, "actorWallet");
    VoiceState& voice = State(server);
    const std::string roomId = request.Body["roomId"].Text();
    Room& room = HostedRoom(voice, roomId, request.Body["actorWallet"].Text());
    const std::string action = request.Body["action"].Text();
    const std::string target = request.Body["targetIdentity"].Text();
    if (action == "mute_all")
    {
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

Response PinDeal(Server& server, const Request& request)
{
    Payer(request, "actorWallet");
    VoiceState& voice = State(server);
    Room& room = HostedRoom(voice, request.Body["roomId"].Text(), request.Body["actorWallet"].Text());
    if (request.Body["clear"].Bool())
    {
        room.PinnedDeal = Json();
        return Json{{"ok", true}};
    }
    const Json& deal = request.Body["deal"];
    if (!deal.IsObject() || Text::IsBlank(deal["title"].Text()))
        return Fail(400, "deal_required", "A deal with a title is required.");
    room.PinnedDeal =
        Json(deal).Set("dealId", server.NewId("deal")).Set("soldCount", 0).Set("pinnedAt", server.Now().ToIso());
    return Json{{"ok", true}, {"pinnedDeal", room.PinnedDeal}};
}

Response CreateDrop(Server& server, const Request& request)
{
    Payer(request, "actorWallet");
    VoiceState& voice = State(server);
    const std::string roomId = request.Body["roomId"].Text();
    const std::string wallet = request.Body["actorWallet"].Text();
    Room& room = HostedRoom(voice, roomId, wallet);
    room.DropClaimedBy.clear();
    room.LiveDrop = Json{{"dropId", server.NewId("drop")},
                         {"roomId", roomId},
                         {"title", "QVC Live Drop"},
                         {"hostWallet", wallet},
                         {"hostWalletShort", Short(wallet)},
                         {"hostAffiliateCode", request.Body["hostAffiliateCode"].Text()},
                         {"baseRewardKvn", DropRewardKvn},
                         {"buyerRewardKvn", 1.5},
                         {"minWatchSeconds", std::clamp(request.Body["minWatchSeconds"].Int(), 60, 1800)},
                         {"maxWinners", std::clamp(request.Body["maxWinners"].Int(), 5, 1000)},
                         {"claimedCount", 0},
                         {"active", true},
                         {"attendanceCode", room.AttendanceCode},
                         {"codeExpiresInSec", 60}};
    return Json{{"ok", true}, {"liveDrop", room.LiveDrop}};
}

Response ClaimDrop(Server& server, const Request& request)
{
    Payer(request, "walletAddress");
    VoiceState& voice = State(server);
    const auto room = voice.Rooms.find(request.Body["roomId"].Text());
    if (room == voice.Rooms.end() || room->second.LiveDrop.IsNull())
        return Fail(404, "no_drop", "No live drop in this room.");
    Room& held = room->second;
    const std::string wallet = request.Body["walletAddress"].Text();
    if (Text::IsBlank(request.Body["deviceHash"].Text()))
        return Fail(400, "device_required", "deviceHash is required.");
    if (Text::ToUpper(request.Body["attendanceCode"].Text()) != held.AttendanceCode)
        return Fail(400, "wrong_code", "Attendance code does not match.");
    if (!held.DropClaimedBy.try_emplace(Text::ToLower(wallet), true).second)
        return Fail(409, "already_claimed", "You already claimed this QVC Live Drop.");
    const int claimed = int(held.DropClaimedBy.size());
    held.LiveDrop.Set("claimedCount", claimed);
    server.State<Chain>().Accounts[wallet].Balances["KVN"] += std::int64_t(DropRewardKvn * VeltsPerKvn);
    return Json{{"ok", true},
                {"message", ""},
                {"rewardKvn", DropRewardKvn},
                {"isVerifiedBuyer", false},
                {"softBoundAffiliateCode", held.LiveDrop["hostAffiliateCode"].Text()},
                {"claimedCount", claimed},
                {"maxWinners", held.LiveDrop["maxWinners"].Int()}};
}

Response PurchaseProof(Server& server, const Request& request)
{
    Payer(request, "buyerWallet");
    VoiceState& voice = State(server);
    const auto room = voice.Rooms.find(request.Body["roomId"].Text());
    const std::string hash = request.Body["txHash"].Text();
    if (room == voice.Rooms.end() || !server.State<Chain>().Transactions.contains(hash))
        return Fail(404, "unknown_transaction", "No such transaction on the chain.");
    room->second.Purchases.insert(room->second.Purchases.begin(),
                                  Json{{"id", server.NewId("buy")},
                                       {"buyerShort", Short(request.Body["buyerWallet"].Text())},
                                       {"kind", room->second.PinnedDeal["kind"].Text()},
                                       {"amountLabel", request.Body["amountLabel"].Text()},
                                       {"kvnLabel", request.Body["itemLabel"].Text()},
                                       {"affiliateCode", room->second.PinnedDeal["affiliateCode"].Text()},
                                       {"ts", server.LocalNow().ToString("HH:mm")}});
    return Json{{"ok", true}};
}

// The media link of the desktop's voice plugin.

Response MediaJoin(Server& server, const Request& request)
{
    VoiceState& voice = State(server);
    const auto link = voice.MediaLinks.find(request.Body["token"].Text());
    if (link == voice.MediaLinks.end())
        return Fail(401, "bad_token", "Unknown room token.");
    link->second.Joined = true;
    Room& room = voice.Rooms[link->second.RoomId];
    Member& member = room.Members[link->second.Identity];
    member.MicLive = member.CanPublish && request.Body["autoMic"].Bool();
    return MediaState(room, link->second.Identity);
}

Response MediaStatus(Server& server, const Request& request)
{
    VoiceState& voice = State(server);
    const auto link = voice.MediaLinks.find(request.Query("token"));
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
    member.MicLive = member.CanPublish && request.Body["enabled"].Bool();
    return MediaState(voice.Rooms[link->second.RoomId], link->second.Identity);
}

Response MediaLeave(Server& server, const Request& request)
{
    VoiceState& voice = State(server);
    const auto link = voice.MediaLinks.find(request.Body["token"].Text());
    if (link == voice.MediaLinks.end())
        return Fail(401, "bad_token", "Unknown room token.");
    voice.Rooms[link->second.RoomId].Members.erase(link->second.Identity);
    voice.MediaLinks.erase(link);
    return Json{{"ok", true}};
}

std::string At(std::string_view path)
{
    return std::string(Base) + std::string(path);
}
} // namespace

void InstallVoice(Server& server)
{
    server.Web("GET", At("/rooms"), ListRooms);
    server.Web("GET", At("/room/{roomId}"), ShowRoom);
    server.Web("GET", At("/seminars/schedule"), Schedule);
    server.Web("POST", At("/token"), IssueToken);
    server.Web("POST", At("/seminar/heartbeat"), Heartbeat);
    server.Web("POST", At("/seminar/chat"), Chat);
    server.Web("POST", At("/seminar/quest/claim"), ClaimQuest);
    server.Web("POST", At("/seminar/create"), CreateSeminar);
    server.Web("POST", At("/seminar/social-proof"), SocialProof);
    server.Web("POST", At("/seminars/rsvp"), Rsvp);
    server.Web("POST", At("/proximity/update"), Proximity);
    server.Web("POST", At("/global/speak"), Speak);
    server.Web("POST", At("/global/stop"), StopSpeaking);
    server.Web("POST", At("/raise-hand"), RaiseHand);
    server.Web("POST", At("/moderate"), Moderate);
    server.Web("POST", At("/qvc/pin-deal"), PinDeal);
    server.Web("POST", At("/qvc/drop/create"), CreateDrop);
    server.Web("POST", At("/qvc/drop/claim"), ClaimDrop);
    server.Web("POST", At("/qvc/purchase-proof"), PurchaseProof);
    server.Web("POST", "/voice-media/join", MediaJoin);
    server.Web("GET", "/voice-media/state", MediaStatus);
    server.Web("POST", "/voice-media/mic", MediaMic);
    server.Web("POST", "/voice-media/leave", MediaLeave);
}
} // namespace Sandbox
