/*
 * Converts the screen's edges into anchors relative to the safe area, and does so again whenever
 * the screen's shape changes.
 */
#include "Scripts/UI/Toolkit/FullBleedSafeAreaElement.h"

#include "Engine/Ui/UiRect.h"

namespace ZuviQuest::UI
{
void FullBleedSafeAreaElement::Apply()
{
    _lastShape = ScreenShape::Current();
    const Rect& safe = _lastShape.SafeArea;
    if (!_lastShape.HasArea() || safe.Width <= 0 || safe.Height <= 0)
        return;
    UiRect& rect = UiRect::Of(GetNode());
    // Anchors may leave 0 to 1: on a screen 2000 high with a safe area from 100 to 1900, they run
    // from -100 / 1800 to 1900 / 1800.
    rect.Place(Ui::Span(-safe.Min() / safe.Size(), (_lastShape.Size - safe.Min()) / safe.Size(), {}, {}, rect.Pivot()));
}

void FullBleedSafeAreaElement::OnUpdate()
{
    if (ScreenShape::Current() != _lastShape)
        Apply();
}
} // namespace ZuviQuest::UI
