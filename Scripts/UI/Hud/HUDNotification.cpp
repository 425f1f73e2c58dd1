/*
 * Show fills and reveals the message and sets a countdown that OnUpdate runs down, hiding the node
 * at zero; another Show in the meantime replaces the text and restarts the countdown.
 */
#include "Scripts/UI/Hud/HUDNotification.h"

#include "Engine/Core/Time.h"
#include "Engine/Ui/Ui.h"

namespace ZuviQuest::UI
{
void HUDNotification::Show(const std::string& message)
{
    if (root)
        root->SetActive(true);
    if (messageText)
        messageText->SetText(message);
    if (canvasGroup)
        canvasGroup->SetAlpha(1);
    timer = visibleTime;
}

void HUDNotification::OnUpdate()
{
    if (timer <= 0)
        return;
    timer -= Time::Delta();
    if (timer > 0)
        return;
    if (canvasGroup)
        canvasGroup->SetAlpha(0);
    if (root)
        root->SetActive(false);
}
} // namespace ZuviQuest::UI
