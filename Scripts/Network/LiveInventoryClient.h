#pragma once

#include "Scripts/Game.h"
#include "Scripts/Network/Dtos/LiveInventoryDtos.h"

namespace ZuviQuest::Network
{
/// The player's 3D avatar assets on the game server, read and worn with requests of its own rather than through the
/// REST transport. They carry the transport's bearer token, so that the server can check that the user id is the
/// caller's.
namespace LiveInventoryClient
{
inline constexpr float TimeoutSeconds = 10;

using FetchCompletion = std::function<void(bool ok, std::optional<std::vector<LiveInventoryItemDto>> items)>;
using EquipCompletion = std::function<void(bool ok, std::string message)>;

/// The REST transport's base, or the setting it starts from while there is none.
std::string BaseUrl();
std::string DefaultBaseUrl();

/// A reply of success without a list gives an empty one.
Routine<> FetchInventory(std::string userId, FetchCompletion onComplete);
/// A reply that is not JSON counts as done, and one without a message reads "OK".
Routine<> EquipAvatar(std::string userId, std::string assetId, EquipCompletion onComplete);
} // namespace LiveInventoryClient
} // namespace ZuviQuest::Network
