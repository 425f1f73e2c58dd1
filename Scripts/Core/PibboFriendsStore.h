#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Core
{
/// The friends saved on this device, as chain addresses with a nickname, in the order they were added. The list is
/// saved at once on every change, one friend a line as "address|nickname".
class PibboFriendsStore
{
public:
    static constexpr std::string_view PrefKey = "pibbogo.social.friends.v1";

    struct FriendEntry
    {
        std::string Address; ///< Lower case.
        std::string Nickname;
    };

    /// False, with nothing changed, for a blank address. A friend already saved takes a non-blank nickname; a new one
    /// is appended with the nickname or, without one, the short address. Bars and line breaks leave the nickname.
    static bool AddFriend(std::string_view address, std::string_view nickname);
    /// Every entry of that address, in any letter case; nothing for a blank one.
    static void RemoveFriend(std::string_view address);
    /// Lines without a bar, or that begin with one, are skipped, and so disappear at the next save.
    static std::vector<FriendEntry> GetAll();
    /// Ignores case; false for a blank address.
    static bool HasFriend(std::string_view address);
    /// Up to 16 characters as it is, else the first 8, "..." and the last 6.
    static std::string ShortAddr(std::string_view address);
    /// Writes the list whole and flushes the preferences at once.
    static void Save(const std::vector<FriendEntry>& friends);
};
} // namespace ZuviQuest::Core
