#include "Scripts/UI/Music/PibboNftMusicPlayerModal.h"

namespace ZuviQuest::UI
{
void PibboNftMusicPlayerModal::Show(Tab)
{
    // TODO
}
} // namespace ZuviQuest::UI
