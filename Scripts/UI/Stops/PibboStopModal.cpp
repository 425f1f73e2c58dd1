#include "Scripts/UI/Stops/PibboStopModal.h"

namespace ZuviQuest::UI
{
bool PibboStopModal::IsOpen()
{
    // TODO
    return {};
}
} // namespace ZuviQuest::UI

namespace ZuviQuest::UI
{
void PibboStopModal::Show(const std::string&, bool, std::optional<Vec3>, const std::string&)
{
    // TODO
}
} // namespace ZuviQuest::UI
