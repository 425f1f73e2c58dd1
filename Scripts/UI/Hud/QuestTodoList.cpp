#include "Scripts/UI/Hud/QuestTodoList.h"

namespace ZuviQuest::UI
{
void QuestTodoList::CollapseImmediate()
{
    // TODO
}
} // namespace ZuviQuest::UI
