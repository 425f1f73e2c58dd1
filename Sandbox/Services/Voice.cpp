// The voice control API under "/voice-api" on the game's web host: its rooms, their tokens and chat, seminar
// heartbeats and nearby voice, and the routes of the whole service (the media link included). Answers are plain
// {ok, error, message} JSON. A bearer, when sent, must be valid; paying and hosting actions need one. A scripted host
// and listeners fill the rooms.

#include "Sandbox/Services/Voice.Internal.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"

#include <cmath>

namespace Sandbox::VoiceService
{
namespace
{
constexpr auto Base = "/voice-api";
constexpr int CooldownSeconds = 180;
// The most that one heartbeat can add to the watched time, so a long silence between two beats is
// not counted in full.
constexpr int MaxCreditedBeatSeconds = 18;
constexpr int SwitchCooldownSeconds = 60;
// The length of a degree of latitude. A degree of longitude shrinks with the cosine of the
// latitude, which DistanceMetres applies.
constexpr double MetresPerDegree = 111'320;
constexpr std::size_t MinWalletLength = 20;

// The type that comes out of the id decides much of what follows: whether newcomers may speak,
// whether a session is kept, and whether ListRooms shows the room. An id that fits no prefix is a
// group.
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

// Runs on every call of State but does its work only while there are no rooms. A room added before
// the first State call would keep the standing ones from being made.
void SeedRooms(VoiceState& voice)
{
    if (!voice.Rooms.empty())
        return;
    Room& global = RoomFor(voice, GlobalRoomId, "Global Broadcast");
    // Neither a host nor a speaker, so the global room has no scripted host and RaiseHand
    // schedules no approval there.
    global.Members["host_pibbo"] = {.DisplayName = "Pibbo Radio", .IsScripted = true};
    Room& seminar = RoomFor(voice, "seminar_batam_web3", "Batam Web3 Seminar");
    seminar.Topic = "Wallets, PTS and the Pibbo Land";
    // A scripted host has two effects: RaiseHand sees its hands approved after a short wait, and
    // IssueToken does not make the first player to arrive the host.
    seminar.Members["host_rina"] = {
        .DisplayName = "Host Rina", .CanPublish = true, .MicLive = true, .IsHost = true, .IsScripted = true};
    seminar.Members["guest_bibo"] = {.DisplayName = "Bibo Explorer", .IsScripted = true};
    RoomFor(voice, "cs_tenant_harbour_mart", "Harbour Mart Support").Members["cs_agent"] = {
        .DisplayName = "CS Agent", .CanPublish = true, .IsHost = true, .IsScripted = true};
    // The scripted explorer who stands by the fountain with nearby voice on.
    voice.Nearby["guest_bibo"] = {
        .DisplayName = "Bibo Explorer", .Latitude = 1.126184, .Longitude = 104.046382, .OptIn = true};
}

// The role is chosen in order, so a host is shown as "host" even when it may not publish. Scripted
// members have no wallet and get an empty walletShort.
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
} // namespace

// Handlers return this refusal. Helpers whose result is a reference or a pointer, such as Payer
// and HostedRoom, throw it instead.
Response Fail(int status, std::string_view error, std::string_view message)
{
    return {status, Json{{"ok", false}, {"error", error}, {"message", message}}};
}

// There are three outcomes: no Authorization header gives null, a header that resolved to a user
// gives that user, and a header that did not is thrown as a 401. Several handlers drop the result
// and call this for the last case alone.
const User* Bearer(const Request& request)
{
    if (!request.Header("Authorization").empty() && !request.Bearer)
        throw Fail(401, "unauthorized", "The access token is missing or has expired.");
    return request.Bearer;
}

const User& Payer(const Request& request, std::string_view walletField)
{
    const User* user = Bearer(request);
    if (!user)
        throw Fail(401, "unauthorized", "Sign in first.");
    const std::string wallet = request.Body[walletField].Text();
    if (Text::IsBlank(wallet))
        throw Fail(400, "wallet_required", "Connect a wallet first.");
    // An account with no bound wallet may name any. Once one is bound, the body has to name the
    // same, in whatever letter case.
    if (!user->Wallet.empty() && !Text::EqualsIgnoreCase(user->Wallet, wallet))
        throw Fail(403, "wallet_mismatch", "That wallet is bound to another account.");
    return *user;
}

std::string Short(std::string_view wallet)
{
    // Twelve characters or fewer come back whole, the empty string included. From 13 on, the first
    // 6, the dots and the last 4 make 13, so the short form is never the longer one.
    return wallet.size() <= 12
               ? std::string(wallet)
               : std::string(wallet.substr(0, 6)) + "..." + std::string(wallet.substr(wallet.size() - 4));
}

// A wallet wins over a guest id when both are sent. Lowering it makes one member of a wallet
// written in different cases. An empty result means that the caller named neither, which
// IssueToken refuses.
std::string IdentityOf(const Request& request, std::string_view walletField)
{
    const std::string wallet = request.Body[walletField].Text();
    if (!wallet.empty())
        return Text::ToLower(wallet);
    const std::string guest = request.Body["guestId"].Text();
    return guest.empty() ? "" : "guest_" + guest;
}

Room& RoomFor(VoiceState& voice, const std::string& id, std::string_view title)
{
    // try_emplace leaves an existing room as it is, so the title counts only on the call that
    // makes the room.
    auto [place, isNew] = voice.Rooms.try_emplace(id);
    if (isNew)
    {
        place->second.Type = InferType(id);
        place->second.Title = title.empty() ? id : std::string(title);
    }
    return place->second;
}

// Handlers should reach the state through here and not through server.State, since this is what
// makes sure that the standing rooms exist.
VoiceState& State(Server& server)
{
    auto& voice = server.State<VoiceState>();
    SeedRooms(voice);
    return voice;
}

Json Global(Server& server, const VoiceState& voice)
{
    // The queue is always 0 because Speak turns a second speaker away and lets nobody wait.
    Json global{{"tariffPtsPerSec", TariffPtsPerSec},
                {"minReservePts", MinReservePts},
                {"maxSeconds", MaxAirSeconds},
                {"cooldownSeconds", CooldownSeconds},
                {"queueLength", 0}};
    if (const auto& speaker = voice.Speaker)
    {
        // Elapsed time stops at the reservation, so the remaining seconds do not fall below 0.
        // With 30 seconds reserved and 45 gone by, this gives 30 elapsed, 0 remaining and 90 PTS
        // spent.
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

Json Participants(const Room& room)
{
    Json list = Json::Array();
    for (const auto& [identity, member] : room.Members)
        list.Add(ParticipantJson(identity, member));
    return list;
}

// The viewer affects only the watch progress and the claim marks. It has to be in the form
// IdentityOf gives, a lower-case wallet or "guest_" and the id, because sessions and quest claims
// are stored under that.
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
    // Only seminars carry these three parts. A tenant_cs room has sessions as well, but no quest
    // is shown for it.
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
        // A viewer has one session for each token taken, so several can match. The best one counts
        // and not the sum: 40 and 12 seconds show as 40.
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
    // viewerClaimed differs from viewer to viewer, so it is set on a copy and the room's own drop
    // stays the same for everyone. Without a drop or a pinned deal the key is left out.
    if (!room.LiveDrop.IsNull())
        detail.Set("liveDrop", Json(room.LiveDrop).Set("viewerClaimed", room.DropClaimedBy.contains(viewer)));
    return detail;
}

namespace
{
Json Summary(const std::string& id, const Room& room)
{
    // Tells only whether there is a passcode, not what it is. The price is fixed text and has to
    // be changed together with TariffPtsPerSec.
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

Response ListRooms(Server& server, const Request&)
{
    VoiceState& voice = State(server);
    Json rooms = Json::Array();
    // Direct and proximity rooms concern only the players in them and are left out of the public
    // list.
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
    // Looks the room up with find and not with RoomFor, so that asking for an unknown id does not
    // create a room.
    const auto room = voice.Rooms.find(request.Segment("roomId"));
    if (room == voice.Rooms.end())
        return Fail(404, "room_not_found", "Room not found.");
    return Json{{"ok", true}, {"room", Detail(server, voice, room->first, room->second, request.Query("identity"))}};
}

// The two wallets are put in order before the id is built, so both sides arrive at the same room
// whoever calls first. Wallets ending in "000222" and "000111", the second one sorting lower, give
// "dm_000111_000222" either way.
std::string DmRoomId(const std::string& a, const std::string& b)
{
    const std::string low = Text::ToLower(a) < Text::ToLower(b) ? Text::ToLower(a) : Text::ToLower(b);
    const std::string high = Text::ToLower(a) < Text::ToLower(b) ? Text::ToLower(b) : Text::ToLower(a);
    return "dm_" + low.substr(low.size() - 6) + "_" + high.substr(high.size() - 6);
}

// Admits a player in a fixed order: identity, room, passcode and lock, then membership and rights,
// then the seminar session, and last the media link under the new token. The refusals come before
// the member is added, so a caller who is turned away does not appear in the room.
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
    // In this mode a roomId in the body is ignored and the id follows from the two wallets. The
    // room is made here to give it its title; the general RoomFor below then finds it.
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
    // An unknown id makes a new room, which is how ordinary group rooms come into being.
    Room& room = RoomFor(voice, roomId);
    if (!room.Passcode.empty() && request.Body["passcode"].Text() != room.Passcode)
        return Fail(403, "wrong_passcode", "Wrong room passcode.");
    // The lock holds back newcomers only. Someone who is still a member can take a new token.
    if (room.Locked && !room.Members.contains(identity))
        return Fail(423, "room_locked", "This room is locked by its host.");

    // Indexing finds a returning player's entry with its host role, or adds a new one. Name and
    // wallet are renewed with every token.
    Member& member = room.Members[identity];
    member.DisplayName = request.Body["displayName"].Text();
    member.Wallet = request.Body["walletAddress"].Text();
    const bool anyHost = std::ranges::any_of(room.Members, [](const auto& each) { return each.second.IsHost; });
    // The first to enter a room without a host becomes its host, except in the global room. The
    // right to publish is then worked out afresh, so a speaker approved in a seminar is a listener
    // again after taking a new token.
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
                // Reported only when the older session was in a different room. A new token for
                // the same seminar replaces the session too, but without notice or cooldown.
                answer.Set("evictedPreviousRoom", previous->second.RoomId);
                answer.Set("switchCooldownSec", SwitchCooldownSeconds);
            }
        // This must follow the lookup above, which still needs the older id. From here on
        // Heartbeat refuses that id with session_replaced, although its entry stays in Sessions.
        voice.SeminarSessionOf[identity] = sessionId;
        answer.Set("sessionId", sessionId);
    }
    const std::string token = server.NewUuid();
    // The media handlers are given nothing but the token and learn the room and the identity from
    // this link.
    voice.MediaLinks[token] = {.RoomId = roomId, .Identity = identity};
    answer.Set("token", token);
    // Built last, so that the participants already include the new member and its rights.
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
    // Each identity has one current session, the one from its latest token. An older one is still
    // found above but earns no more time.
    if (voice.SeminarSessionOf[session->second.Identity] != sessionId)
        return Fail(409, "session_replaced",
                    "Seminar session replaced by another device (Anti-Cheat: 1 active seminar).");
    const double now = double(server.Now().UnixSeconds());
    VoiceState::Session& beat = session->second;
    // A negative LastBeatAt marks a session without a beat, so the first one only starts the
    // clock. Beats at seconds 100, 112 and 160 add 0, 12 and 18, which makes 30.
    if (beat.LastBeatAt >= 0)
        beat.VerifiedSeconds += int(std::min<double>(MaxCreditedBeatSeconds, now - beat.LastBeatAt));
    beat.LastBeatAt = now;
    const Room& room = voice.Rooms[beat.RoomId];
    // The presence mode is only echoed; it does not change the time credited. canClaimNow applies
    // ClaimQuest's tests for watched time and an earlier claim, but not the one for the attendance
    // code.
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
    // The order matters: the members are looked at only once the room is known to exist. After
    // this check the indexing below finds the sender and adds nobody.
    if (room == voice.Rooms.end() || !room->second.Members.contains(request.Body["identity"].Text()))
        return Fail(403, "not_in_room", "Join the room first.");
    if (text.empty())
        return Fail(400, "empty_message", "Type a message first.");
    const bool question = request.Body["isQuestion"].Bool();
    const Member& member = room->second.Members[request.Body["identity"].Text()];
    // isHost is taken from the room's member and not from the request. The same line is stored and
    // returned, so the sender gets what others later read in Detail.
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

// Treats the ground as flat, which is close enough for the few metres compared here. A difference
// of 0.00005 degrees of latitude comes to about 5.6 m.
double DistanceMetres(double lat1, double lng1, double lat2, double lng2)
{
    const double dy = (lat2 - lat1) * MetresPerDegree;
    const double dx = (lng2 - lng1) * MetresPerDegree * std::cos(lat1 * 3.14159265358979 / 180);
    return std::sqrt(dx * dx + dy * dy);
}

// Peers are told a range and not the exact distance. A bound belongs to the upper range, so 3
// gives "3-6m" and 6 gives "6-10m". The last range is right only because Proximity has already
// dropped whatever lies beyond 10 m.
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
    // A missing radius counts as 10, and any other is held between 5 and 10 m.
    const int radius = std::clamp(request.Body["radiusM"].Int(10), 5, 10);
    const bool optIn = request.Body["optIn"].Bool();
    // Stored even when the player opts out, since this overwrites an earlier opt-in and hides the
    // player from others. As the caller is now in the map as well, the loop below has to skip its
    // own identity.
    voice.Nearby[identity] = {
        .DisplayName = request.Body["displayName"].Text(), .Latitude = lat, .Longitude = lng, .OptIn = optIn};
    Json peers = Json::Array();
    // Both sides have to opt in. A caller who has not gets no peers and so no room either.
    if (optIn)
        for (const auto& [other, player] : voice.Nearby)
            if (other != identity && player.OptIn)
                if (const double metres = DistanceMetres(lat, lng, player.Latitude, player.Longitude); metres <= radius)
                    peers.Add(Json{
                        {"identity", other}, {"displayName", player.DisplayName}, {"distanceBucket", Bucket(metres)}});
    const bool connect = optIn && peers.Size() > 0;
    // The zone is a cell of a thousandth of a degree, about 111 m from south to north. The
    // fountain at 1.126184, 104.046382 lies in "prox_zone_1126_104046". floor keeps the cells
    // equally wide on both sides of zero, where a plain cast would merge two. The "prox_" prefix
    // gives the room its type in InferType.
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

std::string At(std::string_view path)
{
    return std::string(Base) + std::string(path);
}
} // namespace
} // namespace Sandbox::VoiceService

namespace Sandbox
{
void InstallVoice(Server& server)
{
    using namespace VoiceService;
    server.Web("GET", At("/rooms"), ListRooms);
    // The name in braces is the one that ShowRoom reads with Segment, so the two have to change
    // together.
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
    // These paths lie outside Base. Their prefix has to stay the same as the wsUrl that ListRooms
    // and IssueToken hand out.
    server.Web("POST", "/voice-media/join", MediaJoin);
    server.Web("GET", "/voice-media/state", MediaStatus);
    server.Web("POST", "/voice-media/mic", MediaMic);
    server.Web("POST", "/voice-media/leave", MediaLeave);
}
} // namespace Sandbox
