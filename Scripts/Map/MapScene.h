#pragma once

#include "Engine/Render/Material.h"
#include "Scripts/Game.h"

/// What the local things on the map ask of the scene around them.
namespace ZuviQuest::Map::MapScene
{
/// The avatar's node: the player's creature, else the first movement component; null while the map is hidden. Only a
/// world without the avatar's visuals takes the first procedural animator.
Node* FindAvatar();
/// A screen or sheet that a tap meant for the map would reach through: a coordinated modal, a HUD sheet, the mini-game,
/// the gacha, the stop card, the evolution card, the radar or the commerce hub.
bool IsAnyScreenOpen();
/// A toon material with its ink line, or a lit one where the toon shader is missing.
MaterialPtr ToonMaterial(Color color);
} // namespace ZuviQuest::Map::MapScene
