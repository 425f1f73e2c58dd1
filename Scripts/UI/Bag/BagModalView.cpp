#include "Scripts/UI/Bag/BagModalView.h"

namespace ZuviQuest::UI
{
void BagModalView::Show(bool)
{
    // TODO
}
} // namespace ZuviQuest::UI
