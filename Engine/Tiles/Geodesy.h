#pragma once

#include "Engine/Tiles/GeoPoint.h"

/// Measuring on a sphere of radius 6,371 km.
namespace Engine
{
double GreatCircleMeters(GeoPoint from, GeoPoint to);
/// The direction in which the shortest way sets out: degrees clockwise from north, 0..360.
double BearingDegrees(GeoPoint from, GeoPoint to);
/// Where one arrives by setting out on a bearing and going straight for so many metres.
GeoPoint Travel(GeoPoint from, double bearingDegrees, double meters);
} // namespace Engine
