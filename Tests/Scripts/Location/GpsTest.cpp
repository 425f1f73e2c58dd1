/*
 * Feeds GPSLocationService with simulated device readings, usually one a second, and checks when
 * it moves the position, which status it shows and how it recovers. The fixture installs the
 * device first and creates the service on an inactive node, so a test can set permission, signal
 * or heading before SwitchOn starts tracking. Read moves the device north and lets a second pass,
 * and Moves gains an entry only if the service accepted the change. Time therefore matters
 * throughout: age limits, timeouts and speeds all follow from the number and length of the steps.
 */
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tiles/Geodesy.h"
#include "Platform/Desktop/SimulatedLocation.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Location/GpsFixPolicy.h"
#include "Tests/Support/WorldTest.h"

namespace Testing
{
namespace
{
using namespace ZuviQuest;
using Platform::SimulatedLocation;
using testing::ElementsAre;

class Gps : public WorldTest
{
protected:
    Gps()
    {
        // The flag tells whether the update came from the first fix. The length of Moves also
        // shows how many readings were accepted.
        Service.OnLocationUpdatedWithFix.Subscribe(this,
                                                   [this](const GpsLocation&, bool first) { Moves.push_back(first); });
    }

    void SwitchOn() { Service.GetNode().SetActive(true); }

    /// The next reading, a second later and so many metres further north.
    void Read(double meters, float accuracy = 5)
    {
        // Bearing 0 is north. The distance counts from the device's own position, which can differ
        // from the service's after a rejected reading.
        Device.Position = Travel(Device.Position, 0, meters);
        Device.AccuracyMeters = accuracy;
        Step(1, 1);
    }

    // Declared before Service so that the simulated device is installed by the time the service is
    // created.
    SimulatedLocation& Device = SimulatedLocation::Install();
    GPSLocationService& Service = Node::Create("Gps", false).Add<GPSLocationService>();
    /// For each reading that moved the position, whether it was the first.
    std::vector<bool> Moves;
};

TEST_F(Gps, ThePolicyDrawsItsLinesWhereItSays)
{
    // With the clock at 1000, a reading may be up to 30 seconds old or 5 seconds ahead, both
    // limits included: 970 and 1005 pass, 969.999 and 1005.001 do not. The poles and the date line
    // are valid, while an accuracy of zero or infinity is not.
    const std::tuple<double, double, float, double, bool> cases[] = {
        {90, -180, 5, 1000, true}, {90.001, 0, 5, 1000, false},   {NAN, 0, 5, 1000, false},
        {0, 0, 0, 1000, false},    {0, 0, Infinity, 1000, false}, {0, 0, 5, 970, true},
        {0, 0, 5, 969.999, false}, {0, 0, 5, 1005, true},         {0, 0, 5, 1005.001, false}};
    for (const auto& [latitude, longitude, accuracy, time, valid] : cases)
        EXPECT_EQ(GpsFixPolicy::IsValid(latitude, longitude, accuracy, time, 1000), valid) << latitude << " " << time;
    // An accuracy of exactly 30 m still counts as precise.
    EXPECT_EQ(GpsFixPolicy::Quality(30, 1000, 1000), GpsTrackingState::Precise);
    // One degree along the equator on a sphere of radius 6,371 km.
    EXPECT_NEAR(GPSLocationService::CalculateDistanceMeters(0, 0, 0, 1), 111'195, 1);
}

TEST_F(Gps, WalkingRaisesTheEventsInOrderAndSmoothsTheSpeed)
{
    std::string order;
    Service.OnGpsStatusChanged.Subscribe(this, [&](const std::string& text, bool) { order += text + ";"; });
    Service.OnSpeedUpdated.Subscribe(this, [&] { order += "speed;"; });
    Service.OnLocationUpdated.Subscribe(this, [&] { order += "location;"; });
    SwitchOn();
    // The status is announced before the speed, and the speed before the location. Listeners may
    // rely on that order.
    EXPECT_EQ(order, "Finding your location;GPS Akurat (±5m);speed;location;");
    Service.OnGpsStatusChanged.Unsubscribe(this);

    // At a true 10 m/s each reading closes 35% of the gap: 0.35 * 10 = 3.5, then 3.5 + 0.35 * 6.5
    // = 5.775, then 5.775 + 0.35 * 4.225 = 7.254.
    for (const float expected : {3.5f, 5.775f, 7.254f})
    {
        Read(10);
        EXPECT_NEAR(Service.CurrentSpeed(), expected, 1e-3);
    }
    EXPECT_THAT(Moves, ElementsAre(true, false, false, false));

    Device.HasSignal = false;
    RunFor(3);
    // Without readings the speed fades from 7.254 instead of dropping to zero at once.
    EXPECT_NEAR(Service.CurrentSpeed(), 4.25, 0.1);
    // 3 + 28 = 31 seconds since the last reading, just beyond the 30 seconds a reading stays
    // valid.
    Step(28, 1);
    EXPECT_EQ(Service.StatusText(), "Location signal lost");
    EXPECT_FALSE(Service.HasRealFix());

    Device.HasSignal = true;
    // The same place again brings the fix back but moves nothing, so Moves keeps its four entries.
    Read(0);
    EXPECT_TRUE(Service.HasPreciseFix());
    EXPECT_EQ(Moves.size(), 4);
}

TEST_F(Gps, JitterPoorReadingsAndJumpsDoNotMoveThePlayer)
{
    SwitchOn();
    // The distance needed to move grows with the uncertainty: between 2.3 and 2.5 m at ±8, but
    // between 8.9 and 9.1 m at ±20. Beyond ±30 even 20 m is ignored, and a 60 m leap within one
    // second is refused as a jump.
    const std::tuple<double, float, bool> cases[] = {{2.3, 8, false},  {2.5, 8, true},  {3.7, 8.5f, false},
                                                     {8.9, 20, false}, {9.1, 20, true}, {20, 30.9f, false},
                                                     {49.9, 5, true},  {60, 5, false}};
    for (const auto& [meters, accuracy, moves] : cases)
    {
        // Starts each case from where the service believes the player is, so that distances
        // ignored earlier do not add up.
        Device.Position = Service.CurrentPosition();
        Moves.clear();
        Read(meters, accuracy);
        EXPECT_EQ(!Moves.empty(), moves) << meters << " m at ±" << accuracy;
        // The shown accuracy is cut, not rounded: 30.9 appears as ±30.
        if (accuracy > 30)
            EXPECT_EQ(Service.StatusText(), "Akurasi Rendah (±30m) • Putar HP angka 8");
    }
    // The device still stands 60 m away, but two seconds have now passed since the last accepted
    // position. That makes 30 m/s, so the limit is on speed and a refused reading does not restart
    // its clock.
    Read(0);
    EXPECT_EQ(Moves.size(), 1) << "60 m in two seconds is no jump";
}

TEST_F(Gps, ARefusalEndsTrackingUntilTheNextRefresh)
{
    Device.UserPermission = SimulatedLocation::Permission::NeverAnswered;
    SwitchOn();
    // A pause while the question is open neither ends the wait nor starts it again: it still runs
    // out on the sixtieth second.
    TestWorld->SetPaused(true);
    TestWorld->SetPaused(false);
    Step(59, 1);
    EXPECT_EQ(Service.State(), GpsTrackingState::Searching);
    Step(1, 1);
    EXPECT_EQ(Service.StatusText(), "Allow location in device settings");

    Device.UserPermission = SimulatedLocation::Permission::GrantedWhenAsked;
    Device.IsSwitchedOn = false;
    // The refresh takes effect at once, as the new status is there without a step.
    Service.ForceRefreshLocation();
    EXPECT_EQ(Service.StatusText(), "Turn on device location");

    Device.IsSwitchedOn = true;
    // Switching the device back on is not noticed by itself. Tracking has ended and needs another
    // refresh.
    Step(3, 1);
    EXPECT_FALSE(Service.HasRealFix());
    Service.ForceRefreshLocation();
    EXPECT_TRUE(Service.HasRealFix());
}

TEST_F(Gps, ASlowOrFailedDeviceIsWaitedForAndRestarted)
{
    Device.StatusWhenStarted = Platform::LocationStatus::Initializing;
    SwitchOn();
    Step(60, 1);
    EXPECT_EQ(Service.StatusText(), "Searching for GPS satellites...");
    // Sixty seconds of waiting leave a single log entry, not one for each step.
    EXPECT_EQ(Logged.Count("Status=Initializing"), 1);

    Device.StatusWhenStarted = Platform::LocationStatus::Failed;
    Step(1, 1);
    EXPECT_EQ(Service.StatusText(), "Reconnecting GPS signal...");
    Device.StatusWhenStarted = Platform::LocationStatus::Running;
    // Nobody calls ForceRefreshLocation here: the service restarts a failed device on its own.
    Step(3, 1);
    EXPECT_TRUE(Service.HasPreciseFix());
}

TEST_F(Gps, PausingKeepsThePositionAndAManualOneIsNoFix)
{
    SwitchOn();
    Read(10);
    TestWorld->SetPaused(true);
    EXPECT_EQ(Service.StatusText(), "Location paused");
    EXPECT_FALSE(Service.HasRealFix() || Service.HasHeading() || Service.CurrentSpeed() > 0);
    // The pause clears fix, heading and speed but keeps the last position.
    EXPECT_EQ(Service.CurrentPosition(), Device.Position);

    TestWorld->SetPaused(false);
    Read(10);
    // Latitude 91 is out of range, so the call is ignored and the real fix stays.
    Service.SetManualLocation(91, 0);
    EXPECT_TRUE(Service.HasRealFix());
    Service.SetManualLocation(2, 3);
    EXPECT_FALSE(Service.HasRealFix());
    // The first fix, one walk before the pause, one after it and the accepted manual position. The
    // rejected one adds nothing.
    EXPECT_THAT(Moves, ElementsAre(true, false, false, false));
}

TEST_F(Gps, TheHeadingTurnsTheShortWay)
{
    // A negative heading means that the device has none.
    Device.Heading = -1;
    SwitchOn();
    Step();
    EXPECT_FALSE(Service.HasHeading());

    Device.Heading = 350;
    Step();
    Device.Heading = 10;
    Step(1, 0.2);
    // From 350 to 10 the short way is 20 degrees through north. After 0.2 seconds 14.55 of them
    // are done, and 350 + 14.55 wraps to 4.55.
    EXPECT_NEAR(Service.CurrentHeading(), 4.55, 0.01);
}

TEST_F(Gps, TheKeysWalkAsTheCameraSeesIt)
{
    // The camera looks straight down with the top of its picture to the east, so its right side,
    // where D leads, is south.
    Node::Create("Camera").SetRotation(Euler(90, 90, 0)).Add<Camera>();
    Input::Get().Push(KeyChanged{Key::D, true});
    Step(2, 1);
    // The key stays down, but while the player types it no longer walks. The 6 m come from the
    // first two seconds alone.
    Input::Get().IsTyping = true;
    Step(2, 1);
    EXPECT_NEAR(Device.Heading, 180, 0.01);
    EXPECT_NEAR(GreatCircleMeters(Device.Position, Travel(SimulatedLocation::DefaultPosition, 180, 6)), 0, 0.01);
}

TEST_F(Gps, ARecordedTrackIsWalkedAtItsOwnPace)
{
    Device.Follow(
        SimulatedLocation::ParseGpx(R"(<gpx><metadata><time>2020-01-01T00:00:00Z</time></metadata><trk><trkseg>
        <trkpt lat="0" lon="100"><ele>3</ele><time>2024-05-01T08:00:00Z</time></trkpt>
        <trkpt lat="oops" lon="100"/>
        <trkpt lon='100.001' lat='0'><time>2024-05-01T08:00:10Z</time></trkpt></trkseg></trk></gpx>)"));
    // The two good points are 10 seconds and 0.001 degrees apart, so 4 seconds cover 0.0004
    // degrees, due east.
    Step(4, 1);
    EXPECT_NEAR(Device.Position.Longitude, 100.0004, 1e-8);
    EXPECT_NEAR(Device.Heading, 90, 0.01);
    EXPECT_TRUE(SimulatedLocation::ParseGpx("not a track").empty());
}
} // namespace
} // namespace Testing
