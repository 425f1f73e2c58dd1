/*
 * Pins the exact results of the engine's value helpers: text, number formatting and parsing,
 * decimals, dates, hashes, clocks and URLs. The tests share no fixture, and each one feeds literal
 * input to a helper and compares the whole output, edge cases included. Parsers report bad input
 * as an empty result, so the loops over bad texts expect a false value and print the text that was
 * wrongly accepted.
 */
#include "Engine/Core/Crypto.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Decimal.h"
#include "Engine/Core/Format.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Services.h"
#include "Engine/Core/Text.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Url.h"

#include <cmath>
#include <gtest/gtest.h>
#include <thread>

using namespace Engine;
using Texts = std::vector<std::string>;

TEST(Text, TrimsAndComparesBeyondAscii)
{
    EXPECT_EQ(Text::Trim("\u00A0 é b\u3000\n"), "é b");
    EXPECT_EQ(Text::Trim("/•a/b•", "•/"), "a/b");
    EXPECT_TRUE(Text::IsBlank("\u2003\t"));
    // ß has no single upper-case letter in common use, so it stays as it is and the text keeps its
    // length.
    EXPECT_EQ(Text::ToUpper("straße é"), "STRAßE É");
    EXPECT_TRUE(Text::EqualsIgnoreCase("Élan", "éLAN"));
    EXPECT_FALSE(Text::EqualsIgnoreCase("ab", "abc"));
    // The result is a byte offset: é takes two bytes in UTF-8, so "Crown" starts at 10 although it
    // is the tenth character, index 9.
    EXPECT_EQ(Text::FindIgnoreCase("é Golden Crown", "CROWN"), 10);
    EXPECT_FALSE(Text::ContainsIgnoreCase("crow", "crown"));
    EXPECT_EQ(Text::Split("a,,b", ','), (Texts{"a", "", "b"}));
    EXPECT_EQ(Text::SplitNonEmpty(" a\n b ", " \n"), (Texts{"a", "b"}));
}

TEST(Text, CutsCountUtf16UnitsAndKeepCharactersWhole)
{
    // é and b count one unit each and the emoji two, which makes 4. A cut of 2 from either end
    // would split the emoji, so the emoji is left out whole and a shorter text comes back.
    EXPECT_EQ(Text::Length("é😀b"), 4);
    EXPECT_EQ(Text::Left("é😀b", 2), "é");
    EXPECT_EQ(Text::Right("é😀b", 2), "b");
    EXPECT_EQ(Text::Substring("é😀b", 1, 2), "😀");
    EXPECT_EQ(Text::Substring("ab", 5), "");
    // Each byte of a broken sequence becomes its own U+FFFD. The literal is split because b is a
    // hex digit and would otherwise be read as part of \x9F.
    EXPECT_EQ(Text::CodePoints("a\xF0\x9F"
                               "b\xFF"),
              U"a\uFFFD\uFFFDb\uFFFD");
}

TEST(Format, NumbersRoundHalfAwayOnTheDecimalValue)
{
    // Rounding works on the shortest decimal text of the value, not on its binary one: 1.005 is
    // stored slightly below 1.005, and 0.45f slightly below 0.45, yet both round up. A negative
    // value that rounds to zero loses its sign, and with sections it takes the zero section, as
    // -0.2 does. An empty pattern writes as many digits as the value needs to be read back.
    const struct
    {
        FormatArgument Value;
        const char* Pattern;
        const char* Expected;
    } cases[] = {{1234567.5, "N0", "1,234,568"},
                 {-999.995, "N2", "-1,000.00"},
                 {2.5, "F0", "3"},
                 {1.005, "F2", "1.01"},
                 {0.45f, "F1", "0.5"},
                 {-0.04, "F1", "0.0"},
                 {0.00005, "F4", "0.0001"},
                 {7, "D2", "07"},
                 {0.125f, "P0", "13 %"},
                 {1.50, "0.##", "1.5"},
                 {2.0, "0.##", "2"},
                 {5, "00", "05"},
                 {1234.5, "#,0.00", "1,234.50"},
                 {3, "+0;-0;0", "+3"},
                 {-3, "+0;-0;0", "-3"},
                 {-0.2, "+0;-0;0", "0"},
                 {0.1f, "", "0.1"},
                 {0.1 + 0.2, "", "0.30000000000000004"},
                 {NAN, "F1", "NaN"},
                 {255, "X4", "00FF"},
                 {1e21, "F0", "1000000000000000000000"},
                 {INT64_MIN, "N0", "-9,223,372,036,854,775,808"}};
    for (const auto& [value, pattern, expected] : cases)
        EXPECT_EQ(FormatNumber(value, pattern), expected) << pattern;
}

TEST(Format, FillsPlaceHoldersAndLeavesBadOnes)
{
    // An inserted "{0}" is not expanded again. Doubled braces give one brace, the width 5 pads
    // 1.25 on the left, and an index without an argument or an unclosed brace stays in the text.
    EXPECT_EQ(Format("{1} {0:F1} {{{0,5}}} {2} {x", 1.25, "{0}"), "{0} 1.3 { 1.25} {2} {x");
    // Empty braces take the arguments in order, with or without a pattern.
    EXPECT_EQ(Format("{} {:HH:mm} {}", true, DateTime().AddMinutes(65), Decimal::FromUnits(150, 2)), "True 01:05 1.50");
}

TEST(Numbers, ParsersAcceptOnlyTheirStyle)
{
    EXPECT_EQ(ParseInt(" +12 "), 12);
    // 2147483648 is INT32_MAX + 1: a number out of range is refused, not clamped.
    for (const char* bad : {"", "-", "1.0", "1e3", "12a", "1,000", "2147483648", "--1"})
        EXPECT_FALSE(ParseInt(bad)) << bad;
    EXPECT_FALSE(ParseInt("-1", NumberStyle::Digits));
    EXPECT_FALSE(ParseUInt64("-1"));
    EXPECT_EQ(ParseDouble("-.5e1"), -5.0);
    // The lenient style takes group commas and reads parentheses as a minus sign.
    EXPECT_EQ(ParseDouble("(1,234.5)", NumberStyle::Lenient), -1234.5);
    for (const char* bad : {".", "NaN", "inf", "1e999", "1e", "0x10"})
        EXPECT_FALSE(ParseDouble(bad)) << bad;
}

TEST(Numbers, ArithmeticSaturates)
{
    EXPECT_EQ(SaturateToInt(1e30), INT32_MAX);
    EXPECT_EQ(SaturateToInt64(-INFINITY), INT64_MIN);
    EXPECT_EQ(SaturateToInt(NAN), 0);
    EXPECT_EQ(SaturatingAdd(INT32_MAX, 1), INT32_MAX);
    // INT64_MAX * 50 does not fit 64 bits, so the product has to be held wider until the division
    // brings it back into range.
    EXPECT_EQ(MultiplyDivide(INT64_MAX, 50, 100), INT64_MAX / 2);
    // A tie goes to 2 here, while FormatNumber turns the same 2.5 into "3". The two are not
    // interchangeable.
    EXPECT_EQ(RoundToInt64(2.5), 2);
}

TEST(Decimal, IsExactAndKeepsItsScale)
{
    const auto read = [](const char* text) { return Decimal::Parse(text).value(); };
    // A sum keeps the longer scale of its operands, so 0.10 + 0.2 is written 0.30 and not 0.3.
    EXPECT_EQ((read("0.10") + read("0.2")).ToString(), "0.30");
    EXPECT_EQ((read("-0.05") * 3).ToString(), "-0.15");
    EXPECT_EQ((read("1.00") / 8).ToString(), "0.125");
    EXPECT_EQ((Decimal(2) / 3).ToString(), "0.6666666666666666666666666667");
    // Round takes this tie down to the even digit 4, unlike FormatNumber, which rounds halves away
    // from zero.
    EXPECT_EQ(read("2.345").Round(2).ToString(), "2.34");
    // Scale affects the text but not equality: 1.50 equals 1.5.
    EXPECT_EQ(read("1.50"), read("15e-1"));
    EXPECT_LT(read("-2"), read("-1.9"));
    // The product is far beyond what an int64 holds, and the conversion stops at the limit instead
    // of wrapping.
    EXPECT_EQ((read("9e27") * read("9e27")).ToInt64(), INT64_MAX);
    EXPECT_FALSE(Decimal::Parse("1e28"));
}

TEST(DateTime, ReadsAndWritesIso8601)
{
    // Seven hours back from 02:05 on 1 March lands on 29 February, as 2024 is a leap year.
    // Instants hold microseconds, so the seventh fraction digit is dropped on reading and written
    // as 0.
    const DateTime time = DateTime::Parse("2024-03-01T02:05:09.1234567+07:00").value();
    EXPECT_EQ(time.ToString(), "2024-02-29T19:05:09.1234560Z");
    // The offset is given in minutes: 420 is +07:00.
    EXPECT_EQ(time.ToIso(420), "2024-03-01T02:05:09.123+07:00");
    EXPECT_EQ(time.ToString("dd MMM 'at' HH:mm"), "29 Feb at 19:05");
    EXPECT_EQ(DateTime::Parse("2024-02-29"), time.Date());
    EXPECT_EQ(DateTime::Parse("1970-01-01 00:01")->UnixSeconds(), 60);
    // Both the start and the added days are far out of range, and the result stays at the end of
    // year 9999.
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX).AddDays(1e300).ToIso(), "9999-12-31T23:59:59.999Z");
    for (const char* bad : {"", "2023-02-29", "2024-01-01T24:00", "2024-01-01T10", "2024-01-01T10:00:00Zx", "soon"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(DateTime, WritesOnlyTheFractionDigitsAnInstantNeeds)
{
    // Trailing zeros of the fraction go, and so does the point when nothing is left. The 1969 case
    // covers a fraction before the Unix epoch, where the count is negative.
    const std::pair<const char*, const char*> cases[] = {
        {"2024-03-01T02:05:09+07:00", "2024-02-29T19:05:09Z"},
        {"2024-02-29T19:05:09.120Z", "2024-02-29T19:05:09.12Z"},
        {"2024-02-29T19:05:09.000001Z", "2024-02-29T19:05:09.000001Z"},
        {"2024-02-29T19:05:09.1234567Z", "2024-02-29T19:05:09.123456Z"},
        {"1969-12-31T23:59:59.5Z", "1969-12-31T23:59:59.5Z"},
    };
    for (const auto& [text, exact] : cases)
    {
        const DateTime time = DateTime::Parse(text).value();
        EXPECT_EQ(time.ToIsoExact(), exact) << text;
        // The exact text leaves out no stored digit, so reading it back must give the same
        // instant.
        EXPECT_EQ(DateTime::Parse(time.ToIsoExact()), time) << text;
    }
}

TEST(Crypto, MatchesKnownAnswers)
{
    Sha256Stream stream;
    stream.Add("a");
    stream.Add("bc");
    EXPECT_EQ(stream.Hex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Hex is read a second time here, so reading the digest must not change it.
    EXPECT_EQ(Sha256Hex("abc"), stream.Hex());
    // The bytes give the 6-bit values 62, 63 and 60, which covers both characters that differ in
    // the URL alphabet. The URL form also drops the padding.
    EXPECT_EQ(ToBase64("\xFB\xFF"), "+/8=");
    EXPECT_EQ(ToBase64Url("\xFB\xFF"), "-_8");
    EXPECT_FALSE(FromBase64("a*=="));
    EXPECT_FALSE(FromHex("abc"));
}

TEST(Crypto, UuidsRepeatOnlyInASeededWorld)
{
    // Each call builds its own services with seed 7, so its first UUID repeats. They are gone when
    // the lambda returns, and the bare NewUuid calls below do not use that seed.
    const auto seeded = [] {
        const Services services;
        Provide<RandomSource>(7);
        return NewUuid();
    };
    EXPECT_EQ(seeded(), seeded());
    EXPECT_TRUE(IsUuid(seeded()));
    EXPECT_NE(NewUuid(), NewUuid());
}

TEST(HeldClock, StandsStillUntilStartedAndThenRunsOnFromThere)
{
    using namespace std::chrono_literals;
    HeldClock clock;
    const double held = clock.Monotonic();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(clock.Monotonic(), held);

    clock.Start();
    const double started = clock.Monotonic();
    EXPECT_GE(started, held);
    // The 20 ms slept while the clock was held must not show up once it starts.
    EXPECT_LT(started, held + 0.02);
    std::this_thread::sleep_for(5ms);
    // A second Start must leave a running clock alone. If it began again from the held time, the 5
    // ms just slept would be lost.
    clock.Start();
    EXPECT_GE(clock.Monotonic(), started + 0.005);
}

TEST(Url, ParsesWebAddressesAndAppLinks)
{
    // Scheme and host become lower case, the default port 443 is dropped, and /a/../ is resolved,
    // but %20 stays escaped in the path.
    const Url web = Url::Parse("HTTPS://me@Example.test:443/a/../b%20c?q=1+2&e=%C3%A9%zz&flag#top").value();
    EXPECT_EQ(web.Origin() + web.Path, "https://example.test/b%20c");
    EXPECT_EQ(web.UserInfo, "me");
    // In a query a plus is a space, a malformed escape such as %zz is kept as it is, and a name
    // without = gets an empty value.
    EXPECT_EQ(Url::ParseQuery(web.Query), (QueryParameters{{"q", "1 2"}, {"e", "é%zz"}, {"flag", ""}}));
    EXPECT_EQ(Url::Parse("pibbogo://friend?name=A B").value().Parameter("name"), "A B");
    EXPECT_EQ(Url::LinkParameter("pibbogo://social-callback?Platform=tg&handle=%40sari+x", "platform"), "tg");
    // LinkParameter ignores the case of names and, unlike ParseQuery, keeps a plus as a plus.
    EXPECT_EQ(Url::LinkParameter("pibbogo://social-callback?handle=%40sari+x", "HANDLE"), "@sari+x");
    EXPECT_EQ(Url::LinkParameter("pibbogo://social-callback?", "handle"), "");
    for (const char* bad :
         {"", "/path", "example.test", "http:/x", "http:///x", "file:///etc/passwd", "http://a:99999"})
        EXPECT_FALSE(Url::Parse(bad)) << bad;
    EXPECT_EQ(Url::Resolve("http://a.test/x/y", "../z.png"), "http://a.test/z.png");
    EXPECT_EQ(Url::Escape("a b/é~"), "a%20b%2F%C3%A9~");
    // A segment that is just dots would be taken as a step in the path, so its dots are escaped.
    // Dots inside a longer segment stay.
    EXPECT_EQ(Url::EscapeSegment(".."), "%2E%2E");
    EXPECT_EQ(Url::EscapeSegment("."), "%2E");
    EXPECT_EQ(Url::EscapeSegment("a..b/c?d"), "a..b%2Fc%3Fd");
}
