/*
 * Holds the world content the game server lists: daily quests, points, billboards and patrolling
 * characters. Each kind has a record for one item and an answer that wraps a list of them with a
 * success flag and a count. The records use the snake variant of the field macro, so swapping in
 * the plain JSON_FIELDS would change the keys.
 */
#pragma once

#include "Engine/Core/JsonRecord.h"

namespace ZuviQuest::Network
{
struct DailyQuestDto
{
    std::string Id;
    std::string Code;
    std::string Title;
    std::string Category;
    std::string VerificationType;
    std::string TargetParameter;
    int TargetValue = 0;
    int RewardExp = 0;
    /// A decimal number in text.
    std::string RewardZuvi;
    std::string RewardExtraText;
    bool IsActiveToday = false;
    int DailyCompletionCount = 0;
    JSON_FIELDS_SNAKE(Id, Code, Title, Category, VerificationType, TargetParameter, TargetValue, RewardExp, RewardZuvi,
                      RewardExtraText, IsActiveToday, DailyCompletionCount)
};

struct DailyQuestsApiResponse
{
    bool Success = false;
    int ResetInSeconds = 0;
    std::string ResetCountdownText;
    int MissionsCount = 0;
    // Absent and empty differ, so test the optional before walking the list; `MissionsCount` is
    // sent separately and does not prove that the list is there.
    std::optional<std::vector<DailyQuestDto>> Missions;
    JSON_FIELDS_SNAKE(Success, ResetInSeconds, ResetCountdownText, MissionsCount, Missions)
};

struct ZuviPointDto
{
    std::string Id;
    std::string Name;
    std::string Description;
    std::string Category;
    // A float: beyond 128 degrees of longitude, neighbouring values lie 2^-16 degree apart, about
    // 1.7 m at the equator.
    float Latitude = 0;
    float Longitude = 0;
    int RadiusMeters = 0;
    int RewardXp = 0;
    /// Any JSON value.
    Json RewardZuvi;
    std::string SponsorName;
    std::string VoucherCode;
    bool IsActive = false;
    JSON_FIELDS_SNAKE(Id, Name, Description, Category, Latitude, Longitude, RadiusMeters, RewardXp, RewardZuvi,
                      SponsorName, VoucherCode, IsActive)

    /// The reward as text: a number as it is written, a text as it is, "0" when absent.
    std::string RewardZuviString() const { return RewardZuvi.IsNull() ? "0" : RewardZuvi.Text(); }
};

// `Count` says nothing certain about `Data`, which may be absent even when `Success` is true.
struct ZuviPointsApiResponse
{
    bool Success = false;
    int Count = 0;
    std::optional<std::vector<ZuviPointDto>> Data;
    JSON_FIELDS_SNAKE(Success, Count, Data)
};

struct BillboardDto
{
    std::string Id;
    std::string SpotCode;
    std::string Name;
    float Latitude = 0;
    float Longitude = 0;
    std::string MediaFormat;
    std::string CurrentSponsorName;
    std::string LandOwnerWallet;
    bool IsBroadcasting = false;
    JSON_FIELDS_SNAKE(Id, SpotCode, Name, Latitude, Longitude, MediaFormat, CurrentSponsorName, LandOwnerWallet,
                      IsBroadcasting)
};

struct BillboardsApiResponse
{
    bool Success = false;
    int Count = 0;
    std::optional<std::vector<BillboardDto>> Billboards;
    JSON_FIELDS_SNAKE(Success, Count, Billboards)
};

// A character with its home position, the radius of its patrol and its lines of dialogue.
struct NpcDto
{
    std::string Id;
    std::string NpcCode;
    std::string NpcName;
    float Latitude = 0;
    float Longitude = 0;
    int PatrolRadiusMeter = 0;
    std::string DialogueGreeting;
    std::string DialoguePromo;
    std::string VoucherCode;
    JSON_FIELDS_SNAKE(Id, NpcCode, NpcName, Latitude, Longitude, PatrolRadiusMeter, DialogueGreeting, DialoguePromo,
                      VoucherCode)
};

struct NpcsApiResponse
{
    bool Success = false;
    int Count = 0;
    std::optional<std::vector<NpcDto>> Npcs;
    JSON_FIELDS_SNAKE(Success, Count, Npcs)
};
} // namespace ZuviQuest::Network
