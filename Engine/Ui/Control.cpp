#include "Engine/Ui/Control.h"

#include "Engine/Ui/AlphaGroup.h"

namespace Engine
{
bool Control::IsInteractable() const
{
    return _isInteractable && (_areGroupsKnown ? _doGroupsAllow : DoGroupsAllow());
}

bool Control::DoGroupsAllow() const
{
    if (!AlphaGroup::IsAnyForbidding())
        return true;
    for (const UiRect* rect = &Rect(); rect; rect = rect->ParentRect())
        if (rect->Enabled.Alpha && !rect->Enabled.Alpha->IsInteractable())
            return false;
    return true;
}

void Control::RefreshGroups()
{
    if (_areGroupsKnown)
        _doGroupsAllow = DoGroupsAllow();
    RefreshTint();
}

void Control::SetInteractable(bool interactable)
{
    _isInteractable = interactable;
    RefreshTint();
}

Graphic* Control::TargetGraphic() const
{
    if (_target)
        return _target.Get();
    // The node's enabled graphic has entered itself in the rectangle, which spares a search through the components.
    if (Graphic* graphic = Rect().Enabled.Graphic.Get())
        return graphic;
    return GetNode().Get<Graphic>();
}

void Control::SetTargetGraphic(Graphic* graphic)
{
    if (Graphic* old = TargetGraphic())
        old->SetTint(Color::White);
    _target = graphic;
    RefreshTint();
}

void Control::SetColors(const ControlColors& colors)
{
    _colors = colors;
    RefreshTint();
}

void Control::SetTinting(bool tinting)
{
    _isTinting = tinting;
    RefreshTint();
}

void Control::RefreshTint()
{
    MarkToSettle();
    if (Graphic* target = TargetGraphic())
        target->SetTint(StateColor());
}

void Control::CopyControl(const Control& original, const CloneMap& map)
{
    _target = map(original._target);
    _colors = original._colors;
    _isInteractable = original._isInteractable;
    _isTinting = original._isTinting;
}

void Control::TakeOverControl()
{
    _target = nullptr;
    _colors = {};
    _isInteractable = _isTinting = true;
    _isPressed = _isHovered = false;
    // As it settles its tint follows the state that the builder leaves it in and the groups above. Where no group
    // forbids and no setter touched the tint, that is a new control's, which a graphic handed on has taken already.
    if (AlphaGroup::IsAnyForbidding())
        MarkToSettle();
}

void Control::OnEnable()
{
    _doGroupsAllow = DoGroupsAllow();
    _areGroupsKnown = true;
    RefreshTint();
}

void Control::OnDisable()
{
    _areGroupsKnown = false;
    _isPressed = _isHovered = false;
    // A control that goes with its node takes the node's own graphic along, and so leaves no tint to restore.
    if (_target || GetNode().IsAlive())
        RefreshTint();
}

void Control::OnPointerDown(const PointerEvent&)
{
    _isPressed = true;
    RefreshTint();
}

void Control::OnPointerUp(const PointerEvent&)
{
    _isPressed = false;
    RefreshTint();
}

void Control::OnPointerEnter(const PointerEvent&)
{
    _isHovered = true;
    RefreshTint();
}

void Control::OnPointerExit(const PointerEvent&)
{
    _isHovered = false;
    RefreshTint();
}

void Control::OnParentChanged()
{
    if (_areGroupsKnown)
        RefreshGroups();
}

Color Control::StateColor() const
{
    if (!_isTinting || !IsEnabled())
        return Color::White;
    if (!IsInteractable())
        return _colors.Disabled;
    if (!_isHovered)
        return _colors.Normal;
    return _isPressed ? _colors.Pressed : _colors.Highlighted;
}
} // namespace Engine
