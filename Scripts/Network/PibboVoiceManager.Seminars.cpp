/*
 * Handles seminars around a voice room: the schedule and reminders, attendance heartbeats, the
 * quest claim, creating a seminar, share links and chat. Public methods trim and test the input
 * and set a notice on what the player can correct, then start a coroutine that posts it. Routines
 * tied to the current room compare a Scope after the request, so that a late answer does not alter
 * the next room. Heartbeats supply the watch time and the claim permission that a quest claim
 * later uses up. Chat lines pass through one bounded list.
 */
#include "Scripts/Network/PibboVoiceManager.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Url.h"
#include "Engine/Input/Input.h"
#include "Engine/Net/Http.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Location/GPSLocationService.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr float ScheduleTimeoutSeconds = 10;
// About 11 metres. A position with both coordinates below this is treated as the unset 0,0 rather
// than as a place.
constexpr double MinCoordinateDegrees = 0.0001;
constexpr std::size_t MinAttendanceCodeLength = 4;
constexpr std::size_t MinSeminarTitleLength = 4;
// AppendChatLine drops the oldest line beyond this number, so a long seminar does not grow the
// list without end.
constexpr std::size_t MaxChatLines = 60;
// The HTTP status for a conflict, by which the service reports that another device has taken the
// seminar session.
constexpr int SessionTakenOver = 409;

std::string Degrees(double value)
{
    return FormatNumber(value, "F6");
}
} // namespace

// The filter is kept in a member, not passed on: the routine reads it from there, and it stays
// known after this request.
void PibboVoiceManager::RefreshSchedule(std::string cityFilter, bool useGps)
{
    _lastScheduleCityFilter = Text::Trim(cityFilter);
    Start(RefreshScheduleAsync(useGps));
}

Routine<> PibboVoiceManager::RefreshScheduleAsync(bool useGps)
{
    // The changing time makes each second's address different, so a cached older schedule is not
    // returned for it.
    std::string query = Format("t={0}", Time::UnixSeconds());
    if (!Text::IsBlank(_lastScheduleCityFilter))
        query += "&city=" + Url::Escape(_lastScheduleCityFilter);
    if (const std::string wallet = GetWalletAddress(); !wallet.empty())
        query += "&wallet=" + Url::Escape(wallet);
    const auto* gps = GPSLocationService::Instance();
    // One coordinate above the limit is enough, so a player on the equator at 0.0, 104.0 still
    // counts as located.
    const bool withCoordinates = useGps && gps &&
                                 (std::abs(gps->CurrentLatitude()) > MinCoordinateDegrees ||
                                  std::abs(gps->CurrentLongitude()) > MinCoordinateDegrees);
    if (withCoordinates)
        query += "&lat=" + Degrees(gps->CurrentLatitude()) + "&lng=" + Degrees(gps->CurrentLongitude());

    const HttpResponse response =
        co_await Http::Send(GetJson("/seminars/schedule?" + query, ScheduleTimeoutSeconds, false));
    const auto answer =
        IsAnswered(response) ? FromJson<ScheduleResponseDto>(response.Body) : Parsed<ScheduleResponseDto>{};
    // On failure the earlier list stays on display and no notice is shown.
    if (!answer || !answer->ok)
        co_return;
    // Stores whether coordinates were really sent, which can be false although the caller asked
    // for GPS.
    _scheduleUsedGps = withCoordinates;
    _scheduledSeminars = answer->seminars;
    Emit();
}

void PibboVoiceManager::ToggleRsvpSeminar(std::string bookingId, bool cancel)
{
    const std::string wallet = GetWalletAddress();
    if (wallet.empty())
    {
        SetNotice(T("Connect your Korvane Wallet first to sync Seminar Reminders.",
                    "Hubungkan Korvane Wallet dulu agar Reminder tersinkron ke Wallet APK."));
        return;
    }
    Start(SendRsvp(std::move(bookingId), wallet, cancel));
}

Routine<> PibboVoiceManager::SendRsvp(std::string bookingId, std::string wallet, bool cancel)
{
    const HttpResponse response = co_await Http::Send(
        PostJson("/seminars/rsvp",
                 ToJson(SeminarRsvpReqDto{.bookingId = bookingId, .walletAddress = wallet, .cancel = cancel})));
    const auto answer =
        IsAnswered(response) ? FromJson<SeminarRsvpRespDto>(response.Body) : Parsed<SeminarRsvpRespDto>{};
    // This also covers a well-formed answer that says no; the text then comes from the body if it
    // holds an error, otherwise from the fallback.
    if (!answer || !answer->ok)
    {
        SetNotice(TryExtractError(response.Body, "Gagal menyimpan Reminder seminar."));
        co_return;
    }
    // The list is searched after the answer, by id, because a refresh may have replaced it during
    // the request and a pointer or index taken earlier could be stale. The service's values are
    // stored, not a locally flipped flag.
    for (ScheduledSeminarDto& seminar : _scheduledSeminars)
        if (seminar.bookingId == bookingId)
        {
            seminar.isRsvped = answer->rsvped;
            seminar.rsvpCount = answer->rsvpCount;
        }
    SetNotice(answer->rsvped ? T("Reminder synced! Korvane Wallet APK will notify H-1h & H-10m.",
                                 "Reminder aktif! Korvane Wallet APK akan mengirim notifikasi H-1 jam & H-10 menit.")
                             : T("Seminar reminder removed.", "Reminder seminar dibatalkan."));
}

// Tells the service that the player is still attending and takes over its count. Outside the two
// attended room types, or without a session id, nothing is sent.
Routine<> PibboVoiceManager::SendHeartbeat()
{
    const bool attends = IsIn(VoiceRoomType::Seminar) || IsIn(VoiceRoomType::TenantCs);
    if (!_isConnected || !attends || _currentSessionId.empty())
        co_return;
    const Scope scope = CurrentScope();
    const auto* gps = GPSLocationService::Instance();
    // The object is left open here; each branch below adds its presence mode and the closing
    // brace.
    std::string body = "{\"roomId\":" + Quoted(_currentRoomId) + ",\"sessionId\":" + Quoted(_currentSessionId) +
                       ",\"walletAddress\":" + Quoted(GetWalletAddress()) +
                       ",\"identity\":" + Quoted(GetEffectiveIdentity()) + ",\"tabVisible\":true";
    // Requires a real fix, so a default position is not reported as presence at the venue. Without
    // one the player counts as online and no coordinates are sent.
    if (gps && gps->HasRealFix())
        body += ",\"presenceMode\":\"offline_gps\",\"lat\":" + Degrees(gps->CurrentLatitude()) +
                ",\"lng\":" + Degrees(gps->CurrentLongitude()) + "}";
    else
        body += ",\"presenceMode\":\"online_zoom\"}";

    const HttpResponse response =
        co_await SendWithFreshBearerRetry([this, body] { return PostJson("/seminar/heartbeat", body); });
    // The answer of a session that has since ended must not end the one that replaced it.
    if (!IsCurrent(scope))
        co_return;
    // Tested before the general check, which would drop the answer silently and leave the player
    // in a room whose session has moved elsewhere.
    if (response.Status == SessionTakenOver)
    {
        // Raising the generation makes routines that compare it, such as a megaphone purchase
        // waiting for its answer, stop acting for the ended session.
        ++_joinGeneration;
        DisconnectPlugin();
        ClearConnectionState(
            TryExtractError(response.Body, "Sesi seminar digantikan perangkat lain (Anti-Cheat 1 Seminar Aktif)."));
        co_return;
    }
    const auto answer =
        IsAnswered(response) ? FromJson<SeminarHeartbeatRespDto>(response.Body) : Parsed<SeminarHeartbeatRespDto>{};
    if (!answer || !answer->ok)
        co_return;
    // The service's total replaces the local one and is not added to it, so a lost heartbeat
    // causes no lasting difference.
    _verifiedWatchSeconds = answer->verifiedSeconds;
    // An empty word keeps the last known mode instead of blanking it.
    if (!answer->presenceMode.Word.empty())
        _currentPresenceMode = answer->presenceMode;
    _switchCooldownSec = answer->switchCooldownSec;
    // The local claim flag wins: a heartbeat answered before the service took note of the claim
    // cannot offer it again.
    _canClaimQuestNow = answer->canClaimNow && !_alreadyClaimedQuest;
    // The code and its remaining time are replaced together, and just when a code is sent, so an
    // old code is not paired with a new expiry.
    if (_currentPresentation && !answer->attendanceCode.empty())
    {
        _currentPresentation->attendanceCode = answer->attendanceCode;
        _currentPresentation->codeExpiresInSec = answer->codeExpiresInSec;
    }
    Emit();
}

void PibboVoiceManager::ClaimSeminarQuest(std::string attendanceCode)
{
    if (!_isConnected || !IsIn(VoiceRoomType::Seminar))
        return;
    const std::string wallet = GetWalletAddress();
    if (wallet.empty())
    {
        SetNotice(T("Connect your Korvane Wallet first to claim Seminar Quest PTS.",
                    "Hubungkan Korvane Wallet dulu untuk klaim PTS Quest Seminar."));
        return;
    }
    // Typed " a7kq " becomes "A7KQ" and passes with four characters; "A7K" is refused here without
    // a request. Longer codes go through, since the limit is a minimum and the service judges the
    // code itself.
    std::string code = Text::ToUpper(Text::Trim(attendanceCode));
    if (Text::CodePoints(code).size() < MinAttendanceCodeLength)
    {
        SetNotice(T("Enter the 4-char Attendance Code shown on the Zoom screen.",
                    "Masukkan 4-karakter Kode Kehadiran dari layar presentasi Zoom."));
        return;
    }
    Start(SendQuestClaim(std::move(code), wallet));
}

Routine<> PibboVoiceManager::SendQuestClaim(std::string code, std::string wallet)
{
    // Guards the room's claim flags and notice below. The balance sync stands outside this guard
    // because it does not depend on the room.
    const Scope scope = CurrentScope();
    const std::string body = ToJson(SeminarQuestClaimReqDto{
        .roomId = _currentRoomId, .walletAddress = wallet, .sessionId = _currentSessionId, .attendanceCode = code});
    const HttpResponse response =
        co_await SendWithFreshBearerRetry([this, body] { return PostJson("/seminar/quest/claim", body); });
    const auto answer =
        IsAnswered(response) ? FromJson<SeminarQuestClaimRespDto>(response.Body) : Parsed<SeminarQuestClaimRespDto>{};
    if (answer && answer->ok)
        TriggerLandSync(); // the PTS were credited whichever room is current now
    if (!IsCurrent(scope))
        co_return;
    if (!answer || !answer->ok)
    {
        SetNotice(TryExtractError(response.Body, "Gagal mengklaim Quest Seminar."));
        co_return;
    }
    // Both flags change together: the first blocks later heartbeats from reopening the claim, the
    // second withdraws the offer at once.
    _alreadyClaimedQuest = true;
    _canClaimQuestNow = false;
    SetNotice(Format("QUEST CLAIMED! +{0} PTS ({1})", answer->totalAwarded, answer->presenceMode));
}

void PibboVoiceManager::CreateCustomSeminar(std::string title, std::string topic)
{
    const std::string wallet = GetWalletAddress();
    if (wallet.empty())
    {
        SetNotice(T("Connect your Korvane Wallet first to create a Group Seminar.",
                    "Hubungkan Korvane Wallet dulu untuk membuat Grup Seminar."));
        return;
    }
    title = Text::Trim(title);
    // Counts characters, not bytes: "Café" passes with four code points although it takes five
    // bytes in UTF-8. The topic has no such limit and may be empty.
    if (Text::CodePoints(title).size() < MinSeminarTitleLength)
    {
        SetNotice(T("Seminar title must be at least 4 characters.", "Judul seminar minimal 4 karakter."));
        return;
    }
    Start(SendCreateSeminar(std::move(title), Text::Trim(topic), wallet));
}

Routine<> PibboVoiceManager::SendCreateSeminar(std::string title, std::string topic, std::string wallet)
{
    const std::string body = ToJson(
        SeminarCreateReqDto{.walletAddress = wallet, .displayName = GetDisplayName(), .title = title, .topic = topic});
    const HttpResponse response =
        co_await SendWithFreshBearerRetry([this, body] { return PostJson("/seminar/create", body); });
    const auto answer =
        IsAnswered(response) ? FromJson<SeminarCreateRespDto>(response.Body) : Parsed<SeminarCreateRespDto>{};
    // The room id is required as well, because the creator is sent straight into that room.
    if (!answer || !answer->ok || answer->roomId.empty())
    {
        SetNotice(TryExtractError(response.Body, "Gagal membuat Grup Seminar."));
        co_return;
    }
    SetNotice(T("Group Seminar created! Joining as Host...", "Grup Seminar dibuat! Masuk sebagai Host..."));
    RefreshRooms();
    JoinRoom(answer->roomId, false, "");
}

// Needs a wallet and a room id, but not a live connection. The address is just trimmed here;
// whether it is acceptable is left to the service.
void PibboVoiceManager::SubmitSocialProof(std::string postUrl, std::string platform)
{
    const std::string wallet = GetWalletAddress();
    if (wallet.empty() || _currentRoomId.empty())
    {
        SetNotice(T("Connect wallet & join a seminar first.", "Hubungkan wallet & masuk seminar terlebih dahulu."));
        return;
    }
    Start(SendSocialProof(Text::Trim(postUrl), std::move(platform), wallet));
}

Routine<> PibboVoiceManager::SendSocialProof(std::string postUrl, std::string platform, std::string wallet)
{
    const HttpResponse response = co_await Http::Send(
        PostJson("/seminar/social-proof",
                 ToJson(SocialProofReqDto{
                     .roomId = _currentRoomId, .walletAddress = wallet, .postUrl = postUrl, .platform = platform})));
    if (IsAnswered(response))
        SetNotice(T("Social share proof submitted for Airdrop review!",
                    "Bukti share medsos tersimpan untuk verifikasi Airdrop!"));
    else
        SetNotice(TryExtractError(response.Body, "Link bukti share tidak valid (wajib https://...)."));
}

void PibboVoiceManager::CopyReferralShareLink()
{
    if (_currentRoomId.empty())
        return;
    // Escaping keeps characters such as "&" in an id from being read as another parameter. Room
    // "team_alpha" gives "/?sem=team_alpha" after the configured host.
    std::string link = Settings::Text("web.gameHost") + "/?sem=" + Url::Escape(_currentRoomId);
    // Without a wallet the link still leads to the seminar, but names no referrer.
    if (const std::string wallet = GetWalletAddress(); !wallet.empty())
        link += "&ref=" + Url::Escape(wallet);
    Input::Get().SetClipboard(link);
    SetNotice(T("Seminar referral link copied! Share to social media for Proof-of-Traffic Quest.",
                "Link referral seminar disalin! Bagikan ke medsos untuk verifikasi Quest Share otomatis."));
}

void PibboVoiceManager::AppendChatLine(SeminarChatMessageDto line)
{
    _chatMessages.push_back(std::move(line));
    // One line is added per call, so removing one is enough to restore the limit: 60 lines grow to
    // 61 and return to 60.
    if (_chatMessages.size() > MaxChatLines)
        _chatMessages.erase(_chatMessages.begin());
    Emit();
}

void PibboVoiceManager::SendSeminarChat(std::string text, bool isQuestion)
{
    // Trimmed before the test, so that a message of spaces counts as empty and is not sent.
    text = Text::Trim(text);
    if (!_isConnected || _currentRoomId.empty() || text.empty())
        return;
    Start(SendChat(std::move(text), isQuestion));
}

// The line shown is the one the service returns, not the typed text, so a message that failed to
// send does not appear in the list.
Routine<> PibboVoiceManager::SendChat(std::string text, bool isQuestion)
{
    const Scope scope = CurrentScope();
    const HttpResponse response =
        co_await Http::Send(PostJson("/seminar/chat", ToJson(SeminarChatReqDto{.roomId = _currentRoomId,
                                                                               .walletAddress = GetWalletAddress(),
                                                                               .identity = GetEffectiveIdentity(),
                                                                               .displayName = GetDisplayName(),
                                                                               .text = text,
                                                                               .isQuestion = isQuestion})));
    // A line written in a room that was left must not turn up in the chat of the next one, and
    // neither should its error.
    if (!IsCurrent(scope))
        co_return;
    if (!IsAnswered(response))
    {
        SetNotice(TryExtractError(response.Body, "Gagal mengirim pesan chat."));
        co_return;
    }
    const auto answer = FromJson<SeminarChatSuccessDto>(response.Body);
    // The message is optional in the answer; a missing or empty one adds no blank line.
    if (answer && answer->ok && answer->message && !answer->message->text.empty())
        AppendChatLine(*answer->message);
}

void PibboVoiceManager::SendChatWithInstantFeedback(std::string text)
{
    text = Text::Trim(text);
    if (text.empty())
        return;
    // In a room the text goes to the service as an ordinary message, not a question, and appears
    // once answered. Just the note written outside a room is shown immediately.
    if (_isConnected && !_currentRoomId.empty())
    {
        Start(SendChat(std::move(text), false));
        return;
    }
    // Out of a room the line is the player's own note; it never reaches the server.
    AppendChatLine({.id = Format("local_{0}", Time::UnixMillis()),
                    .sender = GetDisplayName(),
                    .text = std::move(text),
                    .ts = DateTime::UtcNow().ToLocal().ToString("HH:mm")});
}
} // namespace ZuviQuest::Network
