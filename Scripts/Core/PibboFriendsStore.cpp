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

std::string CleanNickname(std::string_view nickname)
{
    return Text::Trim(Text::Replace(nickname, "|", ""));
}
} // namespace

bool PibboFriendsStore::AddFriend(std::string_view address, std::string_view nickname)
{
    const std::string normalised = Text::ToLower(Text::Trim(address));
    if (normalised.empty())
        return false;
    const std::string name = CleanNickname(nickname);
    std::vector<FriendEntry> friends = GetAll();
    auto existing = std::ranges::find_if(
        friends, [&](const FriendEntry& entry) { return Text::EqualsIgnoreCase(entry.Address, normalised); });
    if (existing == friends.end())
        friends.push_back({normalised, name.empty() ? ShortAddr(normalised) : name});
    else if (!name.empty())
        existing->Nickname = name;
    SaveAll(friends);
    return true;
}

std::vector<PibboFriendsStore::FriendEntry> PibboFriendsStore::GetAll()
{
    std::vector<FriendEntry> friends;
    for (const std::string& line : Text::SplitNonEmpty(Prefs::GetString(PrefKey), "\n"))
    {
        const std::size_t bar = line.find('|');
        const std::string address = Text::ToLower(Text::Trim(line.substr(0, bar)));
        if (address.empty())
            continue;
        const std::string nickname = bar == std::string::npos ? "" : Text::Trim(line.substr(bar + 1));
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
    return Text::Left(address, ShortHead) + "..." + Text::Right(address, ShortTail);
}

void PibboFriendsStore::SaveAll(const std::vector<FriendEntry>& friends)
{
    std::vector<std::string> lines;
    for (const FriendEntry& entry : friends)
        lines.push_back(entry.Address + "|" + entry.Nickname);
    Prefs::SetString(PrefKey, Text::Join(lines, "\n"));
    Prefs::Save();
}
} // namespace ZuviQuest::Core
