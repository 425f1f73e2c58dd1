#include "Scripts/UI/Profile/PibboProfileModalView.h"

namespace ZuviQuest::UI
{
void PibboProfileModalView::Show(ProfileTab)
{
    // TODO
}
} // namespace ZuviQuest::UI
