/*
 * Text is handled by decoding one code point at a time, applying a test or mapping to it, and
 * either encoding it again or copying the original bytes. The trimming, case-blind and counting
 * functions share that decoder, which gets past invalid bytes, so their loops always end. Plain
 * searching and splitting compare bytes instead. Positions used inside are byte offsets, while
 * lengths and cuts are turned into UTF-16 units.
 */
#include "Engine/Core/Text.h"

#include <algorithm>
#include <utf8proc.h>

namespace Engine::Text
{
namespace
{
utf8proc_category_t CategoryOf(char32_t c)
{
    return utf8proc_category(utf8proc_int32_t(c));
}

int UnitsOf(char32_t c)
{
    // UTF-16 writes a code point above U+FFFF as a pair of units.
    return c > 0xFFFF ? 2 : 1;
}

char32_t Upper(char32_t c)
{
    // The sharp s has no single capital in common use, and the dotless i and long s must not come to equal ASCII.
    if (c == U'ß' || c == U'ı' || c == U'ſ')
        return c;
    return char32_t(utf8proc_toupper(utf8proc_int32_t(c)));
}

char32_t Lower(char32_t c)
{
    return char32_t(utf8proc_tolower(utf8proc_int32_t(c)));
}

// Each code point maps to exactly one other, but its encoded size may change, so the reserved size
// is only a first guess. An invalid byte grows to the three bytes of U+FFFD.
std::string Mapped(std::string_view text, char32_t (*map)(char32_t))
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        Append(result, map(NextCodePoint(text, at)));
    return result;
}

std::string_view WithoutLeading(std::string_view text, auto isUnwanted)
{
    for (std::size_t at = 0; at < text.size();)
    {
        // Decoding moves `at` past the character, so its start is kept to leave the first wanted
        // character in the result.
        const std::size_t start = at;
        if (!isUnwanted(NextCodePoint(text, at)))
            return text.substr(start);
    }
    return {};
}

// Scans forward and remembers where the last wanted character ended. For "a b  " the end becomes
// 1, then 3, and the two spaces after it are cut.
std::string_view WithoutTrailing(std::string_view text, auto isUnwanted)
{
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();)
        if (!isUnwanted(NextCodePoint(text, at)))
            end = at;
    return text.substr(0, end);
}

auto IsOneOf(std::string_view characters)
{
    // The function owns its decoded set, so it does not depend on `characters` staying alive.
    return [set = CodePoints(characters)](char32_t c) { return set.find(c) != std::u32string::npos; };
}
} // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& position)
{
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + position;
    utf8proc_int32_t codePoint = bytes[0];
    // ASCII skips the library call. For an invalid sequence the library returns a negative size.
    const auto size = codePoint < 0x80 ? 1 : utf8proc_iterate(bytes, std::ssize(text) - long(position), &codePoint);
    // A failure moves on by one byte, so the next byte gets its own chance to start a character.
    position += size > 0 ? std::size_t(size) : 1;
    return size > 0 ? char32_t(codePoint) : ReplacementCharacter;
}

std::u32string CodePoints(std::string_view text)
{
    std::u32string result;
    for (std::size_t at = 0; at < text.size();)
        result += NextCodePoint(text, at);
    return result;
}

void Append(std::string& text, char32_t codePoint)
{
    // Surrogates and values above 0x10FFFF have no valid UTF-8 form.
    if (!utf8proc_codepoint_valid(utf8proc_int32_t(codePoint)))
        codePoint = ReplacementCharacter;
    utf8proc_uint8_t bytes[4];
    const auto size = utf8proc_encode_char(utf8proc_int32_t(codePoint), bytes);
    text.append(reinterpret_cast<const char*>(bytes), std::size_t(size));
}

std::string ToValidUtf8(std::string_view text)
{
    // Mapping each character to itself is enough, since decoding has already replaced the invalid
    // bytes.
    return Mapped(text, [](char32_t c) { return c; });
}

bool IsWhiteSpace(char32_t c)
{
    // Tab, line feed and the like belong to the control category, so the category test below would
    // miss them. The no-break space, 0xA0, is left to that test and counts as white space.
    if (c < 0xA0)
        return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85;
    const auto category = CategoryOf(c);
    // Relies on the library numbering the space, line and paragraph separators in a row.
    return category >= UTF8PROC_CATEGORY_ZS && category <= UTF8PROC_CATEGORY_ZP;
}

bool IsLetter(char32_t c)
{
    const auto category = CategoryOf(c);
    // The five letter categories are numbered in a row. Combining marks lie outside them, so a
    // separate accent is not a letter.
    return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
}

bool IsDigit(char32_t c)
{
    // Superscripts and Roman numeral characters have other categories and are not digits.
    return CategoryOf(c) == UTF8PROC_CATEGORY_ND;
}

bool IsLetterOrDigit(char32_t c)
{
    return IsLetter(c) || IsDigit(c);
}

bool IsControl(char32_t c)
{
    return CategoryOf(c) == UTF8PROC_CATEGORY_CC;
}

bool IsBlank(std::string_view text)
{
    return WithoutLeading(text, IsWhiteSpace).empty();
}

std::string Trim(std::string_view text)
{
    return TrimEnd(WithoutLeading(text, IsWhiteSpace));
}

std::string TrimStart(std::string_view text)
{
    return std::string(WithoutLeading(text, IsWhiteSpace));
}

std::string TrimEnd(std::string_view text)
{
    return std::string(WithoutTrailing(text, IsWhiteSpace));
}

std::string Trim(std::string_view text, std::string_view characters)
{
    return TrimEnd(WithoutLeading(text, IsOneOf(characters)), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters)
{
    return std::string(WithoutLeading(text, IsOneOf(characters)));
}

std::string TrimEnd(std::string_view text, std::string_view characters)
{
    return std::string(WithoutTrailing(text, IsOneOf(characters)));
}

std::string ToLower(std::string_view text)
{
    return Mapped(text, Lower);
}

std::string ToUpper(std::string_view text)
{
    return Mapped(text, Upper);
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return CompareIgnoreCase(a, b) == 0;
}

int CompareIgnoreCase(std::string_view a, std::string_view b)
{
    std::size_t inA = 0;
    std::size_t inB = 0;
    while (inA < a.size() && inB < b.size())
    {
        // Case is mapped one character to one, so 'ß' does not equal "SS".
        const char32_t left = Upper(NextCodePoint(a, inA));
        const char32_t right = Upper(NextCodePoint(b, inB));
        if (left != right)
            return left < right ? -1 : 1;
    }
    // Reached when one text begins with the other: the shorter comes first, so "ab" against "abc"
    // gives 0 - 1 = -1.
    return int(inA < a.size()) - int(inB < b.size());
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part)
{
    return FindIgnoreCase(text, part) != std::string::npos;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
{
    std::size_t inText = 0;
    // Each text has its own position because the two cases of a letter can differ in byte length.
    // The end test comes before the decoding, which must not start past the text.
    for (std::size_t inPrefix = 0; inPrefix < prefix.size();)
        if (inText == text.size() || Upper(NextCodePoint(text, inText)) != Upper(NextCodePoint(prefix, inPrefix)))
            return false;
    return true;
}

std::size_t FindIgnoreCase(std::string_view text, std::string_view part)
{
    // Steps by whole characters, so a match never begins inside one.
    for (std::size_t at = 0;; NextCodePoint(text, at))
    {
        if (StartsWithIgnoreCase(text.substr(at), part))
            return at;
        // Tested after the comparison, so an empty part is found at 0 even in an empty text, and
        // before the step, which needs a character to decode.
        if (at == text.size())
            return std::string::npos;
    }
}

std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    // An empty separator would match at 0 for ever without using up any text, so it leaves the
    // text in one piece.
    for (std::size_t at = 0; !separator.empty() && (at = text.find(separator)) != std::string_view::npos;)
    {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    return Split(text, std::string_view(&separator, 1));
}

std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators)
{
    const auto isSeparator = IsOneOf(separators);
    // One piece is there from the start, so that `back()` is valid for the first character.
    std::vector<std::string> pieces(1);
    for (const char32_t c : CodePoints(text))
    {
        if (isSeparator(c))
            pieces.emplace_back();
        else
            Append(pieces.back(), c);
    }
    // Separators at the ends or side by side leave empty pieces: ",a,,b" yields "", "a", "" and
    // "b", of which two remain.
    std::erase(pieces, "");
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string result;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        result.append(i > 0 ? separator : "").append(pieces[i]);
    return result;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to)
{
    // Inserted text is not searched again, and an empty `from` leaves the text unchanged.
    return Join(Split(text, from), to);
}

std::string Repeat(std::string_view text, int count)
{
    std::string result;
    // A count of zero or less gives an empty text, which the padding functions rely on when the
    // text is already long enough.
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

int Length(std::string_view text)
{
    int units = 0;
    for (std::size_t at = 0; at < text.size();)
        units += UnitsOf(NextCodePoint(text, at));
    return units;
}

std::string Left(std::string_view text, int length)
{
    return Substring(text, 0, length);
}

std::string Right(std::string_view text, int length)
{
    // A negative length counts as zero. When the cut falls within a pair of units, that character
    // is dropped, so the result may be one unit short.
    return Substring(text, std::max(0, Length(text) - std::max(0, length)));
}

std::string Substring(std::string_view text, int start, int length)
{
    // In 64 bits, because the default length plus any positive start would overflow an int. A
    // negative start uses up length: start -1 with length 3 keeps the first two units.
    const std::int64_t end = std::int64_t(start) + length;
    std::string result;
    std::int64_t unit = 0;
    for (std::size_t at = 0; at < text.size() && unit < end;)
    {
        const std::size_t from = at;
        const int units = UnitsOf(NextCodePoint(text, at));
        // A character is kept only if all its units are in range. With "a", then one above U+FFFF,
        // then "b", a start of 0 and a length of 2 give just "a".
        if (unit >= start && unit + units <= end)
            result += text.substr(from, at - from);
        unit += units;
    }
    return result;
}

std::string PadLeft(std::string_view text, int length, char padding)
{
    return Repeat({&padding, 1}, length - Length(text)).append(text);
}

std::string PadRight(std::string_view text, int length, char padding)
{
    return std::string(text) + Repeat({&padding, 1}, length - Length(text));
}

std::string OrIfEmpty(std::string_view text, std::string_view fallback)
{
    return std::string(text.empty() ? fallback : text);
}

std::string OrIfBlank(std::string_view text, std::string_view fallback)
{
    return std::string(IsBlank(text) ? fallback : text);
}
} // namespace Engine::Text
