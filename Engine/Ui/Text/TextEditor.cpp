/*
 * Holds a line of UTF-8 text with a caret and an anchor, both byte offsets; the selection lies
 * between them and is empty when they are equal. Movement goes through `MoveTo`, which keeps the
 * caret at the start of a character. Deleting first selects what is to go, and `Insert` filters
 * each character by the kind of input.
 */
#include "Engine/Ui/Text/TextEditor.h"

#include "Engine/Core/Text.h"

namespace Engine
{
namespace
{
constexpr int MaxLength = 10'000; // A pasted book would stall every frame.
constexpr std::u32string_view PhoneSigns = U"+-()#* ";

bool Allows(InputKind kind, std::string_view before, char32_t character, std::string_view after)
{
    if (kind == InputKind::Text)
        return !Text::IsControl(character);
    if (kind == InputKind::Phone)
        return Text::IsAsciiDigit(character) || PhoneSigns.find(character) != PhoneSigns.npos;

    // Nothing may stand in front of a minus sign. Both sides exclude the selection, so typing over
    // a selected sign is allowed.
    if (after.starts_with('-'))
        return false;
    // One separator at most, whichever sign it is: "1.5" takes neither another point nor a comma.
    if (character == '.' || character == ',')
        return kind == InputKind::Decimal && before.find_first_of(".,") == before.npos &&
               after.find_first_of(".,") == after.npos;
    return character == '-' ? before.empty() : Text::IsAsciiDigit(character);
}

bool IsContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
} // namespace

void TextEditor::SetText(std::string_view text)
{
    _text = Text::ToValidUtf8(text);
    MoveTo(_text.size());
}

std::string TextEditor::Selection() const
{
    return _text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TextEditor::MoveTo(std::size_t position, bool select)
{
    _caret = std::min(position, _text.size());
    // At the very end this reads the string's terminating zero, which is no continuation byte. In
    // a two-byte "é", position 1 goes back to 0.
    while (_caret > 0 && IsContinuationByte(_text[_caret]))
        --_caret;
    if (!select)
        _anchor = _caret;
}

void TextEditor::MoveLeft(bool select)
{
    if (!select && _caret != _anchor)
        MoveTo(SelectionStart());
    else
        MoveTo(_caret > 0 ? _caret - 1 : 0, select);
}

void TextEditor::MoveRight(bool select)
{
    std::size_t next = _caret;
    if (!select && _caret != _anchor)
        next = SelectionEnd();
    else if (next < _text.size())
        Text::NextCodePoint(_text, next);
    MoveTo(next, select);
}

void TextEditor::SelectAll()
{
    _anchor = 0;
    _caret = _text.size();
}

void TextEditor::Insert(std::string_view text)
{
    std::string before = _text.substr(0, SelectionStart());
    const std::string after = _text.substr(SelectionEnd());
    int room = (Limit > 0 ? Limit : MaxLength) - Text::Length(before) - Text::Length(after);
    for (std::size_t position = 0; position < text.size() && room > 0;)
    {
        char32_t character = Text::NextCodePoint(text, position);
        if (character == '\n' || character == '\t')
            character = ' ';
        // A refused character uses up no room. One above 0xFFFF counts as two, so with room for
        // one it is left out and the loop ends.
        if (Allows(Kind, before, character, after) && (room -= character > 0xFFFF ? 2 : 1) >= 0)
            Text::Append(before, character);
    }

    // If nothing was accepted, the text and the selection stay as they were.
    if (before.size() == SelectionStart())
        return;
    _text = before + after;
    MoveTo(before.size());
}

void TextEditor::Backspace()
{
    // Without a selection, this selects the previous character. At the start of the text it
    // selects nothing, and nothing is erased.
    if (_caret == _anchor)
        MoveLeft(true);
    DeleteSelection();
}

void TextEditor::Delete()
{
    if (_caret == _anchor)
        MoveRight(true);
    DeleteSelection();
}

void TextEditor::DeleteSelection()
{
    _text.erase(SelectionStart(), SelectionEnd() - SelectionStart());
    // The start of the selection is still a valid offset after the erasure, while its end may not
    // be; `MoveTo` puts caret and anchor there.
    MoveTo(SelectionStart());
}
} // namespace Engine
