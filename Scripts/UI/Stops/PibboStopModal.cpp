#include "Scripts/UI/Stops/PibboStopModal.h"

namespace ZuviQuest::UI
{
bool PibboStopModal::IsOpen()
{
    // TODO
    return {};
}
void PibboStopModal::Show(std::string, bool, std::optional<Vec3>, std::optional<std::string>)
{
    // TODO
}
} // namespace ZuviQuest::UI
