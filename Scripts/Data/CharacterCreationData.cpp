/*
 * Keeps character records as JSON text in the preferences, under one fixed key for the device and
 * one key per account. Both kinds go through Store and Stored, so they share one format and one
 * null result for text that does not parse. The account functions turn away an empty key first and
 * then take the preference key from GetWalletSaveKey, which is how saving, loading and the
 * presence check meet at the same entry. The nickname functions stand apart and touch no storage.
 */
#include "Scripts/Data/CharacterCreationData.h"

#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"

namespace ZuviQuest::Data
{
namespace
{
constexpr int MinNicknameLength = 3;
constexpr int MaxNicknameLength = 20;
// Any pair has to pass IsValidNickname: the longest, such as "Zephyr Wanderer", has 15 characters
// and the limit is 20. Keep that room when adding words.
constexpr const char* NamePrefixes[] = {"Aero", "Zephyr", "Nova",  "Kael", "Riven",
                                        "Sol",  "Vesper", "Orion", "Luna", "Kai"};
constexpr const char* NameSuffixes[] = {"Stride", "Wanderer", "Seeker", "Gale", "Vanguard", "Rider", "Blaze", "Frost"};

void Store(std::string_view key, const CharacterCreationData& record)
{
    Prefs::SetString(key, ToJson(record));
    Prefs::Save();
}

std::shared_ptr<CharacterCreationData> Stored(std::string_view key)
{
    const auto record = FromJson<CharacterCreationData>(Prefs::GetString(key));
    // Each load makes a new object, so two loaded records do not see each other's changes.
    return record ? std::make_shared<CharacterCreationData>(*record) : nullptr;
}
} // namespace

void CharacterCreationData::Save() const
{
    Store(SAVE_KEY, *this);
    Log::Message("[CharacterCreationData] Saved: {0} ({1})", Nickname, NameOf(Gender));
}

std::shared_ptr<CharacterCreationData> CharacterCreationData::Load()
{
    const auto record = Stored(SAVE_KEY);
    if (record)
        Log::Message("[CharacterCreationData] Loaded: {0} ({1})", record->Nickname, NameOf(record->Gender));
    return record;
}

bool CharacterCreationData::HasSavedData()
{
    // Looks only for the key. Text that is present but unreadable gives true here and null from
    // Load, so callers still check for null.
    return Prefs::HasKey(SAVE_KEY);
}

void CharacterCreationData::DeleteSave()
{
    Prefs::DeleteKey(SAVE_KEY);
    Prefs::Save();
    Log::Message("[CharacterCreationData] Save data deleted.");
}

void CharacterCreationData::SaveForWallet(std::string_view accountSaveKey) const
{
    if (accountSaveKey.empty())
        return;
    Store(GetWalletSaveKey(accountSaveKey), *this);
    Log::Message("[CharacterCreationData] Saved for Wallet {0}: {1} ({2})", accountSaveKey, Nickname, NameOf(Gender));
}

std::shared_ptr<CharacterCreationData> CharacterCreationData::LoadForWallet(std::string_view accountSaveKey)
{
    const auto record = accountSaveKey.empty() ? nullptr : Stored(GetWalletSaveKey(accountSaveKey));
    if (record)
        Log::Message("[CharacterCreationData] Loaded for Wallet {0}: {1} ({2})", accountSaveKey, record->Nickname,
                     NameOf(record->Gender));
    return record;
}

bool CharacterCreationData::HasWalletData(std::string_view accountSaveKey)
{
    return !accountSaveKey.empty() && Prefs::HasKey(GetWalletSaveKey(accountSaveKey));
}

std::string CharacterCreationData::GetWalletSaveKey(std::string_view accountSaveKey)
{
    // " 0xAB12 " and "0xab12" both give "ZuviQuest_Wallet_0xab12". Another rule here would leave
    // the records already stored under keys that nobody looks up.
    return WALLET_SAVE_PREFIX + Text::ToLower(Text::Trim(accountSaveKey));
}

std::string CharacterCreationData::GenerateRandomName()
{
    // Held as a std::string so that + joins text; two plain character pointers cannot be added.
    const std::string prefix = Random::Pick(NamePrefixes);
    return prefix + " " + Random::Pick(NameSuffixes);
}

std::string CharacterCreationData::DefaultNickname(CharacterGender gender)
{
    return gender == CharacterGender::Male ? "Nova Seeker" : "Kai Frost";
}

bool CharacterCreationData::IsValidNickname(std::string_view name)
{
    const std::string trimmed = Text::Trim(name);
    // Counted after trimming: "  Kai  " has 3 and passes, while "  Al  " has 2 and fails. Blanks
    // inside the name do count.
    const int length = Text::Length(trimmed);
    const auto isAllowed = [](char32_t c) { return Text::IsLetterOrDigit(c) || c == '_' || c == ' '; };
    return length >= MinNicknameLength && length <= MaxNicknameLength &&
           std::ranges::all_of(Text::CodePoints(trimmed), isAllowed);
}
} // namespace ZuviQuest::Data
