/*
 * Runs the life of a voice room: it joins with a token from the voice API, merges what the server
 * reports into the manager's state, and clears that state on leaving. OnUpdate starts the timed
 * routines, and each routine suspends while its request is under way, so the room may change
 * before the answer arrives. Join therefore compares the join generation, and PollRoom a whole
 * Scope, before touching state. Subscribers learn of changes through Emit, usually by way of
 * SetNotice.
 */
#include "Scripts/Network/PibboVoiceManager.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Net/Http.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Network/KorvaneWalletClient.h"
#include "Scripts/Network/PibboLandOnlineSync.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr float RoomPollIntervalSeconds = 5;
constexpr float HeartbeatIntervalSeconds = 18;
constexpr float FirstHeartbeatSeconds = 10;
constexpr float ProximityIntervalSeconds = 5;
constexpr float RoomListTimeoutSeconds = 10;
constexpr float RoomDetailTimeoutSeconds = 8;
// Counted in hexadecimal digits, two to a byte: OnAwake draws 4 random bytes to get 8 characters.
constexpr std::size_t GuestIdLength = 8;
constexpr std::size_t ShortNameMinWalletLength = 8;
constexpr std::size_t ShortNameSuffixLength = 4;

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.starts_with(prefix);
}

bool IsSeminarKind(VoiceRoomType type)
{
    return type == VoiceRoomType::Seminar || type == VoiceRoomType::Stage;
}

/// The server's kind where it names one, else `fallback`.
VoiceRoomType Given(VoiceRoomType type, VoiceRoomType fallback)
{
    return type == VoiceRoomType::None ? fallback : type;
}
} // namespace

std::string PibboVoiceManager::VoiceApiBase()
{
    return Settings::Text("web.gameHost") + "/voice-api";
}

// The prefixes are matched with case. A "stage_" id gives Seminar, not Stage, and an id that
// matches nothing, the empty one included, gives Group.
VoiceRoomType PibboVoiceManager::InferRoomType(std::string_view roomId)
{
    if (roomId == "global_world")
        return VoiceRoomType::Global;
    if (StartsWith(roomId, "seminar_") || StartsWith(roomId, "stage_"))
        return VoiceRoomType::Seminar;
    if (StartsWith(roomId, "cs_tenant_"))
        return VoiceRoomType::TenantCs;
    if (StartsWith(roomId, "dm_"))
        return VoiceRoomType::Dm;
    if (StartsWith(roomId, "prox_"))
        return VoiceRoomType::Proximity;
    return VoiceRoomType::Group;
}

void PibboVoiceManager::OnAwake()
{
    // The plugin delivers its events to the node of this name.
    GetNode().SetName("PibboVoiceManager");
    // The stored id is reused, so a guest keeps the same identity from one start of the app to the
    // next.
    _guestId = Prefs::GetString(PrefGuestId);
    if (_guestId.empty())
    {
        // An identifier rather than chance of the game: drawn outside the world's random source, so that making one
        // changes no later roll.
        _guestId = Text::ToLower(ToHex(SecureRandomBytes(GuestIdLength / 2)));
        Prefs::SetString(PrefGuestId, _guestId);
        Prefs::Save();
    }
}

void PibboVoiceManager::OnStart()
{
    RefreshRooms();
    RefreshSchedule("", true);
}

void PibboVoiceManager::OnQuit()
{
    if (_isConnected)
        DisconnectPlugin();
}

void PibboVoiceManager::OnUpdate()
{
    const float now = Time::Unscaled();
    if (_isConnected && now >= _nextRoomPollAt)
    {
        // The next time is set before the routine starts, so the following frames do not start it
        // again. It counts from now, so a long pause leads to one poll and not to a burst of
        // missed ones.
        _nextRoomPollAt = now + RoomPollIntervalSeconds;
        Start(PollRoom());
    }
    const bool attends = IsIn(VoiceRoomType::Seminar) || IsIn(VoiceRoomType::TenantCs);
    // A heartbeat needs an attendance session as well as a connection; without a session id from
    // the token answer none is sent.
    if (_isConnected && attends && !_currentSessionId.empty() && now >= _nextHeartbeatAt)
    {
        _nextHeartbeatAt = now + HeartbeatIntervalSeconds;
        Start(SendHeartbeat());
    }
    // Nearby updates depend on the opt-in alone and go out with or without a connected room.
    if (IsProximityEnabled() && now >= _nextProximityAt)
    {
        _nextProximityAt = now + ProximityIntervalSeconds;
        Start(SendProximityUpdate(true));
    }
}

// Identity.

std::string PibboVoiceManager::GetWalletAddress() const
{
    const auto* wallet = KorvaneWalletClient::Instance();
    return wallet ? wallet->ConnectedAddress() : "";
}

std::string PibboVoiceManager::GetEffectiveIdentity() const
{
    // The identity from the last token answer outlives ClearConnectionState, so after leaving a
    // room it still comes before the wallet and the guest id.
    if (!_identity.empty())
        return _identity;
    const std::string wallet = GetWalletAddress();
    return wallet.empty() ? "guest_" + _guestId : Text::ToLower(wallet);
}

std::string PibboVoiceManager::GetDisplayName() const
{
    if (std::string name = Text::Trim(Prefs::GetString(PrefPlayerName)); !name.empty())
        return name;
    const std::string wallet = GetWalletAddress();
    // A wallet ending in "7a2f" gives "Pibbo 7a2f". One of fewer than 8 characters is treated like
    // no wallet, which also keeps the subtraction from wrapping.
    if (wallet.size() >= ShortNameMinWalletLength)
        return "Pibbo " + wallet.substr(wallet.size() - ShortNameSuffixLength);
    return "Pibbo APK";
}

// State.

void PibboVoiceManager::Emit()
{
    // One broken subscriber must not stop the manager.
    Contained("PibboVoiceManager.OnStateChanged", [this] { OnStateChanged.Raise(); });
}

void PibboVoiceManager::SetNotice(std::string message)
{
    _lastNotice = std::move(message);
    Emit();
}

PibboVoiceManager::Scope PibboVoiceManager::CurrentScope() const
{
    // The ids are copied, so the scope still holds the old values after the members have changed.
    return {_joinGeneration, _currentRoomId, _currentSessionId};
}

bool PibboVoiceManager::IsCurrent(const Scope& scope) const
{
    // The generation catches a new join or a leave. The ids also catch a room or session that was
    // cleared or changed without a new generation.
    return scope.Generation == _joinGeneration && scope.RoomId == _currentRoomId &&
           scope.SessionId == _currentSessionId;
}

bool PibboVoiceManager::IsIn(VoiceRoomType kind) const
{
    return _currentRoomType == kind;
}

void PibboVoiceManager::TriggerLandSync()
{
    if (auto* sync = PibboLandOnlineSync::Instance())
        sync->TriggerSync(false);
}

// Forgets what belongs to the room but keeps the identity, the room lists and the megaphone state.
// It does not raise the join generation: a caller that wants pending answers dropped must do so
// itself, as LeaveRoom does.
void PibboVoiceManager::ClearConnectionState(std::string notice)
{
    _isConnected = _isConnecting = false;
    _currentRoomId.clear();
    _currentRoomTitle.clear();
    _currentRoomType = VoiceRoomType::None;
    _currentRoomTopic.clear();
    _currentSessionId.clear();
    _currentDmPeer.clear();
    _currentRoomLocked = false;
    _currentPresentation.reset();
    _currentQuest.reset();
    _currentPinnedDeal.reset();
    _currentLiveDrop.reset();
    _claimingQvcDrop = false;
    _recentQvcPurchases.clear();
    _lastSeenQvcPurchaseId.clear();
    _verifiedWatchSeconds = _switchCooldownSec = 0;
    _alreadyClaimedQuest = _canClaimQuestNow = _canPublish = _isMicEnabled = _isHandRaised = false;
    _participants.clear();
    _raisedHands.clear();
    _chatMessages.clear();
    // Comes last because it raises OnStateChanged, and subscribers should find the state already
    // cleared.
    SetNotice(std::move(notice));
}

void PibboVoiceManager::ApplyPurchases(const std::vector<QvcPurchaseToastDto>& purchases)
{
    _recentQvcPurchases = purchases;
    // The list is newest first and only its head is announced. If "a" was seen last and the list
    // is now c, b, a, one toast is raised, for c.
    if (purchases.empty() || purchases.front().id.empty() || purchases.front().id == _lastSeenQvcPurchaseId)
        return;
    // Remembered before the event is raised, so a subscriber that fails does not get the same
    // purchase again with the next poll.
    _lastSeenQvcPurchaseId = purchases.front().id;
    const QvcPurchaseToastDto newest = purchases.front();
    Contained("PibboVoiceManager.OnQvcPurchaseToast", [&] { OnQvcPurchaseToast.Raise(newest); });
}

// Merges one server answer into the state, for Join and PollRoom alike. Title, type, topic,
// presentation, quest, progress and chat keep their old value when the answer lacks them; the
// lock, raised hands, pinned deal, live drop and purchases are replaced, so their absence clears
// them. It does not raise OnStateChanged; that is left to the caller.
void PibboVoiceManager::ApplyRoomDetail(const RoomDetailDto& room)
{
    _currentRoomTitle = Text::OrIfEmpty(room.title, _currentRoomTitle);
    _currentRoomType = Given(room.type, _currentRoomType);
    if (room.topic)
        _currentRoomTopic = *room.topic;
    _currentRoomLocked = room.locked;

    _raisedHands = room.raisedHands;
    // The server's list decides, so a hand that is no longer listed counts as lowered. The
    // comparison needs the identity of the current join, which must be set before this call.
    _isHandRaised = std::ranges::any_of(
        _raisedHands, [&](const RaisedHandDto& hand) { return Text::EqualsIgnoreCase(hand.identity, _identity); });

    if (const auto& shown = room.presentation; shown && (shown->slides || !shown->attendanceCode.empty()))
        _currentPresentation = shown;
    if (room.quest && !room.quest->questId.empty())
        _currentQuest = room.quest;
    // Read after the quest, because the claim check below uses the quest just taken over.
    if (const auto& progress = room.viewerProgress)
    {
        _verifiedWatchSeconds = progress->verifiedSeconds;
        if (!progress->presenceMode.Word.empty())
            _currentPresenceMode = progress->presenceMode;
        _switchCooldownSec = progress->switchCooldownSec;
        _alreadyClaimedQuest = progress->alreadyClaimed;
        // With a minimum of 300 seconds, an active and unclaimed quest can be claimed at 300
        // verified seconds and no cooldown, but not at 299, nor while a cooldown of 1 second
        // remains.
        _canClaimQuestNow = _currentQuest && !_alreadyClaimedQuest && _currentQuest->active &&
                            _switchCooldownSec <= 0 && _verifiedWatchSeconds >= _currentQuest->minWatchSeconds;
    }
    // An absent list keeps the chat, while a list that is present but empty clears it.
    if (room.chatMessages)
        _chatMessages = *room.chatMessages;

    const auto& deal = room.pinnedDeal;
    // A deal with either an id or a title is enough to show; one with neither counts as no deal.
    _currentPinnedDeal = deal && !(deal->dealId.empty() && deal->title.empty()) ? deal : std::nullopt;
    _currentLiveDrop = room.liveDrop && !room.liveDrop->dropId.empty() ? room.liveDrop : std::nullopt;
    ApplyPurchases(room.recentPurchases);
    if (room.global)
        _globalState = *room.global;
    // The plugin's own list is fresher than the server's.
    if (!room.participants.empty() && _participants.empty())
        _participants = room.participants;
}

// Rooms.

void PibboVoiceManager::RefreshRooms()
{
    Start(RefreshRoomsAsync());
}

Routine<> PibboVoiceManager::RefreshRoomsAsync()
{
    // The time in the query changes the address every second, so an answer cached for an earlier
    // address does not match. The list is asked for without a bearer token.
    const HttpResponse response =
        co_await Http::Send(GetJson(Format("/rooms?t={0}", Time::UnixSeconds()), RoomListTimeoutSeconds, false));
    const auto answer = response.IsSuccess() ? FromJson<RoomsResponseDto>(response.Body) : Parsed<RoomsResponseDto>{};
    // Any failure keeps the earlier lists and raises no event.
    if (!answer || !answer->ok)
        co_return;
    _rooms = answer->rooms;
    _seminars.clear();
    _tenantCsRooms.clear();
    for (const VoiceRoomSummaryDto& room : _rooms)
    {
        // The server's own seminar and support lists win; only where one is empty is it picked out
        // of the full list by room type.
        if (answer->seminars.empty() && IsSeminarKind(room.type))
            _seminars.push_back(room);
        if (answer->tenantCsRooms.empty() && room.type == VoiceRoomType::TenantCs)
            _tenantCsRooms.push_back(room);
    }
    if (!answer->seminars.empty())
        _seminars = answer->seminars;
    if (!answer->tenantCsRooms.empty())
        _tenantCsRooms = answer->tenantCsRooms;
    if (answer->global)
        _globalState = *answer->global;
    Emit();
}

Routine<> PibboVoiceManager::PollRoom()
{
    if (_currentRoomId.empty())
        co_return;
    // Taken before the request suspends; afterwards the members may already describe another room.
    const Scope scope = CurrentScope();
    const std::string path = Format("/room/{0}?identity={1}&t={2}", Url::Escape(scope.RoomId),
                                    Url::Escape(GetEffectiveIdentity()), Time::UnixSeconds());
    // The path is captured by value, so a resend after a 401 asks for the same room and identity.
    const HttpResponse response =
        co_await SendWithFreshBearerRetry([this, path] { return GetJson(path, RoomDetailTimeoutSeconds, true); });
    // An answer about a room that has since been left or replaced must not overwrite the new one.
    if (!IsCurrent(scope) || !IsAnswered(response))
        co_return;
    const auto answer = FromJson<RoomDetailResponseDto>(response.Body);
    if (!answer || !answer->ok || !answer->room)
        co_return;
    ApplyRoomDetail(*answer->room);
    Emit();
}

// Joins by id alone: the empty mode and peer mark this as no direct room. The flag set here covers
// "prox_" rooms, whatever their case, that are joined through this call.
void PibboVoiceManager::JoinRoom(std::string roomId, bool autoMic, std::string passcode)
{
    if (Text::IsBlank(roomId))
        return;
    roomId = Text::Trim(roomId);
    _proximityAutoJoined = Text::StartsWithIgnoreCase(roomId, "prox_");
    Start(Join(std::move(roomId), "", "", std::move(passcode), autoMic));
}

void PibboVoiceManager::LeaveRoom()
{
    // Raised first, so a join still waiting for its token finds a newer generation and stops
    // without connecting.
    ++_joinGeneration;
    _proximityAutoJoined = false;
    DisconnectPlugin();
    ClearConnectionState(T("Left voice room.", "Keluar dari ruangan suara."));
    RefreshRooms();
}

// Asks for a token, fills the room state from the answer and then hands the token to the plugin.
// The result is false when a later join or a leave took over, when the token was refused, or when
// the plugin could not be started.
Routine<bool> PibboVoiceManager::Join(std::string roomId, std::string mode, std::string peerWallet,
                                      std::string passcode, bool autoMic)
{
    // The latest join wins: if one join takes 1 and another takes 2 before the first is answered,
    // the first sees 1 against 2 and gives up. It leaves the connecting flag alone, as that now
    // belongs to the second.
    const std::uint64_t generation = ++_joinGeneration;
    if (_isConnected)
    {
        // The old room is left without clearing its state; the token answer overwrites it.
        DisconnectPlugin();
        _isConnected = false;
    }
    _isConnecting = true;
    SetNotice(T("Connecting to LiveKit Voice Server...", "Menghubungkan ke LiveKit Voice Server..."));

    const auto* gps = GPSLocationService::Instance();
    // Presence counts as on site only with a real GPS fix; without the service or a fix it is
    // online.
    const VoicePresenceMode presence =
        gps && gps->HasRealFix() ? VoicePresenceMode::OfflineGps : VoicePresenceMode::OnlineZoom;
    TokenRequestDto request{.roomId = roomId,
                            .mode = mode,
                            .peerWallet = peerWallet,
                            .passcode = passcode,
                            .walletAddress = GetWalletAddress(),
                            .guestId = _guestId,
                            .displayName = GetDisplayName(),
                            .presenceMode = presence};
    // Written once, so that a resend carries the same body and differs only in its bearer token.
    const std::string body = ToJson(request);
    const HttpResponse response = co_await SendWithFreshBearerRetry([this, body] { return PostJson("/token", body); });
    // A later join or a leave owns the state now.
    if (generation != _joinGeneration)
        co_return false;
    if (!IsAnswered(response))
    {
        _isConnecting = false;
        SetNotice(TryExtractError(response.Body, "Gagal meminta token Voice."));
        co_return false;
    }
    const auto answer = FromJson<TokenResponseDto>(response.Body);
    if (!answer || !answer->ok || answer->token.empty())
    {
        _isConnecting = false;
        SetNotice(answer && !answer->message.empty() ? answer->message : "Token Voice tidak valid.");
        co_return false;
    }

    const TokenResponseDto& token = *answer;
    // The requested id wins; the server's is used when the caller gave none.
    const std::string effectiveRoomId = roomId.empty() ? token.roomId : roomId;
    _currentRoomId = effectiveRoomId;
    _currentRoomTitle = token.room && !token.room->title.empty() ? token.room->title : effectiveRoomId;
    // The type comes from the server's room if it names one, else from the prefix of the id.
    _currentRoomType = Given(token.room ? token.room->type : VoiceRoomType::None, InferRoomType(effectiveRoomId));
    _currentRoomTopic = token.room && token.room->topic ? *token.room->topic : "";
    _currentRoomLocked = token.room && token.room->locked;
    // Must be set before ApplyRoomDetail, which looks for this identity among the raised hands.
    _identity = token.identity;
    _currentSessionId = token.sessionId;
    _currentDmPeer = mode == "dm" ? peerWallet : "";
    _verifiedWatchSeconds = 0;
    _switchCooldownSec = token.switchCooldownSec;
    _currentPresenceMode = presence;
    _alreadyClaimedQuest = _canClaimQuestNow = false;
    // ApplyRoomDetail keeps an old presentation, quest or chat when the answer has none. They are
    // emptied first, or those of the previous room would show in the new one after a direct
    // switch.
    _currentPresentation.reset();
    _currentQuest.reset();
    _chatMessages.clear();
    _canPublish = token.canPublish;
    _isAdmin = token.isAdmin;
    _isHost = token.isHost;
    if (token.room)
        ApplyRoomDetail(*token.room);
    // The first heartbeat is due 10 seconds after the token answer, the later ones 18 seconds
    // apart.
    _nextHeartbeatAt = Time::Unscaled() + FirstHeartbeatSeconds;

    if (!token.evictedPreviousRoom.empty())
        SetNotice(Format(T("ANTI-CHEAT: Previous seminar closed automatically (1 active seminar max). Switch "
                           "cooldown: {0}s.",
                           "ANTI-CHEAT: Seminar sebelumnya ditutup otomatis (maks 1 seminar aktif). Cooldown "
                           "pindah: {0}d."),
                         token.switchCooldownSec));
    // The join does not wait for the player's reply to the permission request; it goes on with the
    // microphone off.
    if (autoMic && _canPublish && !HasMicPermission())
    {
        RequestMicPermission();
        autoMic = false;
    }
    const bool connected = ConnectPlugin(token.wsUrl, token.token, autoMic);
    RefreshRooms();
    co_return connected;
}
} // namespace ZuviQuest::Network
