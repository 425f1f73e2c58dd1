#pragma once

#include "Engine/Render/Sprite.h"
#include "Scripts/Game.h"

namespace ZuviQuest::UI::PibboAssets
{
/// The shipped picture at a path such as "PibboGo/Icon_Map", loaded once per world, which holds it for as long as it
/// lives, so the reference returned stays valid that long; null when there is none.
const SpritePtr& LoadSprite(std::string_view resourcePath);
/// The first of the two that exists.
const SpritePtr& LoadSprite(std::string_view resourcePath, std::string_view fallbackPath);
} // namespace ZuviQuest::UI::PibboAssets
