/*
 * Carries a point from check-in to claimed reward, one press at a time. Act starts a step, and
 * Advance asks the server how the point stands before it checks in, claims or refreshes the
 * profile, as the attempt's fields require. What a press achieves stays in the shared Attempt, so
 * a later press can repeat an unconfirmed request or claim an accepted one. After waiting for an
 * answer the routines ask IsCurrent before they write it down, because the account may have
 * changed or the step been stopped meanwhile.
 */
#include "Scripts/Network/Points/ZuviPointCheckinManager.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Platform/Host.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/Points/DeviceIntegrityStep.h"
#include "Scripts/Network/Points/ZuviPointsClient.h"
#include "Scripts/Network/ServerProfileSync.h"

namespace ZuviQuest::Network
{
namespace
{
constexpr double DayOffsetHours = 7;
constexpr std::string_view AccountPrefix = "user:";

constexpr auto SignInFirst = "Sign in before checking in";
constexpr auto Checking = "Checking server status...";
constexpr auto DetailFailed = "Could not verify this ZuviPoint. Retry";
constexpr auto NoFix = "Wait for a fresh, precise GPS fix";
constexpr auto Verifying = "Verifying location...";
constexpr auto VerifyingDevice = "Verifying device and location...";
constexpr auto Verified = "Location verified. Claim your reward";
constexpr auto CheckinUnconfirmed = "Check-in unconfirmed. Retry to verify server status";
constexpr auto Expired = "Check-in expired. Check in again";
constexpr auto Claiming = "Claiming reward...";
constexpr auto ClaimUnconfirmed = "Claim unconfirmed. Retry to verify server status";
constexpr auto ClaimedToday = "Reward claimed today";
constexpr auto RefreshBalance = "Reward confirmed. Refresh balance";

DateTime Today()
{
    // The day changes at 17:00 UTC: 18:30 UTC on the 1st is 01:30 on the 2nd here.
    return DateTime::UtcNow().AddHours(DayOffsetHours).Date();
}

bool KeepsRequestFor(int httpStatus)
{
    // True means that the same body may be sent again. A 503, 408 or 429 keeps it, while a 422
    // discards it.
    return httpStatus < 400 || httpStatus > 499 || httpStatus == 408 || httpStatus == 429;
}

std::string DevicePlatform(const Platform::Host* host)
{
    const std::string name = host ? host->PlatformName() : "";
    if (name == "Android")
        return "android";
    return name == "iOS" ? "ios" : "editor";
}
} // namespace

ZuviPointCheckinManager& ZuviPointCheckinManager::Ensure()
{
    if (auto* existing = Existing())
        return *existing;
    return Node::Create(NodeName).Add<ZuviPointCheckinManager>();
}

ZuviPointCheckinManager::AttemptPtr ZuviPointCheckinManager::State(const std::string& pointId)
{
    if (pointId.empty())
        return nullptr;
    const DateTime today = Today();
    AttemptPtr& attempt = _attempts[pointId];
    // A new day replaces an idle attempt, and its claimed mark goes with it. A busy one is kept
    // across midnight because its step still writes to it.
    if (!attempt || (!attempt->Busy && attempt->Day != today))
        attempt = std::make_shared<Attempt>(Attempt{.Message = NewAttemptMessage, .Day = today});
    // No timer runs for the expiry; it takes effect when the state is next asked for. The exact
    // moment of ExpiresAt already counts as expired.
    if (!attempt->Busy && attempt->Eligible && attempt->ExpiresAt <= DateTime::UtcNow())
        Expire(*attempt);
    return attempt;
}

void ZuviPointCheckinManager::Act(const std::string& pointId)
{
    const AttemptPtr attempt = State(pointId);
    // A claimed point still accepts presses while its profile refresh is outstanding.
    if (!attempt || attempt->Busy || (attempt->Claimed && !attempt->ProfilePending))
        return;
    const ApiClient* api = ApiClient::Instance();
    const AppManager* app = AppManager::Instance();
    if (!api || !api->IsAuthenticated() || !app || app->AccountKey.empty())
    {
        attempt->Message = SignInFirst;
        attempt->Next = NextStep::Retry;
        return;
    }
    // "user:42" gives "42". A key no longer than the prefix gives an empty id, which differs from
    // any id a later session brings and so makes OnSession clear the attempts.
    if (!_userId)
        _userId = app->AccountKey.size() > AccountPrefix.size() ? app->AccountKey.substr(AccountPrefix.size()) : "";

    // The account and player are recorded at the press, so that IsCurrent can compare them with
    // those present after each wait.
    const auto step = std::make_shared<Step>(
        Step{.PointId = pointId, .Attempt = attempt, .AccountKey = app->AccountKey, .Player = app->Player});
    attempt->Busy = true;
    // Whatever ends the step short of a claim, pressing again repeats it, unless the step says otherwise.
    attempt->Next = NextStep::Retry;
    // Listed before it starts, so that even a step that ends at once finds its entry to erase.
    _steps.push_back(step);
    step->Handle = Start(RunStep(step));
}

void ZuviPointCheckinManager::Clear()
{
    // Stopping comes first, so no step goes on working on an attempt that has left the map.
    StopSteps();
    _attempts.clear();
    _userId.reset();
}

void ZuviPointCheckinManager::OnSession(const AuthSession& session)
{
    std::optional<std::string> userId;
    if (session.User && !session.User->Id.empty())
        userId = session.User->Id;
    // A refreshed session of the same user keeps the attempts; another user, or none, clears them.
    // While no id is known yet, the new one is simply adopted.
    if (_userId && _userId != userId)
        Clear();
    _userId = std::move(userId);
}

void ZuviPointCheckinManager::OnAwake()
{
    Start(Subscribe());
}

void ZuviPointCheckinManager::OnPause(bool paused)
{
    if (!paused)
        return;
    // A stopped step does not reach the end of RunStep, so the busy marks must be lifted here or
    // the points would ignore further presses. Request and key stay, and the next press can repeat
    // them.
    StopSteps();
    for (const auto& [id, attempt] : _attempts)
        attempt->Busy = false;
}

Routine<> ZuviPointCheckinManager::Subscribe()
{
    co_await Until([] { return ApiClient::Instance() != nullptr; });
    _api = ApiClient::Instance();
    _api->OnAuthCleared.Subscribe(this, &ZuviPointCheckinManager::Clear);
    _api->OnAuthRefreshed.Subscribe(this, &ZuviPointCheckinManager::OnSession);
}

void ZuviPointCheckinManager::StopSteps()
{
    for (const StepPtr& step : std::exchange(_steps, {}))
    {
        // The flag turns IsCurrent false for whoever still holds the step, such as the condition
        // handed to DeviceIntegrityStep.
        step->Stopped = true;
        step->Handle.Stop();
    }
}

bool ZuviPointCheckinManager::IsCurrent(const Step& step) const
{
    const ApiClient* api = ApiClient::Instance();
    const AppManager* app = AppManager::Instance();
    return !step.Stopped && api && api->IsAuthenticated() && app && app->AccountKey == step.AccountKey &&
           app->Player == step.Player;
}

void ZuviPointCheckinManager::ClearRequest(Attempt& attempt)
{
    // Body, key and eligibility belong together: a key left behind could be paired with a
    // different body, and leftover eligibility would send the next press to Claim without a key.
    attempt.Request.reset();
    attempt.Key.clear();
    attempt.Eligible = false;
}

void ZuviPointCheckinManager::Expire(Attempt& attempt)
{
    ClearRequest(attempt);
    attempt.Message = Expired;
    // Replaces the Retry that Act set beforehand.
    attempt.Next = NextStep::CheckInAgain;
}

std::optional<CheckinRequest> ZuviPointCheckinManager::CaptureFix()
{
    const GPSLocationService* gps = GPSLocationService::Instance();
    if (!gps || !gps->HasPreciseFix() || gps->FixAgeSeconds() > MaxFixAgeSeconds)
        return std::nullopt;
    const float accuracy = gps->CurrentAccuracy();
    const double timestamp = gps->CurrentLocation().Timestamp;
    // Written so that a NaN accuracy or timestamp fails too.
    if (!(accuracy >= 0 && accuracy <= MaxFixAccuracyMeters) || !(timestamp > 0 && std::isfinite(timestamp)))
        return std::nullopt;

    const auto* host = FindService<Platform::Host>();
    // The timestamp is in seconds: 1700000000.25 becomes 1700000000250 ms. Saturating covers
    // finite values too large for 64 bits, which the check above lets through. Without a host the
    // platform is "editor" and the other device texts are empty.
    return CheckinRequest{
        .Location = {.Lat = gps->CurrentLatitude(), .Lng = gps->CurrentLongitude(), .AccuracyM = double(accuracy)},
        .CapturedAt = DateTime::FromUnixMilliseconds(SaturateToInt64(timestamp * 1000)),
        .Device = {.Platform = DevicePlatform(host),
                   .OsVersion = host ? host->OperatingSystem() : "",
                   .AppVersion = host ? host->AppVersion() : "",
                   .Model = host ? host->DeviceModel() : ""}};
}

Routine<> ZuviPointCheckinManager::RunStep(StepPtr step)
{
    // An exception must not escape, or the lines below would be skipped and the point would stay
    // busy.
    try
    {
        co_await Advance(step);
    }
    catch (const std::exception& error)
    {
        Log::Warning("[ZuviPointCheckinManager] Check-in step failed: {}", error.what());
    }
    // Only a step that ends by itself gets here: one stopped from outside is gone with its frame.
    step->Attempt->Busy = false;
    std::erase(_steps, step);
}

Routine<> ZuviPointCheckinManager::Advance(StepPtr step)
{
    Attempt& attempt = *step->Attempt;
    // The reward is already confirmed at this stage, so only the profile is fetched and the point
    // is not queried again.
    if (attempt.ProfilePending)
    {
        co_await RefreshProfile(step);
        co_return;
    }
    attempt.Message = Checking;
    const auto detail = co_await ZuviPointsClient::Detail(step->PointId);
    if (!IsCurrent(*step))
        co_return;
    if (!detail.IsSuccess || !detail.Data)
    {
        attempt.Message = DetailFailed;
        co_return;
    }
    if (detail.Data->IsClaimedToday)
    {
        // Also ends an accepted check-in whose claim answer was lost, so that it never expires over the claim.
        ClearRequest(attempt);
        attempt.Claimed = true;
        attempt.ProfilePending = true;
        co_await RefreshProfile(step);
        co_return;
    }
    // An answer that leaves the field out counts as requiring verification.
    const bool verificationRequired = detail.Data->VerificationRequired.value_or(true);
    if (verificationRequired && !DeviceIntegrityStep::IsConfigured())
    {
        attempt.Message = DeviceIntegrityStep::MessageOf(DeviceIntegrityStep::NotConfigured);
        co_return;
    }
    // Eligibility comes from an earlier press, so check-in and claim normally take two presses.
    if (attempt.Eligible)
        co_await Claim(step);
    else
        co_await CheckIn(step, verificationRequired);
}

Routine<> ZuviPointCheckinManager::RefreshProfile(StepPtr step)
{
    const bool applied = co_await ServerProfileSync::Refresh(step->AccountKey, step->Player);
    if (!IsCurrent(*step))
        co_return;
    // After a failed refresh ProfilePending stays set, which lets Act accept another press that
    // repeats just this refresh.
    step->Attempt->Message = applied ? ClaimedToday : RefreshBalance;
    if (applied)
        step->Attempt->ProfilePending = false;
}

Routine<> ZuviPointCheckinManager::Claim(StepPtr step)
{
    Attempt& attempt = *step->Attempt;
    // State checked this at the press, but the wait for the point's detail may have outlasted the
    // remaining time.
    if (attempt.ExpiresAt <= DateTime::UtcNow())
    {
        Expire(attempt);
        co_return;
    }
    attempt.Message = Claiming;
    const auto claim = co_await ZuviPointsClient::Claim(step->PointId, attempt.Key);
    if (!IsCurrent(*step))
        co_return;
    // "Already claimed" counts as success, since an earlier claim may have gone through with its
    // answer lost. Failures not handled by these branches keep key and eligibility, so the next
    // press sends the same claim.
    if ((claim.IsSuccess && claim.Data && claim.Data->Claimed) || claim.ErrorCode == "ALREADY_CLAIMED_TODAY")
    {
        ClearRequest(attempt);
        // Both marks are set before the wait, so an interrupted refresh leaves a claimed point
        // with only its profile outstanding.
        attempt.Claimed = true;
        attempt.ProfilePending = true;
        co_await RefreshProfile(step);
    }
    else if (claim.ErrorCode == "NO_ELIGIBLE_CHECKIN")
        Expire(attempt);
    else if (!claim.IsSuccess && DeviceIntegrityStep::IsIntegrityCode(claim.ErrorCode))
    {
        // The request goes together with its rejected proof, so the next press captures a new fix
        // and asks for a new proof.
        ClearRequest(attempt);
        const std::vector<std::string> codes{claim.ErrorCode};
        attempt.Message = FlagMessage(&codes);
    }
    else
        attempt.Message = ClaimUnconfirmed;
}

Routine<> ZuviPointCheckinManager::CheckIn(StepPtr step, bool verificationRequired)
{
    Attempt& attempt = *step->Attempt;
    // A request still held comes from an unconfirmed press, so neither a new fix nor a new proof
    // is sought.
    if (!attempt.Request && !co_await PrepareRequest(step, verificationRequired))
        co_return;
    attempt.Message = Verifying;
    const auto answer = co_await ZuviPointsClient::Checkin(step->PointId, *attempt.Request, attempt.Key);
    if (!IsCurrent(*step))
        co_return;
    if (answer.IsSuccess && answer.Data)
    {
        // For an accepted check-in the key is kept, because Claim sends it again.
        attempt.Eligible = answer.Data->Eligible;
        attempt.ExpiresAt = answer.Data->ExpiresAt;
        attempt.Reward = answer.Data->RewardPreview.value_or(RewardPreview{});
        if (attempt.Eligible)
            attempt.Message = Verified;
        else
        {
            attempt.Message = FlagMessage(answer.Data->AntiCheatFlags ? &*answer.Data->AntiCheatFlags : nullptr);
            // The next press must measure again: a player told to move closer would otherwise
            // resend the old, distant location.
            ClearRequest(attempt);
        }
        co_return;
    }
    // A refusal of this very body makes the next press read a new fix; anything that may not have reached the server
    // is sent again unchanged, under the same key.
    if (!KeepsRequestFor(answer.HttpStatus))
        ClearRequest(attempt);
    attempt.Message = CheckinUnconfirmed;
}

Routine<bool> ZuviPointCheckinManager::PrepareRequest(StepPtr step, bool verificationRequired)
{
    Attempt& attempt = *step->Attempt;
    // The fix is taken before the proof is requested, because the proof is bound to exactly this
    // location and time. A missing fix is passed on, and Prepare answers it with its own reason.
    std::optional<CheckinRequest> captured = CaptureFix();
    if (verificationRequired)
    {
        attempt.Message = VerifyingDevice;
        auto outcome = co_await DeviceIntegrityStep::Prepare(step->PointId, std::move(captured),
                                                             [this, step] { return IsCurrent(*step); });
        // Tested before the outcome, since Prepare reports a lost session as an unavailable
        // service and that message must not reach the attempt.
        if (!IsCurrent(*step))
            co_return false;
        if (!outcome.Request)
        {
            const std::vector<std::string> codes{outcome.ReasonCode};
            attempt.Message = FlagMessage(&codes);
            co_return false;
        }
        captured = std::move(outcome.Request);
    }
    else if (!captured)
    {
        attempt.Message = NoFix;
        co_return false;
    }
    // Stored only once everything has succeeded, so a false return leaves no half-prepared
    // request. The key is new for each new body and is reused when that body is repeated.
    attempt.Request = std::move(captured);
    attempt.Key = NewCompactUuid();
    co_return true;
}
} // namespace ZuviQuest::Network
