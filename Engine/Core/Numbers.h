#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

/// Arithmetic and parsing that is safe on values from outside: nothing here overflows or throws.
namespace Engine
{
/// Drops the fraction and clamps to the target's range; NaN gives 0.
int SaturateToInt(double value);
std::int64_t SaturateToInt64(double value);
int ClampToInt(std::int64_t value);

int SaturatingAdd(int a, int b);
int SaturatingSubtract(int a, int b);
std::int64_t SaturatingAdd64(std::int64_t a, std::int64_t b);
std::int64_t SaturatingSubtract64(std::int64_t a, std::int64_t b);
std::int64_t SaturatingMultiply64(std::int64_t a, std::int64_t b);
/// value × multiplier / divisor with an exact product, the fraction dropped. A zero divisor gives 0.
std::int64_t MultiplyDivide(std::int64_t value, std::int64_t multiplier, std::int64_t divisor);
/// The first of the values above 0, else the fallback.
std::int64_t FirstPositive(std::initializer_list<std::int64_t> values, std::int64_t fallback = 0);

double RoundHalfEven(double value, int decimals = 0);
/// Rounds half to even, then saturates.
int RoundToInt(double value);
std::int64_t RoundToInt64(double value);

/// What a parser accepts around the digits. The decimal mark is always a point.
enum class NumberStyle
{
    Digits, ///< No sign, blanks or exponent.
    Plain,  ///< Surrounding white space and a leading sign; for fractional types also an exponent.
    Lenient ///< Also thousands commas, a trailing sign and a negative in parentheses.
};

/// Empty when the text is not wholly a number or is out of range. NaN and infinities are not numbers.
std::optional<int> ParseInt(std::string_view text, NumberStyle style = NumberStyle::Plain);
std::optional<std::int64_t> ParseInt64(std::string_view text, NumberStyle style = NumberStyle::Plain);
std::optional<std::uint64_t> ParseUInt64(std::string_view text, NumberStyle style = NumberStyle::Plain);
std::optional<float> ParseFloat(std::string_view text, NumberStyle style = NumberStyle::Plain);
std::optional<double> ParseDouble(std::string_view text, NumberStyle style = NumberStyle::Plain);
} // namespace Engine
