/*
 * Turns a pet's rarity and binding into display text and colour, and reads a rarity from text.
 * Names, tints and parsing all use the one table, so a new rarity needs a row there to be known to
 * all three.
 */
#include "Scripts/Data/PetItemData.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"

namespace ZuviQuest::Data
{
namespace
{
constexpr struct RarityLook
{
    PetRarity Rarity;
    const char* Name;
    Color Tint;
} Rarities[] = {{PetRarity::Common, "Common", {0.7f, 0.75f, 0.8f}},
                {PetRarity::Rare, "Rare", {0.2f, 0.65f, 1}},
                {PetRarity::Epic, "Epic", {0.75f, 0.35f, 1}},
                {PetRarity::Legendary, "Legendary", {1, 0.75f, 0.2f}}};

const RarityLook* LookOf(PetRarity rarity)
{
    const auto* look = std::ranges::find(Rarities, rarity, &RarityLook::Rarity);
    return look == std::end(Rarities) ? nullptr : look;
}
} // namespace

std::string PetItemData::StatusLabel() const
{
    if (!IsChainBound && !IsBound)
        return IsEquipped ? "ACTIVE" : "AVAILABLE";
    // The chain wins when both flags are set: an equipped pet with both reads "ACTIVE / CHAIN
    // BOUND".
    const std::string binding = IsChainBound ? "CHAIN BOUND" : "BOUND IN GAME";
    return IsEquipped ? "ACTIVE / " + binding : binding;
}

Color PetItemData::RarityColor() const
{
    const RarityLook* look = LookOf(Rarity);
    return look ? look->Tint : Color::White;
}

std::string PetItemData::RarityName() const
{
    const RarityLook* look = LookOf(Rarity);
    return look ? look->Name : std::to_string(int(Rarity));
}

PetRarity PetItemData::ParseRarity(std::string_view text)
{
    for (const RarityLook& look : Rarities)
        if (Text::EqualsIgnoreCase(Text::Trim(text), look.Name))
            return look.Rarity;
    // The number is not checked against the members: "7" becomes PetRarity(7), whose name is then
    // "7" and whose colour is white.
    return PetRarity(ParseInt(text).value_or(int(PetRarity::Common)));
}
} // namespace ZuviQuest::Data
