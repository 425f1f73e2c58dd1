#include "Scripts/Core/Safety/PibboSafetyLive.h"

namespace ZuviQuest::Core
{
void PibboSafetyLive::LoadContacts(Done)
{
    // TODO
}

void PibboSafetyLive::ShareTrip(LinkDone)
{
    // TODO
}
} // namespace ZuviQuest::Core
