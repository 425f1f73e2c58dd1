/*
 * Checks the rules behind the social sheet and the main menu, mostly as static functions that need
 * no screen: friend addresses and positions, whose line a chat message is, where a line is sent,
 * and how times are shown. The cases are tables of inputs and expected results, chosen to lie on
 * both sides of a limit or to differ in one input. One test does start the menu's object, to see
 * how it behaves without a canvas.
 */
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Network/Dtos/VoiceDtos.h"
#include "Scripts/UI/Menu/PibboMainMenuAndQuickHud.h"
#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
using namespace ZuviQuest;

namespace
{
using Shell = PibboMainMenuAndQuickHud;

class SocialRules : public WorldTest
{};

TEST_F(SocialRules, AnExplorersFriendAddressPadsItsIdToTwentyFourCharacters)
{
    // "peer_abcd" has 9 characters, so 15 zeros fill it up to 24 after the prefix. A longer id is
    // kept whole, as the 30 characters in the next check show.
    EXPECT_EQ(Shell::FriendAddressForPeer("peer_abcd"), "kv1peer_abcd000000000000000");
    EXPECT_EQ(Shell::FriendAddressForPeer(std::string(30, 'z')), "kv1" + std::string(30, 'z'));
}

TEST_F(SocialRules, AnUnlistedFriendAlwaysLandsOnTheSameSpotNearby)
{
    const GeoPoint origin{1.126184, 104.046382};
    for (const std::string address : {"kv1aaaa", "kv1bbbbbbbbbbbbbbbbbbbb", "kv1zz"})
    {
        const GeoPoint target = Shell::DerivedFriendTarget(address, "Sari", origin);
        // With an address present the name has no influence, so renaming a friend does not move
        // the spot.
        EXPECT_EQ(target, Shell::DerivedFriendTarget(address, "Other name", origin));
        const float metres = GPSLocationService::CalculateDistanceMeters(origin, target);
        EXPECT_GE(metres, 44.9f) << address;
        EXPECT_LE(metres, 224.1f) << address;
    }
    // Both calls share the same address and origin, so only the name can tell the two spots apart.
    EXPECT_NE(Shell::DerivedFriendTarget("", "Sari", origin), Shell::DerivedFriendTarget("", "Budi", origin));
}

TEST_F(SocialRules, OwnLinesAreKnownByNameLocalMarkOrTheVoiceName)
{
    struct Case
    {
        const char* Id;
        const char* Sender;
        const char* VoiceName;
        bool Own;
    };
    // The first case differs from the player's name only in capitals. "Pibbo APK" counts as the
    // player's own through the local id, not through the matching voice name, because with the id
    // "m3" the same pair is refused.
    for (const Case& c :
         {Case{"m1", "citizenEXPLORER", "", true}, Case{"local_1773111600000", "Pibbo APK", "Pibbo APK", true},
          Case{"m2", "Pibbo 9f3c", "Pibbo 9f3c", true}, Case{"m3", "Pibbo APK", "Pibbo APK", false},
          Case{"m4", "Sari", "Pibbo 9f3c", false}})
        EXPECT_EQ(Shell::IsOwnChatLine(c.Id, c.Sender, "CitizenExplorer", c.VoiceName), c.Own) << c.Id;
}

TEST_F(SocialRules, ADirectLineGoesOnlyIntoThatFriendsRoom)
{
    using Route = Shell::ChatLineRoute;
    // A line goes out only in a direct room with exactly this peer. Another room, or another
    // friend's, holds it back, and so does a connection still being made. With neither a
    // connection nor a join under way it stays local.
    const std::string peer = "kv1friend000000000000000";
    EXPECT_EQ(Shell::RouteDirectLine(true, false, VoiceRoomType::Dm, peer, peer), Route::OwnRoom);
    EXPECT_EQ(Shell::RouteDirectLine(true, false, VoiceRoomType::Proximity, "", peer), Route::HoldWhileJoining);
    EXPECT_EQ(Shell::RouteDirectLine(true, false, VoiceRoomType::Dm, "kv1someoneelse0000000000", peer),
              Route::HoldWhileJoining);
    EXPECT_EQ(Shell::RouteDirectLine(false, true, VoiceRoomType::None, "", peer), Route::HoldWhileJoining);
    EXPECT_EQ(Shell::RouteDirectLine(false, false, VoiceRoomType::None, "", peer), Route::LocalOnly);
}

TEST_F(SocialRules, ARoomTabsLineGoesOnlyIntoARoomOfItsKind)
{
    using Route = Shell::ChatLineRoute;
    // Being connected is checked before the kind of room: the last case has matching kinds but no
    // connection, and the line stays local. When connected, a room of another kind holds the line
    // instead of receiving it.
    const struct
    {
        bool Connected;
        const char* RoomType;
        const char* TabRoomType;
        Route Expected;
    } cases[] = {{true, "proximity", "proximity", Route::OwnRoom},
                 {true, "group", "group", Route::OwnRoom},
                 {true, "proximity", "group", Route::HoldWhileJoining},
                 {true, "dm", "proximity", Route::HoldWhileJoining},
                 {true, "seminar", "group", Route::HoldWhileJoining},
                 {false, "", "group", Route::LocalOnly},
                 {false, "group", "group", Route::LocalOnly}};
    for (const auto& c : cases)
        EXPECT_EQ(Shell::RouteRoomLine(c.Connected, FromWord<VoiceRoomType>(c.RoomType),
                                       FromWord<VoiceRoomType>(c.TabRoomType)),
                  c.Expected)
            << c.RoomType << " for " << c.TabRoomType;
}

TEST_F(SocialRules, WithoutACanvasTheMenuAndTheSheetLeaveNoScreenRegistered)
{
    // The coordinator and the shell are both started, and a frame runs, before the instance is
    // used. The refusals below therefore come from the absent canvas.
    PibboModalCoordinator::Bootstrap();
    Shell::Bootstrap();
    Step();
    Shell::Instance()->ShowMainMenu();
    EXPECT_FALSE(Shell::IsMainMenuOpen());
    Shell::Instance()->ShowSocialHalfSheet(Shell::SocialTab::Friends);
    EXPECT_FALSE(Shell::IsSocialSheetOpen());
    EXPECT_FALSE(PibboModalCoordinator::IsAnyModalOpen());
}

TEST_F(SocialRules, ARoundedBoxCutsItsCornersOnly)
{
    struct Case
    {
        int X, Y;
        bool Inside;
    };
    // The box of the grid icon's lower-left square: 32 by 32 at (12, 12), corners of radius 9.
    for (const Case& c : {Case{12, 12, false}, Case{15, 15, true}, Case{12, 28, true}, Case{43, 43, false},
                          Case{43, 28, true}, Case{44, 28, false}, Case{28, 11, false}})
        EXPECT_EQ(Shell::InRoundedBox(c.X, c.Y, 12, 12, 32, 32, 9), c.Inside) << c.X << "," << c.Y;
}

TEST_F(SocialRules, ChatTimesOfAFullDateBecomeLocalHoursAndMinutes)
{
    EXPECT_EQ(Shell::ChatTimeText("12:34"), "12:34");
    // The time is given in UTC and shown seven hours later, in the local zone that the test runs
    // with. Text that is not a full date passes through unchanged, as the cases before and after
    // show.
    EXPECT_EQ(Shell::ChatTimeText("2026-03-10T03:05:00Z"), "10:05");
    EXPECT_EQ(Shell::ChatTimeText("yesterday evening"), "yesterday evening");
}
} // namespace
} // namespace Testing
