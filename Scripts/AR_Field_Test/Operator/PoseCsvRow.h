#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace ZuviQuest::ARRaid::Phase0
{
/// A reusable comma-separated row: numbers are formatted straight into a buffer that only grows (doubling) and
/// survives from row to row, so a row costs no text per field.
class PoseCsvRow
{
public:
    static constexpr std::size_t InitialCapacity = 2048;

    PoseCsvRow() : _buffer(InitialCapacity) {}

    /// Empties the row and keeps the buffer.
    void Reset();
    /// The shortest text that reads back to the same float; "NaN" for not-a-number.
    void Append(float value);
    void Append(int value) { Append(static_cast<std::int64_t>(value)); }
    void Append(std::int64_t value);
    /// "True" or "False".
    void Append(bool value);
    /// Copied unchanged.
    void Append(std::string_view text);
    void Append(const char* text) { Append(std::string_view(text ? text : "")); }
    /// In double quotes, with every inner double quote doubled.
    void AppendQuoted(std::string_view text);
    /// The row, then a line break.
    void WriteTo(std::ostream& writer) const;

    std::string_view Text() const { return {_buffer.data(), _length}; }
    int FieldCount() const { return _fields; }
    std::size_t Capacity() const { return _buffer.size(); }

private:
    void BeginField();
    void EnsureRoom(std::size_t count);

    std::vector<char> _buffer;
    std::size_t _length = 0;
    int _fields = 0;
};

/// The shortest text that reads back to the same float, invariant: "0.1", "NaN", "Infinity", "1E-05".
std::string RoundTrip(float value);
std::string RoundTrip(double value);
/// Exactly four decimals with a point; "NaN" for not-a-number.
std::string FixedFour(float value);
/// In double quotes, with every inner double quote doubled.
std::string Quoted(std::string_view text);
} // namespace ZuviQuest::ARRaid::Phase0
