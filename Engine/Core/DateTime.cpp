/*
 * Parses, shifts and prints instants held as one count of microseconds from the Unix epoch. Text
 * goes through IsoReader, which consumes it piece by piece and subtracts the offset to reach UTC.
 * Results of parsing and arithmetic pass through FromMicroseconds, which keeps them in range.
 * Printing splits the count into a Calendar and hands each run of equal pattern characters to
 * Field; the ISO forms are built on ToString.
 */
#include "Engine/Core/DateTime.h"

#include "Engine/Core/Numbers.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <fmt/format.h>
#include <ostream>

namespace Engine
{
namespace
{
using namespace std::chrono;

constexpr std::int64_t MicrosPerSecond = 1'000'000;
constexpr std::int64_t FirstMicros = -62'135'596'800 * MicrosPerSecond;
// One microsecond before the year 10000, so the limit itself is still a valid instant.
constexpr std::int64_t LastMicros = 253'402'300'800 * MicrosPerSecond - 1;
constexpr std::string_view MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct Calendar
{
    // Rounding down, not towards zero, keeps the time of day positive before 1970: -1 microsecond
    // is 23:59:59.999999 on 31 December 1969.
    explicit Calendar(std::int64_t micros)
        : Midnight(floor<days>(microseconds(micros))), Day(sys_days(Midnight)), Clock(microseconds(micros) - Midnight)
    {}

    // Must stay the first member, since the initialisers of the other two read it.
    days Midnight;
    year_month_day Day;
    hh_mm_ss<microseconds> Clock;
};

/// Prints a run of one repeated pattern character.
std::string Field(const Calendar& at, std::string_view run)
{
    // The length of the run is the least width, filled with zeros: hour 8 is "8" for H and "08"
    // for HH.
    const auto padded = [&](auto value) { return fmt::format("{:0{}}", value, run.size()); };
    switch (run[0])
    {
    case 'y': return padded(run.size() <= 2 ? int(at.Day.year()) % 100 : int(at.Day.year()));
    case 'M':
        return run.size() > 2 ? std::string(MonthNames[unsigned(at.Day.month()) - 1])
                              : padded(unsigned(at.Day.month()));
    case 'd': return padded(unsigned(at.Day.day()));
    case 'H': return padded(at.Clock.hours().count());
    case 'm': return padded(at.Clock.minutes().count());
    case 's': return padded(at.Clock.seconds().count());
    // Six digits of microseconds and a fixed zero make seven, of which the run takes the first
    // ones. This cuts and does not round: 129999 microseconds print as "12" for ff.
    case 'f': return fmt::format("{:06}0", at.Clock.subseconds().count()).substr(0, run.size());
    default: return std::string(run);
    }
}

/// Reads ISO 8601 from left to right; the first thing out of place fails the whole.
class IsoReader
{
public:
    explicit IsoReader(std::string_view text) : _rest(text) {}

    // A failure does not stop the reading; it only clears _isValid, which is tested at the end
    // together with whether any text is left over.
    std::optional<microseconds> Read()
    {
        microseconds time = ReadDay();
        if (Take("Tt "))
            time += ReadTimeOfDay();
        // Local time less its offset is UTC: 15:05+07:00 becomes 08:05.
        time -= ReadOffset();
        return _isValid && _rest.empty() ? std::optional(time) : std::nullopt;
    }

private:
    bool Take(std::string_view anyOf)
    {
        const bool found = _rest.find_first_of(anyOf) == 0;
        _rest.remove_prefix(found ? 1 : 0);
        return found;
    }

    // Consumes exactly `digits` characters, after one character of `separator` if that is given.
    // Text that is no number yields max + 1, so the range test below refuses it too.
    int Number(std::size_t digits, int max, std::string_view separator = {})
    {
        _isValid &= (separator.empty() || Take(separator)) && _rest.size() >= digits;
        const int value = ParseInt(_rest.substr(0, digits), NumberStyle::Digits).value_or(max + 1);
        _isValid &= value <= max;
        _rest.remove_prefix(std::min(digits, _rest.size()));
        return value;
    }

    days ReadDay()
    {
        // Each part is read in a statement of its own, because the calls consume the text in order
        // and the order in which arguments are evaluated is not fixed.
        const year y(Number(4, 9999));
        const month m(unsigned(Number(2, 12, "-")));
        const year_month_day date(y, m, day(unsigned(Number(2, 31, "-"))));
        // Refuses days that the month lacks, such as 30 February, and the year 0, which the
        // calendar type itself would accept.
        _isValid &= date.ok() && y >= year(1);
        return _isValid ? sys_days(date).time_since_epoch() : days(0);
    }

    microseconds ReadTimeOfDay()
    {
        microseconds time = hours(Number(2, 23));
        time += minutes(Number(2, 59, ":"));
        if (Take(":"))
            time += seconds(Number(2, 59));
        if (Take(".,"))
        {
            std::int64_t weight = MicrosPerSecond;
            // Needs at least one digit after the point. ".123" adds 100000, 20000 and 3000
            // microseconds; from the seventh digit on the weight is 0, so further digits are read
            // but add nothing.
            do
                time += microseconds(Number(1, 9) * (weight /= 10));
            while (_rest.find_first_of("0123456789") == 0);
        }
        return time;
    }

    minutes ReadOffset()
    {
        // Looked up before Take removes the sign from the text.
        const int sign = _rest.starts_with('-') ? -1 : 1;
        if (Take("Zz") || !Take("+-"))
            return minutes(0);
        minutes offset = hours(Number(2, 14));
        // Accepts "+07", "+0700" and "+07:00"; after a colon the minutes are required.
        if (Take(":") || !_rest.empty())
            offset += minutes(Number(2, 59));
        return sign * offset;
    }

    std::string_view _rest;
    bool _isValid = true;
};
} // namespace

DateTime::DateTime(system_clock::time_point time) : _microseconds(floor<microseconds>(time.time_since_epoch()).count())
{}

DateTime DateTime::FromMicroseconds(std::int64_t microseconds)
{
    DateTime time;
    time._microseconds = std::clamp(microseconds, FirstMicros, LastMicros);
    return time;
}

DateTime DateTime::UtcNow()
{
    return Time::UtcNow();
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds)
{
    // Saturates so that a huge count ends at the limit of the range instead of overflowing before
    // it is clamped.
    return FromMicroseconds(SaturatingMultiply64(seconds, MicrosPerSecond));
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds)
{
    return FromMicroseconds(SaturatingMultiply64(milliseconds, 1000));
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    const auto time = IsoReader(Text::Trim(text)).Read();
    // An offset can carry the time past the range, as in "0001-01-01T00:00+07:00", which becomes
    // the first instant.
    return time ? std::optional(FromMicroseconds(time->count())) : std::nullopt;
}

std::int64_t DateTime::UnixSeconds() const
{
    // Rounds down, so half a second before the epoch is -1 and not 0.
    return floor<seconds>(microseconds(_microseconds)).count();
}

std::int64_t DateTime::UnixMilliseconds() const
{
    return floor<milliseconds>(microseconds(_microseconds)).count();
}

int DateTime::Hour() const
{
    return int(Calendar(_microseconds).Clock.hours().count());
}

DateTime DateTime::Date() const
{
    return FromMicroseconds(microseconds(Calendar(_microseconds).Midnight).count());
}

DateTime DateTime::ToLocal() const
{
    return AddSeconds(double(Time::LocalOffset().count()));
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return FromMicroseconds(SaturatingAdd64(_microseconds, RoundToInt64(seconds * MicrosPerSecond)));
}

double DateTime::SecondsSince(DateTime earlier) const
{
    return double(_microseconds - earlier._microseconds) / MicrosPerSecond;
}

std::string DateTime::ToString(std::string_view pattern) const
{
    if (pattern == "o" || pattern == "O")
        pattern = "yyyy-MM-ddTHH:mm:ss.fffffffZ";
    const Calendar calendar(_microseconds);
    std::string result;
    bool isQuoted = false;
    while (!pattern.empty())
    {
        // A quote is always taken singly, so two in a row open and close and print nothing. When
        // one character fills the rest of the pattern, the search finds no end and substr takes it
        // all.
        const std::string_view run = pattern.substr(0, pattern[0] == '\'' ? 1 : pattern.find_first_not_of(pattern[0]));
        if (run == "'")
            isQuoted = !isQuoted;
        else
            result += isQuoted ? std::string(run) : Field(calendar, run);
        pattern.remove_prefix(run.size());
    }
    return result;
}

std::string DateTime::ToIso(int offsetMinutes) const
{
    // The clock is shifted by the offset that is then printed, so the text still names the same
    // instant.
    const std::string time = AddMinutes(offsetMinutes).ToString("yyyy-MM-ddTHH:mm:ss.fff");
    if (offsetMinutes == 0)
        return time + "Z";
    // Split without its sign, so that -330 prints as "-05:30".
    const int distance = std::abs(offsetMinutes);
    return fmt::format("{}{}{:02}:{:02}", time, offsetMinutes < 0 ? '-' : '+', distance / 60, distance % 60);
}

std::string DateTime::ToIsoExact() const
{
    // Trailing zeros go, and with the last of them the point: "1200000" becomes ".12" and
    // "0000000" nothing.
    std::string fraction = ToString("fffffff");
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return ToString("yyyy-MM-ddTHH:mm:ss") + (fraction.empty() ? "" : "." + fraction) + "Z";
}

std::ostream& operator<<(std::ostream& stream, DateTime time)
{
    return stream << time.ToString();
}
} // namespace Engine
