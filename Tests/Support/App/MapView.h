#pragma once

#include "Engine/Core/Math.h"

namespace ZuviQuest::UI
{
class MapHudPanels;
}

namespace Testing
{
/// The scene's HUD host, or, where the scene has none, a bare one on a canvas of its own that carries what hangs from
/// the HUD's layout root.
ZuviQuest::UI::MapHudPanels& EnsureHudHost();

/// Tests see bare land unless they call this, before or after entering the map. It loads the sandbox's streets and
/// buildings for the rest of the test, and on the map it returns when all have arrived.
void ShowTown();

/// Switches the 3D world on by itself, with the screens hidden, and waits until the map stands on the first fix.
void EnterBareWorld();

/// Turns the map camera toward a point of the 3D world and taps where it is drawn; fails when it stays off screen.
void TapInWorld(Engine::Vec3 point);
} // namespace Testing
