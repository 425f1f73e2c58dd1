/*
 * Drives paid speaking in the global room, raised hands and host moderation. Plain methods test
 * the local preconditions and hand the work to a coroutine, which posts JSON and copies the
 * service's answer into state shared with the rest of the manager, such as _canPublish,
 * _isMicEnabled and _globalState. That state can change during any co_await, so the routines for
 * speaking, hands and moderation take a snapshot (a join generation or a Scope) before the request
 * and give up on room changes if it no longer matches. Speaking needs a finished join first, then
 * bought air time, then the microphone.
 */
#include "Scripts/Network/PibboVoiceManager.h"

#include "Engine/Core/Format.h"
#include "Engine/Core/Math.h"
#include "Engine/Net/Http.h"
#include "Scripts/Core/PibboLocale.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr auto GlobalRoomId = "global_world";
// A request for 5 seconds is raised to 10 and one for 300 is cut to 60, so the service is asked
// for a bounded amount of air time whatever the caller passes.
constexpr int MinAirSeconds = 10;
constexpr int MaxAirSeconds = 60;
constexpr float SettleAfterJoinSeconds = 1.2f;
} // namespace

void PibboVoiceManager::StartGlobalMegaphone(int seconds)
{
    const std::string wallet = GetWalletAddress();
    if (wallet.empty())
    {
        SetNotice(T("Connect your Korvane Wallet first for Global Megaphone (3 PTS/s).",
                    "Hubungkan Korvane Wallet dulu untuk Global Megaphone (3 PTS/d)."));
        return;
    }
    Start(SpeakOnMegaphone(Clamp(seconds, MinAirSeconds, MaxAirSeconds), wallet));
}

// Both parameters are taken by value because the coroutine still needs them after its first
// suspension, when the caller's own variables may be gone.
Routine<> PibboVoiceManager::SpeakOnMegaphone(int seconds, std::string wallet)
{
    // A player already connected to the global room skips both the join and the settling wait and
    // goes straight to the purchase.
    if (!(_isConnected && _currentRoomId == GlobalRoomId))
    {
        // Air time is paid for, so it is never bought for a join that failed or was replaced; its notice stays.
        const bool joined = co_await Join(GlobalRoomId, "", "", "", false);
        if (!joined)
            co_return;
        // Read after the join has finished, so that the comparison below notices just the changes
        // made during the wait. If another join or a leave came in between, nothing is bought.
        const std::uint64_t generation = _joinGeneration;
        co_await RealSeconds(SettleAfterJoinSeconds);
        if (generation != _joinGeneration)
            co_return;
    }
    const std::string body =
        ToJson(GlobalSpeakReqDto{.walletAddress = wallet, .displayName = GetDisplayName(), .seconds = seconds});
    // Taken anew for the request itself, since the path of an already connected player has no
    // earlier snapshot.
    const std::uint64_t generation = _joinGeneration;
    // The request is passed as a function that builds it, with the body captured by copy, so that
    // the helper can make a fresh one for a second attempt.
    const HttpResponse response =
        co_await SendWithFreshBearerRetry([this, body] { return PostJson("/global/speak", body); });
    if (generation != _joinGeneration)
    {
        // The room was left meanwhile: the air time is the service's to settle, the balance ours to bring in.
        TriggerLandSync();
        co_return;
    }
    if (!IsAnswered(response))
    {
        SetNotice(TryExtractError(response.Body, "Saldo PTS tidak cukup untuk Global Megaphone."));
        co_return;
    }
    const auto answer = FromJson<GlobalSpeakRespDto>(response.Body);
    if (!answer || !answer->ok)
        co_return;
    if (answer->global)
        _globalState = *answer->global;
    // Must be set before the microphone is switched on, because SetMicEnabled refuses while
    // _canPublish is false. The notice also goes first: if the microphone permission is missing,
    // SetMicEnabled replaces it with the hint the player needs.
    _canPublish = true;
    SetNotice(Format("LIVE GLOBAL MEGAPHONE! ({0}d • {1} PTS/d, sisa otomatis refund)", answer->reservedSeconds,
                     answer->ptsPerSec));
    if (!_isMicEnabled)
        SetMicEnabled(true, false);
    TriggerLandSync();
}

void PibboVoiceManager::StopGlobalMegaphone()
{
    const std::string wallet = GetWalletAddress();
    if (wallet.empty())
        return;
    // The microphone is closed before the request goes out, so the player stops being heard
    // without waiting for the service, even if the request then fails.
    if (_isMicEnabled)
        SetMicEnabled(false, false);
    Start(StopMegaphone(wallet));
}

Routine<> PibboVoiceManager::StopMegaphone(std::string wallet)
{
    const std::string body = ToJson(GlobalStopReqDto{.walletAddress = wallet});
    const HttpResponse response =
        co_await SendWithFreshBearerRetry([this, body] { return PostJson("/global/stop", body); });
    // A failed request and an unreadable body both end as an empty answer, so the single test
    // below covers them and leaves the state as it was.
    const auto answer = IsAnswered(response) ? FromJson<GlobalStopRespDto>(response.Body) : Parsed<GlobalStopRespDto>{};
    if (!answer)
        co_return;
    if (answer->global)
        _globalState = *answer->global;
    _canPublish = _isMicEnabled = false;
    // With 20 seconds billed at 60 points and 30 given back, the notice reads "Siaran berhenti:
    // 20d (60 PTS) • Refund +30 PTS".
    SetNotice(answer->stopped ? Format("Siaran berhenti: {0}d ({1} PTS) • Refund +{2} PTS", answer->billedSeconds,
                                       answer->billedPts, answer->refundPts)
                              : std::string("Siaran Global dihentikan."));
    TriggerLandSync();
}

void PibboVoiceManager::ToggleRaiseHand()
{
    if (!_isConnected || _currentRoomId.empty())
        return;
    // Asks for the opposite of the last confirmed state. The flag changes when the answer arrives,
    // so a second tap before that repeats the same request instead of undoing it.
    Start(SendRaiseHand(!_isHandRaised));
}

Routine<> PibboVoiceManager::SendRaiseHand(bool raised)
{
    const Scope scope = CurrentScope();
    const HttpResponse response =
        co_await Http::Send(PostJson("/raise-hand", ToJson(RaiseHandReqDto{.roomId = _currentRoomId,
                                                                           .walletAddress = GetWalletAddress(),
                                                                           .identity = _identity,
                                                                           .displayName = GetDisplayName(),
                                                                           .raised = raised})));
    // The hand belongs to the room it was raised in; an answer arriving after a room change must
    // not mark it as raised in the next one.
    if (!IsCurrent(scope))
        co_return;
    if (!IsAnswered(response))
    {
        SetNotice(TryExtractError(response.Body, "Gagal mengangkat tangan."));
        co_return;
    }
    const auto answer = FromJson<RaiseHandRespDto>(response.Body);
    if (!answer || !answer->ok)
        co_return;
    _isHandRaised = raised;
    _raisedHands = answer->raisedHands;
    SetNotice(raised ? T("Hand raised! Waiting for Host approval.", "Tangan diangkat! Menunggu izin Host.")
                     : T("Hand lowered.", "Tangan diturunkan."));
}

void PibboVoiceManager::Moderate(std::string action, std::string targetIdentity)
{
    if (!_isConnected || _currentRoomId.empty())
        return;
    Start(SendModeration(std::move(action), std::move(targetIdentity)));
}

// The caller's right to moderate is not tested here. The service decides, and its refusal is shown
// as a notice.
Routine<> PibboVoiceManager::SendModeration(std::string action, std::string targetIdentity)
{
    const Scope scope = CurrentScope();
    const std::string body = ToJson(ModerateReqDto{.roomId = _currentRoomId,
                                                   .actorWallet = GetWalletAddress(),
                                                   .action = action,
                                                   .targetIdentity = targetIdentity});
    const HttpResponse response =
        co_await SendWithFreshBearerRetry([this, body] { return PostJson("/moderate", body); });
    if (!IsCurrent(scope))
        co_return;
    if (!IsAnswered(response))
    {
        SetNotice(TryExtractError(response.Body, "Aksi moderasi ditolak server."));
        co_return;
    }
    const auto answer = FromJson<ModerateRespDto>(response.Body);
    if (!answer || !answer->ok)
        co_return;
    // The room detail is optional in the answer; the poll started below asks for the room state in
    // either case.
    if (answer->room)
        ApplyRoomDetail(*answer->room);
    SetNotice("Moderasi \"" + action + "\" dijalankan server.");
    Start(PollRoom());
}
} // namespace ZuviQuest::Network
