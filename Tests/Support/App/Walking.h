#pragma once

#include "Engine/Tiles/Geodesy.h"
#include "Platform/Desktop/SimulatedLocation.h"

/// Moves of the player through the real world. The game notices them only while the map is up, as on a phone.
namespace Testing
{
/// The running app's location device, for its accuracy, signal, permission and heading.
Platform::SimulatedLocation& Walker();

/// So many metres east and north of the default start position.
Engine::GeoPoint FromStart(double eastMeters, double northMeters);

/// Goes there frame by frame, then waits for the last reading.
void WalkTo(Engine::GeoPoint place, double metersPerSecond = Platform::SimulatedLocation::RunMetersPerSecond);

/// Arrives there in a few frames. A way of over 50 m lets as much time pass as a car would need, or the game would
/// take the reading for a glitch. A restarted app starts there too.
void StandAt(Engine::GeoPoint place);
} // namespace Testing
