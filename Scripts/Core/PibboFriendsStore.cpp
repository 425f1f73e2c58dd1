/*
 * Keeps the friend list as text in the preferences and changes it by rewriting it whole. AddFriend
 * and RemoveFriend parse the stored text with GetAll, alter the vector and hand it to Save;
 * nothing is held in memory between calls, so the preference is the only state. Addresses are
 * trimmed and lowered before they are stored and again when read, so a match does not depend on
 * how one was typed.
 */
#include "Scripts/Core/PibboFriendsStore.h"

#include "Engine/Core/Text.h"
#include "Engine/Storage/Preferences.h"

namespace ZuviQuest::Core
{
namespace
{
constexpr int ShortAddressLimit = 16;
constexpr int ShortHead = 8;
constexpr int ShortTail = 6;

/// A line break would split the stored line, and the bar separates the fields, so neither may stay.
std::string CleanNickname(std::string_view nickname)
{
    // Trimming comes last so that spaces made from line breaks at either end go too. A nickname of
    // nothing but bars and breaks ends up empty, which AddFriend treats as none given.
    return Text::Trim(Text::Replace(Text::Replace(Text::Replace(nickname, "|", ""), "\r", " "), "\n", " "));
}

std::string NormalisedAddress(std::string_view address)
{
    return Text::ToLower(Text::Trim(address));
}
} // namespace

bool PibboFriendsStore::AddFriend(std::string_view address, std::string_view nickname)
{
    const std::string normalised = NormalisedAddress(address);
    if (normalised.empty())
        return false;
    const std::string name = CleanNickname(nickname);
    std::vector<FriendEntry> friends = GetAll();
    auto existing = std::ranges::find_if(
        friends, [&](const FriendEntry& entry) { return Text::EqualsIgnoreCase(entry.Address, normalised); });
    // A blank nickname for a known address keeps the saved one, and the call still returns true. A
    // replaced entry keeps its place in the list.
    if (existing == friends.end())
        friends.push_back({normalised, name.empty() ? ShortAddr(normalised) : name});
    else if (!name.empty())
        *existing = {normalised, name};
    Save(friends);
    return true;
}

void PibboFriendsStore::RemoveFriend(std::string_view address)
{
    const std::string normalised = NormalisedAddress(address);
    if (normalised.empty())
        return;
    std::vector<FriendEntry> friends = GetAll();
    std::erase_if(friends, [&](const FriendEntry& entry) { return Text::EqualsIgnoreCase(entry.Address, normalised); });
    Save(friends);
}

std::vector<PibboFriendsStore::FriendEntry> PibboFriendsStore::GetAll()
{
    std::vector<FriendEntry> friends;
    for (const std::string& line : Text::Split(Prefs::GetString(PrefKey), "\n"))
    {
        // Only the first bar separates the fields; a later one would count as part of the
        // nickname.
        const std::size_t bar = line.find('|');
        if (Text::Trim(line).empty() || bar == std::string::npos || bar == 0)
            continue;
        const std::string address = NormalisedAddress(line.substr(0, bar));
        if (address.empty())
            continue;
        const std::string nickname = Text::Trim(line.substr(bar + 1));
        friends.push_back({address, nickname.empty() ? ShortAddr(address) : nickname});
    }
    return friends;
}

bool PibboFriendsStore::HasFriend(std::string_view address)
{
    const std::string trimmed = Text::Trim(address);
    if (trimmed.empty())
        return false;
    return std::ranges::any_of(
        GetAll(), [&](const FriendEntry& entry) { return Text::EqualsIgnoreCase(entry.Address, trimmed); });
}

std::string PibboFriendsStore::ShortAddr(std::string_view address)
{
    if (Text::Length(address) <= ShortAddressLimit)
        return std::string(address);
    // A 42-character address becomes 8 + 3 + 6 = 17 characters.
    return Text::Left(address, ShortHead) + "..." + Text::Right(address, ShortTail);
}

void PibboFriendsStore::Save(const std::vector<FriendEntry>& friends)
{
    std::vector<std::string> lines;
    for (const FriendEntry& entry : friends)
        lines.push_back(entry.Address + "|" + entry.Nickname);
    Prefs::SetString(PrefKey, Text::Join(lines, "\n"));
    Prefs::Save();
}
} // namespace ZuviQuest::Core
