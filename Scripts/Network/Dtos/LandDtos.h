#pragma once

#include "Engine/Core/JsonRecord.h"

// The replies hold only what the app reads, so that nothing else in them can make one unreadable.
namespace ZuviQuest::Network
{
struct OnlineProfileDto
{
    std::optional<int> Pts;
    std::vector<std::string> CompletedQuests;
    std::vector<std::string> Inventory;
    JSON_FIELDS(Pts, CompletedQuests, Inventory)
};

struct ProfileResponseDto
{
    bool Ok = false;
    std::optional<OnlineProfileDto> Profile;
    JSON_FIELDS(Ok, Profile)
};

struct SyncPushPayload
{
    std::string Source = "apk";
    std::string CharacterId = "classic-female";
    std::string DisplayName = "PibboExplorer";
    std::string Role = "explorer";
    int Level = 1;
    int Xp = 0;
    /// Always 0: the balance is the land's to keep.
    int Pts = 0;
    JSON_FIELDS(Source, CharacterId, DisplayName, Role, Level, Xp, Pts)
};

struct EconomyActionRequestPayload
{
    std::string WalletAddress;
    std::string Action;
    std::string TargetId;
    /// Positive also for PTS that were spent.
    int HintPts = 0;
    int HintXp = 0;
    std::string CorrelationId;
    JSON_FIELDS(WalletAddress, Action, TargetId, HintPts, HintXp, CorrelationId)
};

struct EconomyActionResponseDto
{
    bool Ok = false;
    /// The land's balance after the action.
    std::optional<int> Pts;
    JSON_FIELDS(Ok, Pts)
};
} // namespace ZuviQuest::Network
