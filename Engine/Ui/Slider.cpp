/*
 * Turns a press or drag along the track into a value, and shows it by moving the fill's right
 * anchor. Changes go through SetValue, which clamps, shows, then notifies.
 */
#include "Engine/Ui/Slider.h"

namespace Engine
{
void Slider::SetValue(float value, bool notify)
{
    // NaN would pass through comparisons, so it becomes the minimum.
    value = std::isnan(value) ? _min : Clamp(value, _min, _max);
    const bool hasChanged = std::exchange(_value, value) != value;
    // Needed even for an unchanged value, since SetRange may have moved its fraction.
    Show();
    if (hasChanged && notify)
        OnValueChanged.Raise(value);
}

void Slider::SetRange(float min, float max)
{
    _min = min;
    _max = max;
    SetValue(_value);
}

void Slider::SetFill(UiRect& fill)
{
    _fill = fill;
    Show();
}

void Slider::CopyFrom(const Slider& original, const CloneMap& map)
{
    CopyControl(original, map);
    _fill = map(original._fill);
    _min = original._min;
    _max = original._max;
    _value = original._value;
}

void Slider::OnPointerDown(const PointerEvent& event)
{
    Control::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event)
{
    if (!IsInteractable())
        return;
    const Box2 track = Rect().LocalBox();
    SetValue(Lerp(_min, _max, InverseLerp(track.Min.x, track.Max.x, Rect().ScreenToLocal(event.Position).x)));
}

void Slider::Show()
{
    // A value of 5 in 0 to 20 puts the right anchor at 0.25.
    const float fraction = InverseLerp(_min, _max, _value);
    if (_fill)
        _fill->SetAnchors({0, _fill->AnchorMin().y}, {fraction, _fill->AnchorMax().y});
}
} // namespace Engine
