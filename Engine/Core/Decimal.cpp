/*
 * Does decimal arithmetic on whole numbers: a value is _units divided by ten to the power _scale.
 * Operands are widened to 512 bits, computed there, and brought back by Narrow, which rounds half
 * to even and saturates. Rounding thus takes place in DivideHalfEven, for parsed text after the
 * digits are first limited to ParsedDecimals.
 */
#include "Engine/Core/Decimal.h"

#include "Engine/Core/DecimalDigits.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Text.h"

#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <ostream>

namespace Engine
{
namespace
{
using Big = boost::multiprecision::int512_t;

constexpr int MaxDigits = 28;
// Digits beyond this cannot change how a parsed number rounds, except in a tie.
constexpr int ParsedDecimals = 2 * MaxDigits;

Big PowerOfTen(int exponent)
{
    return boost::multiprecision::pow(Big(10), unsigned(exponent));
}

Big DivideHalfEven(const Big& dividend, const Big& divisor)
{
    const Big quotient = dividend / divisor;
    // Doubling the rest finds a tie without fractions: 25 / 10 has twice 5 equal to 10 and stays
    // at the even 2, while 35 / 10 goes from 3 to 4.
    const Big twiceRest = abs(dividend % divisor) * 2;
    const bool awayFromZero = twiceRest > abs(divisor) || (twiceRest == abs(divisor) && quotient % 2 != 0);
    // The step takes its sign from the operands because the quotient may be 0: -7 / 10 gives -1.
    return awayFromZero ? quotient + dividend.sign() * divisor.sign() : quotient;
}
} // namespace

/// The exact intermediate results of arithmetic.
struct Decimal::Wide
{
    // `scale` must not be below the value's own, as the exponent is converted to unsigned.
    static Big UnitsAt(const Decimal& value, int scale) { return Big(value._units) * PowerOfTen(scale - value._scale); }

    static Decimal Narrow(const Big& units, int scale)
    {
        const Big largest = PowerOfTen(MaxDigits) - 1;
        int dropped = std::max(0, scale - MaxDigits);
        Big kept = DivideHalfEven(units, PowerOfTen(dropped));
        // Gives up decimals one by one until the units fit in 28 digits. Each try divides the
        // original units, since rounding twice can go wrong: 149 to 15 to 2, but 149 to 1 at once.
        while (abs(kept) > largest && dropped < scale)
            kept = DivideHalfEven(units, PowerOfTen(++dropped));

        Decimal result;
        // With no decimals left to drop, a number that is still too large becomes the largest of
        // its sign.
        result._units = std::clamp<Big>(kept, -largest, largest).convert_to<decltype(_units)>();
        result._scale = scale - dropped;
        return result;
    }
};

Decimal Decimal::FromUnits(std::int64_t units, int scale)
{
    return Wide::Narrow(units, std::clamp(scale, 0, ParsedDecimals));
}

std::optional<Decimal> Decimal::Parse(std::string_view text, NumberStyle style)
{
    auto number = DecimalDigits::Parse(text, style);
    // Too many whole digits are refused here, where arithmetic would saturate.
    if (!number || number->WholePart().size() > MaxDigits)
        return std::nullopt;
    const int scale = std::clamp(-number->Exponent, 0, ParsedDecimals);
    number->RoundTo(scale);
    const Big units = number->Digits.empty() ? Big(0) : Big(number->Digits);
    return Wide::Narrow(number->Negative ? -units : units, scale);
}

std::string Decimal::ToString() const
{
    // Padding leaves a digit before the point: 5 units at scale 2 become "005" and then "0.05".
    // Zeros at the end are kept, so 150 units print as "1.50".
    std::string digits = Text::PadLeft(abs(Big(_units)).str(), _scale + 1, '0');
    if (_scale > 0)
        digits.insert(digits.size() - std::size_t(_scale), ".");
    return (_units < 0 ? "-" : "") + digits;
}

std::int64_t Decimal::ToInt64() const
{
    return std::int64_t(std::clamp<decltype(_units)>(Truncate()._units, INT64_MIN, INT64_MAX));
}

Decimal Decimal::Round(int decimals) const
{
    // Asking for more decimals than there are changes nothing, and the exponent below cannot
    // become negative.
    decimals = std::clamp(decimals, 0, _scale);
    return Wide::Narrow(DivideHalfEven(_units, PowerOfTen(_scale - decimals)), decimals);
}

Decimal Decimal::Truncate() const
{
    // Integer division drops the rest, so -2.7 becomes -2.
    return Wide::Narrow(Big(_units) / PowerOfTen(_scale), 0);
}

Decimal Decimal::operator-() const
{
    Decimal result = *this;
    result._units = -_units;
    return result;
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    const int scale = std::max(a._scale, b._scale);
    return Decimal::Wide::Narrow(Decimal::Wide::UnitsAt(a, scale) + Decimal::Wide::UnitsAt(b, scale), scale);
}

Decimal operator-(const Decimal& a, const Decimal& b)
{
    return a + -b;
}

Decimal operator*(const Decimal& a, const Decimal& b)
{
    return Decimal::Wide::Narrow(Big(a._units) * Big(b._units), a._scale + b._scale);
}

Decimal operator/(const Decimal& a, const Decimal& b)
{
    // Dividing by zero gives zero and does not throw.
    if (b._units == 0)
        return {};
    int scale = ParsedDecimals;
    Big units = DivideHalfEven(Decimal::Wide::UnitsAt(a, scale + b._scale), b._units);
    // Drops the zeros that the long quotient ends in, but not below the difference of the scales:
    // 3 / 2 is 1.5, while 3.00 / 2 stays 1.50.
    for (; scale > std::max(0, a._scale - b._scale) && units % 10 == 0; --scale)
        units /= 10;
    return Decimal::Wide::Narrow(units, scale);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    // At a common scale 1.5 and 1.50 have the same units and compare as equal.
    const int scale = std::max(a._scale, b._scale);
    return Decimal::Wide::UnitsAt(a, scale).compare(Decimal::Wide::UnitsAt(b, scale)) <=> 0;
}

std::ostream& operator<<(std::ostream& stream, const Decimal& value)
{
    return stream << value.ToString();
}
} // namespace Engine
