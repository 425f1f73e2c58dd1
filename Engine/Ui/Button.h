#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Ui/Control.h"

namespace Engine
{
/// Takes the clicks on its node's graphic and on those of its descendants.
class Button final : public Control, public ClickHandler, public Cloneable<Button>
{
public:
    /// Makes what only a pressed button needs, such as its press feedback, so that a button at rest carries none. It
    /// runs once, on the first press, after the button's own handling of that press; what it adds to the node hears
    /// the later events of that press.
    using FirstPress = void (*)(Button& button, const PointerEvent& press);

    /// A handler may destroy the button.
    Event<> OnClick;

    void SetFirstPress(FirstPress make) { _firstPress = make; }

    void CopyFrom(const Button& original, const CloneMap& map);
    /// Takes the settings of a new one; see Component::CanBeHandedOn.
    void TakeOver();

private:
    bool CanBeHandedOn() const override { return true; }
    void SettleHandedOn(bool isNodeChanged) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent&) override;

    FirstPress _firstPress = nullptr;
};
} // namespace Engine
