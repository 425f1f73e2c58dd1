#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Ui/Control.h"

namespace Engine
{
/// Takes the clicks on its node's graphic and on those of its descendants.
class Button final : public Control, public ClickHandler, public Cloneable<Button>
{
public:
    /// A handler may destroy the button.
    Event<> OnClick;

    void CopyFrom(const Button& original, const CloneMap& map) { CopyControl(original, map); }

private:
    void OnPointerClick(const PointerEvent&) override;
};
} // namespace Engine
