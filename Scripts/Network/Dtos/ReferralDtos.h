#pragma once

#include "Engine/Core/JsonRecord.h"

namespace ZuviQuest::Network
{
struct MyReferralResponse
{
    bool Success = false;
    /// The player's own invite code.
    std::string ReferralCode;
    /// Friends who signed up with the code.
    int TotalReferred = 0;
    /// Of those, friends who became active.
    int QualifiedCount = 0;
    /// Of those, friends for whom the reward was paid.
    int RewardedCount = 0;
    /// A decimal number in text.
    std::string RewardPerQualifiedZuvi;
    JSON_FIELDS(Success, ReferralCode, TotalReferred, QualifiedCount, RewardedCount, RewardPerQualifiedZuvi)
};

struct ClaimReferralRequest
{
    std::string Code;
    JSON_FIELDS(Code)
};

struct ClaimReferralResponse
{
    bool Success = false;
    std::string Message;
    JSON_FIELDS(Success, Message)
};

struct ShareQuestResponse
{
    bool Success = false;
    /// Granted for this share; 0 when none is due.
    int RewardExp = 0;
    /// The player's experience after the grant.
    std::int64_t CurrentExp = 0;
    std::string Message;
    JSON_FIELDS(Success, RewardExp, CurrentExp, Message)
};

/// Where a held-back reward stands; the app tells only a locked one from the others.
enum class LockedRewardStatus
{
    Other,
    Locked
};

constexpr std::array<EnumWord<LockedRewardStatus>, 2> JsonWords(LockedRewardStatus)
{
    return {{{LockedRewardStatus::Other, ""}, {LockedRewardStatus::Locked, "locked"}}};
}

/// A reward held back until its conditions are met.
struct LockedRewardItem
{
    std::string Id;
    /// A decimal number in text.
    std::string Amount;
    std::string Source;
    LockedRewardStatus Status = LockedRewardStatus::Other;
    int RequiredCheckins = 0;
    int CompletedCheckins = 0;
    std::string ExpiresAt;
    std::string CreatedAt;
    JSON_FIELDS(Id, Amount, Source, Status, RequiredCheckins, CompletedCheckins, ExpiresAt, CreatedAt)
};

struct LockedRewardsResponse
{
    bool Success = false;
    std::vector<LockedRewardItem> Rewards;
    /// Codes of what still holds the rewards back.
    std::vector<std::string> BlockedBy;
    JSON_FIELDS(Success, Rewards, BlockedBy)

    /// The sum of the amounts of the rewards still locked, exactly; an unreadable amount counts 0.
    Decimal LockedTotal() const;
    /// The first reward still locked, or null.
    const LockedRewardItem* FirstLocked() const;
};
} // namespace ZuviQuest::Network
