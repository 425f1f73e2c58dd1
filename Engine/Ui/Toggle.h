/*
 * Keeps a boolean whose starting value raises no event; later changes by click or by code both go
 * through SetOn.
 */
#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Ui/Control.h"

namespace Engine
{
/// An on/off value that a click flips.
class Toggle final : public Control, public ClickHandler, public Cloneable<Toggle>
{
public:
    explicit Toggle(bool isOn = false) : _isOn(isOn) {}

    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    // Without `notify`, the change is silent.
    void SetOn(bool isOn, bool notify = true);

    void CopyFrom(const Toggle& original, const CloneMap& map);

private:
    void OnPointerClick(const PointerEvent&) override;

    bool _isOn;
};
} // namespace Engine
