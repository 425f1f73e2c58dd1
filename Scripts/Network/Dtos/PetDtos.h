/*
 * Maps the reply that lists pets and the reply to a feeding onto plain records.
 */
#pragma once

#include "Engine/Core/JsonRecord.h"

namespace ZuviQuest::Network
{
struct PetDto
{
    std::string Id;
    std::string Code;
    std::string Name;
    std::string Rarity;
    std::string BuffDescription;
    /// How full the pet is, 0..100.
    int HungerPercent = 0;
    std::string TokenId;
    bool IsEquipped = false;
    bool IsBound = false;
    bool BoundOnChain = false;
    JSON_FIELDS(Id, Code, Name, Rarity, BuffDescription, HungerPercent, TokenId, IsEquipped, IsBound, BoundOnChain)
};

struct PetCollectionResponse
{
    // Optional, so that a reply without a list stays distinct from an empty collection.
    std::optional<std::vector<PetDto>> Data;
    JSON_FIELDS(Data)
};

struct FeedResponse
{
    // Starts false, so a reply has to say outright that the pet was fed.
    bool Fed = false;
    JSON_FIELDS(Fed)
};
} // namespace ZuviQuest::Network
