#include "Engine/Ui/UiComponent.h"

namespace Engine
{
UiRect& UiComponent::Rect() const
{
    // Layout and drawing ask for it all the time, so the handle is read once.
    if (UiRect* rect = _rect.Get())
        return *rect;
    UiRect& rect = UiRect::Of(GetNode());
    _rect = &rect;
    return rect;
}
} // namespace Engine
