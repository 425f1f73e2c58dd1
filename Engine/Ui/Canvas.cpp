/*
 * Holds the sorting order, input and scaling settings of a UI subtree and enters each enabled
 * canvas in the UI system's list. Setters mark the UI dirty only when a value really changes.
 * ScaleFactor reads the settings of the outermost canvas, so those of a nested one do not affect
 * it.
 */
#include "Engine/Ui/Canvas.h"

#include "Engine/Render/Screen.h"
#include "Engine/Ui/UiSystem.h"

namespace Engine
{
void Canvas::SetSortingOrder(std::optional<int> order)
{
    if (std::exchange(_sortingOrder, order) != order)
        UiSystem::Get().MarkDirty(Rect());
}

void Canvas::SetTakesInput(bool takesInput)
{
    if (std::exchange(_takesInput, takesInput) != takesInput)
        UiSystem::Get().MarkDirty(Rect());
}

void Canvas::SetScaling(Vec2 referenceSize, float match)
{
    // At least 1 on each axis, as ScaleFactor divides by it.
    referenceSize = glm::max(referenceSize, Vec2(1));
    match = Clamp01(match);
    if (referenceSize == _referenceSize && match == _match)
        return;
    _referenceSize = referenceSize;
    _match = match;
    UiSystem::Get().MarkDirty();
    Rect().Resized();
}

float Canvas::ScaleFactor() const
{
    const Canvas& root = Root();
    const Vec2 ratio = Screen::Size() / root._referenceSize;
    // A weighted geometric mean: with a 1080 x 1920 reference on a 2160 x 1920 screen the ratios
    // are 2 and 1, so match 0 gives 2, match 1 gives 1 and match 0.5 about 1.41.
    return root._match == 0 ? ratio.x : std::pow(ratio.x, 1 - root._match) * std::pow(ratio.y, root._match);
}

Canvas* Canvas::RootOf(Node& node)
{
    Canvas* outermost = nullptr;
    // Goes on past the first canvas found, so the last one kept is the outermost.
    for (Node* at = &node; at; at = at->Parent())
        if (Canvas* canvas = at->Get<Canvas>())
            outermost = canvas;
    return outermost;
}

Canvas& Canvas::Root() const
{
    Canvas* root = RootOf(GetNode());
    return root ? *root : const_cast<Canvas&>(*this); // Look-ups no longer find a destroyed canvas.
}

void Canvas::CopyFrom(const Canvas& original, const CloneMap&)
{
    _sortingOrder = original._sortingOrder;
    _referenceSize = original._referenceSize;
    _match = original._match;
    _takesInput = original._takesInput;
}

void Canvas::OnEnable()
{
    Rect().Enabled.Canvas = this;
    Rect()._isHiddenByCanvas = false;
    Rect().Resized();
    UiSystem::Get()._canvases.emplace_back(this);
    UiSystem::Get().MarkDirty();
}

void Canvas::OnDisable()
{
    Rect().Enabled.Canvas = nullptr;
    Rect()._isHiddenByCanvas = IsAlive();
    std::erase(UiSystem::Get()._canvases, this);
    UiSystem::Get().MarkDirty();
}
} // namespace Engine
