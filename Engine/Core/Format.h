#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// The one locale-free formatter. Number patterns round half away from zero on the decimal value:
///
///     ""            shortest text that reads back as the same float or double; "NaN", "Infinity"
///     N0 N2         fixed decimals with thousands commas        F0..F9   fixed decimals
///     D2            a whole number padded with zeros            X2 x8    hexadecimal
///     P0            times 100, followed by " %"
///     0 00 0.0 0.## #,0.##   "0" is a digit always shown, "#" one shown when needed, "," groups thousands;
///                   "+0;-0;0" gives positive, negative and zero their own patterns
///
/// A `DateTime` takes the patterns of `DateTime::ToString`. A bool prints as "True" or "False".
namespace Engine
{
class DateTime;
class Decimal;

/// A view of one value to print. It lives only as long as the call that it is an argument of.
class FormatArgument
{
public:
    FormatArgument(std::string_view text) : _kind(Kind::Text), _text(text) {}
    FormatArgument(const std::string& text) : _kind(Kind::Text), _text(text) {}
    FormatArgument(const char* text) : _kind(Kind::Text), _text(text) {}
    FormatArgument(const char& character) : _kind(Kind::Text), _text(&character, 1) {}
    FormatArgument(bool value) : _kind(Kind::Text), _text(value ? "True" : "False") {}
    FormatArgument(int value) : _kind(Kind::Signed), _signed(value) {}
    FormatArgument(long value) : _kind(Kind::Signed), _signed(value) {}
    FormatArgument(long long value) : _kind(Kind::Signed), _signed(value) {}
    FormatArgument(unsigned value) : _kind(Kind::Unsigned), _unsigned(value) {}
    FormatArgument(unsigned long value) : _kind(Kind::Unsigned), _unsigned(value) {}
    FormatArgument(float value) : _kind(Kind::Float), _float(value) {}
    FormatArgument(double value) : _kind(Kind::Double), _double(value) {}
    FormatArgument(const Decimal& value) : _kind(Kind::Decimal), _decimal(&value) {}
    FormatArgument(const DateTime& value) : _kind(Kind::Date), _date(&value) {}
    /// Keeps other pointers from printing as a bool.
    FormatArgument(const void*) = delete;

    std::string ToString(std::string_view pattern) const;

private:
    enum class Kind
    {
        Text,
        Signed,
        Unsigned,
        Float,
        Double,
        Decimal,
        Date
    };

    Kind _kind;
    union
    {
        std::string_view _text;
        std::int64_t _signed;
        std::uint64_t _unsigned;
        float _float;
        double _double;
        const Decimal* _decimal;
        const DateTime* _date;
    };
};

/// `FormatNumber(1234.5, "N0")` is "1,235".
std::string FormatNumber(FormatArgument value, std::string_view pattern = {});

std::string FormatList(std::string_view text, std::initializer_list<FormatArgument> arguments);

/// `Format("{0} is {1:F1} km away", name, km)`. A place holder is {index,width:pattern}, each piece optional ("{}"
/// takes the next argument; a negative width pads on the right). "{{" and "}}" are braces. The text may be chosen at
/// run time; a place holder without an argument stays as it is written.
template <class... Arguments>
std::string Format(std::string_view text, const Arguments&... arguments)
{
    return FormatList(text, {FormatArgument(arguments)...});
}
} // namespace Engine
