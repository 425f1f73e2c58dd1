#include "Scripts/UI/Bag/PibboEvolutionModal.h"

namespace ZuviQuest::UI
{
void PibboEvolutionModal::Show(int, std::string, int, int)
{
    // TODO
}

void PibboEvolutionModal::Show()
{
    // TODO
}

bool PibboEvolutionModal::IsOpen()
{
    // TODO
    return {};
}
} // namespace ZuviQuest::UI
