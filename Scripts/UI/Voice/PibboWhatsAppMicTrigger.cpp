/*
 * Turns pointer down, pointer up and passing time into tap, hold, drag and slide-lock calls.
 * OnPointerDown notes the start, OnUpdate makes the press a hold after HoldDelay and follows its
 * moves, and OnPointerUp ends it. Clearing _down, as a lock or OnDisable does, silences the later
 * release.
 */
#include "Scripts/UI/Voice/PibboWhatsAppMicTrigger.h"

#include "Engine/Input/Input.h"
#include "Engine/Ui/UiRect.h"

namespace ZuviQuest::UI
{
namespace
{
/// Copies the handler first: it may destroy the button.
template <class... Args>
void Raise(const std::function<void(Args...)>& handler, Args... args)
{
    if (const auto copy = handler)
        copy(args...);
}
} // namespace

void PibboWhatsAppMicTrigger::OnPointerDown(const PointerEvent& event)
{
    _down = true;
    _holding = false;
    _lockedDuringDrag = false;
    _downAt = Time::Unscaled();
    _downPos = _lastPos = event.Position;
    SetPressedLook(true);
}

void PibboWhatsAppMicTrigger::OnUpdate()
{
    if (!_down)
        return;
    if (!_holding && Time::Unscaled() - _downAt >= HoldDelay)
    {
        _holding = true;
        Raise(OnHoldStart);
    }
    const Vec2 position = Input::Get().Pointer().Position;
    if (!_holding || position == _lastPos)
        return;
    _lastPos = position;
    if (OnHoldDrag)
    {
        Raise(OnHoldDrag, position);
        return;
    }
    const float upward = position.y - _downPos.y;
    // With 90 pixels to the lock, 45 up reports 0.5; sliding below the start reports 0.
    Raise(OnSlideProgress, std::clamp(upward / SlideLockPixels, 0.0f, 1.0f));
    if (upward >= SlideLockPixels)
    {
        _lockedDuringDrag = true;
        // Cleared before the handler runs, so the press has already ended when it is told.
        _down = _holding = false;
        SetPressedLook(false);
        Raise(OnSlideLocked);
    }
}

void PibboWhatsAppMicTrigger::OnPointerUp(const PointerEvent& event)
{
    SetPressedLook(false);
    if (!std::exchange(_down, false))
        return;
    if (std::exchange(_holding, false))
    {
        Raise(OnHoldReleaseAt, event.Position);
        // A canceled hold still reports its release, whereas a canceled short press is no tap.
        Raise(OnHoldRelease);
    }
    else if (!event.IsCanceled)
        Raise(OnQuickTap);
}

void PibboWhatsAppMicTrigger::OnDisable()
{
    _down = _holding = false;
    SetPressedLook(false);
}

void PibboWhatsAppMicTrigger::SetPressedLook(bool pressed)
{
    if (auto* rect = GetNode().Get<UiRect>())
        rect->SetScale(pressed ? PressedScale : 1.0f);
}
} // namespace ZuviQuest::UI
