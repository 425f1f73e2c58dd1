#include "Scripts/UI/Commerce/PibboRideRoutePeek.h"

namespace ZuviQuest::UI
{
bool PibboRideRoutePeek::IsOpen()
{
    // TODO
    return false;
}

void PibboRideRoutePeek::Open(std::string, std::string, std::function<void()> onClosed)
{
    // TODO
    if (onClosed)
        onClosed();
}

void PibboRideRoutePeek::Close()
{
    // TODO
}
} // namespace ZuviQuest::UI
