#pragma once

#include "Engine/Core/JsonRecord.h"
#include "Scripts/Data/CharacterGender.h"
#include "Scripts/Game.h"

namespace ZuviQuest::Data
{
/// The player's chosen character. It is stored once per account, and once for the device: the last one switched to.
/// The app shell and the screens share one record, so it lives in a `shared_ptr`.
struct CharacterCreationData
{
    static constexpr auto SAVE_KEY = "ZuviQuest_CharacterCreation";
    static constexpr auto WALLET_SAVE_PREFIX = "ZuviQuest_Wallet_";

    CharacterGender Gender = CharacterGender::Female;
    /// The id of a `ChibiCharacterProfile`.
    std::string CharacterId = "classic-female";
    std::string Nickname = "ZuviExplorer";
    int HairColorIndex = 0;
    JSON_FIELDS(Gender, CharacterId, Nickname, HairColorIndex)

    /// The device's record. Loading gives null for one that is missing, empty or unreadable.
    void Save() const;
    static std::shared_ptr<CharacterCreationData> Load();
    static bool HasSavedData();
    static void DeleteSave();

    /// An account's record, by its wallet address or account key. An empty key has none and stores nothing.
    void SaveForWallet(std::string_view accountSaveKey) const;
    static std::shared_ptr<CharacterCreationData> LoadForWallet(std::string_view accountSaveKey);
    static bool HasWalletData(std::string_view accountSaveKey);
    static std::string GetWalletSaveKey(std::string_view accountSaveKey);

    static std::string GenerateRandomName();
    static std::string DefaultNickname(CharacterGender gender);
    /// 3 to 20 letters, digits, underscores and blanks once trimmed. The name registry is stricter.
    static bool IsValidNickname(std::string_view name);
};
} // namespace ZuviQuest::Data
