#pragma once

#include "Engine/Scene/Node.h"

namespace App
{
/// Authors the animated rune-eyed wraith and its great portal under `parent` (a node "Rig" with the review timeline
/// on it), facing +z. Returns the rig.
Engine::Node& AuthorPortalMonsterRig(Engine::Node& parent);
} // namespace App
