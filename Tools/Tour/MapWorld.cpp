/*
 * Pictures the world map with a friend tracker, from above, in rain and at night, by changing the
 * camera, the player's place, the sandbox weather and the clock.
 */
#include "Sandbox/Services/Weather.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/Map/PibboGpsTrackerSystem.h"
#include "Tests/Support/App/Walking.h"
#include "Tools/Tour/Tour.h"

namespace Testing
{
TEST_P(Tour, MapWorld)
{
    constexpr double HourSeconds = 3600;
    EnterTown();
    CameraFollow& camera = *FindFirst<CameraFollow>();
    camera.ResetToNorth();
    const GeoPoint target = FromStart(-20, 300);
    PibboGpsTrackerSystem::TrackFriend("Sari", target.Latitude, target.Longitude);
    Shot("map-tracker");
    PibboGpsTrackerSystem::StopTracking();

    camera.EnterAerialMode();
    camera.FocusAerial({-70, 0, -30}, 150);
    Shot("map-from-above", 2);
    camera.ExitAerialMode();

    StandAt(FromStart(42, -62));
    Server().State<Sandbox::Weather>().Condition = "Hujan Lebat";
    Skip(4 * HourSeconds);
    Shot("map-rain", 40);
    Server().State<Sandbox::Weather>().Condition = "Cerah";
    // The skips add up, so the night picture lies more than 11 hours after the start.
    Skip(7 * HourSeconds);
    Shot("map-night", 40);
}
} // namespace Testing
