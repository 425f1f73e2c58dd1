#include "Scripts/UI/Voice/PibboVoiceModal.h"

namespace ZuviQuest::UI
{
bool PibboVoiceModal::IsOpen()
{
    // TODO
    return {};
}

void PibboVoiceModal::Show(VoiceTab)
{
    // TODO
}
} // namespace ZuviQuest::UI
