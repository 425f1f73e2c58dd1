/*
 * A press switches per-frame updates on, and the update measures how long it lasts; release,
 * straying or disabling ends it through EndPress, and the next update then switches itself off.
 */
#include "Scripts/UI/Toolkit/PibboHoldTapTrigger.h"

namespace ZuviQuest::UI
{
namespace
{
constexpr float PressedScale = 0.95f;
}

void PibboHoldTapTrigger::OnUpdate()
{
    if (!_down || _longFired)
        return SetUpdating(false);
    if (Time::Unscaled() - _downTime < LongPressDelay)
        return;
    // Set before the event, so the release that follows is not also a tap.
    _longFired = true;
    GetNode().SetLocalScale(1);
    OnLongPress.Raise();
}

void PibboHoldTapTrigger::OnDisable()
{
    if (_down)
        EndPress();
}

void PibboHoldTapTrigger::OnPointerDown(const PointerEvent& event)
{
    _down = true;
    _longFired = false;
    _downTime = Time::Unscaled();
    _downPos = event.Position;
    SetUpdating(true);
    GetNode().SetLocalScale(PressedScale);
}

void PibboHoldTapTrigger::OnPointerUp(const PointerEvent& event)
{
    // Decided before EndPress, which clears _down. A release 20 units away is still a tap, one 30
    // away is not.
    const bool isTap = _down && !_longFired && !event.IsCanceled && Distance(event.Position, _downPos) <= CancelMovePx;
    EndPress();
    if (isTap)
        OnShortTap.Raise();
}

void PibboHoldTapTrigger::OnPointerExit(const PointerEvent& event)
{
    if (_down && Distance(event.Position, _downPos) > CancelMovePx)
        EndPress();
}

void PibboHoldTapTrigger::EndPress()
{
    _down = false;
    GetNode().SetLocalScale(1);
}
} // namespace ZuviQuest::UI
