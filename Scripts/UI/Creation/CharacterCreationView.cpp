#include "Scripts/UI/Creation/CharacterCreationView.h"

namespace ZuviQuest::UI
{
void CharacterCreationView::Show(bool, bool)
{
    // TODO
}
} // namespace ZuviQuest::UI
