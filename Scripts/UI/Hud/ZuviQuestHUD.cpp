#include "Scripts/UI/Hud/ZuviQuestHUD.h"

#include "Engine/Core/Format.h"
#include "Scripts/UI/Hud/DistanceHUD.h"
#include "Scripts/UI/Hud/HUDNotification.h"

namespace ZuviQuest::UI
{
void ZuviQuestHUD::OnAwake()
{
    // TODO: find PlayerProgress and CurrencySystem and bind XPBarUI and CurrencyHUD once those progression widgets
    // exist.
}

void ZuviQuestHUD::ShowXP(int amount)
{
    if (amount <= 0)
        return;
    // TODO: require and add to PlayerProgress (AddXP) once it exists.
    if (notification)
        notification->Show(Format("+{0} XP", amount));
}

void ZuviQuestHUD::ShowQuest(const std::string&, const std::string&, const std::string&, int, int, int, int)
{
    // TODO: pass everything to QuestHUD::SetQuest once the quest widget exists.
}

void ZuviQuestHUD::UpdateDistance(const std::string& targetName, float meters)
{
    if (distanceHUD)
        distanceHUD->SetTarget(targetName, meters);
}
} // namespace ZuviQuest::UI
