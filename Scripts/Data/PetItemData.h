#pragma once

#include "Scripts/Game.h"

#include <string>

namespace ZuviQuest::Data
{
enum class PetRarity
{
    Common = 0,
    Rare = 1,
    Epic = 2,
    Legendary = 3
};

/// One companion pet of the account's collection.
struct PetItemData
{
    std::string Id;
    /// The species; see `PetVisualCatalog`.
    std::string DefinitionCode;
    std::string Name;
    /// May be a number that is none of the members.
    PetRarity Rarity = PetRarity::Common;
    /// Empty for a species without a portrait.
    std::string IconPath;
    std::string BuffDescription;
    /// How full the pet is, 0..1.
    float HungerPercent = 1;
    bool IsEquipped = false;
    bool IsBound = false;
    bool IsChainBound = false;
    /// Empty unless the pet exists as a chain token.
    std::string NftTokenId;

    bool CanTrade() const { return !IsBound && !NftTokenId.empty(); }
    std::string StatusLabel() const;
    Color RarityColor() const;
    /// "Common", "Rare", "Epic" or "Legendary"; the number for any other value.
    std::string RarityName() const;
    /// A member's name in any case, or a number; anything else is `Common`.
    static PetRarity ParseRarity(std::string_view text);
};
} // namespace ZuviQuest::Data
