#pragma once

#include "Scripts/UI/Hud/QuestTodoList.h"

namespace Testing
{
/// Builds the quest card on the map HUD (or on a HUD canvas of its own when the scene has none) and shows it, as the
/// HUD would if it did not keep the card hidden. Without the care economy, which it then removes, the card lists the
/// server's quests.
ZuviQuest::UI::QuestTodoList& ShowQuestCard(bool withCareEconomy);
} // namespace Testing
