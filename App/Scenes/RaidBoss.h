#pragma once

#include "Engine/Scene/Node.h"

namespace App
{
/// Authors the raid's boss under an inactive `scene`: a winged ghost that faces +z, with its clips, its colliders,
/// its crystal weakpoint and all of its behaviour.
Engine::Node& AuthorRaidBoss(Engine::Node& scene);
} // namespace App
