/*
 * Eases a compass needle towards the camera's yaw each frame, and lets a button snap the needle
 * and the follow camera back to north.
 */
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
    if (compassButton)
        OnClick(*compassButton, [this] { ResetHeadingToNorth(); });
    if (!targetCamera)
        targetCamera = Camera::Main();
}

void CompassUI::OnUpdate()
{
    if (!targetCamera)
        targetCamera = Camera::Main();
    if (!compassNeedle || !targetCamera)
        return;
    const float yaw = EulerAngles(targetCamera->GetNode().Rotation()).y;
    // Takes the shorter way round: with the needle at 350 and a yaw of 10, -160 wraps to 200 and
    // gives a turn of +20, not -340.
    float turn = std::fmod(yaw - _currentHeading + 180, 360.0f);
    turn = (turn < 0 ? turn + 360 : turn) - 180;
    // The clamp keeps a long frame from overshooting the yaw.
    _currentHeading += turn * Clamp(Time::Delta() * smoothSpeed, 0.0f, 1.0f);
    UiRect::Of(*compassNeedle).SetRotation(_currentHeading);
}

void CompassUI::ResetHeadingToNorth()
{
    _currentHeading = 0;
    if (compassNeedle)
        UiRect::Of(*compassNeedle).SetRotation(0);
    if (auto* follow = FindFirst<CameraFollow>())
        follow->ResetToNorth();
    Log::Message("[CompassUI] Re-aligned to North");
}
} // namespace ZuviQuest::UI
