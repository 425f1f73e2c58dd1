#include "Scripts/UI/Hud/HUDNotification.h"

#include "Engine/Core/Time.h"
#include "Engine/Ui/Ui.h"

namespace ZuviQuest::UI
{
void HUDNotification::Show(const std::string& message)
{
    if (_p.Root)
        _p.Root->SetActive(true);
    if (_p.MessageText)
        _p.MessageText->SetText(message);
    if (_p.CanvasGroup)
        _p.CanvasGroup->SetAlpha(1);
    _timer = _p.VisibleTime;
}

void HUDNotification::OnUpdate()
{
    if (_timer <= 0)
        return;
    _timer -= Time::Delta();
    if (_timer > 0)
        return;
    if (_p.CanvasGroup)
        _p.CanvasGroup->SetAlpha(0);
    if (_p.Root)
        _p.Root->SetActive(false);
}
} // namespace ZuviQuest::UI
