/*
 * Registers itself as its rectangle's clip while enabled, and marks the rectangle dirty when that
 * or the radius changes.
 */
#include "Engine/Ui/RectClip.h"

#include "Engine/Ui/UiSystem.h"

#include <algorithm>

namespace Engine
{
void RectClip::OnEnable()
{
    Rect().Enabled.Clip = this;
    UiSystem::Get().MarkDirty(Rect());
}

void RectClip::TakeOver()
{
    // Starts again from the default and keeps the old radius, so that settling can tell whether
    // the rebuild changed anything. An old radius of 0 needs no settling yet.
    _handed = std::exchange(_cornerRadius, 0.0f);
    if (_handed != 0)
        MarkToSettle();
}

void RectClip::SettleHandedOn(bool isNodeChanged)
{
    if (_cornerRadius != _handed || isNodeChanged)
        UiSystem::Get().MarkDirty(Rect());
}

void RectClip::SetCornerRadius(float radius)
{
    radius = std::max(radius, 0.0f);
    if (std::exchange(_cornerRadius, radius) == radius)
        return;
    // Handed on, it is compared with what it had as its node settles.
    if (radius != _handed)
        MarkToSettle();
    UiSystem::Get().MarkDirty(Rect());
}

void RectClip::OnDisable()
{
    Rect().Enabled.Clip = nullptr;
    UiSystem::Get().MarkDirty(Rect());
}
} // namespace Engine
