/*
 * Creates the one launcher node on demand, and on each update switches an active pill off again.
 */
#include "Scripts/UI/Voice/PibboVoiceHudLauncher.h"

namespace ZuviQuest::UI
{
void PibboVoiceHudLauncher::Bootstrap()
{
    if (!Existing())
        Node::Create(NodeName).Add<PibboVoiceHudLauncher>();
}

void PibboVoiceHudLauncher::OnUpdate()
{
    if (Pill.IsAlive() && Pill->IsActiveSelf())
        Pill->SetActive(false);
}
} // namespace ZuviQuest::UI
