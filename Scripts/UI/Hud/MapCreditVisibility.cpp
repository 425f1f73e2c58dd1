/*
 * Polls the modal coordinator on every update, so no open or close event is needed.
 */
#include "Scripts/UI/Hud/MapCreditVisibility.h"

#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"

namespace ZuviQuest::UI
{
void MapCreditVisibility::OnUpdate()
{
    if (_label)
        _label->SetActive(!PibboModalCoordinator::IsAnyModalOpen());
}
} // namespace ZuviQuest::UI
