#include "Scripts/UI/Games/PibboGachaModal.h"

namespace ZuviQuest::UI
{
bool PibboGachaModal::IsOpen()
{
    // TODO
    return {};
}
} // namespace ZuviQuest::UI
