#include "Scripts/UI/Profile/PibboPhotoStudioModal.h"

namespace ZuviQuest::UI
{
void PibboPhotoStudioModal::Show(bool)
{
    // TODO
}
} // namespace ZuviQuest::UI
