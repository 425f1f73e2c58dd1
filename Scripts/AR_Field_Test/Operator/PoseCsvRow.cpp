/*
 * Builds a comma-separated row in one char buffer and offers the same number and quote formats as
 * separate strings. Every kind of field goes through BeginField, which writes the separator, then
 * reserves room and writes at _length, the end of the valid text. The buffer's size is its
 * capacity, so bytes past _length are leftovers. Call Reset before each new row, since WriteTo
 * leaves the content in place.
 */
#include "Scripts/AR_Field_Test/Operator/PoseCsvRow.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace ZuviQuest::ARRaid::Phase0
{
namespace
{
// The shortest form of a double takes at most 24 characters and a 64-bit integer at most 20, so
// both rooms leave a margin.
constexpr std::size_t FloatRoom = 64;
constexpr std::size_t IntegerRoom = 32;

/// Writes the shortest form of `value` at `out`, the way the telemetry reads it back: a capital "E" and a sign and two
/// digits in the exponent, and words for the values that are not numbers.
template <class T>
char* WriteRoundTrip(char* out, char* end, T value)
{
    if (std::isnan(value))
        return std::copy_n("NaN", 3, out);
    if (std::isinf(value))
        return value > 0 ? std::copy_n("Infinity", 8, out) : std::copy_n("-Infinity", 9, out);
    const auto [written, error] = std::to_chars(out, end, value);
    if (error != std::errc())
        return nullptr;
    char* exponent = std::find(out, written, 'e');
    // Fixed notation has no exponent and is finished here.
    if (exponent == written)
        return written;
    // "1e-05" as "1E-05", "1e+20" as "1E+20".
    *exponent = 'E';
    char* digits = exponent + 1;
    const char sign = (*digits == '-' || *digits == '+') ? *digits++ : '+';
    // The digits are copied out first, because the rewrite below may shift them within the same
    // buffer.
    const std::string tail(digits, written);
    char* at = exponent + 1;
    *at++ = sign;
    if (tail.size() < 2)
        *at++ = '0';
    return std::copy(tail.begin(), tail.end(), at);
}
} // namespace

void PoseCsvRow::Reset()
{
    _length = 0;
    _fields = 0;
}

void PoseCsvRow::EnsureRoom(std::size_t count)
{
    if (_buffer.size() >= _length + count)
        return;
    // With 2040 of 2048 bytes used and 64 needed, the size becomes max(4096, 2104) = 4096.
    // Resizing can move the data, so take pointers into the buffer after this call.
    _buffer.resize(std::max(2 * _buffer.size(), _length + count));
}

void PoseCsvRow::BeginField()
{
    EnsureRoom(1);
    // Counting fields instead of testing _length keeps an empty first field: two empty texts give
    // ",".
    if (_fields > 0)
        _buffer[_length++] = ',';
    ++_fields;
}

void PoseCsvRow::Append(float value)
{
    BeginField();
    EnsureRoom(FloatRoom);
    char* end = WriteRoundTrip(_buffer.data() + _length, _buffer.data() + _buffer.size(), value);
    if (!end)
        throw std::runtime_error("Float CSV formatting failed");
    _length = static_cast<std::size_t>(end - _buffer.data());
}

void PoseCsvRow::Append(std::int64_t value)
{
    BeginField();
    EnsureRoom(IntegerRoom);
    const auto [end, error] = std::to_chars(_buffer.data() + _length, _buffer.data() + _buffer.size(), value);
    if (error != std::errc())
        throw std::runtime_error("Integer CSV formatting failed");
    _length = static_cast<std::size_t>(end - _buffer.data());
}

void PoseCsvRow::Append(bool value)
{
    Append(std::string_view(value ? "True" : "False"));
}

// Nothing is escaped, so a text with a comma or line break must go through AppendQuoted to remain
// one field.
void PoseCsvRow::Append(std::string_view text)
{
    BeginField();
    EnsureRoom(text.size());
    std::copy(text.begin(), text.end(), _buffer.begin() + static_cast<std::ptrdiff_t>(_length));
    _length += text.size();
}

void PoseCsvRow::AppendQuoted(std::string_view text)
{
    BeginField();
    // Worst case: every character is a quote and doubles, plus the two enclosing ones. For a"b
    // this reserves 8 and uses 6.
    EnsureRoom(2 * text.size() + 2);
    _buffer[_length++] = '"';
    for (const char c : text)
    {
        if (c == '"')
            _buffer[_length++] = '"';
        _buffer[_length++] = c;
    }
    _buffer[_length++] = '"';
}

void PoseCsvRow::WriteTo(std::ostream& writer) const
{
    writer.write(_buffer.data(), static_cast<std::streamsize>(_length));
    writer.put('\n');
}

std::string RoundTrip(float value)
{
    char text[FloatRoom];
    char* end = WriteRoundTrip(text, text + FloatRoom, value);
    // A formatting failure gives an empty string here, where the row's Append throws.
    return end ? std::string(text, end) : std::string();
}

std::string RoundTrip(double value)
{
    char text[FloatRoom];
    char* end = WriteRoundTrip(text, text + FloatRoom, value);
    return end ? std::string(text, end) : std::string();
}

std::string FixedFour(float value)
{
    // Handled before fmt, which would write "nan" and "inf" in lower case.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{:.4f}", value);
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text)
    {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}
} // namespace ZuviQuest::ARRaid::Phase0
