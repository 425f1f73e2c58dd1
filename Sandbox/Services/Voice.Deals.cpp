// Selling live in a voice room: the host's pinned deal, live drops and purchase proofs.

#include "Sandbox/Services/Voice.Internal.h"

#include "Engine/Core/Text.h"
#include "Sandbox/Services/Chain.h"

namespace Sandbox::VoiceService
{
namespace
{
// Balances are whole numbers of the smallest unit, so a reward of 0.5 is credited as 50,000,000.
constexpr std::int64_t VeltsPerKvn = 100'000'000;
// Used both for the reward shown in the drop and for the amount credited in ClaimDrop, which keeps
// the two equal.
constexpr double DropRewardKvn = 0.5;
} // namespace

// Pins a deal in the room or, with "clear" set, removes it. The room is held by reference, so the
// change lands in the shared voice state.
Response PinDeal(Server& server, const Request& request)
{
    Payer(request, "actorWallet");
    VoiceState& voice = State(server);
    Room& room = HostedRoom(voice, request.Body["roomId"].Text(), request.Body["actorWallet"].Text());
    // Handled before the deal is looked at, so clearing needs no deal in the request.
    if (request.Body["clear"].Bool())
    {
        room.PinnedDeal = Json();
        return Json{{"ok", true}};
    }
    const Json& deal = request.Body["deal"];
    if (!deal.IsObject() || Text::IsBlank(deal["title"].Text()))
        return Fail(400, "deal_required", "A deal with a title is required.");
    // The fields are set on a copy of the sent deal, so the id, count and time come from the
    // server even if the request carries its own. Pinning the same deal again gives it a new id
    // and a count of 0.
    room.PinnedDeal =
        Json(deal).Set("dealId", server.NewId("deal")).Set("soldCount", 0).Set("pinnedAt", server.Now().ToIso());
    return Json{{"ok", true}, {"pinnedDeal", room.PinnedDeal}};
}

// Starts a drop in the room and replaces the one before it, if any.
Response CreateDrop(Server& server, const Request& request)
{
    Payer(request, "actorWallet");
    VoiceState& voice = State(server);
    const std::string roomId = request.Body["roomId"].Text();
    const std::string wallet = request.Body["actorWallet"].Text();
    Room& room = HostedRoom(voice, roomId, wallet);
    // Claims belong to one drop. Without this, wallets that claimed the last one would be refused,
    // and the count would not start from 0.
    room.DropClaimedBy.clear();
    // Limits are clamped rather than refused: 10 watch seconds become 60, 5000 become 1800, and 1
    // winner becomes 5.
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

// Each refusal returns before the balance is touched, and the claim is recorded only once the
// room, device and code have passed.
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
    // Only the sent code is put in upper case, so users may type it in any case, but the room's
    // own code has to be upper case to match.
    if (Text::ToUpper(request.Body["attendanceCode"].Text()) != held.AttendanceCode)
        return Fail(400, "wrong_code", "Attendance code does not match.");
    // Looks up and records in one step. The lower-case key makes two spellings of one address
    // count as a single claim.
    if (!held.DropClaimedBy.try_emplace(Text::ToLower(wallet), true).second)
        return Fail(409, "already_claimed", "You already claimed this QVC Live Drop.");
    // Taken from the recorded claims rather than counted up separately, so the number shown cannot
    // drift from them.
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

// Adds a purchase to the room's list once its transaction hash is found on the chain.
Response PurchaseProof(Server& server, const Request& request)
{
    Payer(request, "buyerWallet");
    VoiceState& voice = State(server);
    const auto room = voice.Rooms.find(request.Body["roomId"].Text());
    const std::string hash = request.Body["txHash"].Text();
    // An unknown room and an unknown hash get the same answer.
    if (room == voice.Rooms.end() || !server.State<Chain>().Transactions.contains(hash))
        return Fail(404, "unknown_transaction", "No such transaction on the chain.");
    // Inserted at the front, so the newest purchase comes first. Kind and affiliate code are
    // copied from the deal pinned at this moment, so pinning another later leaves older entries as
    // they were; the labels come from the request.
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
} // namespace Sandbox::VoiceService
