#pragma once

#include "Engine/Core/Math.h"

#include <span>

namespace ZuviQuest::ARRaid::Phase0
{
/// Whether a test's rectangular footprint lies inside a detected plane's outline. Points are (x, z) in the plane's
/// local space; an outline is a polygon in order, a rectangle exactly four corners. Stateless.
namespace SurfaceFootprint
{
/// The rectangle lies strictly inside the polygon: no corner on or outside the outline, no outline vertex inside the
/// rectangle, no outline edge crossing or touching it.
bool Contains(std::span<const Engine::Vec2> polygon, std::span<const Engine::Vec2> rectangle);
/// Strictly inside; a point on the outline is outside.
bool Inside(std::span<const Engine::Vec2> polygon, Engine::Vec2 point);
/// The segments a-b and c-d share at least one point.
bool Crosses(Engine::Vec2 a, Engine::Vec2 b, Engine::Vec2 c, Engine::Vec2 d);
float Cross(Engine::Vec2 a, Engine::Vec2 b);
bool Finite(Engine::Vec2 point);
} // namespace SurfaceFootprint
} // namespace ZuviQuest::ARRaid::Phase0
