#pragma once

#include "Engine/Core/InlineVector.h"
#include "Engine/Ui/Clone.h"
#include "Engine/Ui/LayoutSize.h"
#include "Engine/Ui/Placement.h"

namespace Engine
{
class AlphaGroup;
class Canvas;
class Graphic;
class GraphicEffect;
class LayoutElement;
class LayoutGroup;
class RectClip;
class Fitter;

/// The rectangle of a UI node, in canvas units with y up. Its scale and its turn about z are the node's; the node's
/// own position is not used. Everything is readable at once; only what a layout group or a fitter drives waits for
/// the frame's layout or for LayoutNow.
class UiRect final : public Component, public Cloneable<UiRect>
{
public:
    UiRect() = default;
    explicit UiRect(const Engine::Placement& placement) : _placement(placement), _given(placement) {}

    /// The node's rectangle, added if it has none.
    static UiRect& Of(Node& node);

    const Engine::Placement& Placement() const { return _placement; }
    void Place(const Engine::Placement& placement);

    // Each setter leaves the other members of the Placement as they are.
    Vec2 AnchorMin() const { return _placement.AnchorMin; }
    Vec2 AnchorMax() const { return _placement.AnchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return _placement.Pivot; }
    void SetPivot(Vec2 pivot);
    Vec2 Position() const { return _placement.Position; }
    void SetPosition(Vec2 position);
    /// SetPosition for a rectangle that moves often and alone, such as a scroll view's content: from its second move
    /// on, what it holds is shifted on the screen instead of being collected and meshed again.
    void ScrollTo(Vec2 position);
    Vec2 SizeDelta() const { return _placement.SizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta);

    /// The bottom-left corner from AnchorMin, and the top-right corner from AnchorMax.
    Vec2 OffsetMin() const { return Position() - SizeDelta() * Pivot(); }
    Vec2 OffsetMax() const { return OffsetMin() + SizeDelta(); }
    void SetOffsets(Vec2 min, Vec2 max);
    void SetOffsetMin(Vec2 min) { SetOffsets(min, OffsetMax()); }
    void SetOffsetMax(Vec2 max) { SetOffsets(OffsetMin(), max); }

    /// The real size, before scaling. The setters reach it with the anchors as they are.
    Vec2 Size() const;
    /// The size along one axis, which asks only the rectangles above that stretch along it.
    float SizeAlong(UiAxis axis) const;
    float Width() const { return SizeAlong(Horizontal); }
    float Height() const { return SizeAlong(Vertical); }
    void SetSize(Vec2 size);
    void SetSize(UiAxis axis, float size);
    void SetWidth(float width) { SetSize(Horizontal, width); }
    void SetHeight(float height) { SetSize(Vertical, height); }

    Vec2 Scale() const;
    void SetScale(Vec2 scale);
    void SetScale(float scale);
    /// Degrees, counter-clockwise.
    void SetRotation(float degrees);

    /// The rectangle in local coordinates, whose origin is the pivot.
    Box2 LocalBox() const { return BoxOfSize(Size()); }
    Affine2 ToScreen() const;
    Vec2 LocalToScreen(Vec2 local) const { return ToScreen().Point(local); }
    Vec2 ScreenToLocal(Vec2 screen) const { return ToScreen().Inverse().Point(screen); }
    /// The box around the rectangle in virtual-screen pixels.
    Box2 ScreenBox() const { return ToScreen().Bounds(LocalBox()); }
    bool ContainsScreenPoint(Vec2 screen) const { return LocalBox().Contains(ScreenToLocal(screen)); }

    /// The parent node's rectangle, or null.
    UiRect* ParentRect() const;

    /// Visits the rectangles of the active children in order. `visit` must not change the hierarchy.
    template <class Visit>
    void ForEachActiveChild(Visit visit) const
    {
        const Node& node = GetNode();
        for (int i = 0; i < node.ChildCount(); ++i)
            if (UiRect* child = node.Child(i).IsActiveSelf() ? node.Child(i).Get<UiRect>() : nullptr)
                visit(*child);
    }

    /// Brings all layout up to date now, so that driven sizes and positions can be read.
    void LayoutNow();
    /// Has the groups and fitters that this rectangle takes part in run again. The built-in setters call it.
    void MarkLayoutDirty();

    void CopyFrom(const UiRect& original, const CloneMap&) { _placement = original._placement; }
    /// Takes the settings of a new one; see Component::CanBeHandedOn.
    void TakeOver(const Engine::Placement& placement = {});

    /// The node's enabled UI components, which enter themselves here so that layout and drawing search for nothing.
    /// Those that nothing else holds a handle to need no lifeline of their own. Those that layout reads of every
    /// rectangle come first, beside its own state, and those that drawing reads after them.
    struct Parts
    {
        explicit Parts(const UiRect& rect)
            : Group(rect), Fitter(rect), Element(rect), Canvas(rect), Alpha(rect), Clip(rect)
        {}

        SiblingRef<LayoutGroup> Group;
        SiblingRef<Engine::Fitter> Fitter;
        KeptRef<Engine::Graphic> Graphic;
        SiblingRef<LayoutElement> Element;
        SiblingRef<Engine::Canvas> Canvas;
        SiblingRef<AlphaGroup> Alpha;
        SiblingRef<RectClip> Clip;
        /// In the order of the node's components. Room for two inside: a plush widget has an outline and a lip.
        InlineVector<KeptRef<GraphicEffect>, 2> Effects;
        /// How far past the graphic's own reach the effects' copies can reach, in local coordinates, kept with them so
        /// that drawing rules out a graphic beyond its clip without reading them.
        Vec2 EffectReach{0, 0};
    };

private:
    // What a layout walk reads of each rectangle lies together, ahead of its parts, so that it takes few cache lines.
    bool _isMeasured[2] = {false, false};
    /// It, or something on the way down to a change, changed since the last layout, so layout reaches it and its group
    /// places its children again.
    bool _isLayoutDirty = true;
    bool _isQueuedForLayout = false;
    /// Never yet laid out along both axes, so no group took what it asks along either.
    bool _isNew = true;
    /// Its enabled layout element leaves it out of the group above; kept here, as layout asks for every child.
    bool _isIgnored = false;
    /// Where its cell was among those of the group that places it, as last gathered.
    std::uint32_t _cell = 0;
    /// What LayoutQueue::Measure gave along each axis, kept until something that it depends on changes.
    LayoutSize _measured[2];
    Engine::Placement _placement;

public:
    Parts Enabled{*this};

private:
    friend class Canvas;
    friend class LayoutElement;
    friend class LayoutGroup;
    friend class LayoutQueue;
    friend class UiSystem;

    bool CanBeHandedOn() const override { return true; }
    void SettleHandedOn(bool isNodeChanged) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnLocalTransformChanged() override;

    Box2 BoxOfSize(Vec2 size) const { return {-Pivot() * size, (1.0f - Pivot()) * size}; }
    Vec2 SizeIn(Vec2 parentSize) const;
    Vec2 AnchoredSize() const;
    Vec2 RootSize() const;
    Affine2 ToParent(const Box2& parentBox) const;
    /// Place for a rectangle that the group of `placer` places, which is therefore not looked for.
    void Place(const Engine::Placement& placement, UiRect* placer);
    /// Its size changed along the axes given; `placer` is the rectangle whose group places it, where that is known.
    void Resized(bool width = true, bool height = true, UiRect* placer = nullptr);

    /// What it was made with: where layout places it, its placement follows from this and what layout did.
    Engine::Placement _given;
    /// Placed anew since a rebuild handed it on.
    bool _isPlacedAnew = false;
    // What collecting reads of a rectangle that it steps over lies together, after the parts.
    bool _isHiddenByCanvas = false;
    bool _isScrolled = false; ///< Moved by ScrollTo, so drawing keeps its items apart.
    /// Something in it changed since drawing last collected its items, so they are collected again.
    bool _isCollectDirty = true;
    /// It changed itself, not only something in it, so all that it holds may lie elsewhere.
    bool _isCollectDirtyItself = true;
    /// Where drawing last collected this rectangle's items, so that the next collection can take them as they are.
    struct Collected
    {
        int First = 0; ///< Its items' sequences: [First, End).
        int End = 0;
        int Collection = -1;
        /// The collection that last collected it anew, and its First then. Its children were collected in that
        /// collection, and where it was kept since, their sequences are off by as much as its First moved.
        int Anew = -1;
        int AnewFirst = 0;
        bool HasLayers = false; ///< It holds a scrolled rectangle or a canvas of its own order, which are never taken.
    };
    Collected _collected;
};
} // namespace Engine
