/*
 * Turns the JSON of voice rooms, seminars, deals, the paid megaphone and the voice plugin's events
 * into plain C++ values, and requests back into JSON. The records hold data only: range checks and
 * comparisons between members are left to the code that uses them. JSON_FIELDS is given no
 * separate key names, so renaming a member changes the wire format, and a new member must be added
 * to that list as well. RoomDetailDto gathers the smaller room records, and several answers carry
 * it whole. Enums travel as words, through the JsonWords table beside each enum.
 */
#pragma once

#include "Engine/Core/JsonRecord.h"

#include <array>
#include <optional>

/// The wire records of the voice control API. Answers are read leniently; an optional marks where an absent member
/// differs from an empty one.
namespace ZuviQuest::Network
{
// The short form of a quest that a room list entry carries. SeminarQuestDto is the long form, with
// the quest's id and the number of claims.
struct QuestSummaryDto
{
    std::string title;
    int rewardPts = 0;
    int offlineBonusPts = 0;
    int minWatchSeconds = 0;
    bool allowOnline = false;
    JSON_FIELDS(title, rewardPts, offlineBonusPts, minWatchSeconds, allowOnline)
};

/// A voice room's kind, in the voice server's words.
enum class VoiceRoomType
{
    Other, ///< A kind that the app does not tell apart.
    None,  ///< Not given.
    Global,
    Group,
    Seminar,
    Stage,
    TenantCs,
    Dm,
    Proximity
};

// The unnamed argument only selects the overload by its type; its value is ignored. Keep the
// function in the enum's namespace, where argument-dependent lookup finds it. The `using enum`
// stays inside the body because several enums here have an `Other`.
constexpr std::array<EnumWord<VoiceRoomType>, 9> JsonWords(VoiceRoomType)
{
    using enum VoiceRoomType;
    // The outer braces open the std::array, the next pair its inner array, and the rest one entry
    // each. The size is written by hand: a tenth entry without raising the 9 fails to compile, but
    // a size of 10 with nine entries compiles and leaves a value-initialised last one, whose enum
    // value is 0, the same as `Other`.
    return {{{Other, "other"},
             {None, ""},
             {Global, "global"},
             {Group, "group"},
             {Seminar, "seminar"},
             {Stage, "stage"},
             {TenantCs, "tenant_cs"},
             {Dm, "dm"},
             {Proximity, "proximity"}}};
}

/// An entry of the room lists.
struct VoiceRoomSummaryDto
{
    std::string roomId;
    // The initialiser matters: `None` is the second enumerator, so plain value initialisation
    // would give `Other` and make a room without a type look like one of an unfamiliar kind.
    VoiceRoomType type = VoiceRoomType::None;
    bool isOfficialVenue = false;
    bool isCustomSeminar = false;
    std::string title;
    std::string subtitle;
    std::string icon;
    std::string zone;
    std::string shopBuildingId;
    std::string topic;
    bool locked = false;
    bool hasPasscode = false;
    int participantCount = 0;
    int speakerCount = 0;
    int raisedHandsCount = 0;
    // Tells whether `questSummary` means anything. The summary is held by value, so a room without
    // a quest still has one, with empty and zero members.
    bool hasQuest = false;
    QuestSummaryDto questSummary;
    std::string pricing;
    JSON_FIELDS(roomId, type, isOfficialVenue, isCustomSeminar, title, subtitle, icon, zone, shopBuildingId, topic,
                locked, hasPasscode, participantCount, speakerCount, raisedHandsCount, hasQuest, questSummary, pricing)
};

/// A person in the room.
struct VoiceParticipantDto
{
    std::string identity;
    std::string displayName;
    bool canPublish = false;
    bool micLive = false;
    bool screenSharing = false;
    bool isSpeaking = false;
    bool isAdmin = false;
    bool isHost = false;
    std::string role;
    /// A shortened wallet address.
    std::string walletShort;
    JSON_FIELDS(identity, displayName, canPublish, micLive, screenSharing, isSpeaking, isAdmin, isHost, role,
                walletShort)
};

// One entry of the raised hands, as found in RoomDetailDto and in the answer to raising or
// lowering a hand.
struct RaisedHandDto
{
    std::string identity;
    std::string walletShort;
    std::string displayName;
    // Zero when the server leaves it out, so test for 0 before showing it as a time or sorting by
    // it.
    std::int64_t requestedAt = 0;
    JSON_FIELDS(identity, walletShort, displayName, requestedAt)
};

/// A line of a voice room's chat.
struct SeminarChatMessageDto
{
    std::string id;
    /// The display name of whoever wrote it.
    std::string sender;
    std::string walletShort;
    std::string text;
    bool isQuestion = false;
    bool isHost = false;
    /// The time of day, as shown.
    std::string ts;
    JSON_FIELDS(id, sender, walletShort, text, isQuestion, isHost, ts)
};

// One slide of a presentation. Any of its texts may be empty, since an absent member leaves the
// empty default.
struct SeminarSlideDto
{
    std::string badge;
    std::string title;
    std::string body;
    std::string imageUrl;
    JSON_FIELDS(badge, title, body, imageUrl)
};

struct SeminarPresentationDto
{
    // `slideIndex` arrives separately from this list, and nothing here ties the two together.
    // Check the index against the size first: with the list absent or empty, the index is still 0
    // and points at no slide.
    std::optional<std::vector<SeminarSlideDto>> slides;
    /// The slide on show.
    int slideIndex = 0;
    bool screenShareActive = false;
    std::string mediaUrl;
    /// The current attendance code.
    std::string attendanceCode;
    // A span counted from the moment of the answer, not a clock time. Whoever shows it must take
    // off the time since then: 30 received and 12 seconds passed leaves 18.
    int codeExpiresInSec = 0;
    JSON_FIELDS(slides, slideIndex, screenShareActive, mediaUrl, attendanceCode, codeExpiresInSec)
};

/// A seminar's watch quest.
struct SeminarQuestDto
{
    std::string questId;
    std::string title;
    std::string description;
    int minWatchSeconds = 0;
    int rewardPts = 0;
    int offlineBonusPts = 0;
    bool allowOnline = false;
    int maxWinners = 0;
    // Kept beside `maxWinners` but not compared with it here; `active` is the server's own word on
    // whether the quest runs.
    int claimedCount = 0;
    bool active = false;
    JSON_FIELDS(questId, title, description, minWatchSeconds, rewardPts, offlineBonusPts, allowOnline, maxWinners,
                claimedCount, active)
};

/// How the server counts a viewer as present at a seminar. A word the app does not know, and none, is `OnlineZoom`.
enum class VoicePresenceMode
{
    OnlineZoom,
    OfflineGps,
    In3dVenue
};

// The wire words cannot be derived from the enumerator names: `In3dVenue` is "in_3d_venue". Change
// a word only together with the server. TokenRequestDto sends these words and the progress records
// read them, so one table serves both directions.
constexpr std::array<EnumWord<VoicePresenceMode>, 3> JsonWords(VoicePresenceMode)
{
    using enum VoicePresenceMode;
    return {{{OnlineZoom, "online_zoom"}, {OfflineGps, "offline_gps"}, {In3dVenue, "in_3d_venue"}}};
}

// How far this viewer has come with the seminar's quest. It belongs to one viewer, unlike
// SeminarQuestDto, which describes the quest itself.
struct ViewerProgressDto
{
    int verifiedSeconds = 0;
    KnownWord<VoicePresenceMode> presenceMode;
    int switchCooldownSec = 0;
    bool alreadyClaimed = false;
    JSON_FIELDS(verifiedSeconds, presenceMode, switchCooldownSec, alreadyClaimed)
};

// The token prize of a scheduled seminar. ScheduledSeminarDto holds it by value, so it exists for
// every seminar; `enabled` is false when the server sent no pool.
struct CryptoRewardPoolDto
{
    bool enabled = false;
    std::string assetType;
    std::string tokenSymbol;
    // A float holds whole numbers exactly only up to 16,777,216; the amounts of a live drop are
    // doubles. Use these for display rather than for adding up balances.
    float totalPoolAmount = 0;
    float perOnlineWinner = 0;
    float offlineBonusAmount = 0;
    int maxWinners = 0;
    JSON_FIELDS(enabled, assetType, tokenSymbol, totalPoolAmount, perOnlineWinner, offlineBonusAmount, maxWinners)
};

/// A booked seminar of the schedule.
struct ScheduledSeminarDto
{
    std::string bookingId;
    std::string roomId;
    std::string buildingName;
    std::string roomCode;
    std::string floorLabel;
    std::string title;
    std::string description;
    std::string hostName;
    std::string mode;
    // Start and end stay as the server's text. No time is parsed here, so a badly formed one shows
    // up only where the text is used.
    std::string startTime;
    std::string endTime;
    std::string city;
    std::string venueAddress;
    // An absent position reads as 0, 0, which is also a real place. Look at the other venue
    // members before putting a seminar on a map.
    double venueLat = 0;
    double venueLng = 0;
    float distanceKm = 0;
    bool isRsvped = false;
    int rsvpCount = 0;
    CryptoRewardPoolDto cryptoRewardPool;
    JSON_FIELDS(bookingId, roomId, buildingName, roomCode, floorLabel, title, description, hostName, mode, startTime,
                endTime, city, venueAddress, venueLat, venueLng, distanceKm, isRsvped, rsvpCount, cryptoRewardPool)
};

/// The speaker on the global megaphone.
struct ActiveMegaphoneDto
{
    std::string identity;
    std::string walletShort;
    std::string displayName;
    int elapsedSeconds = 0;
    int reservedSeconds = 0;
    int remainingSeconds = 0;
    int spentPts = 0;
    int reservedPts = 0;
    JSON_FIELDS(identity, walletShort, displayName, elapsedSeconds, reservedSeconds, remainingSeconds, spentPts,
                reservedPts)
};

/// The megaphone's tariff and speaker. What the server leaves out reads as 0; `MadeHere` holds the tariff that stands
/// until the server sends its own.
struct GlobalMegaphoneDto
{
    // These defaults are 0 on purpose, so that an answer without a tariff is not mistaken for one
    // with the tariff of `MadeHere`.
    int tariffPtsPerSec = 0;
    int minReservePts = 0;
    int maxSeconds = 0;
    int cooldownSeconds = 0;
    std::optional<ActiveMegaphoneDto> activeSpeaker;
    int queueLength = 0;
    JSON_FIELDS(tariffPtsPerSec, minReservePts, maxSeconds, cooldownSeconds, activeSpeaker, queueLength)

    static GlobalMegaphoneDto MadeHere()
    {
        // At 3 points a second the smallest reserve of 30 pays for 10 seconds, and the full 60
        // seconds come to 180 points. The members not named keep their defaults: no active speaker
        // and an empty queue. Designated initialisers must follow the order of declaration and
        // need an aggregate, so reordering the members or adding a constructor breaks this line.
        return {.tariffPtsPerSec = 3, .minReservePts = 30, .maxSeconds = 60, .cooldownSeconds = 180};
    }
};

// Another player near enough for proximity voice, as listed in ProximityRespDto.
struct NearbyVoicePeerDto
{
    std::string identity;
    std::string displayName;
    /// A distance class, never a position.
    std::string distanceBucket;
    JSON_FIELDS(identity, displayName, distanceBucket)
};

/// The deal pinned in a room.
/// What a pinned deal sells. A word the app does not know, and none, is `Presale`.
enum class QvcDealKind
{
    Presale,
    Jastip,
    Nft
};

// `Presale` has a word of its own besides standing in for unknown ones, so reading `Presale` does
// not prove that the server sent "presale".
constexpr std::array<EnumWord<QvcDealKind>, 3> JsonWords(QvcDealKind)
{
    using enum QvcDealKind;
    return {{{Presale, "presale"}, {Jastip, "jastip"}, {Nft, "nft"}}};
}

// The deal that a host has pinned for the room's viewers, found in RoomDetailDto and
// QvcActionRespDto.
struct QvcPinnedDealDto
{
    std::string dealId;
    /// Written in any letter case, perhaps with spaces around it.
    KnownWord<QvcDealKind> kind;
    std::string badge;
    std::string title;
    std::string subtitle;
    std::string priceLabel;
    std::string ctaLabel;
    std::string targetUrl;
    std::string partnerStoreId;
    std::string tokenId;
    std::string payToWallet;
    // Text, like the wallet and the token it goes with, so the amount keeps the digits the server
    // wrote instead of passing through a binary fraction.
    std::string payAmount;
    std::string payToken;
    std::string affiliateCode;
    std::string affiliateWallet;
    int soldCount = 0;
    std::string pinnedAt;
    JSON_FIELDS(dealId, kind, badge, title, subtitle, priceLabel, ctaLabel, targetUrl, partnerStoreId, tokenId,
                payToWallet, payAmount, payToken, affiliateCode, affiliateWallet, soldCount, pinnedAt)
};

/// A running live drop: KVN for viewers who watched long enough.
struct QvcLiveDropDto
{
    std::string dropId;
    std::string roomId;
    std::string title;
    std::string hostWallet;
    std::string hostWalletShort;
    std::string hostAffiliateCode;
    double baseRewardKvn = 0;
    double buyerRewardKvn = 0;
    int minWatchSeconds = 0;
    int maxWinners = 0;
    int claimedCount = 0;
    bool active = false;
    std::string attendanceCode;
    int codeExpiresInSec = 0;
    // About the viewer who asked, while the counts before it are about the drop as a whole.
    bool viewerClaimed = false;
    JSON_FIELDS(dropId, roomId, title, hostWallet, hostWalletShort, hostAffiliateCode, baseRewardKvn, buyerRewardKvn,
                minWatchSeconds, maxWinners, claimedCount, active, attendanceCode, codeExpiresInSec, viewerClaimed)
};

/// A purchase made in the room.
struct QvcPurchaseToastDto
{
    std::string id;
    std::string buyerShort;
    // Plain text, unlike the `kind` of QvcPinnedDealDto: it is not matched against the deal words,
    // so an unfamiliar one is kept as it came.
    std::string kind;
    std::string amountLabel;
    std::string kvnLabel;
    std::string affiliateCode;
    std::string ts;
    JSON_FIELDS(id, buyerShort, kind, amountLabel, kvnLabel, affiliateCode, ts)
};

/// The full state of one room.
struct RoomDetailDto
{
    std::string roomId;
    VoiceRoomType type = VoiceRoomType::None;
    std::string title;
    std::string subtitle;
    std::string zone;
    // These optionals let a reader tell a part the server left out from one it sent empty. The
    // plain lists below cannot: no participants and no `participants` member both give an empty
    // vector.
    std::optional<std::string> topic;
    bool locked = false;
    // Sent separately from the list of participants; nothing here makes it equal to that list's
    // size.
    int participantCount = 0;
    std::vector<VoiceParticipantDto> participants;
    std::vector<RaisedHandDto> raisedHands;
    std::optional<SeminarPresentationDto> presentation;
    std::optional<SeminarQuestDto> quest;
    std::optional<ViewerProgressDto> viewerProgress;
    std::optional<std::vector<SeminarChatMessageDto>> chatMessages;
    std::optional<QvcPinnedDealDto> pinnedDeal;
    std::optional<QvcLiveDropDto> liveDrop;
    /// Newest first.
    std::vector<QvcPurchaseToastDto> recentPurchases;
    std::optional<GlobalMegaphoneDto> global;
    JSON_FIELDS(roomId, type, title, subtitle, zone, topic, locked, participantCount, participants, raisedHands,
                presentation, quest, viewerProgress, chatMessages, pinnedDeal, liveDrop, recentPurchases, global)
};

// Requests, written with every field, in this order.

struct TokenRequestDto
{
    std::string roomId;
    std::string mode;
    std::string peerWallet;
    // As every field is written, a room without a passcode gets "" here rather than no member at
    // all. The same holds for the other texts left unset.
    std::string passcode;
    std::string walletAddress;
    std::string guestId;
    std::string displayName;
    KnownWord<VoicePresenceMode> presenceMode;
    // Sent as it stands unless the caller assigns another value; the other texts of this request
    // start out empty.
    std::string source = "pibbogo-apk";
    JSON_FIELDS(roomId, mode, peerWallet, passcode, walletAddress, guestId, displayName, presenceMode, source)
};

// A new chat line. It carries no id and no time; those are members of the SeminarChatMessageDto
// that comes back.
struct SeminarChatReqDto
{
    std::string roomId;
    std::string walletAddress;
    std::string identity;
    std::string displayName;
    std::string text;
    bool isQuestion = false;
    JSON_FIELDS(roomId, walletAddress, identity, displayName, text, isQuestion)
};

// Asks for the reward of a seminar's quest. The quest is not named: the room identifies it, and
// its `questId` comes back in the answer.
struct SeminarQuestClaimReqDto
{
    std::string roomId;
    std::string walletAddress;
    std::string sessionId;
    std::string attendanceCode;
    JSON_FIELDS(roomId, walletAddress, sessionId, attendanceCode)
};

struct SeminarCreateReqDto
{
    std::string walletAddress;
    std::string displayName;
    std::string title;
    std::string topic;
    JSON_FIELDS(walletAddress, displayName, title, topic)
};

struct SeminarRsvpReqDto
{
    std::string bookingId;
    std::string walletAddress;
    // One request serves both ways: false books the seat and true gives it up. False is written
    // out too, so set it deliberately.
    bool cancel = false;
    JSON_FIELDS(bookingId, walletAddress, cancel)
};

struct SocialProofReqDto
{
    std::string roomId;
    std::string walletAddress;
    std::string postUrl;
    std::string platform;
    JSON_FIELDS(roomId, walletAddress, postUrl, platform)
};

// Asks for the megaphone for a number of seconds. The price is not sent; GlobalSpeakRespDto brings
// back the rate and the points reserved.
struct GlobalSpeakReqDto
{
    std::string walletAddress;
    std::string displayName;
    int seconds = 0;
    JSON_FIELDS(walletAddress, displayName, seconds)
};

struct GlobalStopReqDto
{
    std::string walletAddress;
    JSON_FIELDS(walletAddress)
};

struct RaiseHandReqDto
{
    std::string roomId;
    std::string walletAddress;
    std::string identity;
    std::string displayName;
    // The state wanted, not a toggle: true raises the hand and false lowers it, so sending the
    // same request twice asks for the same result.
    bool raised = false;
    JSON_FIELDS(roomId, walletAddress, identity, displayName, raised)
};

struct ModerateReqDto
{
    std::string roomId;
    // The actor is named by wallet but the target by room identity. Both are strings, so the
    // compiler does not notice when they are swapped.
    std::string actorWallet;
    std::string action;
    std::string targetIdentity;
    JSON_FIELDS(roomId, actorWallet, action, targetIdentity)
};

// Answers.

struct RoomsResponseDto
{
    bool ok = false;
    std::string version;
    bool livekitReachable = false;
    std::string wsUrl;
    std::optional<GlobalMegaphoneDto> global;
    std::vector<VoiceRoomSummaryDto> seminars;
    std::vector<VoiceRoomSummaryDto> tenantCsRooms;
    std::vector<VoiceRoomSummaryDto> rooms;
    JSON_FIELDS(ok, version, livekitReachable, wsUrl, global, seminars, tenantCsRooms, rooms)
};

struct RoomDetailResponseDto
{
    bool ok = false;
    std::optional<RoomDetailDto> room;
    JSON_FIELDS(ok, room)
};

struct ScheduleResponseDto
{
    bool ok = false;
    int count = 0;
    std::vector<ScheduledSeminarDto> seminars;
    JSON_FIELDS(ok, count, seminars)
};

// The answer to joining a room. After a refusal read `ok`, `error` and `message` first, as the
// rest may hold only defaults: an empty token, for instance, opens no connection.
struct TokenResponseDto
{
    bool ok = false;
    std::string error;
    std::string message;
    /// The media server's address, for the plugin.
    std::string wsUrl;
    std::string roomId;
    std::string identity;
    std::string displayName;
    std::string role;
    bool canPublish = false;
    bool allowScreenShare = false;
    bool isAdmin = false;
    bool isHost = false;
    std::string sessionId;
    // A text, not a flag, though its name reads like one.
    std::string evictedPreviousRoom;
    int switchCooldownSec = 0;
    /// The room token, for the plugin.
    std::string token;
    // Carried along so that a joining client can show the room without a second request; absent,
    // the state must come from RoomDetailResponseDto.
    std::optional<RoomDetailDto> room;
    JSON_FIELDS(ok, error, message, wsUrl, roomId, identity, displayName, role, canPublish, allowScreenShare, isAdmin,
                isHost, sessionId, evictedPreviousRoom, switchCooldownSec, token, room)
};

// The answer to one sign of presence at a seminar, with the viewer's progress after it.
struct SeminarHeartbeatRespDto
{
    bool ok = false;
    std::string error;
    std::string message;
    std::string roomId;
    int verifiedSeconds = 0;
    int requiredSeconds = 0;
    KnownWord<VoicePresenceMode> presenceMode;
    int switchCooldownSec = 0;
    std::string attendanceCode;
    int codeExpiresInSec = 0;
    // The server's own verdict. Prefer it to comparing the two second counts, which say nothing
    // about other conditions such as the attendance code.
    bool canClaimNow = false;
    JSON_FIELDS(ok, error, message, roomId, verifiedSeconds, requiredSeconds, presenceMode, switchCooldownSec,
                attendanceCode, codeExpiresInSec, canClaimNow)
};

struct SeminarChatSuccessDto
{
    bool ok = false;
    std::string roomId;
    /// An object here, unlike the `message` of the other answers.
    std::optional<SeminarChatMessageDto> message;
    JSON_FIELDS(ok, roomId, message)
};

struct SeminarQuestClaimRespDto
{
    bool ok = false;
    std::string error;
    std::string message;
    std::string questId;
    // Held as the server wrote it, unlike the KnownWord of the heartbeat, so it must not be
    // compared with enum values.
    std::string presenceMode;
    int rewardPts = 0;
    int offlineBonusPts = 0;
    int totalAwarded = 0;
    int newPtsBalance = 0;
    JSON_FIELDS(ok, error, message, questId, presenceMode, rewardPts, offlineBonusPts, totalAwarded, newPtsBalance)
};

struct SeminarCreateRespDto
{
    bool ok = false;
    std::string error;
    std::string message;
    std::string roomId;
    std::optional<RoomDetailDto> room;
    JSON_FIELDS(ok, error, message, roomId, room)
};

struct SeminarRsvpRespDto
{
    bool ok = false;
    std::string error;
    std::string message;
    std::string bookingId;
    bool rsvped = false;
    int rsvpCount = 0;
    JSON_FIELDS(ok, error, message, bookingId, rsvped, rsvpCount)
};

struct SimpleOkRespDto
{
    bool ok = false;
    std::string error;
    std::string message;
    JSON_FIELDS(ok, error, message)
};

struct GlobalSpeakRespDto
{
    bool ok = false;
    std::string error;
    std::string message;
    int reservedSeconds = 0;
    int reservedPts = 0;
    int ptsPerSec = 0;
    // What the player has left once the reserve is set aside; GlobalStopRespDto later tells what
    // was billed and what came back.
    int ptsRemainingAfterEscrow = 0;
    std::optional<GlobalMegaphoneDto> global;
    JSON_FIELDS(ok, error, message, reservedSeconds, reservedPts, ptsPerSec, ptsRemainingAfterEscrow, global)
};

// Settles the megaphone's reserve when the speaker stops. `stopped` is separate from `ok`, so a
// request may succeed without having ended a speech.
struct GlobalStopRespDto
{
    bool ok = false;
    bool stopped = false;
    int billedSeconds = 0;
    int billedPts = 0;
    int refundPts = 0;
    int finalPts = 0;
    std::optional<GlobalMegaphoneDto> global;
    JSON_FIELDS(ok, stopped, billedSeconds, billedPts, refundPts, finalPts, global)
};

struct RaiseHandRespDto
{
    bool ok = false;
    std::string error;
    std::string message;
    bool raised = false;
    // The list after the change, for replacing the old one. An absent list also reads as empty, so
    // check `ok` before clearing what is shown.
    std::vector<RaisedHandDto> raisedHands;
    JSON_FIELDS(ok, error, message, raised, raisedHands)
};

struct ModerateRespDto
{
    bool ok = false;
    std::string error;
    std::string message;
    std::optional<RoomDetailDto> room;
    JSON_FIELDS(ok, error, message, room)
};

struct ProximityRespDto
{
    bool ok = false;
    bool optIn = false;
    int radiusM = 0;
    int exitRadiusM = 0;
    // The server's decision on joining the proximity room. `radiusM` and `exitRadiusM` are
    // separate values, so do not work this out from one of them.
    bool shouldConnect = false;
    std::string roomId;
    int peerCount = 0;
    std::vector<NearbyVoicePeerDto> nearbyPeers;
    JSON_FIELDS(ok, optIn, radiusM, exitRadiusM, shouldConnect, roomId, peerCount, nearbyPeers)
};

// Brings back only the deal and the drop rather than the whole room, so the rest of the room state
// stays as it was.
struct QvcActionRespDto
{
    bool ok = false;
    std::string error;
    std::string message;
    std::optional<QvcPinnedDealDto> pinnedDeal;
    std::optional<QvcLiveDropDto> liveDrop;
    JSON_FIELDS(ok, error, message, pinnedDeal, liveDrop)
};

struct QvcDropClaimRespDto
{
    bool ok = false;
    std::string error;
    std::string message;
    double rewardKvn = 0;
    bool isVerifiedBuyer = false;
    std::string softBoundAffiliateCode;
    int claimedCount = 0;
    int maxWinners = 0;
    JSON_FIELDS(ok, error, message, rewardKvn, isVerifiedBuyer, softBoundAffiliateCode, claimedCount, maxWinners)
};

/// Read from the payload of the game's access token.
struct JwtExpDto
{
    // Seconds since the Unix epoch, as the JWT standard defines the claim. 64 bits carry it past
    // 2038; 0 means the payload had none.
    std::int64_t exp = 0;
    JSON_FIELDS(exp)
};

/// What an event of the voice plugin tells. A word the app does not know, and none, is `Other`.
enum class NativeEventType
{
    Other,
    Connected,
    Participants,
    Permissions,
    Mic,
    Disconnected,
    Error
};

// These are the plugin's words, not the server's, so this table changes together with the plugin.
constexpr std::array<EnumWord<NativeEventType>, 7> JsonWords(NativeEventType)
{
    using enum NativeEventType;
    return {{{Other, ""},
             {Connected, "connected"},
             {Participants, "participants"},
             {Permissions, "permissions"},
             {Mic, "mic"},
             {Disconnected, "disconnected"},
             {Error, "error"}}};
}

/// An event of the voice plugin.
struct NativeEventDto
{
    // Read this first. All event types share one record, and members an event does not carry keep
    // their defaults: `micEnabled` being false tells something only when the event is about the
    // microphone.
    KnownWord<NativeEventType> type;
    std::string message;
    std::string roomName;
    std::string identity;
    std::string reason;
    bool enabled = false;
    bool canPublish = false;
    bool micEnabled = false;
    int count = 0;
    // Absent when the event brings no list, which must not empty the one on show; a list that is
    // present but empty may.
    std::optional<std::vector<VoiceParticipantDto>> participants;
    JSON_FIELDS(type, message, roomName, identity, reason, enabled, canPublish, micEnabled, count, participants)
};
} // namespace ZuviQuest::Network
