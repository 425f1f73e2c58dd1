#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The bag screen.
class BagModalView final : public Component
{
public:
    void Show(bool visible);
};
} // namespace ZuviQuest::UI
