#pragma once

#include "Scripts/Data/PlayerData.h"
#include "Scripts/Game.h"

#include <map>

namespace ZuviQuest::Core
{
/// Claims the reward of a server quest safely: it first sees in today's list that the server counts the quest as
/// completed, then posts the claim with a key that it keeps until the claim is settled, and last re-reads the profile
/// so that the new level, experience and balance reach the player. It changes no balance itself.
///
/// It keeps one attempt per quest day and template for the current session, and drops them all when the session
/// changes. Its messages are English.
class QuestClaimManager final : public Singleton<QuestClaimManager>
{
public:
    /// One quest's claim on one quest day. Readers hold it by pointer; the manager may drop it meanwhile.
    struct Attempt
    {
        bool Busy = false;
        /// The server has confirmed that the reward is claimed.
        bool Claimed = false;
        /// Claimed, but the profile re-read has not yet confirmed the new values.
        bool ProfilePending = false;
        /// The claim's idempotency key: 32 lower-case hex digits.
        std::optional<std::string> Key;
        /// The latest text for the player.
        std::optional<std::string> Message;
    };

    /// The manager, made on the top-level node "[QuestClaims]" when there is none.
    static QuestClaimManager& Ensure();

    /// Grows by one whenever a claim ends, the attempts are dropped or the app is paused.
    int Revision() const { return _revision; }

    /// The attempt of that quest on that day, made empty on first use; null for an empty id or a date that is not
    /// "yyyy-MM-dd".
    std::shared_ptr<Attempt> State(const std::string& templateId, const std::string& questDate);
    /// Starts the attempt's next server step, unless it is busy or settled.
    void Act(const std::string& templateId, const std::string& questDate);

    /// Whether the session, account and player that a claim began with are still the app's.
    static bool IsCurrent(const std::string& account, const std::shared_ptr<PlayerData>& player,
                          std::int64_t generation);

private:
    void OnUpdate() override;
    void OnPause(bool paused) override;

    void CheckSession();
    Routine<> Claim(std::string templateId, std::string questDate, std::shared_ptr<Attempt> attempt,
                    std::string account, std::shared_ptr<PlayerData> player, std::int64_t generation);
    /// The steps of a claim up to its end; false when they should stop without a profile re-read.
    Routine<bool> VerifyAndClaim(std::string templateId, std::string questDate, std::shared_ptr<Attempt> attempt,
                                 std::string account, std::shared_ptr<PlayerData> player, std::int64_t generation);
    Routine<> RefreshProfile(std::shared_ptr<Attempt> attempt, std::string account, std::shared_ptr<PlayerData> player,
                             std::int64_t generation);

    std::map<std::string, std::shared_ptr<Attempt>> _attempts;
    std::int64_t _generation = -1;
    int _revision = 0;
};
} // namespace ZuviQuest::Core
