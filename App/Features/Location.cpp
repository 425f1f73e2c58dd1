/*
 * Supplies a simulated position and an optional recorded route from the settings, and adds the
 * location and weather services to the world map. A setting that cannot be used throws while the
 * devices are provided, rather than giving way to a default.
 */
#include "App/Feature.h"
#include "Engine/Core/Settings.h"
#include "Engine/Storage/Files.h"
#include "Platform/Desktop/DesktopShell.h"
#include "Platform/Desktop/SimulatedLocation.h"
#include "Scripts/Location/GPSLocationService.h"
#include "Scripts/Location/WeatherService.h"

namespace App
{
using Platform::SimulatedLocation;

namespace
{
GeoPoint StartPosition()
{
    if (const auto position = SimulatedLocation::ParsePosition(Settings::Text("location.at")))
        return *position;
    throw std::runtime_error("location.at must be a latitude and a longitude in degrees, such as 1.1262,104.0464");
}

std::vector<Platform::RouteLeg> RecordedRoute()
{
    const auto path = Settings::Text("location.gpx");
    // An empty setting means that no route is wanted, which is no error; a path that is set must
    // lead to a readable file with track points.
    if (path.empty())
        return {};
    if (!Files::Exists(path))
        throw std::runtime_error("location.gpx: there is no file " + path);
    const auto text = Files::Read(path);
    if (!text)
        throw std::runtime_error("location.gpx: the file " + path + " cannot be read");
    auto route = SimulatedLocation::ParseGpx(*text);
    if (route.empty())
        throw std::runtime_error("location.gpx: no track points could be read from " + path);
    return route;
}

void ProvideWalker()
{
    // The start position is needed even when a route is set, since the install takes it before the
    // route is read.
    SimulatedLocation::Install(StartPosition()).Follow(RecordedRoute());
    Platform::DesktopShell::Instance()->DescribeKeys("W A S D", "Walk; with Shift, run");
}

void Author(MainScene& scene)
{
    scene.WorldMap.AddChild("GPSLocationService").Add<GPSLocationService>();
    scene.WorldMap.AddChild("WeatherService").Add<WeatherService>();
}
} // namespace

Feature LocationFeature()
{
    return {.ProvideDevices = ProvideWalker, .Author = Author};
}
} // namespace App
