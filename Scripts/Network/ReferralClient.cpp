/*
 * Sends the referral, sharing and locked-reward calls as `ApiClient` requests through one shared
 * `Send`, and reads two facts out of a locked-rewards answer. The calls keep no state here, and
 * their outcome reaches the caller as an `ApiResult`.
 */
#include "Scripts/Network/ReferralClient.h"

#include "Engine/Core/Decimal.h"
#include "Scripts/Network/ApiClient.h"

namespace ZuviQuest::Network
{
namespace
{
/// The server judges the session; only a missing transport is answered here.
template <class T>
Routine<ApiResult<T>> Send(std::string method, std::string path, ApiBody body = {})
{
    return ApiClient::Request<T>({}, std::move(method), std::move(path), std::move(body));
}
} // namespace

// An amount that cannot be read counts as zero and does not spoil the sum: locked amounts of 2.5,
// an unreadable text and 1 give 3.5.
Decimal LockedRewardsResponse::LockedTotal() const
{
    Decimal total;
    for (const LockedRewardItem& reward : Rewards)
        if (reward.Status == LockedRewardStatus::Locked)
            total += Decimal::Parse(reward.Amount, NumberStyle::Lenient).value_or(Decimal());
    return total;
}

// The pointer leads into `Rewards`, so it holds only while this response lives and its list is
// unchanged. Null means that nothing is locked.
const LockedRewardItem* LockedRewardsResponse::FirstLocked() const
{
    const auto found = std::ranges::find(Rewards, LockedRewardStatus::Locked, &LockedRewardItem::Status);
    return found == Rewards.end() ? nullptr : &*found;
}

namespace ReferralClient
{
Routine<ApiResult<MyReferralResponse>> GetMyReferral()
{
    co_return co_await Send<MyReferralResponse>("GET", "/referrals/me");
}

Routine<ApiResult<ClaimReferralResponse>> ClaimReferral(std::string code)
{
    co_return co_await Send<ClaimReferralResponse>("POST", "/referrals/claim", ClaimReferralRequest{std::move(code)});
}

Routine<ApiResult<ShareQuestResponse>> ShareZuviQuest()
{
    co_return co_await Send<ShareQuestResponse>("POST", "/quests/share");
}

Routine<ApiResult<LockedRewardsResponse>> GetLockedRewards()
{
    co_return co_await Send<LockedRewardsResponse>("GET", "/me/rewards/locked");
}
} // namespace ReferralClient
} // namespace ZuviQuest::Network
