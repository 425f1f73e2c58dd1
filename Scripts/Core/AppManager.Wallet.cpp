/*
 * Ties the account to a wallet address: by a fresh wallet login, by binding a wallet to the
 * current account, by resuming a cached session, or by moving local progress from an older
 * address. Addresses are normalized on entry, because they serve as storage keys and are compared
 * with one another. A resumed session counts only if the server's profile names the expected
 * wallet. Saved characters are copied between keys without replacing one that already exists.
 */
#include "Scripts/Core/AppManager.h"
#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/PibboCareSystem.h"
#include "Scripts/Data/CharacterCreationData.h"
#include "Scripts/Network/ApiClient.h"
#include "Scripts/Network/AuthClient.h"
#include "Scripts/Network/KorvaneWalletClient.h"

namespace ZuviQuest::Core
{
namespace
{
// Trimming and lower case make different spellings one key: " AbC " becomes "abc".
std::string Normalized(std::string_view address)
{
    return Text::ToLower(Text::Trim(address));
}

// A missing profile counts as no match.
bool HasWallet(const std::optional<UserProfile>& profile, std::string_view address)
{
    return profile && Text::EqualsIgnoreCase(profile->ResolvedWallet(), address);
}

/// Saves the character of one key under another that has none yet. Gives the copy, or null when none was made.
std::shared_ptr<CharacterCreationData> CopyCharacter(std::string_view fromKey, std::string_view toKey)
{
    // Existing data under the target key wins, so repeating the copy does no harm.
    if (CharacterCreationData::HasWalletData(toKey))
        return nullptr;
    const auto character = CharacterCreationData::LoadForWallet(fromKey);
    if (character)
        character->SaveForWallet(toKey);
    return character;
}
} // namespace

// Expects a normalized address. The name is filled in only when it is blank.
void AppManager::AdoptWallet(const std::string& address)
{
    IsGuest = false;
    CurrentWalletAddress = address;
    Player->WalletAddress = address;
    Player->Username = Text::OrIfBlank(Player->Username, "PibboExplorer");
}

void AppManager::PerformKorvaneWalletLogin(const AuthSession& session, std::string_view address,
                                           std::int64_t balanceVelts)
{
    const std::string wallet = Normalized(address);
    // Both the token and the address are required; without them nothing has been changed yet.
    if (session.AccessToken.empty() || wallet.empty())
        return Log::Warning("[AppManager] Refused Korvane wallet login without verified server AuthSession.");
    if (ApiClient* api = ApiClient::Instance())
        api->SetSession(session);
    // A session without a profile must not go on under the key of whoever was signed in before.
    AccountKey.clear();
    ApplyAuthSession(session);
    // Follows the session's data, so the address of this login is the one that stays.
    AdoptWallet(wallet);
    // Keeps a key set by the session and falls back to the wallet only when there is none.
    AccountKey = Text::OrIfEmpty(AccountKey, "kvn:" + wallet);
    Player->Level = std::max(1, Player->Level);
    Log::Message("[AppManager] Verified Korvane Wallet login: {} ({})", wallet,
                 KorvaneWalletClient::FormatKvn(balanceVelts));
    FinishSignIn();
}

void AppManager::ApplyBoundWalletProfile(const std::optional<UserProfile>& profile, std::string_view address,
                                         std::int64_t balanceVelts)
{
    const std::string wallet = Normalized(address);
    if (wallet.empty())
        return;
    // Read before the profile and the wallet are applied, so that it still names where the
    // character has been saved until now.
    const std::string previousKey = CharacterSaveKey();
    if (profile)
        ApplyProfile(*profile);
    AdoptWallet(wallet);
    // Carries the character over to the wallet unless the wallet already has one.
    CopyCharacter(previousKey, wallet);
    Log::Message("[AppManager] Bound verified Korvane wallet {} ({})", wallet,
                 KorvaneWalletClient::FormatKvn(balanceVelts));
    // Loads the care data only now, when the account fields describe the bound wallet.
    if (PibboCareSystem* care = PibboCareSystem::Instance())
        care->LoadForCurrentAccount();
}

void AppManager::ResumeCachedWalletSession(std::string expectedAddress, Completion completion)
{
    Start(ResumeWalletRoutine(Normalized(expectedAddress)), std::move(completion));
}

// With no address or no signed-in session it returns false and leaves everything as it was. Once
// the check has been made and failed, the session is cleared and the wallet disconnected, so
// neither stays half signed in.
Routine<bool> AppManager::ResumeWalletRoutine(std::string address)
{
    const Ref<ApiClient> api = ApiClient::Instance();
    if (address.empty() || !api || !api->IsAuthenticated())
        co_return false;
    if (co_await AdoptStoredWalletSession(address))
    {
        FinishSignIn();
        co_return true;
    }
    api->ClearSession();
    if (KorvaneWalletClient* wallet = KorvaneWalletClient::Instance())
        wallet->Disconnect();
    co_return false;
}

// Asks the server for the profile first. If that fails or names another wallet, it renews the
// session once and checks again. The caller announces the login.
Routine<bool> AppManager::AdoptStoredWalletSession(std::string address)
{
    const auto me = co_await AuthClient::Me();
    if (HasWallet(me.Data, address))
    {
        ApplyProfile(*me.Data);
        AdoptWallet(address);
        co_return true;
    }
    const std::string refreshToken = ApiClient::Instance()->RefreshToken();
    if (refreshToken.empty())
        co_return false;
    const auto renewed = co_await AuthClient::Refresh(refreshToken);
    // The wallet is compared before AdoptSession runs, so a renewed session of another wallet is
    // refused without being installed.
    if (!renewed.Data || !HasWallet(renewed.Data->User, address) || !AdoptSession(renewed, "Session refresh"))
        co_return false;
    CurrentWalletAddress = address;
    co_return true;
}

bool AppManager::HasLegacyQuickWalletProgress(std::string_view legacyAddress) const
{
    const std::string legacy = Normalized(legacyAddress);
    // Either a saved character or care data under the old address is enough.
    return !legacy.empty() && (CharacterCreationData::HasWalletData(legacy) || Prefs::HasKey("PibboCare_" + legacy));
}

// Returns whether anything was moved. Empty or equal addresses end it at once, before the old
// address is forgotten.
bool AppManager::MigrateLegacyQuickWalletProgress(std::string_view legacyAddress, std::string_view verifiedAddress)
{
    const std::string legacy = Normalized(legacyAddress);
    const std::string verified = Normalized(verifiedAddress);
    if (legacy.empty() || verified.empty() || legacy == verified)
        return false;
    const auto character = CopyCharacter(legacy, verified);
    // The running game takes over the copy only if the verified wallet is the one in use;
    // otherwise it is just saved for later.
    if (character && Text::EqualsIgnoreCase(CurrentWalletAddress, verified))
    {
        CharacterData = character;
        ApplyCharacterData(character);
    }
    // The cosmetics call must stand first: with the character in front, a successful copy would
    // short-circuit the expression and skip it.
    const bool changed = PibboCareSystem::MigrateLegacyCosmeticsOnly(legacy, verified) || character;
    // Happens even when nothing was moved, so the old address is not kept for another attempt.
    if (KorvaneWalletClient* wallet = KorvaneWalletClient::Instance())
        wallet->ClearLegacyQuickWalletAddress();
    Log::Message("[AppManager] Migrated local appearance/cosmetics from legacy quick wallet {0} -> {1} (changed={2})",
                 legacy, verified, changed);
    return changed;
}
} // namespace ZuviQuest::Core
