#pragma once

#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Pointer.h"

namespace Engine
{
/// The tint of a control's target graphic in each state.
struct ControlColors
{
    Color Normal{1, 1, 1, 1};
    Color Highlighted{0.96f, 0.96f, 0.96f, 1};
    Color Pressed{0.78f, 0.78f, 0.78f, 1};
    Color Disabled{0.74f, 0.76f, 0.8f, 1}; ///< Opaque, or the copies that make an outline would show through.
};

/// What buttons, toggles, sliders and input fields share: they can be switched off, and tint a graphic.
class Control : public UiComponent, public PressHandler
{
public:
    /// False also while a group above forbids interaction. Such a control still swallows the pointer.
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    /// The graphic that is tinted: the node's own unless another was set. May be null.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    void SetColors(const ControlColors& colors);
    /// On by default; off, the control has no visual transition.
    void SetTinting(bool tinting);
    /// Shows the tint of the current state.
    void RefreshTint();

protected:
    /// For a subclass's CopyFrom.
    void CopyControl(const Control& original, const CloneMap& map);
    /// For a subclass's TakeOver: back to a new control's state.
    void TakeOverControl();

    // An override must call these.
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnParentChanged() override;

private:
    friend class AlphaGroup;

    Color StateColor() const;
    /// Whether no group on this node or above forbids interaction, by looking.
    bool DoGroupsAllow() const;
    /// For a group that may have changed what it allows: looks again and shows the tint.
    void RefreshGroups();

    Ref<Graphic> _target;
    ControlColors _colors;
    bool _isInteractable = true;
    bool _isTinting = true;
    bool _isPressed = false;
    bool _isHovered = false;
    /// What DoGroupsAllow found when the control was last enabled, moved or told by a group; known only while it is
    /// enabled, as a group tells only the controls that are.
    bool _doGroupsAllow = true;
    bool _areGroupsKnown = false;
};
} // namespace Engine
