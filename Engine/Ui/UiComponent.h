#pragma once

#include "Engine/Ui/UiRect.h"

namespace Engine
{
/// A component that works on its node's rectangle.
class UiComponent : public Component
{
public:
    /// A node that has none is given one that fills its parent.
    UiRect& Rect() const;

private:
    mutable SiblingRef<UiRect> _rect{*this};
};
} // namespace Engine
