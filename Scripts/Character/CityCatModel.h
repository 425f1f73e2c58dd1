#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::Character
{
/// Builds the ginger and white village cat, about 0.9 m high and facing +z, into an empty node. Its animator idles or
/// trots by the float "Speed".
void BuildCityCat(Node& root);
} // namespace ZuviQuest::Character
