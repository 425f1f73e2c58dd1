#include "Scripts/Character/PibboMapInteractions.h"

namespace ZuviQuest::Character
{
void PibboMapInteractions::TriggerCheerBurst(bool)
{
    // TODO
}
} // namespace ZuviQuest::Character
