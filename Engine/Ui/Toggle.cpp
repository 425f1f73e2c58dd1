/*
 * Sends clicks through SetOn, which raises the event only for a real change, whereas copying
 * assigns the value directly.
 */
#include "Engine/Ui/Toggle.h"

namespace Engine
{
void Toggle::SetOn(bool isOn, bool notify)
{
    if (std::exchange(_isOn, isOn) == isOn)
        return;
    if (notify)
        OnValueChanged.Raise(isOn);
}

void Toggle::CopyFrom(const Toggle& original, const CloneMap& map)
{
    CopyControl(original, map);
    _isOn = original._isOn;
}

void Toggle::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable())
        SetOn(!_isOn);
}
} // namespace Engine
