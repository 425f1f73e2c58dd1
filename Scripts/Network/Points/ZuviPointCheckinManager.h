#pragma once

#include "Engine/Core/DateTime.h"
#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/ZuviPointDtos.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace ZuviQuest::Data
{
struct PlayerData;
}

namespace ZuviQuest::Network
{
class ApiClient;
struct AuthSession;

/// Runs the server-verified check-in and daily claim at points: one attempt per point and UTC+7 day, which each `Act`
/// moves one server step on. Screens read `State` whenever they draw and call `Act` when the player presses.
///
///     auto& checkins = ZuviPointCheckinManager::Ensure();
///     checkins.Act(pointId);
///     if (const auto attempt = checkins.State(pointId); attempt && attempt->Claimed) ...
///
/// Attempts live in memory only; the server tells a restarted app which points are claimed today.
class ZuviPointCheckinManager final : public Singleton<ZuviPointCheckinManager>
{
public:
    /// What pressing again does for an attempt that is neither busy, eligible nor claimed.
    enum class NextStep
    {
        /// The day's first check-in.
        CheckIn,
        /// A check-in again, after the claim window of an accepted one ran out.
        CheckInAgain,
        /// The failed step again.
        Retry
    };

    /// One point's state for one day. Screens may hold one; after a sign-out or a new day `State` gives another.
    struct Attempt
    {
        /// A server step is running; `Act` is ignored meanwhile.
        bool Busy = false;
        /// The server accepted a check-in; it may be claimed until `ExpiresAt`.
        bool Eligible = false;
        /// Today's reward is claimed, by this device or before.
        bool Claimed = false;
        /// Claimed, but the profile re-read that shows the reward has not been applied yet.
        bool ProfilePending = false;
        /// The status line in English, only to be shown; `Indonesian` gives its pair.
        std::string Message;
        /// For screens to tell a first or renewed check-in from a retry without reading `Message`.
        NextStep Next = NextStep::CheckIn;
        /// The idempotency key that the check-in and its claim share.
        std::string Key;
        /// The check-in body being tried, kept so that a retry sends it unchanged.
        std::optional<CheckinRequest> Request;
        /// Of the last accepted check-in; kept after the claim.
        RewardPreview Reward;
        /// The claim deadline.
        DateTime ExpiresAt;
        /// Midnight of the UTC+7 calendar day that the attempt belongs to.
        DateTime Day;
    };
    using AttemptPtr = std::shared_ptr<Attempt>;

    static constexpr auto NodeName = "[ZuviPointCheckins]";
    static constexpr auto NewAttemptMessage = "Check in at this ZuviPoint";
    /// The largest age and accuracy of a fix that a check-in may send.
    static constexpr double MaxFixAgeSeconds = 30;
    static constexpr float MaxFixAccuracyMeters = 50;

    /// The manager, made on a hidden node that outlives scenes when there is none.
    static ZuviPointCheckinManager& Ensure();

    /// The point's attempt for today, renewed after midnight UTC+7 and expired past its deadline. Null for an empty id.
    AttemptPtr State(const std::string& pointId);
    /// Starts the point's next server step and returns at once. Ignored while one runs, and once claimed.
    void Act(const std::string& pointId);

    /// Stops every step and forgets all attempts and the user.
    void Clear();
    /// After a sign-in or a token refresh: another user's attempts are forgotten.
    void OnSession(const AuthSession& session);

    /// The Indonesian pair of a status line; empty for one that has none.
    static std::string_view Indonesian(std::string_view message);
    /// The message of the first code that has one; "Check-in not eligible" for none.
    static std::string FlagMessage(const std::vector<std::string>* codes);

private:
    struct Step
    {
        std::string PointId;
        AttemptPtr Attempt;
        std::string AccountKey;
        std::shared_ptr<PlayerData> Player;
        RoutineHandle Handle;
        /// Stopped from outside, by a pause or `Clear`; such a step skips its clean-up.
        bool Stopped = false;
    };
    using StepPtr = std::shared_ptr<Step>;

    void OnAwake() override;
    void OnPause(bool paused) override;
    Routine<> Subscribe();
    void StopSteps();

    bool IsCurrent(const Step& step) const;
    static void ClearRequest(Attempt& attempt);
    /// The accepted check-in can no longer be claimed: the next press checks in again.
    static void Expire(Attempt& attempt);
    /// A check-in body from the GPS fix, or none when the fix is not fresh and precise enough.
    static std::optional<CheckinRequest> CaptureFix();

    Routine<> RunStep(StepPtr step);
    Routine<> Advance(StepPtr step);
    Routine<> RefreshProfile(StepPtr step);
    Routine<> Claim(StepPtr step);
    Routine<> CheckIn(StepPtr step, bool verificationRequired);
    Routine<bool> PrepareRequest(StepPtr step, bool verificationRequired);

    std::map<std::string, AttemptPtr> _attempts;
    std::vector<StepPtr> _steps;
    Ref<ApiClient> _api;
    std::optional<std::string> _userId;
};
} // namespace ZuviQuest::Network
