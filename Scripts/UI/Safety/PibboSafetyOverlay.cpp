#include "Scripts/UI/Safety/PibboSafetyOverlay.h"

namespace ZuviQuest::UI
{
void PibboSafetyOverlay::ShowContacts()
{
    // TODO
}

void PibboSafetyOverlay::AttachHold(Button&, UiLabel*, Hint)
{
    // TODO
}
} // namespace ZuviQuest::UI
