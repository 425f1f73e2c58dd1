/*
 * Decides whether a player name may be used and records which owner holds it, in a JSON store kept
 * in the preferences. Validate checks the form, the reserved words and the existing claims in that
 * order and stops at the first failure; Claim runs it again before writing. Names are compared by
 * a canonical key, so that look-alike spellings collide. The store is loaded on first use and then
 * shared in memory.
 */
#include "Scripts/Core/PibboUsernameRegistry.h"

#include "Engine/Core/Crypto.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/JsonRecord.h"
#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"
#include "Scripts/Core/PibboLocale.h"
#include "Scripts/Network/KorvaneWalletClient.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr int MinLength = 3;
constexpr int MaxLength = 18;
constexpr int TagLength = 4;
constexpr std::size_t DeviceIdDigits = 12;

constexpr std::array ReservedScamTokens{"admin",     "administrator", "official",        "support", "helpdesk",
                                        "moderator", "staff",         "owner",           "founder", "pibbogo",
                                        "korvane",   "escrow",        "verifier",        "system",  "root",
                                        "cspibbogo", "csofficial",    "customerservice", "devteam"};
// Names that count as taken from the start; EnsureLoaded gives each an owner of its own.
constexpr std::array SeededTakenNames{"BiboExplorer", "BerryStroll", "BiboRider", "KuroDriver", "BerryShopper"};

/// The letter that each digit passes for.
constexpr std::string_view DigitLookAlikes = "oi2eas6tb9";

struct ClaimRecord
{
    std::string DisplayName;
    std::string CanonicalKey;
    std::string OwnerId;
    std::int64_t ClaimedAtUnix = 0;
    JSON_FIELDS_EXACT(DisplayName, CanonicalKey, OwnerId, ClaimedAtUnix)
};

struct RegistryStore
{
    std::vector<ClaimRecord> Claims;
    JSON_FIELDS_EXACT(Claims)
};

/// Empty until first needed.
std::optional<RegistryStore>& Store()
{
    return Static<std::optional<RegistryStore>>();
}

// Gives owner ids one form, trimmed and in lower case, so that claims of the same owner match. An
// empty id means the current owner.
std::string SettleOwner(std::string_view ownerId)
{
    return ownerId.empty() ? PibboUsernameRegistry::GetCurrentOwnerId() : Text::ToLower(Text::Trim(ownerId));
}

// Each check answers with what is wrong with the trimmed name, or with nothing.

std::string CheckForm(const std::string& name)
{
    const int length = Text::Length(name);
    if (length == 0)
        return T("Character name cannot be empty", "Nama karakter tidak boleh kosong");
    if (length < MinLength)
        return Format(T("Minimum 3 characters ({0}/3)", "Minimal 3 karakter ({0}/3)"), length);
    if (length > MaxLength)
        return T("Maximum 18 characters", "Maksimal 18 karakter");
    // Starts at 0, which is no space, so the first character cannot count as the second of a pair.
    char32_t previous = 0;
    for (const char32_t c : Text::CodePoints(name))
    {
        if (c == ' ' && previous == ' ')
            return T("No consecutive spaces allowed", "Tidak boleh spasi ganda");
        if (!Text::IsAsciiLetter(c) && !Text::IsAsciiDigit(c) && c != '_' && c != ' ')
            return T("Use only A-Z, 0-9, space, or _", "Hanya huruf A-Z, angka 0-9, spasi, atau _");
        previous = c;
    }
    return {};
}

std::string CheckKey(const std::string& name)
{
    const std::string key = PibboUsernameRegistry::ToCanonicalKey(name);
    // The key leaves out spaces and underscores, so a name can pass the form check and fail here:
    // "a_b" has three characters, but its key "ab" has two.
    if (Text::Length(key) < MinLength)
        return T("Name is too short after normalization", "Nama terlalu pendek setelah normalisasi");
    // The reserved words go through the same conversion as the name, since "official" has the key
    // "officiai" and would not match as written. A word blocks the name wherever it occurs in the
    // key: "Adm1n_01" becomes "adminoi" and is refused for "admin".
    for (const char* word : ReservedScamTokens)
        if (Text::Contains(key, PibboUsernameRegistry::ToCanonicalKey(word)))
            return Format(T("Reserved name blocked ('{0}')", "Nama terlarang (anti-penyamaran: '{0}')"), word);
    return {};
}

// Only an equal key is a clash, and the owner's own claim is passed over, so a player can keep a
// name or change its spelling. "B1bo_Rider" has the key "biborider" and clashes with the seeded
// "BiboRider".
std::string CheckClaims(const std::string& name, std::string_view ownerId)
{
    PibboUsernameRegistry::EnsureLoaded();
    const std::string key = PibboUsernameRegistry::ToCanonicalKey(name);
    const std::string owner = SettleOwner(ownerId);
    for (const ClaimRecord& claim : Store()->Claims)
        if (claim.CanonicalKey == key && !Text::EqualsIgnoreCase(claim.OwnerId, owner))
            return Format(
                T("'{0}' is already taken or too similar to '{1}'!", "Nama '{0}' sudah dipakai / terlalu mirip '{1}'!"),
                name, claim.DisplayName);
    return {};
}
} // namespace

// A connected wallet's address comes first; otherwise a random device id is used. That id is saved
// as soon as it is made, so that later calls and later runs find the same owner.
std::string PibboUsernameRegistry::GetCurrentOwnerId()
{
    if (const KorvaneWalletClient* wallet = KorvaneWalletClient::Instance(); wallet && wallet->IsConnected())
        return Text::ToLower(Text::Trim(wallet->ConnectedAddress()));
    std::string id = Prefs::GetString(PrefDeviceOwnerKey);
    if (id.empty())
    {
        id = "dev_" + NewCompactUuid().substr(0, DeviceIdDigits);
        Prefs::SetString(PrefDeviceOwnerKey, id);
        Prefs::Save();
    }
    return id;
}

std::string PibboUsernameRegistry::GetIdentityTag()
{
    // An owner id that ends in "89ab" gives the tag "#89AB".
    return "#" + Text::ToUpper(Text::Right(GetCurrentOwnerId(), TagLength));
}

// Reduces a name to lower-case letters and digits and drops everything else. Both 'l' and '1'
// become 'i', and '0' becomes 'o', while 2, 6 and 9 stay digits: "Be11y 0" gives "beiiyo".
std::string PibboUsernameRegistry::ToCanonicalKey(std::string_view rawName)
{
    std::string key;
    for (const char c : Text::ToLower(rawName))
    {
        if (c >= 'a' && c <= 'z')
            key += c == 'l' ? 'i' : c;
        else if (c >= '0' && c <= '9')
            key += DigitLookAlikes[std::size_t(c - '0')];
    }
    return key;
}

bool PibboUsernameRegistry::Validate(std::string_view rawName, std::string_view ownerId, std::string& errorMessage,
                                     std::string& okMessage)
{
    // Form and claims are judged on the trimmed name, the same text that Claim stores. On return
    // exactly one of the two messages is filled.
    const std::string name = Text::Trim(rawName);
    okMessage.clear();
    errorMessage = CheckForm(name);
    if (errorMessage.empty())
        errorMessage = CheckKey(name);
    if (errorMessage.empty())
        errorMessage = CheckClaims(name, ownerId);
    if (errorMessage.empty())
        okMessage = T("Unique name available  •  ID ", "Nama unik tersedia  •  ID ") + GetIdentityTag();
    return errorMessage.empty();
}

bool PibboUsernameRegistry::Claim(std::string_view rawName, std::string_view ownerId, std::string& errorMessage)
{
    std::string okMessage;
    if (!Validate(rawName, ownerId, errorMessage, okMessage))
        return false;
    const std::string owner = SettleOwner(ownerId);
    // The store is present here, because a successful Validate has been through CheckClaims, which
    // loads it.
    std::vector<ClaimRecord>& claims = Store()->Claims;
    // An owner holds one name at a time, so the new claim frees the old name for others. This
    // comes after validation, so a refused name leaves the old claim in place.
    std::erase_if(claims, [&](const ClaimRecord& claim) { return Text::EqualsIgnoreCase(claim.OwnerId, owner); });
    claims.push_back({Text::Trim(rawName), ToCanonicalKey(rawName), owner, Time::UnixSeconds()});
    Save();
    return true;
}

void PibboUsernameRegistry::EnsureLoaded()
{
    if (Store())
        return;
    // Preferences that are empty or cannot be read as a store give an empty one.
    Store() = FromJson<RegistryStore>(Prefs::GetString(PrefRegistryKey)).Value.value_or(RegistryStore());
    std::vector<ClaimRecord>& claims = Store()->Claims;
    for (std::size_t i = 0; i < SeededTakenNames.size(); ++i)
    {
        const std::string key = ToCanonicalKey(SeededTakenNames[i]);
        // Once a claim has been saved, the seeded names are in the stored list too; looking for
        // the key first keeps them from being added again on each load. Their claim time stays 0.
        if (std::ranges::find(claims, key, &ClaimRecord::CanonicalKey) == claims.end())
            claims.push_back({SeededTakenNames[i], key, "peer_system_" + std::to_string(i)});
    }
}

void PibboUsernameRegistry::Save()
{
    // Without a loaded store there is nothing to write, and what the preferences hold is left as
    // it is.
    if (!Store())
        return;
    Prefs::SetString(PrefRegistryKey, ToJson(*Store()));
    Prefs::Save();
}
} // namespace ZuviQuest::Core
