/*
 * Holds the bag's JSON records.
 */
#pragma once

#include "Engine/Core/JsonRecord.h"

namespace ZuviQuest::Network
{
struct BagItemDto
{
    std::string Code;
    std::string Name;
    std::string Category;
    std::string Description;
    int Quantity = 0;
    JSON_FIELDS(Code, Name, Category, Description, Quantity)
};

struct BagResponse
{
    bool Success = false;
    // The list may be absent and so may a single entry, so test both before reading an item.
    std::optional<std::vector<std::optional<BagItemDto>>> Items;
    JSON_FIELDS(Success, Items)
};
} // namespace ZuviQuest::Network
