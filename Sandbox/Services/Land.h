#pragma once

#include "Sandbox/Server.h"

namespace Sandbox
{
/// A wallet's life in the Pibbo Land. `Pts` is the balance that the app takes over.
struct LandProfile
{
    std::string WalletAddress;
    std::string CharacterId;
    std::string DisplayName;
    std::string Role = "explorer";
    int Level = 1;
    int Xp = 0;
    int Pts = 150;
    std::vector<std::string> CompletedQuests;
    std::vector<std::string> RepairedIds;
    std::vector<std::string> Inventory;
    std::string ApkSyncedAt;
    JSON_FIELDS(WalletAddress, CharacterId, DisplayName, Role, Level, Xp, Pts, CompletedQuests, RepairedIds, Inventory,
                ApkSyncedAt)
};

struct LandState
{
    std::map<std::string, LandProfile> Profiles;
    /// The PTS that each action changed, by its correlation id.
    std::map<std::string, int> AppliedActions;
    JSON_FIELDS(Profiles, AppliedActions)

    /// Made on first use.
    LandProfile& Of(std::string_view wallet);
};
} // namespace Sandbox
