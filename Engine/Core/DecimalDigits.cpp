#include "Engine/Core/DecimalDigits.h"

#include "Engine/Core/Text.h"

#include <algorithm>

namespace Engine
{
namespace
{
// Far beyond any number type, and small enough that padding to it is cheap.
constexpr int MaxExponent = 9999;

bool Take(std::string_view& text, char c)
{
    if (!text.starts_with(c))
        return false;
    text.remove_prefix(1);
    return true;
}

bool TakeMinus(std::string_view& text)
{
    return !Take(text, '+') && Take(text, '-');
}

bool TakeSign(std::string_view& text, NumberStyle style)
{
    if (style == NumberStyle::Digits)
        return false;
    if (style == NumberStyle::Lenient && text.size() > 2 && text.front() == '(' && text.back() == ')')
    {
        text = text.substr(1, text.size() - 2);
        return true;
    }
    if (style == NumberStyle::Lenient && (text.ends_with('-') || text.ends_with('+')))
    {
        const bool negative = text.back() == '-';
        text.remove_suffix(1);
        return negative;
    }
    return TakeMinus(text);
}

std::string TakeDigits(std::string_view& text, bool allowCommas = false)
{
    std::string digits;
    for (; !text.empty(); text.remove_prefix(1))
    {
        if (Text::IsAsciiDigit(char32_t(text.front())))
            digits += text.front();
        else if (!allowCommas || text.front() != ',' || digits.empty())
            break;
    }
    return digits;
}

std::optional<int> TakeExponent(std::string_view& text)
{
    if (!Take(text, 'e') && !Take(text, 'E'))
        return 0;
    const bool negative = TakeMinus(text);
    const std::string digits = TakeDigits(text);
    if (digits.empty())
        return std::nullopt;
    int exponent = 0;
    for (const char digit : digits)
        exponent = std::min(exponent * 10 + (digit - '0'), MaxExponent);
    return negative ? -exponent : exponent;
}

void Increment(std::string& digits)
{
    auto digit = digits.rbegin();
    for (; digit != digits.rend() && *digit == '9'; ++digit)
        *digit = '0';
    if (digit == digits.rend())
        digits.insert(0, "1");
    else
        ++*digit;
}
} // namespace

std::optional<DecimalDigits> DecimalDigits::Parse(std::string_view text, NumberStyle style, bool wholeOnly)
{
    const std::string trimmed = style == NumberStyle::Digits ? std::string(text) : Text::Trim(text);
    text = trimmed;

    DecimalDigits number;
    number.Negative = TakeSign(text, style);
    number.Digits = TakeDigits(text, style == NumberStyle::Lenient);
    const std::string fraction = !wholeOnly && Take(text, '.') ? TakeDigits(text) : "";
    number.Digits += fraction;
    const auto exponent = wholeOnly || style == NumberStyle::Digits ? 0 : TakeExponent(text);
    if (number.Digits.empty() || !exponent || !text.empty())
        return std::nullopt;

    number.Exponent = *exponent - int(fraction.size());
    number.Digits.erase(0, number.Digits.find_first_not_of('0'));
    return number;
}

void DecimalDigits::RoundTo(int decimals)
{
    const int surplus = -decimals - Exponent;
    Exponent = -decimals;
    if (surplus <= 0)
    {
        if (!Digits.empty())
            Digits.append(std::size_t(-surplus), '0');
        return;
    }
    const int kept = int(Digits.size()) - surplus;
    const bool roundsUp = kept >= 0 && Digits[std::size_t(kept)] >= '5';
    Digits.resize(std::size_t(std::max(kept, 0)));
    if (roundsUp)
        Increment(Digits);
}

std::string DecimalDigits::WholePart() const
{
    std::string whole = Digits;
    if (!whole.empty())
        whole.resize(std::size_t(std::max(0, int(Digits.size()) + Exponent)), '0');
    return whole;
}

std::string DecimalDigits::FractionPart() const
{
    return Text::PadLeft(Text::Right(Digits, -Exponent), -Exponent, '0');
}
} // namespace Engine
