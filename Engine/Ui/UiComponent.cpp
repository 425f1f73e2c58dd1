#include "Engine/Ui/UiComponent.h"

namespace Engine
{
UiRect& UiComponent::Rect() const
{
    if (!_rect)
        _rect = UiRect::Of(GetNode());
    return *_rect;
}
} // namespace Engine
