#include "Scripts/UI/Stops/PibboStopModal.h"

namespace ZuviQuest::UI
{
bool PibboStopModal::IsOpen()
{
    // TODO
    return {};
}
} // namespace ZuviQuest::UI
