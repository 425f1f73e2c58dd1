#include "Scripts/UI/Commerce/PibboProgressScooter.h"

namespace ZuviQuest::UI
{
void PibboProgressScooter::Glide(UiRect&, const std::string&, float)
{
    // TODO
}
} // namespace ZuviQuest::UI
