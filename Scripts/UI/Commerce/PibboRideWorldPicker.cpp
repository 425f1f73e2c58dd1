#include "Scripts/UI/Commerce/PibboRideWorldPicker.h"

namespace ZuviQuest::UI
{
bool PibboRideWorldPicker::IsOpen()
{
    // TODO
    return false;
}

void PibboRideWorldPicker::Open(std::string, std::optional<Core::PibboRidePoint>, Picked, Action onFar, Action onClosed)
{
    // TODO
    if (onFar)
        onFar();
    if (onClosed)
        onClosed();
}

void PibboRideWorldPicker::Close()
{
    // TODO
}
} // namespace ZuviQuest::UI
