#include "Scripts/UI/Menu/PibboRadialHoldMenu.h"

namespace ZuviQuest::UI
{
bool PibboRadialHoldMenu::IsOpen()
{
    // TODO
    return {};
}
} // namespace ZuviQuest::UI
