#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Ui/Control.h"
#include "Engine/Ui/Text/TextEditor.h"
#include "Engine/Ui/Text/TextStyle.h"

namespace Engine
{
class UiLabel;
struct Keystroke;

/// One editable line of text; `Ui::TextInput` builds a whole one. It has the keyboard from a press on it until
/// Enter, Escape, a press elsewhere, or its going away.
class InputField final : public Control, public FocusHandler, public DragHandler, public Cloneable<InputField>
{
public:
    /// Unfocused, it takes no frames.
    InputField() { SetUpdating(false); }

    Event<std::string> OnValueChanged;
    Event<std::string> OnSelect;
    /// Enter was pressed. OnEndEdit and OnDeselect follow.
    Event<std::string> OnSubmit;
    /// The field lost the keyboard. After a press on a button, this comes before that button's click.
    Event<std::string> OnEndEdit;
    Event<std::string> OnDeselect;

    /// `text` shows the value and should lie in a clipping parent. `placeholder`, which may be null, shows while
    /// the value is empty.
    void SetLabels(UiLabel& text, UiLabel* placeholder);
    /// The same for a text label that is made as the last child of `area`, in `style` on one plain line, only when a
    /// value, the keyboard or a caller first needs it: an empty field at rest has no label to lay out or draw.
    void SetLabels(Node& area, const TextStyle& style, UiLabel* placeholder);
    /// The label that shows the value, made now if it was put off; null once its area has gone.
    UiLabel* TextLabel();
    UiLabel* Placeholder() const;

    const std::string& Text() const { return _editor.Text(); }
    /// Raises OnValueChanged if the text is another.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    /// Both restrict what the user enters, not `SetText`. A limit of 0 is none.
    void SetKind(InputKind kind) { _editor.Kind = kind; }
    void SetCharacterLimit(int limit) { _editor.Limit = limit; }

    bool IsFocused() const { return _isFocused; }
    void Focus();
    void Unfocus();

    void CopyFrom(const InputField& original, const CloneMap& map);
    /// Takes the settings of a new one; see Component::CanBeHandedOn.
    void TakeOver();

private:
    /// One that has the keyboard is made anew, which ends the typing as it always did.
    bool CanBeHandedOn() const override { return !_isFocused; }
    void SettleHandedOn(bool /*isNodeChanged*/) override { RefreshTint(); }
    void OnDisable() override;
    void OnUpdate() override;
    void OnSelected() override;
    void OnDeselected() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    void Handle(const Keystroke& stroke);
    void Edit(const Keystroke& stroke);
    void RunShortcut(const Keystroke& stroke);
    void MoveCaretTo(Vec2 screen, bool select);
    UiLabel* MakeTextLabel();
    void Refresh();
    void ScrollToCaret();
    void PlaceMarker();

    TextEditor _editor;
    Ref<UiLabel> _label;
    Ref<UiLabel> _placeholder;
    Ref<Node> _textArea;         ///< Where the text label goes while it is put off.
    TextStyle _textStyle;        ///< The put-off label's.
    Ref<Graphic> _marker;        ///< The caret, or the selection's highlight.
    Ref<DragHandler> _outerDrag; ///< Takes a drag up or down, so that a form scrolls from anywhere.
    float _scroll = 0;
    float _blinkStart = 0;
    bool _isFocused = false;
};
} // namespace Engine
