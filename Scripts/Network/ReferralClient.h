#pragma once

#include "Scripts/Network/ApiResult.h"
#include "Scripts/Network/Dtos/ReferralDtos.h"

namespace ZuviQuest::Network
{
/// Inviting friends: the player's own invite code and counts, the claim of a friend's code, the report that the
/// player shared the game, and the rewards held back until their conditions are met. None carries a key.
namespace ReferralClient
{
/// GET /referrals/me.
Routine<ApiResult<MyReferralResponse>> GetMyReferral();
/// POST /referrals/claim; an empty code is sent as it is.
Routine<ApiResult<ClaimReferralResponse>> ClaimReferral(std::string code);
/// POST /quests/share.
Routine<ApiResult<ShareQuestResponse>> ShareZuviQuest();
/// GET /me/rewards/locked.
Routine<ApiResult<LockedRewardsResponse>> GetLockedRewards();
} // namespace ReferralClient
} // namespace ZuviQuest::Network
