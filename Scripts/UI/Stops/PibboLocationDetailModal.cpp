#include "Scripts/UI/Stops/PibboLocationDetailModal.h"

namespace ZuviQuest::UI
{
bool PibboLocationDetailModal::IsOpen()
{
    // TODO
    return {};
}
} // namespace ZuviQuest::UI
