#pragma once

#include "Scripts/Game.h"

/// The AR encounter field test: an operator-run test bed for tracking, surface placement, world anchors and a
/// diagnostic monster, in a scene of its own. Everything runs on the main thread on unscaled time, except where a
/// component says otherwise.
namespace ZuviQuest::ARRaid::Phase0
{
/// Where the player's eyes are: the main camera.
Camera* MainCamera();
} // namespace ZuviQuest::ARRaid::Phase0
