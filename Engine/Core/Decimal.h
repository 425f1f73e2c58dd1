#pragma once

#include "Engine/Core/Numbers.h"

#include <compare>
#include <concepts>
#include <iosfwd>
#include <string>

namespace Engine
{
/// An exact decimal number of up to 28 digits that keeps its scale: "1.50" prints as "1.50" and equals 1.5.
/// Results that need more digits are rounded half to even; results out of range saturate.
class Decimal
{
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::integral auto whole) : _units(whole) {}

    /// units / 10^scale, so `FromUnits(150, 2)` is 1.50.
    static Decimal FromUnits(std::int64_t units, int scale);
    static std::optional<Decimal> Parse(std::string_view text, NumberStyle style = NumberStyle::Plain);

    std::string ToString() const;
    /// Drops the fraction and saturates.
    std::int64_t ToInt64() const;
    /// The number of digits after the point.
    int Scale() const { return _scale; }
    /// Rounds half to even.
    Decimal Round(int decimals = 0) const;
    Decimal Truncate() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    /// A zero divisor gives 0.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }
    friend std::ostream& operator<<(std::ostream& stream, const Decimal& value);

private:
    struct Wide;

    __extension__ __int128 _units = 0;
    int _scale = 0;
};
} // namespace Engine
