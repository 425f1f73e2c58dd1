#include "Engine/Ui/UiRect.h"

#include "Engine/Core/SameBits.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/Fitters.h"
#include "Engine/Ui/LayoutQueue.h"
#include "Engine/Ui/UiSystem.h"

namespace Engine
{
UiRect& UiRect::Of(Node& node)
{
    UiRect* rect = node.Get<UiRect>();
    return rect ? *rect : node.Add<UiRect>();
}

void UiRect::Place(const Engine::Placement& placement)
{
    Place(placement, nullptr);
}

void UiRect::Place(const Engine::Placement& placement, UiRect* placer)
{
    if (placement == _placement)
        return;
    const auto isResizedAlong = [&](UiAxis axis) {
        return placement.SizeDelta[axis] != _placement.SizeDelta[axis] ||
               placement.AnchorMax[axis] - placement.AnchorMin[axis] !=
                   _placement.AnchorMax[axis] - _placement.AnchorMin[axis];
    };
    const bool width = isResizedAlong(Horizontal);
    const bool height = isResizedAlong(Vertical);
    _placement = placement;
    if (IsHandedOn())
    {
        _isPlacedAnew = true;
        MarkToSettle();
        return;
    }
    if (!GetNode().IsActive())
        return;
    // A group places its children while layout runs, and the queue has the UI system at hand.
    (placer ? LayoutQueue::Get().Ui() : UiSystem::Get()).MarkDirty(*this);
    if (width || height)
        Resized(width, height, placer);
}

void UiRect::SetAnchors(Vec2 min, Vec2 max)
{
    Place({min, max, Pivot(), Position(), SizeDelta()});
}

void UiRect::SetPivot(Vec2 pivot)
{
    Place({AnchorMin(), AnchorMax(), pivot, Position(), SizeDelta()});
}

void UiRect::SetPosition(Vec2 position)
{
    Place({AnchorMin(), AnchorMax(), Pivot(), position, SizeDelta()});
}

void UiRect::ScrollTo(Vec2 position)
{
    // The first move collects the rectangle again, and from then on the drawing knows where its items are.
    if (!std::exchange(_isScrolled, true) || !GetNode().IsActive())
    {
        // Collected again even where it stays, so that drawing begins to keep its items apart.
        if (GetNode().IsActive())
            UiSystem::Get().MarkDirty(*this);
        SetPosition(position);
        return;
    }
    if (position == Position())
        return;
    _placement.Position = position;
    UiSystem::Get().MarkMoved(*this);
}

void UiRect::SetSizeDelta(Vec2 sizeDelta)
{
    Place({AnchorMin(), AnchorMax(), Pivot(), Position(), sizeDelta});
}

void UiRect::SetOffsets(Vec2 min, Vec2 max)
{
    Place(Ui::Span(AnchorMin(), AnchorMax(), min, max, Pivot()));
}

Vec2 UiRect::Size() const
{
    const UiRect* parent = ParentRect();
    if (!parent)
        return RootSize();
    return AnchorMin() == AnchorMax() ? SizeDelta() : SizeIn(parent->Size());
}

float UiRect::SizeAlong(UiAxis axis) const
{
    const UiRect* parent = ParentRect();
    if (!parent)
        return RootSize()[axis];
    const float stretch = AnchorMax()[axis] - AnchorMin()[axis];
    return stretch == 0 ? SizeDelta()[axis] : parent->SizeAlong(axis) * stretch + SizeDelta()[axis];
}

void UiRect::SetSize(Vec2 size)
{
    SetSizeDelta(size - AnchoredSize());
}

void UiRect::SetSize(UiAxis axis, float size)
{
    Vec2 sizeDelta = SizeDelta();
    sizeDelta[axis] = size - AnchoredSize()[axis];
    SetSizeDelta(sizeDelta);
}

Vec2 UiRect::Scale() const
{
    return GetNode().LocalScale();
}

void UiRect::SetScale(Vec2 scale)
{
    GetNode().SetLocalScale(Vec3(scale, GetNode().LocalScale().z));
}

void UiRect::SetScale(float scale)
{
    GetNode().SetLocalScale(Vec3(scale));
}

void UiRect::SetRotation(float degrees)
{
    GetNode().SetLocalRotation(Euler(0, 0, degrees));
}

Affine2 UiRect::ToScreen() const
{
    if (const UiRect* parent = ParentRect())
        return parent->ToScreen() * ToParent(parent->LocalBox());
    const Canvas* canvas = GetNode().Get<Canvas>();
    if (!canvas)
        return ToParent({{0, 0}, Screen::Size()});
    const float scale = canvas->ScaleFactor();
    return {{scale, 0}, {0, scale}, Screen::Size() * Pivot()};
}

UiRect* UiRect::ParentRect() const
{
    Node* parent = GetNode().Parent();
    return parent ? parent->Get<UiRect>() : nullptr;
}

void UiRect::LayoutNow()
{
    MarkLayoutDirty();
    LayoutQueue::Get().Flush();
}

void UiRect::MarkLayoutDirty()
{
    if (GetNode().IsActive())
        LayoutQueue::Get().Mark(*this);
}

void UiRect::TakeOver(const Engine::Placement& placement)
{
    // Where it was made with the same placement and has not been scrolled since, what layout made of it still holds.
    static_assert(sizeof(Engine::Placement) == 10 * sizeof(float), "compared bit for bit, so without padding");
    if (!SameBits(placement, _given) || _isScrolled)
    {
        _placement = placement;
        _given = placement;
        _isPlacedAnew = true;
        MarkToSettle();
    }
    _isScrolled = false;
}

void UiRect::SettleHandedOn(bool isNodeChanged)
{
    if (!std::exchange(_isPlacedAnew, false) && !isNodeChanged)
        return;
    UiSystem::Get().MarkDirty(*this);
    MarkLayoutDirty();
    Resized();
}

void UiRect::OnEnable()
{
    UiSystem::Get().MarkDirty(*this);
    MarkLayoutDirty();
}

void UiRect::OnDisable()
{
    UiSystem::Get().MarkDirty(*this);
    // A rectangle destroyed on its own leaves a node that takes no part in the group above, which therefore gathers its
    // children again before it places them, rather than reach for this one through a handle that will read empty. A
    // node that goes, or is switched off, tells its parent itself.
    if (!IsAlive() && GetNode().IsActive())
        if (UiRect* parent = ParentRect())
            parent->MarkLayoutDirty();
}

void UiRect::OnParentChanged()
{
    UiSystem::Get().MarkDirty(*this);
    MarkLayoutDirty();
}

void UiRect::OnChildrenChanged()
{
    UiSystem::Get().MarkDirty(*this);
    if (Enabled.Group)
        MarkLayoutDirty();
}

void UiRect::OnLocalTransformChanged()
{
    if (GetNode().IsActive())
        UiSystem::Get().MarkDirty(*this);
}

Vec2 UiRect::SizeIn(Vec2 parentSize) const
{
    return parentSize * (AnchorMax() - AnchorMin()) + SizeDelta();
}

Vec2 UiRect::AnchoredSize() const
{
    if (AnchorMin() == AnchorMax())
        return {0, 0};
    const UiRect* parent = ParentRect();
    return (parent ? parent->Size() : Screen::Size()) * (AnchorMax() - AnchorMin());
}

Vec2 UiRect::RootSize() const
{
    const Canvas* canvas = GetNode().Get<Canvas>();
    return canvas ? Screen::Size() / canvas->ScaleFactor() : SizeIn(Screen::Size());
}

Affine2 UiRect::ToParent(const Box2& parentBox) const
{
    const Vec2 origin = parentBox.At(AnchorMin() + (AnchorMax() - AnchorMin()) * Pivot()) + Position();
    const Vec2 scale = Scale();
    const Quat rotation = GetNode().LocalRotation();
    if (rotation.w == 1)
        return {{scale.x, 0}, {0, scale.y}, origin};
    return {rotation * Vec3(scale.x, 0, 0), rotation * Vec3(0, scale.y, 0), origin};
}

void UiRect::Resized(bool width, bool height, UiRect* placer)
{
    if (GetNode().IsActive())
        LayoutQueue::Get().MarkResized(*this, width, height, placer ? placer : LayoutQueue::PlacerOf(*this));
    // The children that its group places are placed again, as it is marked, and resize then if their size changes; so
    // only the others follow its size here, and a resize does not walk down a whole list of rows.
    if (placer && width != height && LayoutQueue::ResizeFittedCells(*this, width ? Horizontal : Vertical))
        return;
    ForEachActiveChild([this, width, height](UiRect& child) {
        if (child.Enabled.Fitter || (child.AnchorMin() != child.AnchorMax() && !LayoutQueue::IsPlacedBy(child, *this)))
            child.Resized(width, height);
    });
}
} // namespace Engine
