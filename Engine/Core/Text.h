#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// UTF-8 text. Lengths and cuts count UTF-16 units and never split a character. Invalid bytes are never an error:
/// each counts as one character, U+FFFD.
namespace Engine::Text
{
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

/// Decodes the character at byte `position` (which must be inside the text) and moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& position);
std::u32string CodePoints(std::string_view text);
void Append(std::string& text, char32_t codePoint);
/// The text with every invalid byte replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

bool IsWhiteSpace(char32_t c);
bool IsLetter(char32_t c);
/// A decimal digit of any script.
bool IsDigit(char32_t c);
bool IsLetterOrDigit(char32_t c);
bool IsControl(char32_t c);
constexpr bool IsAsciiDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}
constexpr bool IsAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsHexDigit(char32_t c)
{
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
/// These remove any of `characters` instead of white space.
std::string Trim(std::string_view text, std::string_view characters);
std::string TrimStart(std::string_view text, std::string_view characters);
std::string TrimEnd(std::string_view text, std::string_view characters);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

bool Contains(std::string_view text, std::string_view part);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Negative, zero or positive, by upper-cased code points.
int CompareIgnoreCase(std::string_view a, std::string_view b);
bool ContainsIgnoreCase(std::string_view text, std::string_view part);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
/// The byte position of the first match, or `std::string::npos`.
std::size_t FindIgnoreCase(std::string_view text, std::string_view part);

/// Orders the keys of a `std::map` or `std::set` without regard to case.
struct LessIgnoreCase
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return CompareIgnoreCase(a, b) < 0; }
};

/// Keeps empty pieces: "a,,b" gives three, and "" gives one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::vector<std::string> Split(std::string_view text, char separator);
/// Splits at any of the characters in `separators` and drops empty pieces.
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
/// Replaces every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string Repeat(std::string_view text, int count);

/// The length in UTF-16 units.
int Length(std::string_view text);
/// At most the first `length` units.
std::string Left(std::string_view text, int length);
/// At most the last `length` units.
std::string Right(std::string_view text, int length);
/// At most `length` units from unit `start` on; a range outside the text is cut to it.
std::string Substring(std::string_view text, int start, int length = 0x7FFFFFFF);
std::string PadLeft(std::string_view text, int length, char padding = ' ');
std::string PadRight(std::string_view text, int length, char padding = ' ');

/// `text`, or `fallback` when it is empty.
std::string OrIfEmpty(std::string_view text, std::string_view fallback);
/// `text` as it stands, or `fallback` when it is blank.
std::string OrIfBlank(std::string_view text, std::string_view fallback);
} // namespace Engine::Text
