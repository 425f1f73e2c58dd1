#include "Scripts/AR_Field_Test/Presentation/FloatingMonsterPresentation.h"

namespace ZuviQuest::ARRaid::Phase0
{
bool FloatingMonsterPresentation::IsAlive() const
{
    return false; // TODO
}

void FloatingMonsterPresentation::SetPresentationPaused(bool /*paused*/)
{
    // TODO
}

void FloatingMonsterPresentation::ReceiveHit()
{
    // TODO
}
} // namespace ZuviQuest::ARRaid::Phase0
