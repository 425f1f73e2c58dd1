#pragma once

#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/VoiceDtos.h"

#include <cstdint>
#include <optional>

namespace Engine
{
struct HttpRequest;
struct HttpResponse;
} // namespace Engine

namespace Platform
{
class VoicePlugin;
}

namespace ZuviQuest::Network
{
/// The single voice client. It joins one room at a time through the device's voice plugin, steered by the voice
/// control API on the game's web host: it asks the API for a room token, hands it to the plugin, polls the room while
/// connected, sends seminar heartbeats and nearby updates on its own timers, and keeps what it learns as state.
///
/// Screens never talk to the API or the plugin: they read this state, listen to `OnStateChanged` and call the
/// operations. No operation reports to its caller; every failure becomes a text in `LastNotice`.
///
/// It lives on a persistent top-level node named "PibboVoiceManager", made after the scene has loaded, and is never
/// destroyed while the app runs. All times are unscaled seconds.
class PibboVoiceManager final : public Singleton<PibboVoiceManager>
{
public:
    // Preference keys.
    static constexpr auto PrefProxOptIn = "pibbogo.voice.prox.optin";
    static constexpr auto PrefProxRadius = "pibbogo.voice.prox.radius";
    static constexpr auto PrefGuestId = "pibbogo.voice.guest_id";
    static constexpr auto PrefPlayerName = "PibboGo_PlayerName";

    /// Creates the manager when there is none.
    static void Bootstrap() { Ensure(); }
    /// The voice API's base address: the game's web host (the setting "web.gameHost") and "/voice-api".
    static std::string VoiceApiBase();
    /// The room kind of an id, by its prefix: Global, Seminar, TenantCs, Dm, Proximity or Group.
    static VoiceRoomType InferRoomType(std::string_view roomId);

    // Connection and room.

    /// The plugin reported the room connected.
    bool IsConnected() const { return _isConnected; }
    /// A join is in progress: the token request, or the plugin's connect. It has no time-out.
    bool IsConnecting() const { return _isConnecting; }
    const std::string& CurrentRoomId() const { return _currentRoomId; }
    const std::string& CurrentRoomTitle() const { return _currentRoomTitle; }
    /// See `InferRoomType`; the server's `type` wins where it gives one.
    VoiceRoomType CurrentRoomType() const { return _currentRoomType; }
    const std::string& CurrentRoomTopic() const { return _currentRoomTopic; }
    bool CurrentRoomLocked() const { return _currentRoomLocked; }
    /// Issued by the voice server with the token; empty before the first join.
    const std::string& Identity() const { return _identity; }
    /// The attendance session of the join, in seminar and support rooms.
    const std::string& CurrentSessionId() const { return _currentSessionId; }
    /// The friend's address while in a direct room, else empty.
    const std::string& CurrentDmPeer() const { return _currentDmPeer; }
    bool CanPublish() const { return _canPublish; }
    bool IsMicEnabled() const { return _isMicEnabled; }
    bool IsSpeakerphoneOn() const { return _isSpeakerphoneOn; }
    bool IsAdmin() const { return _isAdmin; }
    bool IsHost() const { return _isHost; }
    bool IsHandRaised() const { return _isHandRaised; }
    /// The last status line for the player.
    const std::string& LastNotice() const { return _lastNotice; }

    // Seminars.

    const std::optional<SeminarPresentationDto>& CurrentPresentation() const { return _currentPresentation; }
    const std::optional<SeminarQuestDto>& CurrentQuest() const { return _currentQuest; }
    int VerifiedWatchSeconds() const { return _verifiedWatchSeconds; }
    /// "online_zoom" or "offline_gps".
    const KnownWord<VoicePresenceMode>& CurrentPresenceMode() const { return _currentPresenceMode; }
    /// Seconds before the player may switch seminars.
    int SwitchCooldownSec() const { return _switchCooldownSec; }
    bool AlreadyClaimedQuest() const { return _alreadyClaimedQuest; }
    bool CanClaimQuestNow() const { return _canClaimQuestNow; }
    /// The last schedule was asked with coordinates.
    bool ScheduleUsedGps() const { return _scheduleUsedGps; }
    const std::string& LastScheduleCityFilter() const { return _lastScheduleCityFilter; }

    // Live commerce.

    const std::optional<QvcPinnedDealDto>& CurrentPinnedDeal() const { return _currentPinnedDeal; }
    const std::optional<QvcLiveDropDto>& CurrentLiveDrop() const { return _currentLiveDrop; }
    /// A live-drop claim is in flight.
    bool ClaimingQvcDrop() const { return _claimingQvcDrop; }

    // Nearby and megaphone.

    /// The stored opt-in to nearby voice.
    bool IsProximityEnabled() const;
    /// The stored radius, 5..10 metres.
    int ProximityRadiusMeters() const;
    /// The megaphone's tariff and speaker.
    const GlobalMegaphoneDto& GlobalState() const { return _globalState; }

    // Lists: never replaced, only cleared and refilled.

    const std::vector<VoiceRoomSummaryDto>& Rooms() const { return _rooms; }
    const std::vector<VoiceRoomSummaryDto>& Seminars() const { return _seminars; }
    const std::vector<VoiceRoomSummaryDto>& TenantCsRooms() const { return _tenantCsRooms; }
    const std::vector<VoiceParticipantDto>& Participants() const { return _participants; }
    const std::vector<RaisedHandDto>& RaisedHands() const { return _raisedHands; }
    /// Oldest first.
    const std::vector<SeminarChatMessageDto>& ChatMessages() const { return _chatMessages; }
    const std::vector<ScheduledSeminarDto>& ScheduledSeminars() const { return _scheduledSeminars; }
    const std::vector<NearbyVoicePeerDto>& NearbyVoicePeers() const { return _nearbyVoicePeers; }
    /// Newest first.
    const std::vector<QvcPurchaseToastDto>& RecentQvcPurchases() const { return _recentQvcPurchases; }

    /// After every change of state.
    Event<> OnStateChanged;
    /// For a newly seen purchase in the room.
    Event<QvcPurchaseToastDto> OnQvcPurchaseToast;

    // Identity.

    /// The linked chain address, or "".
    std::string GetWalletAddress() const;
    /// `Identity` when set; else "guest_" and the guest id without a wallet; else the wallet in lower case.
    std::string GetEffectiveIdentity() const;
    /// The player's name preference; else "Pibbo " and the wallet's last four characters; else "Pibbo APK".
    std::string GetDisplayName() const;
    /// The name that signs the player's chat lines.
    std::string DisplayName() const { return GetDisplayName(); }

    // Rooms.

    void RefreshRooms();
    /// A blank id does nothing. A join while connected leaves the old room first.
    void JoinRoom(std::string roomId, bool autoMic = false, std::string passcode = {});
    void LeaveRoom();

    // Plugin.

    /// The plugin's event entry: one `NativeEventDto` as JSON.
    void OnNativeVoiceEvent(const std::string& json);
    bool HasMicPermission();
    void RequestMicPermission();
    /// True when the microphone ends in the asked state. Switching on before joining, with `autoEnableProximity`,
    /// opts in to nearby voice.
    bool SetMicEnabled(bool enable, bool autoEnableProximity = false);
    void ToggleMic();
    void ToggleSpeakerphone();

    // Seminars and chat.

    void RefreshSchedule(std::string cityFilter, bool useGps);
    void ToggleRsvpSeminar(std::string bookingId, bool cancel);
    void ClaimSeminarQuest(std::string attendanceCode);
    void CreateCustomSeminar(std::string title, std::string topic);
    void SubmitSocialProof(std::string postUrl, std::string platform);
    void CopyReferralShareLink();
    void SendSeminarChat(std::string text, bool isQuestion);
    /// Sends to the room when in one; otherwise shows the line locally at once.
    void SendChatWithInstantFeedback(std::string text);

    // Nearby, team and direct rooms.

    void SetProximityEnabled(bool enabled);
    void SetProximityRadius(int meters);
    /// Joins the zone room of the player's position.
    void JoinNearbyRadiusChatRoom();
    void JoinGroupRoom(std::string rawGroupId, std::string passcode = {});
    /// `peerWallet` is a chain address starting "kv1", of at least 20 characters.
    void JoinDmRoom(std::string peerWallet);
    /// "prox_zone_" and the position floored to 0.001 degrees.
    static std::string ZoneRoomId(double latitude, double longitude);
    /// The slug of a team id, with "team_" in front unless it has a group prefix; empty when nothing is left.
    static std::string GroupRoomId(std::string_view rawGroupId);

    // Megaphone and moderation.

    /// Air time of 10..60 seconds in the global room, paid in PTS.
    void StartGlobalMegaphone(int seconds);
    void StopGlobalMegaphone();
    void ToggleRaiseHand();
    void Moderate(std::string action, std::string targetIdentity = {});

    // Live commerce.

    void PinQvcPresaleDeal(bool clear);
    void PinQvcJastipDeal(std::string partnerStoreId, std::string storeTitle, std::string subtitle);
    void StartQvcLiveDrop(int maxWinners, int minWatchSeconds);
    void ClaimQvcLiveDrop(std::string overrideCode);
    /// From the wallet client, after a payment of the pinned deal.
    void ReportQvcPurchaseProof(std::string txHash, std::string dealId, std::string amountLabel, std::string itemLabel);
    /// "PIBBO-" and the wallet's last six characters upper-cased; "PIBBO-HOST01" for an address under 8 characters.
    static std::string HostAffiliateCode(std::string_view wallet);

    // Transport.

    /// Whether the token's `exp` falls within `skewSeconds` of now. A token that cannot be read never expires.
    static bool IsAccessTokenExpiringSoon(std::string_view jwt, std::int64_t skewSeconds);
    /// The answer's `message`, else its `error`, else `fallback`.
    static std::string TryExtractError(std::string_view body, std::string fallback);
    /// The text as the inside of a JSON string.
    static std::string EscapeJson(std::string_view text);
    /// The same between double quotes: a string value of the bodies written by hand.
    static std::string Quoted(std::string_view text);

private:
    using RequestBuilder = std::function<HttpRequest()>;

    /// What a room-scoped answer must still match when it arrives.
    struct Scope
    {
        std::uint64_t Generation = 0;
        std::string RoomId;
        std::string SessionId;
    };

    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnQuit() override;
    /// The plugin's events arrive as the message "OnNativeVoiceEvent" to the node of this name.
    void OnMessage(std::string_view name, std::string_view text) override;

    void Emit();
    void SetNotice(std::string message);
    Scope CurrentScope() const;
    bool IsCurrent(const Scope& scope) const;
    bool IsIn(VoiceRoomType kind) const;
    void ClearConnectionState(std::string notice);
    void ApplyRoomDetail(const RoomDetailDto& room);
    void ApplyPurchases(const std::vector<QvcPurchaseToastDto>& purchases);
    void AppendChatLine(SeminarChatMessageDto line);
    void TriggerLandSync();

    // Transport.
    /// Whether a whole answer came with a status below 400.
    static bool IsAnswered(const HttpResponse& response);
    HttpRequest GetJson(std::string path, float timeoutSeconds, bool withBearer) const;
    HttpRequest PostJson(std::string path, std::string json) const;
    Routine<HttpResponse> SendWithFreshBearerRetry(RequestBuilder buildRequest);
    Routine<> EnsureVoiceAuthFreshIfNeeded();

    // Plugin.
    Platform::VoicePlugin* Plugin() const;
    /// False, with a notice, when there is no plugin or it fails.
    bool ConnectPlugin(const std::string& serverUrl, const std::string& token, bool autoMic);
    void DisconnectPlugin();
    void ApplyParticipants(const NativeEventDto& event);
    void OnPluginConnected(const NativeEventDto& event);
    /// Takes the new publishing right and says when the host granted or took the mic.
    void OnPluginPermissions(const NativeEventDto& event);

    // Routines.
    Routine<bool> Join(std::string roomId, std::string mode, std::string peerWallet, std::string passcode,
                       bool autoMic);
    Routine<> RefreshRoomsAsync();
    Routine<> PollRoom();
    Routine<> SendHeartbeat();
    Routine<> RefreshScheduleAsync(bool useGps);
    Routine<> SendRsvp(std::string bookingId, std::string wallet, bool cancel);
    Routine<> SendQuestClaim(std::string code, std::string wallet);
    Routine<> SendCreateSeminar(std::string title, std::string topic, std::string wallet);
    Routine<> SendSocialProof(std::string postUrl, std::string platform, std::string wallet);
    Routine<> SendChat(std::string text, bool isQuestion);
    Routine<> SendProximityUpdate(bool optIn);
    Routine<> SpeakOnMegaphone(int seconds, std::string wallet);
    Routine<> StopMegaphone(std::string wallet);
    Routine<> SendRaiseHand(bool raised);
    Routine<> SendModeration(std::string action, std::string targetIdentity);
    Routine<> SendPinDeal(std::string body, bool clear);
    Routine<> SendStartDrop(std::string body);
    Routine<> SendDropClaim(std::string body);
    Routine<> SendPurchaseProof(std::string body);

    bool _isConnected = false;
    bool _isConnecting = false;
    std::string _currentRoomId;
    std::string _currentRoomTitle;
    VoiceRoomType _currentRoomType = VoiceRoomType::None;
    std::string _currentRoomTopic;
    bool _currentRoomLocked = false;
    std::string _identity;
    std::string _currentSessionId;
    std::string _currentDmPeer;
    bool _canPublish = false;
    bool _isMicEnabled = false;
    bool _isSpeakerphoneOn = true;
    bool _isAdmin = false;
    bool _isHost = false;
    bool _isHandRaised = false;
    std::string _lastNotice;
    std::optional<SeminarPresentationDto> _currentPresentation;
    std::optional<SeminarQuestDto> _currentQuest;
    std::optional<QvcPinnedDealDto> _currentPinnedDeal;
    std::optional<QvcLiveDropDto> _currentLiveDrop;
    bool _claimingQvcDrop = false;
    /// Live-drop claims sent, so that a late answer knows whether its claim is the latest.
    std::uint64_t _dropClaimCount = 0;
    int _verifiedWatchSeconds = 0;
    KnownWord<VoicePresenceMode> _currentPresenceMode = VoicePresenceMode::OnlineZoom;
    int _switchCooldownSec = 0;
    bool _alreadyClaimedQuest = false;
    bool _canClaimQuestNow = false;
    bool _scheduleUsedGps = false;
    std::string _lastScheduleCityFilter;
    GlobalMegaphoneDto _globalState = GlobalMegaphoneDto::MadeHere();

    std::vector<VoiceRoomSummaryDto> _rooms;
    std::vector<VoiceRoomSummaryDto> _seminars;
    std::vector<VoiceRoomSummaryDto> _tenantCsRooms;
    std::vector<VoiceParticipantDto> _participants;
    std::vector<RaisedHandDto> _raisedHands;
    std::vector<SeminarChatMessageDto> _chatMessages;
    std::vector<ScheduledSeminarDto> _scheduledSeminars;
    std::vector<NearbyVoicePeerDto> _nearbyVoicePeers;
    std::vector<QvcPurchaseToastDto> _recentQvcPurchases;

    float _nextRoomPollAt = 0;
    float _nextHeartbeatAt = 0;
    float _nextProximityAt = 0;
    std::string _guestId;
    /// The current room was joined by the nearby logic, or has a "prox_" id.
    bool _proximityAutoJoined = false;
    std::string _lastSeenQvcPurchaseId;
    /// Bumped by every join, by leaving and by a session taken over elsewhere, so that a late answer of an earlier
    /// room is dropped. The plugin's own "disconnected" does not bump it.
    std::uint64_t _joinGeneration = 0;
    /// Bumped by every change of the nearby opt-in, so that an answer to an update sent before it joins nothing.
    std::uint64_t _proximityGeneration = 0;
};
} // namespace ZuviQuest::Network
