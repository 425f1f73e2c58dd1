#pragma once

#include "Sandbox/Town/Town.h"

#include <cstdint>

/// The town is planned on straight streets, in metres from the square, and then bent onto the map.
namespace Sandbox::Town::Grid
{
/// A place on the straight plan.
struct Spot
{
    double U = 0;
    double V = 0;
};

Point Bend(Spot spot);
Spot Unbend(Point point);

/// Where street `index` runs, in either direction. The square lies between streets 0 and 1.
double Street(int index);
/// The last street at or before a plan coordinate: the block that holds it.
int BlockAt(double coordinate);

/// A number in 0..1 that depends only on its arguments.
double Chance(int a, int b, uint32_t draw);
} // namespace Sandbox::Town::Grid
