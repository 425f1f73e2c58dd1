#pragma once

// What the voice service's source files share. Each declaration is defined in Voice.cpp unless it says otherwise.

#include "Sandbox/Server.h"
#include "Sandbox/Services/Voice.h"

namespace Sandbox::VoiceService
{
inline constexpr auto GlobalRoomId = "global_world";
inline constexpr int TariffPtsPerSec = 3;
inline constexpr int MinReservePts = 30;
inline constexpr int MaxAirSeconds = 60;

using Room = VoiceState::Room;
using Member = VoiceState::Member;

/// A refusal in the service's own {ok, error, message} form.
Response Fail(int status, std::string_view error, std::string_view message);
/// A bearer that was sent must be valid, as on the real host; none at all is a guest.
const User* Bearer(const Request& request);
/// For actions that pay or host: a signed-in caller whose body names a wallet, the caller's own once one is bound.
const User& Payer(const Request& request, std::string_view walletField);
/// "kv1abc...wxyz" for a long wallet.
std::string Short(std::string_view wallet);
/// The lower-case wallet in `walletField`, else "guest_" and the guest id, else empty.
std::string IdentityOf(const Request& request, std::string_view walletField = "walletAddress");
/// The room of `id`, made with its type inferred from the id and `title` when there is none.
Room& RoomFor(VoiceState& voice, const std::string& id, std::string_view title = {});
/// The service's state, with its standing rooms seeded.
VoiceState& State(Server& server);
/// The global megaphone's tariff and its speaker.
Json Global(Server& server, const VoiceState& voice);
Json Participants(const Room& room);
/// The room as `viewer` sees it, with its quest progress in a seminar.
Json Detail(Server& server, VoiceState& voice, const std::string& id, const Room& room, const std::string& viewer);

// Voice.Seminars.cpp

Response ClaimQuest(Server& server, const Request& request);
Response CreateSeminar(Server& server, const Request& request);
Response SocialProof(Server& server, const Request& request);
Response Schedule(Server& server, const Request& request);
Response Rsvp(Server& server, const Request& request);

// Voice.Stage.cpp

/// The member may speak, and its raised hand is lowered.
void Approve(Room& room, const std::string& identity);
/// The room of `roomId` if `wallet` hosts it; otherwise throws the refusal.
Room& HostedRoom(VoiceState& voice, const std::string& roomId, const std::string& wallet);
Response Speak(Server& server, const Request& request);
Response StopSpeaking(Server& server, const Request& request);
Response RaiseHand(Server& server, const Request& request);
Response Moderate(Server& server, const Request& request);

// Voice.Deals.cpp

Response PinDeal(Server& server, const Request& request);
Response CreateDrop(Server& server, const Request& request);
Response ClaimDrop(Server& server, const Request& request);
Response PurchaseProof(Server& server, const Request& request);

// Voice.Media.cpp

Response MediaJoin(Server& server, const Request& request);
Response MediaStatus(Server& server, const Request& request);
Response MediaMic(Server& server, const Request& request);
Response MediaLeave(Server& server, const Request& request);
} // namespace Sandbox::VoiceService
