/*
 * Holds the fixed tables of wardrobe pieces, shop items and quests, and finds their rows by id.
 * Operations look a row up here before they charge, feed, equip or pay out, while the listing
 * methods walk the tables in order, so moving a row changes what they return first. The saved
 * record refers to rows by id alone, so a renamed id cuts off the stock, unlock or quest progress
 * stored under the old one.
 */
#include "Scripts/Core/PibboCareSystem.h"

namespace ZuviQuest::Core
{
namespace
{
// Compares the Id members one by one and returns a pointer into the table itself, so the result
// outlives any change of the record. If two rows shared an id, the first would win.
template <class Definition, std::size_t Count>
const Definition* WithId(const std::array<Definition, Count>& catalogue, std::string_view id)
{
    const auto found = std::ranges::find(catalogue, id, &Definition::Id);
    return found == catalogue.end() ? nullptr : &*found;
}
} // namespace

// A true flag at the end of a row keeps the piece locked until its id is in the record's unlocked
// list; the other rows need no entry there. The array size is part of the type in the header, and
// a missing row would leave a blank one at the end.
const std::array<PibboCareSystem::WardrobeDef, 7> PibboCareSystem::WardrobeCatalog = {{
    {"none", "Original Cute", "Classic adorable Pibbo look", {1, 1, 1}, {1, 1, 1}, false},
    {"star_ribbon",
     "Sunny Star Ribbon",
     "Bright golden star bow on Pibbo's head",
     {1, 0.82f, 0.24f},
     {1, 0.44f, 0.56f},
     false},
    {"explorer_beret",
     "Explorer Beret",
     "Mint-navy adventurer beret cap",
     {0.18f, 0.86f, 0.72f},
     {1, 0.84f, 0.26f},
     false},
    {"quantum_halo",
     "Korvane Halo",
     "Luminous Post-Quantum cyan halo ring",
     {0.24f, 0.88f, 1},
     {1, 0.86f, 0.28f},
     false},
    {"royal_crown",
     "Golden Royal Crown",
     "Legendary sculpted 3D Golden Crown (Gacha)",
     {1, 0.8f, 0.16f},
     {1, 0.3f, 0.46f},
     true},
    {"angel_wings",
     "Angel Star Wings",
     "Luminous angel star wings (Gacha)",
     {0.98f, 0.99f, 1},
     {1, 0.85f, 0.32f},
     true},
    {"quantum_cape", "Quantum Star Cape", "Starlight Korvane cape (Gacha)", {0.2f, 0.74f, 1}, {1, 0.84f, 0.24f}, true},
}};

// The four numbers are cost, fullness, happiness and experience.
const std::array<PibboCareSystem::ShopItemDef, 7> PibboCareSystem::Catalog = {{
    {"berry_pibbo", "Strawberry Pibbo", "+30% Fullness  •  +25 XP", "FEED", 30, 30, 10, 25, false},
    {"matcha_boba", "Matcha Boba", "+25% Fullness  •  +25% Happy  •  +40 XP", "FEED", 45, 25, 25, 40, false},
    {"golden_bento", "Golden Bento", "+60% Fullness  •  +70 XP", "FEED", 80, 60, 15, 70, false},
    {"rainbow_ball", "Rainbow Ball", "+40% Happy  •  +45 XP (Play!)", "PLAY", 50, 0, 40, 45, true},
    {"quantum_candy", "Quantum Candy", "+120 XP (Fast Evolution!)", "FEED", 110, 20, 30, 120, false},
    {"batam_sunset", "Batam Sunset Pibbo", "PibboStop Exclusive • +45% Full • +65 XP", "FEED", 65, 45, 25, 65, false},
    {"starlight_elixir", "Starlight Elixir", "PibboStop Exclusive • +165 Evolution XP!", "FEED", 140, 25, 35, 165,
     false},
}};

// The three numbers are target, PTS and experience.
const std::array<PibboCareSystem::QuestDef, 5> PibboCareSystem::DailyQuests = {{
    {"pet_3", "Pet Pibbo 3 Times", "Tap PET or tap Pibbo on the map", 3, 50, 40},
    {"feed_1", "Feed Your Pibbo", "Tap FEED and pick a treat", 1, 60, 50},
    {"shop_1", "Shop at PibboShop", "Buy any food item using PTS", 1, 50, 40},
    {"kvn_wallet", "Active Korvane Wallet", "Connect your KVN wallet (kv1...)", 1, 80, 60},
    {"walk_100", "Walk 100m via GPS", "Explore outside with your Pibbo", 100, 100, 80},
}};

const PibboCareSystem::ShopItemDef* PibboCareSystem::TryGetItem(std::string_view itemId)
{
    return WithId(Catalog, itemId);
}

// An empty id matches no row here; EquipWardrobe turns it into NoWardrobe before asking.
const PibboCareSystem::WardrobeDef* PibboCareSystem::TryGetWardrobe(std::string_view wardrobeId)
{
    return WithId(WardrobeCatalog, wardrobeId);
}

// Progress is reported under these same ids, written as literals in other methods (pet_3, walk_100
// and so on). An id changed in the table alone would no longer receive progress.
const PibboCareSystem::QuestDef* PibboCareSystem::TryGetQuest(std::string_view questId)
{
    return WithId(DailyQuests, questId);
}
} // namespace ZuviQuest::Core
