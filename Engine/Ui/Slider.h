#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Ui/Control.h"

namespace Engine
{
/// A value along a horizontal track, set by pressing or dragging. Not interactable, it is a progress bar.
class Slider final : public Control, public DragHandler, public Cloneable<Slider>
{
public:
    explicit Slider(float min = 0, float max = 1) : _min(min), _max(max), _value(min) {}

    Event<float> OnValueChanged;

    float Value() const { return _value; }
    /// Clamped to the range.
    void SetValue(float value, bool notify = true);
    float Min() const { return _min; }
    float Max() const { return _max; }
    void SetRange(float min, float max);

    /// A descendant whose right edge follows the value across its parent.
    UiRect* Fill() const { return _fill.Get(); }
    void SetFill(UiRect& fill);

    void CopyFrom(const Slider& original, const CloneMap& map);

private:
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void Show();

    Ref<UiRect> _fill;
    float _min;
    float _max;
    float _value;
};
} // namespace Engine
