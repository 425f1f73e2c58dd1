#include "Engine/Ui/Button.h"

namespace Engine
{
void Button::OnPointerClick(const PointerEvent&)
{
    if (IsInteractable())
        OnClick.Raise();
}
} // namespace Engine
