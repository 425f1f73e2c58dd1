/*
 * Tracks friends and rides from the map and checks the pill's text, the beacon's place, the
 * arrival sound and the stored sharing switch. The Tracking fixture launches and enters the map;
 * its tests call the tracker's static functions and read the outcome from the scene and the shared
 * instance. A new target replaces the one before, so one test can run through several.
 */
#include "Engine/Audio/Audio.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Core/AppManager.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Tests/Support/App/Journey.h"
#include "Tests/Support/App/SignIn.h"
#include "Tests/Support/App/Walking.h"

namespace Testing
{
namespace
{
using Tracker = PibboGpsTrackerSystem;

class Tracking : public Journey
{
protected:
    void SetUp() override
    {
        Launch();
        EnterMap();
    }

    static void Track(GeoPoint place) { Tracker::TrackFriend(" Sari ", place.Latitude, place.Longitude); }
    static Node* Beacon() { return FindNode("PibboGpsTrackerBeacon3D"); }
};

TEST_F(Tracking, ThePillTellsDistanceAndDirection)
{
    // Metres are rounded before the unit changes: 999.6 shows as 1000 m, while 1000 west and 1000
    // north make 1414 m, shown as 1.4 km. The letters are Indonesian compass initials, and 10 west
    // of 100 north still counts as U.
    const std::pair<GeoPoint, const char*> cases[] = {
        {{1.1285, 104.054}, "885 m  •  T"},
        {FromStart(0, -999.6), "1000 m  •  S"},
        {FromStart(-1000, 1000), "1.4 km  •  BL"},
        {FromStart(-10, 100), "100 m  •  U"},
    };
    for (const auto& [place, text] : cases)
    {
        Track(place);
        ExpectText(text);
        // A friend farther off than 45 units has the beacon held at that distance, in the friend's
        // direction.
        EXPECT_NEAR(Length(Flat(Beacon()->Position())), 45, 0.01f);
    }
    EXPECT_EQ(Tracker::Instance()->TargetName(), "Sari");
    EXPECT_TRUE(CanTap(Named{"PibboGpsTrackerHudPill/RideBtn"}));

    // A blank name falls back to Target, and this beacon stands on the given spot itself with only
    // its height replaced.
    Tracker::TrackPibboRide(" ", 0, 0, Vec3(-300, 9, 0));
    ExpectText("Target");
    ExpectText("300 m  •  B");
    EXPECT_EQ(Beacon()->Position(), Vec3(-300, 0.08f, 0));
    EXPECT_FALSE(CanTap(Named{"PibboGpsTrackerHudPill/RideBtn"}));

    Tap(Named{"PibboGpsTrackerHudPill/StopBtn"});
    ExpectNoText("300 m");
    EXPECT_FALSE(Beacon());
}

TEST_F(Tracking, AModalHidesThePillAndLeavingTheMapHidesTheBeacon)
{
    Track(FromStart(100, 0));
    PressBack();
    EXPECT_FALSE(FindNode("PibboGpsTrackerHudPill"));
    EXPECT_TRUE(Beacon());
    PressBack();
    ExpectText("100 m  •  T");

    AppManager::Instance()->OpenBag();
    Step();
    EXPECT_FALSE(Beacon());
}

TEST_F(Tracking, ArrivalIsAnnouncedOnce)
{
    Track(FromStart(0, 20));
    int chimes = 0;
    Audio::Get().Output()->OnOneShot.Subscribe(this, [&](const std::string& clip) { chimes += clip == "SFX_Coin"; });
    WalkTo(FromStart(0, 10));
    RunFor(1);
    EXPECT_EQ(chimes, 0);
    // Ten metres short stayed silent; four metres short must chime once, and tracking goes on.
    WalkTo(FromStart(0, 16));
    RunFor(3);
    EXPECT_EQ(chimes, 1);
    EXPECT_TRUE(Tracker::Instance()->IsTracking());
}

TEST_F(Journey, SharingMyPositionIsOnUntilSwitchedOff)
{
    EXPECT_TRUE(Tracker::ShareMyGpsWithFriends());
    Tracker::SetShareMyGpsWithFriends(false);
    Restart();
    EXPECT_FALSE(Tracker::ShareMyGpsWithFriends());
}
} // namespace
} // namespace Testing
