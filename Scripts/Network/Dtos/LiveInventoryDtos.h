/*
 * Carries the avatar assets a player owns from the game server, and the request and reply for
 * equipping one of them. The list is mapped with snake-case keys but the equip exchange with plain
 * JSON_FIELDS, so the two macros are not interchangeable here. An item's AssetId is what goes into
 * the equip request.
 */
#pragma once

#include "Engine/Core/JsonRecord.h"

namespace ZuviQuest::Network
{
/// One 3D avatar asset that the player owns on the game server.
struct LiveInventoryItemDto
{
    std::string InventoryId;
    /// What an equip names.
    std::string AssetId;
    std::string AssetType;
    std::string Title;
    std::string Description;
    std::string FileUrl;
    std::string ThumbnailUrl;
    int PolycountTriangles = 0;
    int VertexCount = 0;
    std::string AuthorName;
    bool IsEquipped = false;
    bool IsListedForSale = false;
    std::string AcquiredType;
    std::string AcquiredAt;
    JSON_FIELDS_SNAKE(InventoryId, AssetId, AssetType, Title, Description, FileUrl, ThumbnailUrl, PolycountTriangles,
                      VertexCount, AuthorName, IsEquipped, IsListedForSale, AcquiredType, AcquiredAt)
};

struct LiveInventoryResponse
{
    bool Success = false;
    int Count = 0;
    // Unset when the reply had no list, which differs from an empty list.
    std::optional<std::vector<LiveInventoryItemDto>> Data;
    JSON_FIELDS_SNAKE(Success, Count, Data)
};

struct EquipAvatarRequest
{
    std::string UserId;
    std::string AssetId;
    JSON_FIELDS(UserId, AssetId)
};

struct EquipAvatarResponse
{
    bool Success = false;
    std::optional<std::string> Message;
    JSON_FIELDS(Success, Message)
};
} // namespace ZuviQuest::Network
