/*
 * Checks the friends list through its stored text, one "address|nickname" line per friend.
 * Addresses are trimmed and put in lower case before they are compared, so spelling variants find
 * the same friend.
 */
#include "Scripts/Core/PibboFriendsStore.h"

#include "Engine/Storage/Preferences.h"
#include "Tests/Support/App/Journey.h"

namespace Testing
{
namespace
{
using Store = PibboFriendsStore;
using FriendsStore = Journey;

std::string Stored()
{
    return Prefs::GetString(Store::PrefKey);
}

TEST_F(FriendsStore, AddsTrimmedLowerCaseAddressesAndRenamesOnlyWithANickname)
{
    EXPECT_FALSE(Store::AddFriend(" \t", "Nobody"));
    EXPECT_TRUE(Stored().empty());

    // The bar and the line break would split the stored record, so the bar is removed and the
    // break becomes a space, which leaves two spaces in the name.
    EXPECT_TRUE(Store::AddFriend("  KV1ABC  ", "Sa|ri\n Two"));
    EXPECT_TRUE(Store::HasFriend("kv1AbC "));
    EXPECT_FALSE(Store::HasFriend(""));
    EXPECT_EQ(Stored(), "kv1abc|Sari  Two");

    EXPECT_TRUE(Store::AddFriend("kv1abc", "  "));
    EXPECT_EQ(Stored(), "kv1abc|Sari  Two");
    EXPECT_TRUE(Store::AddFriend("KV1ABC", "Budi"));
    // A new friend without a nickname is named after the address, shortened to its first 8 and
    // last 6 characters.
    const std::string longAddress = "kv1" + std::string(40, 'q') + "xyz";
    EXPECT_TRUE(Store::AddFriend(longAddress, ""));
    const std::vector<Store::FriendEntry> friends = Store::GetAll();
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0].Nickname, "Budi");
    EXPECT_EQ(friends[1].Nickname, "kv1qqqqq...qqqxyz");
}

TEST_F(FriendsStore, SkipsMalformedLinesAndRemovesEveryCopy)
{
    // Lines with no address or no bar are skipped, and an empty nickname becomes the address.
    // Repeated addresses are kept when reading, hence three entries, and removal takes out both
    // copies.
    Prefs::SetString(Store::PrefKey, "kv1one|One\n|kv1bad\nnobar\n   \nkv1two|\nKV1ONE|Again");
    const std::vector<Store::FriendEntry> friends = Store::GetAll();
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_EQ(friends[1].Address, "kv1two");
    EXPECT_EQ(friends[1].Nickname, "kv1two");
    EXPECT_EQ(friends[2].Address, "kv1one");

    Store::RemoveFriend(" KV1One ");
    EXPECT_EQ(Stored(), "kv1two|kv1two");
    Store::RemoveFriend("");
    EXPECT_EQ(Stored(), "kv1two|kv1two");
}
} // namespace
} // namespace Testing
