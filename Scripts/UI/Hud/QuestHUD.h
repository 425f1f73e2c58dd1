#pragma once

#include "Scripts/Game.h"

namespace Engine
{
class Slider;
class UiLabel;
} // namespace Engine

namespace ZuviQuest::UI
{
/// A scene's panel that shows a single quest. Each reference that is missing is skipped.
class QuestHUD final : public Component
{
public:
    Ref<Node> panel;
    Ref<UiLabel> categoryText;
    Ref<UiLabel> titleText;
    Ref<UiLabel> descriptionText;
    Ref<UiLabel> progressText;
    Ref<UiLabel> rewardText;
    Ref<Slider> progressSlider;

    void SetQuest(const std::string& category, const std::string& title, const std::string& description, int current,
                  int target, int xpReward, int coinReward);
    void HideQuest();
};
} // namespace ZuviQuest::UI
