#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
/// The rules for character names, and the record of the names claimed on this device. Nothing goes to a server.
class PibboUsernameRegistry
{
public:
    static constexpr auto PrefRegistryKey = "pibbogo.username.registry_v1";
    static constexpr auto PrefDeviceOwnerKey = "pibbogo.username.owner_id_v1";

    /// The connected wallet's address, or else an id that is made once for the device.
    static std::string GetCurrentOwnerId();
    /// "#" and the last four characters of the current owner, in upper case.
    static std::string GetIdentityTag();
    /// What names that look alike have in common: "BiboExpl0rer" and "bibo explorer" have the same key.
    static std::string ToCanonicalKey(std::string_view rawName);

    /// Whether the owner (the current one when empty) may claim the name. Exactly one of the two messages is filled,
    /// in the current language.
    static bool Validate(std::string_view rawName, std::string_view ownerId, std::string& errorMessage,
                         std::string& okMessage);
    /// Validates the name and records it in place of the owner's earlier claim.
    static bool Claim(std::string_view rawName, std::string_view ownerId, std::string& errorMessage);

    /// An unreadable stored registry counts as an empty one.
    static void EnsureLoaded();
    static void Save();
};
} // namespace ZuviQuest::Core
