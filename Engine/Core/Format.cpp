#include "Engine/Core/Format.h"

#include "Engine/Core/DateTime.h"
#include "Engine/Core/Decimal.h"
#include "Engine/Core/DecimalDigits.h"
#include "Engine/Core/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Engine
{
namespace
{
constexpr int DefaultDecimals = 2;
constexpr int MaxPrecision = 99;
constexpr int MaxWidth = 999;

struct Layout
{
    std::string_view Prefix = {};
    int MinWholeDigits = 1;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Grouped = false;
    bool Percent = false;
    std::string_view Suffix = {};
};

/// The number after a standard pattern's letter; empty for any other pattern.
std::optional<int> PrecisionOf(std::string_view pattern, int fallback)
{
    if (!Text::IsAsciiLetter(char32_t(pattern[0])))
        return std::nullopt;
    const auto precision = pattern.size() == 1 ? fallback : ParseInt(pattern.substr(1), NumberStyle::Digits);
    return precision <= MaxPrecision ? precision : std::nullopt;
}

Layout CustomLayout(std::string_view pattern)
{
    const std::size_t first = pattern.find_first_of("0#.");
    if (first == std::string_view::npos)
        return {.Prefix = pattern, .MinWholeDigits = 0};
    const std::size_t end = pattern.find_last_of("0#") + 1;
    const std::string_view digits = pattern.substr(first, end - first);
    const std::string_view whole = digits.substr(0, digits.find('.'));
    const std::string_view fraction = digits.substr(std::min(digits.size(), whole.size() + 1));
    return {.Prefix = pattern.substr(0, first),
            .MinWholeDigits = int(std::ranges::count(whole, '0')),
            .MinDecimals = int(std::ranges::count(fraction, '0')),
            .MaxDecimals = int(fraction.size()),
            .Grouped = Text::Contains(whole, ","),
            .Percent = Text::Contains(pattern, "%"),
            .Suffix = pattern.substr(end)};
}

Layout LayoutOf(std::string_view pattern)
{
    const auto precision = pattern.empty() ? std::nullopt : PrecisionOf(pattern, DefaultDecimals);
    if (!precision)
        return CustomLayout(pattern);
    const char letter = Text::ToUpper(pattern)[0];
    if (letter == 'D')
        return {.MinWholeDigits = pattern.size() == 1 ? 1 : std::max(1, *precision)};
    return {.MinDecimals = *precision,
            .MaxDecimals = *precision,
            .Grouped = letter != 'F',
            .Percent = letter == 'P',
            .Suffix = letter == 'P' ? " %" : ""};
}

DecimalDigits Rounded(DecimalDigits number, const Layout& layout)
{
    if (layout.Percent)
        number.Exponent += 2;
    number.RoundTo(layout.MaxDecimals);
    return number;
}

std::string Unsigned(const DecimalDigits& rounded, const Layout& layout)
{
    std::string whole = Text::PadLeft(rounded.WholePart(), layout.MinWholeDigits, '0');
    for (int at = int(whole.size()) - 3; layout.Grouped && at > 0; at -= 3)
        whole.insert(std::size_t(at), ",");
    const std::string fraction = Text::PadRight(Text::TrimEnd(rounded.FractionPart(), "0"), layout.MinDecimals, '0');
    return fmt::format("{}{}{}{}{}", layout.Prefix, whole, fraction.empty() ? "" : ".", fraction, layout.Suffix);
}

std::string ApplyPattern(const std::string& plain, std::string_view pattern)
{
    const auto number = DecimalDigits::Parse(plain, NumberStyle::Plain);
    if (!number || pattern.empty() || pattern == "R" || pattern == "G")
        return plain;

    const std::vector<std::string> sections = Text::Split(pattern, ';');
    const bool hasOwnSign = number->Negative && sections.size() > 1;
    Layout layout = LayoutOf(sections[hasOwnSign ? 1 : 0]);
    DecimalDigits rounded = Rounded(*number, layout);
    if (rounded.Digits.empty())
    {
        layout = LayoutOf(sections[sections.size() > 2 ? 2 : 0]);
        return Unsigned(Rounded({}, layout), layout);
    }
    return (number->Negative && !hasOwnSign ? "-" : "") + Unsigned(rounded, layout);
}

template <class T>
std::string Shortest(T value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    return value == 0 ? "0" : Text::ToUpper(fmt::format("{}", value));
}

template <class T>
std::string FormatWhole(T value, std::string_view pattern)
{
    const auto width = pattern.starts_with('X') || pattern.starts_with('x') ? PrecisionOf(pattern, 1) : std::nullopt;
    if (!width)
        return ApplyPattern(std::to_string(value), pattern);
    // A negative int shows its own 32 bits, not those of its widening.
    const bool isNegativeInt = std::cmp_less(value, 0) && std::in_range<int>(value);
    const std::string hex = fmt::format("{:0{}x}", isNegativeInt ? std::uint32_t(value) : std::uint64_t(value), *width);
    return pattern[0] == 'X' ? Text::ToUpper(hex) : hex;
}

/// `holder` is what stands between the braces.
std::optional<std::string> Fill(std::string_view holder, std::initializer_list<FormatArgument> arguments, int& next)
{
    const std::string_view head = holder.substr(0, holder.find(':'));
    const std::string_view pattern = holder.substr(std::min(holder.size(), head.size() + 1));
    const std::string_view name = head.substr(0, head.find(','));
    const auto index = name.empty() ? next++ : ParseInt(name, NumberStyle::Digits);
    const auto width = name.size() == head.size() ? 0 : ParseInt(head.substr(name.size() + 1));
    if (!index || *index >= std::ssize(arguments) || !width || *width < -MaxWidth || *width > MaxWidth)
        return std::nullopt;
    const std::string text = arguments.begin()[*index].ToString(pattern);
    return *width < 0 ? Text::PadRight(text, -*width) : Text::PadLeft(text, *width);
}
} // namespace

std::string FormatArgument::ToString(std::string_view pattern) const
{
    switch (_kind)
    {
    case Kind::Text: return std::string(_text);
    case Kind::Signed: return FormatWhole(_signed, pattern);
    case Kind::Unsigned: return FormatWhole(_unsigned, pattern);
    case Kind::Float: return ApplyPattern(Shortest(_float), pattern);
    case Kind::Double: return ApplyPattern(Shortest(_double), pattern);
    case Kind::Decimal: return ApplyPattern(_decimal->ToString(), pattern);
    case Kind::Date: return _date->ToString(pattern.empty() ? "o" : pattern);
    }
    return {};
}

std::string FormatNumber(FormatArgument value, std::string_view pattern)
{
    return value.ToString(pattern);
}

std::string FormatList(std::string_view text, std::initializer_list<FormatArgument> arguments)
{
    std::string result;
    int next = 0;
    while (!text.empty())
    {
        const bool isEscapedBrace = text.starts_with("{{") || text.starts_with("}}");
        const std::size_t close = text[0] == '{' && !isEscapedBrace ? text.find('}') : std::string_view::npos;
        const auto filled =
            close == std::string_view::npos ? std::nullopt : Fill(text.substr(1, close - 1), arguments, next);
        if (filled)
            result += *filled;
        else
            result += text[0];
        text.remove_prefix(filled ? close + 1 : isEscapedBrace ? 2 : 1);
    }
    return result;
}
} // namespace Engine
