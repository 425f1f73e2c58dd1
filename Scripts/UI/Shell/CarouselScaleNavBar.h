#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The bottom dock.
class CarouselScaleNavBar final : public Component
{
    // TODO
};
} // namespace ZuviQuest::UI
