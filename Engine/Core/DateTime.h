#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace Engine
{
/// An instant, to the microsecond, kept within the years 1 to 9999 (arithmetic saturates). The default is the Unix
/// epoch. It prints as UTC; to print another zone, shift it first: `now.AddHours(7).ToString("yyyy-MM-dd")`.
class DateTime
{
public:
    constexpr DateTime() = default;
    DateTime(std::chrono::system_clock::time_point time);

    /// The current world's clock.
    static DateTime UtcNow();
    static DateTime FromUnixSeconds(std::int64_t seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    /// ISO 8601: a date, optionally followed by "T" or a blank and a time with optional seconds, fraction and "Z" or
    /// offset. Without an offset the time is taken as UTC.
    static std::optional<DateTime> Parse(std::string_view text);

    std::int64_t UnixSeconds() const;
    std::int64_t UnixMilliseconds() const;
    int Hour() const;
    /// Midnight of the same day.
    DateTime Date() const;
    /// Shifted by the current world's local offset, for printing.
    DateTime ToLocal() const;

    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const { return AddSeconds(minutes * 60); }
    DateTime AddHours(double hours) const { return AddSeconds(hours * 3600); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400); }
    double SecondsSince(DateTime earlier) const;

    /// Patterns: yyyy, yy, MMM, MM, M, dd, d, HH, H, mm, ss and f to fffffff; text in single quotes and every other
    /// character stand for themselves. "o" alone is the round-trip form, "2025-01-31T08:05:09.1230000Z".
    std::string ToString(std::string_view pattern = "o") const;
    /// "2025-01-31T08:05:09.123Z"; with an offset, the same instant as "2025-01-31T15:05:09.123+07:00".
    std::string ToIso(int offsetMinutes = 0) const;
    /// UTC with only the fraction digits the instant needs: "2025-01-31T08:05:09Z", "2025-01-31T08:05:09.12Z",
    /// "2025-01-31T08:05:09.000001Z". This is how wire records carry a date-time.
    std::string ToIsoExact() const;

    auto operator<=>(const DateTime&) const = default;
    friend std::ostream& operator<<(std::ostream& stream, DateTime time);

private:
    static DateTime FromMicroseconds(std::int64_t microseconds);

    std::int64_t _microseconds = 0;
};
} // namespace Engine
