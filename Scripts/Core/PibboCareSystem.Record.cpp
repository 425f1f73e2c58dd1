/*
 * Loads and stores the care record, kept as one JSON text per wallet, and looks up or edits its
 * bag, unlocks and quests. Loading picks the key for the current wallet, and later saves write to
 * that key, so key and record must change together. The editing helpers work in memory only and
 * rely on the calling operation to save.
 */
#include "Scripts/Core/PibboCareSystem.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Network/PibboLandOnlineSync.h"

namespace ZuviQuest::Core
{
namespace
{
using CareSaveData = PibboCareSystem::CareSaveData;

// Trims and lower-cases the address, so that spellings differing only in case share a record: "
// KV1Abc " gives PibboCare_kv1abc. A blank address gives PibboCare_Default.
std::string SaveKeyFor(std::string_view walletAddress)
{
    return "PibboCare_" + Text::OrIfEmpty(Text::ToLower(Text::Trim(walletAddress)), "Default");
}

void Store(std::string_view key, const CareSaveData& record)
{
    Prefs::SetString(key, ToJson(record));
    Prefs::Save();
}

/// The defaults when nothing is stored; empty, with the reason, when what is stored cannot be read.
Parsed<CareSaveData> Stored(std::string_view key)
{
    const std::string text = Prefs::GetString(key);
    if (text.empty())
        return {CareSaveData()};
    // Read as an optional, so that a text which parses but holds no record yields the defaults
    // instead of an error.
    auto record = FromJson<std::optional<CareSaveData>>(text);
    if (!record)
        return {std::nullopt, std::move(record.Error)};
    return {record->value_or(CareSaveData())};
}

// An empty id and NoWardrobe both mean that nothing is worn.
bool WearsSomething(const CareSaveData& record)
{
    return !record.EquippedWardrobeId.empty() && record.EquippedWardrobeId != PibboCareSystem::NoWardrobe;
}

bool HasUnlocked(const CareSaveData& record, std::string_view wardrobeId)
{
    return std::ranges::count(record.UnlockedWardrobes, wardrobeId) > 0;
}

// Keeps the list free of blanks and duplicates, and returns true only when it grew.
bool AddUnlock(CareSaveData& record, std::string_view wardrobeId)
{
    if (wardrobeId.empty() || HasUnlocked(record, wardrobeId))
        return false;
    record.UnlockedWardrobes.emplace_back(wardrobeId);
    return true;
}

// The worn piece is carried over only to a record that wears nothing, so the receiver's own choice
// wins. The result tells the caller whether there is anything to write.
bool CarryCosmetics(const CareSaveData& from, CareSaveData& to)
{
    bool changed = WearsSomething(from) && !WearsSomething(to);
    if (changed)
        to.EquippedWardrobeId = from.EquippedWardrobeId;
    for (const std::string& id : from.UnlockedWardrobes)
        changed |= AddUnlock(to, id);
    return changed;
}
} // namespace

// Replaces key and record together, then brings quest progress, player data and listeners up to
// date with them.
void PibboCareSystem::LoadForCurrentAccount()
{
    const AppManager* app = AppManager::Instance();
    _activeSaveKey = SaveKeyFor(app ? app->CurrentWalletAddress : "");
    auto stored = Stored(_activeSaveKey);
    if (!stored)
        // The unreadable text stays until the next save, so that it is not lost unseen.
        Log::Warning("[PibboCareSystem] The care record {} cannot be read ({}); the defaults stand in until the next "
                     "save.",
                     _activeSaveKey, stored.Error);
    _data = stored.Value.value_or(CareSaveData());
    // Tests the stored text, not the outcome of parsing. A new wallet gets its starter bag and is
    // saved at once, while an unreadable text is not overwritten here.
    if (Prefs::GetString(_activeSaveKey).empty())
    {
        _data.Bag = {{"berry_pibbo", 2}, {"rainbow_ball", 1}};
        Save();
    }
    CheckWalletQuest();
    SyncToPlayerData();
    OnCareStateChanged.Raise();
    // Comes last, when key and record already belong to this wallet.
    if (auto* land = PibboLandOnlineSync::Instance())
        land->RunSkippedSync();
}

// Compares keys rather than addresses, so case and outer spaces do not matter, and a blank address
// matches the shared record.
bool PibboCareSystem::IsLoadedFor(std::string_view walletAddress) const
{
    return _activeSaveKey == SaveKeyFor(walletAddress);
}

// Works on the stored records, not on the one in memory. Blank addresses are turned away because
// they would stand for the shared record, and equal keys because there is nothing to carry.
bool PibboCareSystem::MigrateLegacyCosmeticsOnly(std::string_view legacyAddress, std::string_view verifiedAddress)
{
    const std::string fromKey = SaveKeyFor(legacyAddress);
    const std::string toKey = SaveKeyFor(verifiedAddress);
    if (Text::IsBlank(legacyAddress) || Text::IsBlank(verifiedAddress) || fromKey == toKey)
        return false;

    const auto from = Stored(fromKey);
    auto to = Stored(toKey);
    // If either record is unreadable nothing is written, so defaults cannot replace a text that
    // failed to parse.
    if (!from || !to || !CarryCosmetics(*from, *to))
        return false;
    Store(toKey, *to);
    // When the receiving record is the one in use it must be loaded again, or the next save would
    // write the old copy in memory over the carried pieces.
    if (auto* care = Instance(); care && care->_activeSaveKey == toKey)
        care->LoadForCurrentAccount();
    return true;
}

void PibboCareSystem::Save() const
{
    Store(_activeSaveKey, _data);
}

std::string PibboCareSystem::EquippedWardrobeId() const
{
    return Text::OrIfEmpty(_data.EquippedWardrobeId, NoWardrobe);
}

// An id outside the catalogue counts as locked, even if the record lists it.
bool PibboCareSystem::IsWardrobeUnlocked(std::string_view wardrobeId) const
{
    const WardrobeDef* item = TryGetWardrobe(wardrobeId);
    return item && (!item->RequiresGachaUnlock || HasUnlocked(_data, wardrobeId));
}

// Follows catalogue order: with nothing unlocked it returns royal_crown, and after that
// angel_wings.
std::string PibboCareSystem::GetNextLockedLegendaryWardrobe() const
{
    for (const WardrobeDef& item : WardrobeCatalog)
        if (!IsWardrobeUnlocked(item.Id))
            return item.Id;
    return {};
}

void PibboCareSystem::Unlock(std::string_view wardrobeId)
{
    AddUnlock(_data, wardrobeId);
}

// A missing slot and a negative stored quantity both read as 0.
int PibboCareSystem::GetQuantity(std::string_view itemId) const
{
    const auto slot = std::ranges::find(_data.Bag, itemId, &BagSlotState::ItemId);
    return slot == _data.Bag.end() ? 0 : std::max(0, slot->Quantity);
}

std::vector<PibboCareSystem::OwnedItem> PibboCareSystem::GetOwnedItems() const
{
    std::vector<OwnedItem> owned;
    // Walks the catalogue rather than the bag, so stock under an id that the catalogue lacks is
    // left out.
    for (const ShopItemDef& item : Catalog)
        if (const int quantity = GetQuantity(item.Id); quantity > 0)
            owned.push_back({item, quantity});
    return owned;
}

void PibboCareSystem::AddToBag(std::string_view itemId, int delta)
{
    const auto slot = std::ranges::find(_data.Bag, itemId, &BagSlotState::ItemId);
    // Starts from GetQuantity, not the raw number, so a stored -3 plus 1 gives 1. A slot that
    // reaches 0 stays in the bag, and taking from an item without a slot does nothing.
    if (slot != _data.Bag.end())
        slot->Quantity = std::max(0, SaturatingAdd(GetQuantity(itemId), delta));
    else if (delta > 0)
        _data.Bag.push_back({std::string(itemId), delta});
}

PibboCareSystem::QuestState& PibboCareSystem::StateOf(std::string_view questId)
{
    const auto state = std::ranges::find(_data.Quests, questId, &QuestState::Id);
    // Appending may move the whole list in memory, which is why references from earlier look-ups
    // must not be kept.
    return state != _data.Quests.end() ? *state : _data.Quests.emplace_back(QuestState{.Id = std::string(questId)});
}

// Progress never falls: reporting 3 after 5 leaves 5.
void PibboCareSystem::SetQuestProgress(std::string_view questId, int progress)
{
    QuestState& state = StateOf(questId);
    state.Progress = std::max(state.Progress, progress);
}

int PibboCareSystem::CountClaimableQuests()
{
    // The wallet may have been connected since the record was loaded, so its quest is brought up
    // to date before counting.
    CheckWalletQuest();
    return int(std::ranges::count_if(DailyQuests, [this](const QuestDef& quest) {
        const QuestState& state = StateOf(quest.Id);
        return !state.Claimed && state.Progress >= quest.Target;
    }));
}

// Counts rewards already claimed; a quest that has reached its target but is unclaimed belongs to
// CountClaimableQuests.
int PibboCareSystem::CountCompletedQuests()
{
    CheckWalletQuest();
    return int(std::ranges::count_if(DailyQuests, [this](const QuestDef& quest) { return StateOf(quest.Id).Claimed; }));
}
} // namespace ZuviQuest::Core
