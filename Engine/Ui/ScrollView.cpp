/*
 * Scrolls by moving the content rectangle within its parent. Drag and wheel events set the offset
 * directly, while OnLateUpdate measures the speed of a drag and afterwards lets the content coast
 * or spring back. The position is not stored but read from the content's layout, and MoveTo is the
 * one place that changes it.
 */
#include "Engine/Ui/ScrollView.h"

#include "Engine/Core/Time.h"
#include "Engine/Ui/LayoutQueue.h"

namespace Engine
{
namespace
{
constexpr float LinesPerNotch = 3;
constexpr float SpeedKeptPerSecond = 0.135f;
constexpr float RestingUnitsPerSecond = 5;
constexpr float RestingUnits = 0.1f;
constexpr float SpringBackSeconds = 0.1f;
constexpr float RubberStiffness = 0.55f;
constexpr float VelocityFollowPerSecond = 20;

/// How far the content follows a pull past its end: ever less, and never a whole viewport.
float Rubber(float pull, float viewport)
{
    // With a viewport of 100, a pull of 100 moves the content about 35 and a pull of 1000 about
    // 85.
    return std::copysign(viewport * (1 - 1 / (std::abs(pull) * RubberStiffness / viewport + 1)), pull);
}
} // namespace

float ScrollView::Offset() const
{
    LayoutQueue::Get().Flush();
    // The second term is how far the upper anchor lies below the viewport's top. In a viewport of
    // 400 with that anchor at 0.5, a top offset of 250 gives 250 - 200 = 50.
    return _content->OffsetMax().y - (1 - _content->AnchorMax().y) * Viewport().Height();
}

void ScrollView::SetOffset(float offset)
{
    _velocity = 0;
    MoveTo(Clamp(offset, 0, MaxOffset()));
}

float ScrollView::MaxOffset() const
{
    LayoutQueue::Get().Flush();
    return std::max(_content->Height() - Viewport().Height(), 0.0f);
}

float ScrollView::NormalizedPosition() const
{
    return 1 - InverseLerp(0, MaxOffset(), Offset());
}

void ScrollView::SetNormalizedPosition(float position)
{
    SetOffset((1 - position) * MaxOffset());
}

void ScrollView::CopyFrom(const ScrollView& original, const CloneMap& map)
{
    _content = map(original._content);
    IsElastic = original.IsElastic;
    HasInertia = original.HasInertia;
    Sensitivity = original.Sensitivity;
}

void ScrollView::OnLateUpdate()
{
    const float dt = Time::UnscaledDelta();
    if (!_content.IsAlive() || dt <= 0)
        return;
    // Blended over several frames, so that one uneven frame does not decide the fling. At 60
    // frames a second each new speed weighs a third.
    if (_isDragging)
        _velocity = Lerp(_velocity, (Offset() - _lastOffset) / dt, dt * VelocityFollowPerSecond);
    else
        Coast(dt);
    _lastOffset = Offset();
}

void ScrollView::Coast(float dt)
{
    const float offset = Offset();
    // Content that shrank may leave the offset outside; without elasticity or a fling, the last
    // branch below puts it back at once.
    const float inside = Clamp(offset, 0, MaxOffset());
    if (IsElastic && std::abs(offset - inside) > RestingUnits)
        MoveTo(SpringSmooth(offset, inside, _velocity, SpringBackSeconds, Infinity, dt));
    else if (HasInertia && std::abs(_velocity) > RestingUnitsPerSecond)
    {
        // The power makes the slowdown independent of the frame rate: 1000 units a second become
        // 135 after one second.
        _velocity *= std::pow(SpeedKeptPerSecond, dt);
        const float next = offset + _velocity * dt;
        MoveTo(IsElastic ? next : Clamp(next, 0, MaxOffset()));
    }
    else if (std::abs(offset - inside) > RestingUnits)
        SetOffset(inside);
}

void ScrollView::MoveTo(float offset)
{
    const float change = offset - Offset();
    _content->ScrollTo(_content->Position() + Vec2(0, change));
}

void ScrollView::TakeOverContent(UiRect* content)
{
    _content = content;
    // These repeat the defaults in the class, and must change with them.
    IsElastic = false;
    HasInertia = true;
    Sensitivity = 36;
    _velocity = _lastOffset = _offsetAtPointerZero = 0;
    _isDragging = false;
}

void ScrollView::OnDisable()
{
    _isDragging = false;
    _velocity = 0;
}

void ScrollView::OnDragPossible(const PointerEvent&)
{
    _velocity = 0;
}

void ScrollView::OnBeginDrag(const PointerEvent& event)
{
    _isDragging = true;
    // Taken from where the pointer was a frame ago, so the OnDrag that follows moves the content
    // by this frame's movement only, without a jump for the distance that began the drag.
    _offsetAtPointerZero = Offset() - Viewport().ScreenToLocal(event.Position - event.Delta).y;
}

void ScrollView::OnDrag(const PointerEvent& event)
{
    // OnDisable ends the drag, and later events of the same press must not move the content.
    if (!_isDragging)
        return;
    const float wanted = _offsetAtPointerZero + Viewport().ScreenToLocal(event.Position).y;
    const float inside = Clamp(wanted, 0, MaxOffset());
    MoveTo(IsElastic ? inside + Rubber(wanted - inside, std::max(Viewport().Height(), 1.0f)) : inside);
}

void ScrollView::OnEndDrag(const PointerEvent&)
{
    _isDragging = false;
}

void ScrollView::OnScroll(const PointerEvent& event)
{
    SetOffset(Offset() - event.Scroll.y * LinesPerNotch * Sensitivity);
}
} // namespace Engine
