/*
 * Shows one quest in widgets that are assigned from outside, writing its texts, reward line and
 * progress bar on each call and keeping no quest data of its own.
 */
#include "Scripts/UI/Hud/QuestHUD.h"

#include "Engine/Core/Format.h"
#include "Engine/Ui/Slider.h"
#include "Engine/Ui/UiLabel.h"

namespace ZuviQuest::UI
{
void QuestHUD::SetQuest(const std::string& category, const std::string& title, const std::string& description,
                        int current, int target, int xpReward, int coinReward)
{
    if (panel)
        panel->SetActive(true);
    if (categoryText)
        categoryText->SetText(category);
    if (titleText)
        titleText->SetText(title);
    if (descriptionText)
        descriptionText->SetText(description);
    if (progressSlider)
    {
        // A target of 0 still gives the range 0 to 1, with the bar at 0. Progress 7 of 5 fills the
        // bar at 5, while the text reads "7 / 5".
        progressSlider->SetRange(0, float(std::max(1, target)));
        progressSlider->SetValue(float(std::clamp(current, 0, std::max(0, target))), false);
    }
    if (progressText)
        progressText->SetText(Format("{0} / {1}", current, target));
    if (rewardText)
        rewardText->SetText(Format("+{0} XP   +{1}", xpReward, coinReward));
}

void QuestHUD::HideQuest()
{
    if (panel)
        panel->SetActive(false);
}
} // namespace ZuviQuest::UI
