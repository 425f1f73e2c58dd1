/*
 * Registers a node's fitter in its rectangle and works out the size it asks for. Enabling a fitter
 * or changing its settings marks the layout dirty, and Fit then answers for one axis at a time.
 */
#include "Engine/Ui/Fitters.h"

#include "Engine/Ui/LayoutQueue.h"

namespace Engine
{
void Fitter::OnEnable()
{
    Rect().Enabled.Fitter = this;
    Rect().MarkLayoutDirty();
    LayoutQueue::NoteFitter(Rect());
}

void Fitter::OnDisable()
{
    Rect().Enabled.Fitter = nullptr;
}

std::optional<float> SizeFitter::Fit(UiAxis axis, const LayoutSize& content) const
{
    if (axis == Horizontal ? _fitWidth : _fitHeight)
        return content.Preferred;
    return std::nullopt;
}

void SizeFitter::CopyFrom(const SizeFitter& original, const CloneMap&)
{
    _fitWidth = original._fitWidth;
    _fitHeight = original._fitHeight;
}

void SizeFitter::TakeOver(bool fitWidth, bool fitHeight)
{
    _isChanged = fitWidth != _fitWidth || fitHeight != _fitHeight;
    if (_isChanged)
        MarkToSettle();
    _fitWidth = fitWidth;
    _fitHeight = fitHeight;
}

void SizeFitter::SettleHandedOn(bool isNodeChanged)
{
    // The exchange comes first, so the flag is cleared even when the node change alone calls for a
    // new layout.
    if (!std::exchange(_isChanged, false) && !isNodeChanged)
        return;
    Rect().MarkLayoutDirty();
    LayoutQueue::NoteFitter(Rect());
}

void AspectFitter::SetRatio(float ratio)
{
    _ratio = ratio;
    Rect().MarkLayoutDirty();
}

std::optional<float> AspectFitter::Fit(UiAxis axis, const LayoutSize&) const
{
    const UiRect* parent = Rect().ParentRect();
    // Written as a negation so that NaN is turned away along with zero and negative ratios.
    if (!parent || !(_ratio > 0) || !std::isfinite(_ratio))
        return std::nullopt;
    const Vec2 room = parent->Size();
    // In a 400 x 300 parent with ratio 2, fitting gives min(400, 600) = 400 by 200, and covering
    // gives 600 by 300.
    const float width = _covers ? std::max(room.x, room.y * _ratio) : std::min(room.x, room.y * _ratio);
    return axis == Horizontal ? width : width / _ratio;
}
} // namespace Engine
