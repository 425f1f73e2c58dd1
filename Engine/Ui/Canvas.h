#pragma once

#include "Engine/Ui/UiComponent.h"

#include <optional>

namespace Engine
{
/// UI is drawn only under a canvas. A root canvas covers the screen and sets the size of a canvas unit; a nested one
/// can give its subtree a sorting order of its own. Disabling a canvas hides its subtree.
class Canvas final : public UiComponent, public Cloneable<Canvas>
{
public:
    Canvas() = default;
    explicit Canvas(int sortingOrder) : _sortingOrder(sortingOrder) {}

    /// Higher orders are drawn later and hit first; equal ones go by hierarchy. A nested canvas that has an order
    /// also escapes the clips above it; without one it goes with its parent.
    std::optional<int> SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(std::optional<int> order);

    /// Off, the pointer passes through the whole subtree.
    void SetTakesInput(bool takesInput);
    bool TakesInput() const { return _takesInput; }

    /// Scales a root canvas so that it is as wide (`match` 0) or as high (1) as the reference, or in between.
    /// The default is 1080 x 1920, matched to width.
    void SetScaling(Vec2 referenceSize, float match = 0);
    /// Virtual-screen pixels per unit of the root canvas.
    float ScaleFactor() const;

    bool IsRoot() const { return &Root() == this; }
    /// The outermost canvas at or above this one.
    Canvas& Root() const;
    /// The outermost canvas at or above a node, or null.
    static Canvas* RootOf(Node& node);

    void CopyFrom(const Canvas& original, const CloneMap&);

private:
    void OnEnable() override;
    void OnDisable() override;

    std::optional<int> _sortingOrder;
    Vec2 _referenceSize{1080, 1920};
    float _match = 0;
    bool _takesInput = true;
};
} // namespace Engine
