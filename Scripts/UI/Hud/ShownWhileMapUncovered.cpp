/*
 * Polls the modal coordinator on each update and keeps the piece active only while no modal is
 * open.
 */
#include "Scripts/UI/Hud/ShownWhileMapUncovered.h"

#include "Scripts/UI/Toolkit/PibboModalCoordinator.h"

namespace ZuviQuest::UI
{
void ShownWhileMapUncovered::OnUpdate()
{
    if (_piece)
        _piece->SetActive(!PibboModalCoordinator::IsAnyModalOpen());
}
} // namespace ZuviQuest::UI
