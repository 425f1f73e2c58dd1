/*
 * Moves the simulated location device and then lets enough time pass for the game to take a
 * reading. Each move also writes its goal to the launch options, which the next launch reads.
 */
#include "Tests/Support/App/Walking.h"

#include "Engine/Core/Format.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Tests/Support/App/AppHarness.h"

namespace Testing
{
using Platform::SimulatedLocation;

namespace
{
constexpr double ReadingSeconds = 1.2;
constexpr double LongestBelievableStepMeters = 50;
constexpr double CarMetersPerSecond = 34;

void RememberForRestart(GeoPoint place)
{
    AppHarness::Current().Options.Settings.Set("location.at", Format("{0},{1}", place.Latitude, place.Longitude));
}
} // namespace

SimulatedLocation& Walker()
{
    return Service<SimulatedLocation>();
}

GeoPoint FromStart(double eastMeters, double northMeters)
{
    // North first, then east from there: `FromStart(30, 40)` goes 40 m on bearing 0 and then 30 m
    // on bearing 90.
    return Travel(Travel(SimulatedLocation::DefaultPosition, 0, northMeters), 90, eastMeters);
}

void WalkTo(GeoPoint place, double metersPerSecond)
{
    RememberForRestart(place);
    Walker().WalkTo(place, metersPerSecond);
    while (Walker().IsOnRoute())
        AppHarness::Current().Step();
    AppHarness::Current().RunFor(ReadingSeconds);
}

void StandAt(GeoPoint place)
{
    RememberForRestart(place);
    Walker().Follow({{place, 0}});

    const auto* gps = GPSLocationService::Instance();
    // Without a real fix there is no earlier position to jump from, so the distance counts as 0. A
    // jump of 500 m skips 1.2 + 500 / 34, about 15.9 s; one of 40 m skips 1.2 s.
    const double meters = gps && gps->HasRealFix() ? GreatCircleMeters(gps->CurrentPosition(), place) : 0;
    AppHarness::Current().Skip(ReadingSeconds +
                               (meters > LongestBelievableStepMeters ? meters / CarMetersPerSecond : 0));
    AppHarness::Current().Step(2);
}
} // namespace Testing
