#pragma once

#include "Engine/Core/Numbers.h"

#include <string>

namespace Engine
{
/// A number as its decimal digits: the form that the parsers, `Decimal` and the formatter share.
struct DecimalDigits
{
    bool Negative = false;
    /// Without leading zeros, so empty for zero.
    std::string Digits;
    /// The value is Digits × 10^Exponent.
    int Exponent = 0;

    /// With `wholeOnly`, a point or an exponent is refused.
    static std::optional<DecimalDigits> Parse(std::string_view text, NumberStyle style, bool wholeOnly = false);

    /// Rounds half away from zero and leaves exactly `decimals` digits after the point.
    void RoundTo(int decimals);
    std::string WholePart() const;
    std::string FractionPart() const;
};
} // namespace Engine
