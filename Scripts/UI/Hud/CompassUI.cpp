#include "Scripts/UI/Hud/CompassUI.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Ui.h"
#include "Scripts/Character/CameraFollow.h"
#include "Scripts/UI/Toolkit/Widgets.h"

namespace ZuviQuest::UI
{
void CompassUI::OnAwake()
{
    if (_p.CompassButton)
        OnClick(*_p.CompassButton, [this] { ResetHeadingToNorth(); });
    if (!_p.TargetCamera)
        _p.TargetCamera = Camera::Main();
}

void CompassUI::OnUpdate()
{
    if (!_p.TargetCamera)
        _p.TargetCamera = Camera::Main();
    if (!_p.CompassNeedle || !_p.TargetCamera)
        return;
    const float yaw = EulerAngles(_p.TargetCamera->GetNode().Rotation()).y;
    float turn = std::fmod(yaw - _currentHeading + 180, 360.0f);
    turn = (turn < 0 ? turn + 360 : turn) - 180;
    _currentHeading += turn * Clamp(Time::Delta() * _p.SmoothSpeed, 0.0f, 1.0f);
    UiRect::Of(*_p.CompassNeedle).SetRotation(_currentHeading);
}

void CompassUI::ResetHeadingToNorth()
{
    _currentHeading = 0;
    if (_p.CompassNeedle)
        UiRect::Of(*_p.CompassNeedle).SetRotation(0);
    if (auto* follow = FindFirst<CameraFollow>())
        follow->ResetToNorth();
    Log::Message("[CompassUI] Re-aligned to North");
}
} // namespace ZuviQuest::UI
