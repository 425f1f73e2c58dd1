#pragma once

#include "Engine/Render/Sprite.h"
#include "Scripts/Game.h"

/// The shapes that the screens tint and stretch. Each is generated once per world, which holds it for as long as it
/// lives, so the references returned stay valid that long. Radii are in canvas units.
namespace ZuviQuest::UI::UiSprites
{
/// A white rounded rectangle to be sliced.
const SpritePtr& Rounded(int radius, bool topCornersOnly = false);
/// A vertical gradient to be sliced; the sheen lightens its top 42 %. Colours that round to the same bytes share one.
const SpritePtr& RoundedGradient(int radius, Color topColor, Color bottomColor, bool glossyTopSheen = false,
                                 bool topCornersOnly = false);
/// A white "V".
SpritePtr ChevronDown();

float DistToSegment(Vec2 p, Vec2 a, Vec2 b);
} // namespace ZuviQuest::UI::UiSprites
