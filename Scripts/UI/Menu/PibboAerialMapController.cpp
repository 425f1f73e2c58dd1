#include "Scripts/UI/Menu/PibboAerialMapController.h"

namespace ZuviQuest::UI
{
bool PibboAerialMapController::IsOpen()
{
    // TODO
    return {};
}

void PibboAerialMapController::Open()
{
    // TODO
}
} // namespace ZuviQuest::UI
