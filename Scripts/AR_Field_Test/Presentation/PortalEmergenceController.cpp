#include "Scripts/AR_Field_Test/Presentation/PortalEmergenceController.h"

namespace ZuviQuest::ARRaid::Phase0
{
PortalEmergenceController::PortalEmergenceController(Node* portalRoot, Node* monsterRoot)
    : _portalRoot(portalRoot), _monsterRoot(monsterRoot)
{}

bool PortalEmergenceController::IsSequenceRunning() const
{
    return false; // TODO
}

void PortalEmergenceController::ResetToDormant()
{
    // TODO
}

Routine<bool> PortalEmergenceController::PlayArrivalSequenceAsync(std::function<bool()> /*mayAdvance*/)
{
    co_return false; // TODO
}

void PortalEmergenceController::ShowFixedMeasurementTarget()
{
    // TODO
}
} // namespace ZuviQuest::ARRaid::Phase0
