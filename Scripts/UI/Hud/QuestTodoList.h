#pragma once

#include "Scripts/Game.h"

namespace ZuviQuest::UI
{
/// The card that lists today's quests.
class QuestTodoList final : public Component
{
public:
    void CollapseImmediate();
};
} // namespace ZuviQuest::UI
