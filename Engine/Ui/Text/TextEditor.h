#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{
/// What a field lets the user enter.
enum class InputKind : std::uint8_t
{
    Text,
    Integer, ///< Digits after an optional minus.
    Decimal, ///< Likewise, with one "." or ",".
    Phone    ///< Digits, blanks and + - ( ) # *.
};

/// One line of text under edit, with its caret and selection. Positions are bytes, always between characters.
class TextEditor
{
public:
    InputKind Kind = InputKind::Text;
    int Limit = 0; ///< In UTF-16 units; 0 is none. Like `Kind`, it restricts only what the user enters.

    const std::string& Text() const { return _text; }
    /// Leaves the caret at the end.
    void SetText(std::string_view text);

    std::size_t Caret() const { return _caret; }
    std::size_t SelectionStart() const { return std::min(_caret, _anchor); }
    std::size_t SelectionEnd() const { return std::max(_caret, _anchor); }
    std::string Selection() const;

    /// With `select`, the selection stretches to the new place.
    void MoveTo(std::size_t position, bool select = false);
    void MoveLeft(bool select);
    void MoveRight(bool select);
    void SelectAll();

    /// Replaces the selection with those characters of `text` that are allowed and fit; if none is, nothing changes.
    void Insert(std::string_view text);
    /// These delete the selection, or else the character beside the caret.
    void Backspace();
    void Delete();
    void DeleteSelection();

private:
    std::string _text;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
};
} // namespace Engine
