#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Character
{
/// Builds a model into an empty node. An empty function means that there is no such model.
using ModelTemplate = std::function<void(Node& root)>;

/// Scales a model to be that high and puts it on its parent's origin. A creature of the rig builder gets its usual
/// scale; any other model is measured by its enabled renderers, and keeps its scale when it has none.
void NormalizeAndGroundModel(Node& model, float targetHeight);
} // namespace ZuviQuest::Character
