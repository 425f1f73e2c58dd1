/*
 * Raises a click event and runs a one-time hook on the first press, while Control keeps the
 * pressed and hovered state and the tint.
 */
#include "Engine/Ui/Button.h"

namespace Engine
{
void Button::CopyFrom(const Button& original, const CloneMap& map)
{
    CopyControl(original, map);
    _firstPress = original._firstPress;
}

void Button::TakeOver()
{
    TakeOverControl();
    OnClick.Clear();
    _firstPress = nullptr;
}

void Button::SettleHandedOn(bool /*isNodeChanged*/)
{
    RefreshTint();
}

void Button::OnPointerDown(const PointerEvent& event)
{
    Control::OnPointerDown(event);
    // Emptied before the call, so a later press finds null.
    if (const FirstPress make = std::exchange(_firstPress, nullptr))
        make(*this, event);
}

void Button::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable())
        OnClick.Raise();
}
} // namespace Engine
