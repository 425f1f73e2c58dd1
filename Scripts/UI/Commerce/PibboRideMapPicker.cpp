#include "Scripts/UI/Commerce/PibboRideMapPicker.h"

namespace ZuviQuest::UI
{
bool PibboRideMapPicker::IsOpen()
{
    // TODO
    return false;
}

void PibboRideMapPicker::Open(std::string, std::optional<Core::PibboRidePoint>, std::optional<Core::PibboRidePoint>,
                              Core::PibboPath, Picked, Closed onClosed)
{
    // TODO
    if (onClosed)
        onClosed();
}

void PibboRideMapPicker::Close()
{
    // TODO
}
} // namespace ZuviQuest::UI
