#pragma once

#include "Scripts/Game.h"

#include <functional>

namespace ZuviQuest::UI
{
/// A look at the planned ride route on the live map from the aerial camera, drawn at 168.
class PibboRideRoutePeek final : public Component
{
public:
    static bool IsOpen();
    static void Open(std::string title, std::string summary, std::function<void()> onClosed);
    static void Close();
};
} // namespace ZuviQuest::UI
