/*
 * Anchors the rectangle to the safe area and repeats this when the screen's shape changes; without
 * a screen area, the placement stays as it was.
 */
#include "Scripts/UI/Toolkit/SafeAreaHandler.h"

#include "Engine/Ui/UiRect.h"

namespace ZuviQuest::UI
{
void SafeAreaHandler::ApplySafeArea()
{
    _lastShape = ScreenShape::Current();
    if (UiRect& rect = UiRect::Of(GetNode()); _lastShape.HasArea())
        rect.Place(Ui::Span(_lastShape.SafeMin(), _lastShape.SafeMax(), {}, {}, rect.Pivot()));
}

void SafeAreaHandler::OnUpdate()
{
    if (ScreenShape::Current() != _lastShape)
        ApplySafeArea();
}
} // namespace ZuviQuest::UI
