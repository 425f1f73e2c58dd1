/*
 * Fits numbers into narrower types by computing in a wider one and clamping at the end: 64 bits
 * for int, 128 for 64-bit results. Rounding to whole numbers goes through the same clamps. Parsing
 * lets DecimalDigits check the text against the style, then rebuilds sign, digits and exponent as
 * plain text for std::from_chars.
 */
#include "Engine/Core/Numbers.h"

#include "Engine/Core/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Engine
{
namespace
{
__extension__ using Int128 = __int128;
using Limits64 = std::numeric_limits<std::int64_t>;

std::int64_t ClampToInt64(Int128 value)
{
    return std::int64_t(std::clamp<Int128>(value, Limits64::min(), Limits64::max()));
}

double RoundWith(double (*round)(double), double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // 0.125 to 2 decimals scales to 12.5, which half-to-even rounding takes to 12, hence 0.12.
    // When scaling overflows, the value comes back unrounded.
    return std::isfinite(value * scale) ? round(value * scale) / scale : value;
}

template <class T>
std::optional<T> Parse(std::string_view text, NumberStyle style)
{
    constexpr bool isWhole = std::numeric_limits<T>::is_integer;
    const auto number = DecimalDigits::Parse(text, style, isWhole);
    if (!number)
        return std::nullopt;
    if (number->Digits.empty())
        return T(0);

    // from_chars accepts no leading plus, so only a minus is written. Digits 125 with Exponent -2
    // become 125e-2, which is 1.25.
    std::string plain = (number->Negative ? "-" : "") + number->Digits;
    if (!isWhole)
        plain += "e" + std::to_string(number->Exponent);
    T value = 0;
    if (std::from_chars(plain.data(), plain.data() + plain.size(), value).ec == std::errc())
        return value;
    // from_chars reports the same error for too large and too small. 1e-400 gives 1 - 400, below
    // 0, and reads as zero; 1e400 gives 401 and reads as empty.
    const bool isTooSmallToHold = std::ssize(number->Digits) + number->Exponent < 0;
    return isTooSmallToHold ? std::optional<T>(0) : std::nullopt;
}
} // namespace

int SaturateToInt(double value)
{
    return ClampToInt(SaturateToInt64(value));
}

std::int64_t SaturateToInt64(double value)
{
    if (std::isnan(value))
        return 0;
    // Converting a double beyond the target's range is undefined, so it is first cut to a bound
    // that exceeds 64 bits but fits Int128; the integer clamp then gives the exact limit.
    return ClampToInt64(Int128(std::clamp(value, -1e19, 1e19)));
}

int ClampToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int SaturatingAdd(int a, int b)
{
    return ClampToInt(std::int64_t(a) + b);
}

int SaturatingSubtract(int a, int b)
{
    return ClampToInt(std::int64_t(a) - b);
}

std::int64_t SaturatingAdd64(std::int64_t a, std::int64_t b)
{
    return ClampToInt64(Int128(a) + b);
}

std::int64_t SaturatingSubtract64(std::int64_t a, std::int64_t b)
{
    return ClampToInt64(Int128(a) - b);
}

std::int64_t SaturatingMultiply64(std::int64_t a, std::int64_t b)
{
    return MultiplyDivide(a, b, 1);
}

std::int64_t MultiplyDivide(std::int64_t value, std::int64_t multiplier, std::int64_t divisor)
{
    // The 128-bit quotient also holds the lowest value divided by -1, which then clamps to the
    // maximum.
    return divisor == 0 ? 0 : ClampToInt64(Int128(value) * multiplier / divisor);
}

std::int64_t FirstPositive(std::initializer_list<std::int64_t> values, std::int64_t fallback)
{
    for (const std::int64_t value : values)
        if (value > 0)
            return value;
    return fallback;
}

double RoundHalfEven(double value, int decimals)
{
    return RoundWith(std::nearbyint, value, decimals);
}

int RoundToInt(double value)
{
    return ClampToInt(RoundToInt64(value));
}

std::int64_t RoundToInt64(double value)
{
    // Rounding comes first because saturating drops the fraction: 2.6 gives 3, and 2.5 gives 2.
    return SaturateToInt64(std::nearbyint(value));
}

std::optional<int> ParseInt(std::string_view text, NumberStyle style)
{
    return Parse<int>(text, style);
}

std::optional<std::int64_t> ParseInt64(std::string_view text, NumberStyle style)
{
    return Parse<std::int64_t>(text, style);
}

std::optional<std::uint64_t> ParseUInt64(std::string_view text, NumberStyle style)
{
    return Parse<std::uint64_t>(text, style);
}

std::optional<float> ParseFloat(std::string_view text, NumberStyle style)
{
    return Parse<float>(text, style);
}

std::optional<double> ParseDouble(std::string_view text, NumberStyle style)
{
    return Parse<double>(text, style);
}
} // namespace Engine
