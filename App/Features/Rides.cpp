#include "App/Feature.h"
#include "Engine/Core/Settings.h"
#include "Scripts/Core/Commerce/PibboRideLive.h"
#include "Scripts/Core/Commerce/PibboRideLiveSwitch.h"

namespace App
{
namespace
{
/// With "rides.demoRides" the scene carries the switch that turns rides into local demonstrations.
void AuthorSwitch(MainScene& scene)
{
    if (Settings::Bool("rides.demoRides"))
        scene.Frame.AddChild("PibboRideLiveSwitch").Add<PibboRideLiveSwitch>(false);
}
} // namespace

Feature RidesFeature()
{
    return {.Author = AuthorSwitch, .AfterScene = [] { PibboRideLive::Bootstrap(); }};
}
} // namespace App
