#pragma once

#include <string>

namespace ZuviQuest::Data
{
enum class ItemType
{
    Consumable = 0,
    Equipment = 1,
    Voucher = 2,
    Collectible = 3
};

/// One row of the server bag.
struct InventoryItemData
{
    /// The server's item code.
    std::string Id;
    std::string Name;
    ItemType Type = ItemType::Consumable;
    std::string Description;
    int Quantity = 0;
    /// A short word that stands in for a picture.
    std::string IconCode;
    std::string ValueLabel;
};
} // namespace ZuviQuest::Data
