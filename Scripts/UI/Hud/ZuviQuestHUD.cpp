/*
 * Connects the experience bar and currency widget to their sources when the component awakes, then
 * forwards quest, distance and experience calls to the widgets. Each widget is optional, and a
 * call for one that is not set does nothing on screen.
 */
#include "Scripts/UI/Hud/ZuviQuestHUD.h"

#include "Engine/Core/Format.h"
#include "Scripts/Core/CurrencySystem.h"
#include "Scripts/Core/PlayerProgress.h"
#include "Scripts/UI/Hud/CurrencyHUD.h"
#include "Scripts/UI/Hud/DistanceHUD.h"
#include "Scripts/UI/Hud/HUDNotification.h"
#include "Scripts/UI/Hud/QuestHUD.h"
#include "Scripts/UI/Hud/XPBarUI.h"

namespace ZuviQuest::UI
{
void ZuviQuestHUD::OnAwake()
{
    // A source set in the scene wins over the search. If neither gives one, the widget below is
    // bound to null.
    if (!playerProgress)
        playerProgress = FindFirst<PlayerProgress>();
    if (!currencySystem)
        currencySystem = FindFirst<CurrencySystem>();
    if (xpBar)
        xpBar->Bind(playerProgress.Get());
    if (currencyHUD)
        currencyHUD->Bind(currencySystem.Get());
}

void ZuviQuestHUD::ShowXP(int amount)
{
    if (amount <= 0 || !playerProgress)
        return;
    // The experience is added even when no notification widget is set; only the message is
    // skipped.
    playerProgress->AddXP(amount);
    if (notification)
        notification->Show(Format("+{0} XP", amount));
}

void ZuviQuestHUD::ShowQuest(const std::string& category, const std::string& title, const std::string& description,
                             int current, int target, int xpReward, int coinReward)
{
    if (questHUD)
        questHUD->SetQuest(category, title, description, current, target, xpReward, coinReward);
}

void ZuviQuestHUD::UpdateDistance(const std::string& targetName, float meters)
{
    if (distanceHUD)
        distanceHUD->SetTarget(targetName, meters);
}
} // namespace ZuviQuest::UI
