#pragma once

#include "Engine/Render/Bitmap.h"

#include <string_view>

namespace Sandbox::Town
{
/// A painted photo of one of the town's places, `width` by `height`: "fountain" is the square's fountain among
/// pastel houses, "harbour" a kopi stall on a pier by the sea, and any other name a park with trees and a path.
Engine::Bitmap PaintPostcard(std::string_view place, int width, int height);
} // namespace Sandbox::Town
