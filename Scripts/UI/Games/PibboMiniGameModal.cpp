#include "Scripts/UI/Games/PibboMiniGameModal.h"

namespace ZuviQuest::UI
{
bool PibboMiniGameModal::IsOpen()
{
    // TODO
    return {};
}

void PibboMiniGameModal::Show(GameKind, const std::string&, std::function<void()>)
{
    // TODO
}
} // namespace ZuviQuest::UI
