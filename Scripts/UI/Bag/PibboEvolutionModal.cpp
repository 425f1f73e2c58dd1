#include "Scripts/UI/Bag/PibboEvolutionModal.h"

namespace ZuviQuest::UI
{
void PibboEvolutionModal::Show(int, std::string, int, int)
{
    // TODO
}
} // namespace ZuviQuest::UI
