#pragma once

#include "Sandbox/Server.h"

namespace Sandbox
{
struct BagRow
{
    std::string Code;
    std::string Name;
    std::string Category;
    std::string Description;
    int Quantity = 0;
    JSON_FIELDS(Code, Name, Category, Description, Quantity)
};

struct Pet
{
    std::string Id;
    std::string Code;
    std::string Name;
    std::string Rarity;
    std::string BuffDescription;
    /// How full it is.
    int HungerPercent = 0;
    bool IsEquipped = false;
    bool IsBound = true;
    JSON_FIELDS(Id, Code, Name, Rarity, BuffDescription, HungerPercent, IsEquipped, IsBound)
};

/// What a user owns on the game server; at first some kibble and a hungry cat.
struct Belongings
{
    std::vector<BagRow> Bag = {
        {"PET_KIBBLE_BASIC", "Basic Kibble", "consumable", "A crunchy meal for a companion.", 5}};
    std::vector<Pet> Pets = {
        {"pet-cat", "KUCING_KAMPUNG_BATAM", "Miko", "Common", "+2 m auto-loot radius and +5% walking XP", 40}};
    JSON_FIELDS(Bag, Pets)
};

struct PetState
{
    std::map<std::string, Belongings> ByUser;
    JSON_FIELDS(ByUser)
};
} // namespace Sandbox
