#include "Engine/Ui/InputField.h"

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/World.h"
#include "Engine/Ui/Builders.h"
#include "Engine/Ui/PointerRouter.h"
#include "Engine/Ui/UiImage.h"
#include "Engine/Ui/UiLabel.h"

#include <algorithm>

namespace Engine
{
namespace
{
constexpr float CaretWidth = 3;
constexpr float CaretHeightEms = 1.15f;
constexpr float BlinkPeriodSeconds = 1.06f;
constexpr Color SelectionColor{0.24f, 0.62f, 1, 0.35f};

/// The local x of the gap before the character at `byte`.
float GapX(const TextLayout& layout, std::size_t byte, const UiLabel& label)
{
    if (layout.Lines.empty())
        return label.Rect().LocalBox().At(AlignmentShare(label.Style().align)).x;
    const auto next = std::ranges::find(layout.Glyphs, byte, [](const auto& glyph) { return glyph.Shape.Byte; });
    return next != layout.Glyphs.end() ? next->Pen.x : layout.Bounds.Max.x;
}
} // namespace

void InputField::SetLabels(UiLabel& text, UiLabel* placeholder)
{
    _label = text;
    _placeholder = placeholder;
    _textArea = nullptr;
    text.SetWrap(false);
    text.SetEllipsis(false);
    text.SetRichText(false);
    Refresh();
}

void InputField::SetLabels(Node& area, const TextStyle& style, UiLabel* placeholder)
{
    _label = nullptr;
    _placeholder = placeholder;
    _textArea = area;
    _textStyle = style;
    _textStyle.wrap = _textStyle.ellipsis = _textStyle.richText = false;
    Refresh();
}

UiLabel* InputField::TextLabel()
{
    return _label ? _label.Get() : MakeTextLabel();
}

UiLabel* InputField::MakeTextLabel()
{
    if (!_textArea)
        return nullptr;
    _label = Ui::Label(*_textArea, "Text", {}, _textStyle);
    _textArea = nullptr;
    return _label.Get();
}

UiLabel* InputField::Placeholder() const
{
    return _placeholder.Get();
}

void InputField::SetText(std::string_view text)
{
    if (text == Text())
        return;
    SetTextWithoutNotify(text);
    OnValueChanged.Raise(Text());
}

void InputField::SetTextWithoutNotify(std::string_view text)
{
    _editor.SetText(text);
    Refresh();
}

void InputField::Focus()
{
    PointerRouter::Get().Select(&GetNode());
}

void InputField::Unfocus()
{
    if (PointerRouter::Get().Selected() == &GetNode())
        PointerRouter::Get().Select(nullptr);
    OnDeselected();
}

void InputField::CopyFrom(const InputField& original, const CloneMap& map)
{
    CopyControl(original, map);
    _editor = original._editor;
    _label = map(original._label);
    _placeholder = map(original._placeholder);
    _textArea = map(original._textArea);
    _textStyle = original._textStyle;
    _marker = map(original._marker);
}

void InputField::TakeOver()
{
    TakeOverControl();
    for (EventBase* event : {static_cast<EventBase*>(&OnValueChanged), static_cast<EventBase*>(&OnSelect),
                             static_cast<EventBase*>(&OnSubmit), static_cast<EventBase*>(&OnEndEdit),
                             static_cast<EventBase*>(&OnDeselect)})
        event->Clear();
    _editor = {};
    _label = _placeholder = nullptr;
    _textArea = nullptr;
    _textStyle = {};
    _marker = nullptr;
    _outerDrag = nullptr;
    _scroll = _blinkStart = 0;
}

void InputField::OnDisable()
{
    Control::OnDisable();
    if (_isFocused && !World::Current().IsShuttingDown())
        Unfocus();
}

void InputField::OnUpdate()
{
    if (_isFocused && !IsInteractable())
        Unfocus();
    if (!_isFocused)
        return;

    for (const Keystroke& stroke : Input::Get().Keystrokes())
    {
        if (_isFocused)
            Handle(stroke);
    }
    PlaceMarker();
}

void InputField::OnSelected()
{
    if (_isFocused || !IsInteractable())
        return;
    _isFocused = Input::Get().IsTyping = true;
    HandOnChanged();
    SetUpdating(true);
    MakeTextLabel(); // The caret stands in the text.
    _editor.MoveTo(Text().size());
    OnSelect.Raise(Text());
}

void InputField::OnDeselected()
{
    if (!_isFocused)
        return;
    _isFocused = Input::Get().IsTyping = false;
    HandOnChanged();
    SetUpdating(false);
    Refresh();
    OnEndEdit.Raise(Text());
    OnDeselect.Raise(Text());
}

void InputField::OnPointerDown(const PointerEvent& event)
{
    Control::OnPointerDown(event);
    OnSelected();
    MoveCaretTo(event.Position, Input::Get().IsPressed(Key::Shift));
}

void InputField::OnBeginDrag(const PointerEvent& event)
{
    const Vec2 travel = glm::abs(event.Position - event.PressPosition);
    Node* parent = GetNode().Parent();
    _outerDrag = parent && travel.y > travel.x ? parent->GetInParents<DragHandler>() : nullptr;
    if (_outerDrag)
        _outerDrag->OnBeginDrag(event);
}

void InputField::OnDrag(const PointerEvent& event)
{
    if (_outerDrag)
        _outerDrag->OnDrag(event);
    else
        MoveCaretTo(event.Position, true);
}

void InputField::OnEndDrag(const PointerEvent& event)
{
    if (_outerDrag)
        _outerDrag->OnEndDrag(event);
}

void InputField::Handle(const Keystroke& stroke)
{
    if (stroke.Key == Key::Enter)
        OnSubmit.Raise(Text());
    if (stroke.Key == Key::Enter || stroke.Key == Key::Escape)
        return Unfocus();

    const std::string before = Text();
    Edit(stroke);
    Refresh();
    if (Text() != before)
        OnValueChanged.Raise(Text());
}

void InputField::Edit(const Keystroke& stroke)
{
    switch (stroke.Key)
    {
    case Key::None: return _editor.Insert(stroke.Text);
    case Key::Backspace: return _editor.Backspace();
    case Key::Delete: return _editor.Delete();
    case Key::Left: return _editor.MoveLeft(stroke.Shift);
    case Key::Right: return _editor.MoveRight(stroke.Shift);
    case Key::Home: return _editor.MoveTo(0, stroke.Shift);
    case Key::End: return _editor.MoveTo(Text().size(), stroke.Shift);
    default:
        if (stroke.Control)
            RunShortcut(stroke);
    }
}

void InputField::RunShortcut(const Keystroke& stroke)
{
    if (stroke.Key == Key::A)
        _editor.SelectAll();
    if (stroke.Key == Key::V)
        _editor.Insert(Input::Get().Clipboard());
    if ((stroke.Key == Key::C || stroke.Key == Key::X) && !_editor.Selection().empty())
        Input::Get().SetClipboard(_editor.Selection());
    if (stroke.Key == Key::X)
        _editor.DeleteSelection();
}

void InputField::MoveCaretTo(Vec2 screen, bool select)
{
    if (!_isFocused || !_label)
        return;
    const float x = _label->Rect().ScreenToLocal(screen).x;
    const auto glyphs = _label->Layout().Glyphs;
    const auto next =
        std::ranges::find_if(glyphs, [x](const auto& glyph) { return glyph.Pen.x + glyph.Advance / 2 > x; });
    _editor.MoveTo(next != glyphs.end() ? next->Shape.Byte : Text().size(), select);
    Refresh();
}

void InputField::Refresh()
{
    _blinkStart = Time::Unscaled();
    if (_placeholder)
        _placeholder->SetEnabled(Text().empty());
    if (!_label && !Text().empty())
        MakeTextLabel();
    if (!_label)
        return;
    _label->SetText(Text());
    ScrollToCaret();
    PlaceMarker();
}

void InputField::ScrollToCaret()
{
    _label->SetMargin({});
    if (!_isFocused)
    {
        _scroll = 0;
        return;
    }

    const TextLayout layout = _label->Layout();
    const Box2 box = _label->Rect().LocalBox();
    const float left = box.Min.x;
    const float right = box.Max.x - CaretWidth;
    const float caret = GapX(layout, _editor.Caret(), *_label);
    const bool overflows = layout.Bounds.Width() > right - left;
    _scroll = overflows ? Clamp(_scroll, layout.Bounds.Min.x - left, layout.Bounds.Max.x - right) : 0;
    _scroll = Clamp(_scroll, caret - right, caret - left);
    _label->SetMargin({-_scroll, _scroll, 0, 0});
}

void InputField::PlaceMarker()
{
    if (_marker)
        _marker->SetEnabled(_isFocused);
    if (!_isFocused || !_label)
        return;
    if (!_marker)
    {
        _marker = _label->GetNode().AddChild("Caret").Add<UiImage>();
        _marker->IsHitTarget = false;
    }

    const TextLayout layout = _label->Layout();
    const float start = GapX(layout, _editor.SelectionStart(), *_label);
    const float width = std::abs(GapX(layout, _editor.SelectionEnd(), *_label) - start);
    const Vec2 position{start - _label->Rect().LocalBox().Min.x, 0};
    _marker->Rect().Place(
        Ui::Pinned(Anchor::Left, position, {std::max(width, CaretWidth), layout.Size * CaretHeightEms}));

    const bool isLit = Repeat(Time::Unscaled() - _blinkStart, BlinkPeriodSeconds) < BlinkPeriodSeconds / 2;
    _marker->SetColor(width > 0 ? SelectionColor : _label->Color().WithAlpha(isLit ? 1 : 0));
}
} // namespace Engine
