#pragma once

#include "Engine/Ui/Pointer.h"
#include "Engine/Ui/UiComponent.h"

namespace Engine
{
/// Moves a tall rectangle up and down in its parent, the viewport, by drag, fling and wheel. Disabled, it leaves the
/// content where it is. Ui::Scroll builds the whole arrangement.
class ScrollView final : public UiComponent, public DragHandler, public ScrollHandler, public Cloneable<ScrollView>
{
public:
    ScrollView() = default;
    explicit ScrollView(UiRect& content) : _content(content) {}

    bool IsElastic = false; ///< A drag may pull past the ends, and the content springs back.
    bool HasInertia = true;
    float Sensitivity = 36; ///< Units per line; a wheel notch scrolls three lines.

    /// The node that takes the rows.
    Node& Content() const { return _content->GetNode(); }
    UiRect& ContentRect() const { return *_content; }
    UiRect& Viewport() const { return *_content->ParentRect(); }

    // These bring layout up to date first, so they can follow a rebuild at once. A setter ends a fling.

    /// How far the content has moved up, from 0 at the top to MaxOffset at the bottom.
    float Offset() const;
    void SetOffset(float offset);
    float MaxOffset() const;
    /// 1 at the top, 0 at the bottom.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    void ScrollToTop() { SetNormalizedPosition(1); }
    void ScrollToBottom() { SetNormalizedPosition(0); }

    void CopyFrom(const ScrollView& original, const CloneMap& map);
    /// Take the settings of a new one; see Component::CanBeHandedOn.
    void TakeOver() { TakeOverContent(nullptr); }
    void TakeOver(UiRect& content) { TakeOverContent(&content); }

private:
    bool CanBeHandedOn() const override { return true; }
    void OnLateUpdate() override;
    void OnDisable() override;
    void OnDragPossible(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;

    void TakeOverContent(UiRect* content);
    void MoveTo(float offset);
    void Coast(float dt);

    Ref<UiRect> _content;
    float _velocity = 0;
    float _lastOffset = 0;
    float _offsetAtPointerZero = 0;
    bool _isDragging = false;
};
} // namespace Engine
