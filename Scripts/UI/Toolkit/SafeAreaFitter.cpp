/*
 * Anchors the rectangle to fractions of the screen, again whenever the screen's shape differs from
 * the one last used.
 */
#include "Scripts/UI/Toolkit/SafeAreaFitter.h"

#include "Engine/Ui/UiRect.h"
#include "Scripts/UI/Toolkit/SafeAreaHandler.h"

namespace ZuviQuest::UI
{
void SafeAreaFitter::ApplySafeArea()
{
    _lastShape = ScreenShape::Current();
    UiRect& rect = UiRect::Of(GetNode());
    const Node* parent = GetNode().Parent();
    // The search starts at the parent, so this node's own fitter does not count. Fitting below a
    // fitted ancestor would apply the insets twice.
    if (parent && (parent->GetInParents<SafeAreaHandler>() || parent->GetInParents<SafeAreaFitter>()))
    {
        rect.Place(Ui::Span({0, 0}, {1, 1}, {}, {}, rect.Pivot()));
    }
    else if (_lastShape.HasArea())
    {
        const Vec2 min = _lastShape.SafeMin();
        const Vec2 max = _lastShape.SafeMax();
        // An axis that is not conformed spans its parent from 0 to 1.
        rect.Place(Ui::Span({_conformX ? min.x : 0, _conformY ? min.y : 0},
                            {_conformX ? max.x : 1, _conformY ? max.y : 1}, {}, {}, rect.Pivot()));
    }
}

void SafeAreaFitter::OnUpdate()
{
    if (ScreenShape::Current() != _lastShape)
        ApplySafeArea();
}
} // namespace ZuviQuest::UI
