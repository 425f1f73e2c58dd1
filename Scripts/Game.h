#pragma once

#include "Engine/Scene/Scene.h"

/// The game's areas. Inside any of them the engine and every other area are visible without qualification.
namespace ZuviQuest
{
// clang-format off
namespace Character {}
namespace Core {}
namespace Data {}
namespace Device {}
namespace Location {}
namespace Map {}
namespace Network {}
namespace UI {}
// clang-format on

using namespace Engine;
using namespace Character;
using namespace Core;
using namespace Data;
using namespace Device;
using namespace Location;
using namespace Map;
using namespace Network;
using namespace UI;
} // namespace ZuviQuest
