/*
 * Checks date and time values against a wall clock held at a fixed instant, with a local zone one
 * hour ahead, so each expected text and tick count can be written out in full. The same instant is
 * read as UTC and as local time, written in many formats, and parsed back both by exact pattern
 * and by general parsing. Ticks and kind are checked separately, because equality between values
 * ignores the kind. The last test covers the limits: constructors throw, while arithmetic and
 * clock conversions clamp.
 */
#include "EngineTest.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/WallClock.h"
#include "engine/text/DateTime.h"

#include <chrono>
#include <cmath>
#include <string>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::DateTimeStyles;
using Engine::WallClock;

class DateTimeTest : public Support::EngineTest {
protected:
    void SetUp() override {
        // The base set-up goes first, so the clock values below are the last ones written before
        // the test body.
        EngineTest::SetUp();
        // 2026-03-01 14:05:09.123 UTC, and a local zone one hour east.
        WallClock::Set(DateTime(2026, 3, 1, 14, 5, 9, 123, DateTimeKind::Utc).ToTimePoint());
        WallClock::SetLocalOffset(std::chrono::minutes(60));
    }
};

TEST_F(DateTimeTest, TheClockInUniversalAndLocalTime) {
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::LocalNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(utc.Year(), 2026);
    EXPECT_EQ(utc.Month(), 3);
    EXPECT_EQ(utc.Day(), 1);
    EXPECT_EQ(utc.Hour(), 14);
    EXPECT_EQ(utc.Minute(), 5);
    EXPECT_EQ(utc.Second(), 9);
    EXPECT_EQ(utc.Millisecond(), 123);
    EXPECT_EQ(utc.DayOfWeek(), 0); // a Sunday
    EXPECT_EQ(local.Hour(), 15);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToLocalTime(), local);
    // Both kinds name the same instant: the local 15:05 loses its 60 minutes on the way to the
    // time point.
    EXPECT_EQ(utc.ToTimePoint(), WallClock::Now());
    EXPECT_EQ(local.ToTimePoint(), WallClock::Now());
    // Comparisons read the ticks only, whatever the kinds.
    EXPECT_LT(utc, local);
    EXPECT_EQ(DateTime(local.Ticks(), DateTimeKind::Utc), local);

    WallClock::Reset();
    // An offset of -330 minutes is -05:30, which takes midnight on 1 January back to 18:30 on the
    // last day of the previous year.
    WallClock::SetLocalOffset(std::chrono::minutes(-330));
    EXPECT_EQ(DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).ToLocalTime().ToString("o"),
              "2025-12-31T18:30:00.0000000-05:30");
}

TEST_F(DateTimeTest, EachFormWrittenAndParsed) {
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::LocalNow();
    struct Case {
        DateTime value;
        const char* format;
        const char* text;
    };
    // In the "o" form the kind shows in the suffix: Z for UTC, an offset for local time, nothing
    // when unspecified. In the long pattern the quoted word and the escaped K are literal text,
    // and the two-digit year and the 12-hour clock must still read back as 2026 and 14 hours.
    const Case cases[] = {
        {utc, "o", "2026-03-01T14:05:09.1230000Z"},
        {local, "o", "2026-03-01T15:05:09.1230000+01:00"},
        {DateTime(utc.Ticks()), "o", "2026-03-01T14:05:09.1230000"},
        {utc, "u", "2026-03-01 14:05:09Z"},
        {utc, "dd-MM-yyyy HH:mm:ss", "01-03-2026 14:05:09"},
        {local, "dd-MM-yyyy HH:mm:ss", "01-03-2026 15:05:09"},
        {local, "yyyy-MM-dd-HHmmss.fff", "2026-03-01-150509.123"},
        {utc, "G", "03/01/2026 14:05:09"},
        {utc, "s", "2026-03-01T14:05:09"},
        {utc, "R", "Sun, 01 Mar 2026 14:05:09 GMT"},
        {utc, "dddd d MMMM yy h:mm:ss tt 'at' \\K FFF", "Sunday 1 March 26 2:05:09 PM at K 123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.value.ToString(c.format), c.text);
        // RoundtripKind keeps the time as written, so the parsed ticks can be compared with the
        // value's own.
        const auto parsed = DateTime::TryParseExact(c.text, c.format, DateTimeStyles::RoundtripKind);
        ASSERT_TRUE(parsed);
        // Patterns without the milliseconds read back to the second.
        const std::string format = c.format;
        // "o" is named separately because it writes seven decimals without having an f in its
        // format string.
        const bool fraction =
            format == "o" || format.find('f') != std::string::npos || format.find('F') != std::string::npos;
        // The remainder is the part below one second: .123 s is 1,230,000 ticks, which a pattern
        // without decimals loses.
        const int64_t expected =
            fraction ? c.value.Ticks() : c.value.Ticks() - c.value.Ticks() % DateTime::TicksPerSecond;
        EXPECT_EQ(parsed->Ticks(), expected);
    }
    EXPECT_EQ(utc.ToString(), "03/01/2026 14:05:09");
    // The camera roll's name from the fields.
    const DateTime photo(2025, 2, 1, 9, 5, 3, 40);
    EXPECT_EQ(Engine::Format("{0:D4}-{1:D2}-{2:D2}-{3:D2}{4:D2}{5:D2}.{6:D3}.png", photo.Year(), photo.Month(),
                             photo.Day(), photo.Hour(), photo.Minute(), photo.Second(), photo.Millisecond()),
              "2025-02-01-090503.040.png");
    // The same name from a single pattern; the quotes make the extension plain text.
    EXPECT_EQ(photo.ToString("yyyy-MM-dd-HHmmss.fff'.png'"), "2025-02-01-090503.040.png");
    EXPECT_EQ(DateTime::MinValue().ToString("o"), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(DateTime::MaxValue().ToString("o"), "9999-12-31T23:59:59.9999999");
    // A quote that is never closed is an error, not literal text.
    EXPECT_THROW(utc.ToString("'open"), Engine::FormatException);
}

TEST_F(DateTimeTest, GeneralParsingKeepsOrConvertsTheKind) {
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::LocalNow();
    struct Case {
        const char* text;
        DateTimeStyles styles;
        DateTimeKind kind;
        int64_t ticks;
    };
    // The texts without decimals can only give whole seconds, so the .123 s is taken off the
    // expected ticks.
    const int64_t wholeUtc = utc.Ticks() - utc.Ticks() % DateTime::TicksPerSecond;
    const int64_t wholeLocal = local.Ticks() - local.Ticks() % DateTime::TicksPerSecond;
    // A zone in the text is either kept or converted. With None, 14:05 Z becomes local 15:05. An
    // offset other than the local one is converted too: 10:05 at -04:00 is 14:05 UTC, so 15:05
    // local. Text without a zone keeps its digits and has an unspecified kind. Slashed dates are
    // read month first, and a date alone means midnight, hence the subtraction of 14 h, 5 min and
    // 9 s.
    const Case cases[] = {
        {"2026-03-01T14:05:09.1230000Z", DateTimeStyles::RoundtripKind, DateTimeKind::Utc, utc.Ticks()},
        {"2026-03-01T14:05:09.1230000Z", DateTimeStyles::None, DateTimeKind::Local, local.Ticks()},
        {"2026-03-01T15:05:09.1230000+01:00", DateTimeStyles::RoundtripKind, DateTimeKind::Local, local.Ticks()},
        {"2026-03-01T10:05:09.123-04:00", DateTimeStyles::RoundtripKind, DateTimeKind::Local, local.Ticks()},
        {"2026-03-01T14:05:09.1230000", DateTimeStyles::RoundtripKind, DateTimeKind::Unspecified, utc.Ticks()},
        {"2026-03-01 14:05:09Z", DateTimeStyles::RoundtripKind, DateTimeKind::Utc, wholeUtc},
        {" 03/01/2026 15:05:09 ", DateTimeStyles::None, DateTimeKind::Unspecified, wholeLocal},
        {"3/1/2026 3:05:09 PM", DateTimeStyles::None, DateTimeKind::Unspecified, wholeLocal},
        {"2026-03-01", DateTimeStyles::None, DateTimeKind::Unspecified,
         wholeUtc - 14 * DateTime::TicksPerHour - 5 * DateTime::TicksPerMinute - 9 * DateTime::TicksPerSecond},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = DateTime::TryParse(c.text, c.styles);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->Kind(), c.kind);
        EXPECT_EQ(parsed->Ticks(), c.ticks);
    }
    // Each written form reads back as the same value and kind.
    for (const DateTime& value : {utc, local}) {
        const auto back = DateTime::TryParse(value.ToString("o"), DateTimeStyles::RoundtripKind);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Ticks(), value.Ticks());
        EXPECT_EQ(back->Kind(), value.Kind());
    }
    // Among these are a day that February lacks, a month 13 (slashed dates are month first), an
    // hour 25, an offset of 15 hours, 13 o'clock with PM, and text after a complete date.
    for (const char* bad : {"", "not a date", "2026-02-30", "13/01/2026 00:00:00", "2026-03-01T25:00",
                            "2026-03-01T14:05:09+15:00", "03/01/2026 13:00 PM", "2026-03-01 trailing"})
        EXPECT_EQ(DateTime::TryParse(bad), std::nullopt) << bad;
    // Exact parsing is stricter than general parsing: dd needs two digits, the seconds cannot be
    // left out, and a trailing space is refused.
    for (const char* bad : {"1-03-2026 14:05:09", "01-03-2026 14:05", "01-03-2026 14:05:09 ", "31-02-2026 00:00:00"})
        EXPECT_EQ(DateTime::TryParseExact(bad, "dd-MM-yyyy HH:mm:ss"), std::nullopt) << bad;
}

TEST_F(DateTimeTest, OutOfRangeValuesAreRefusedOrClamped) {
    // 2026 is not a leap year; 2024 below is, and takes the same day.
    EXPECT_THROW(DateTime(2026, 2, 29), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(0, 1, 1), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2026, 1, 1, 24), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(-1), Engine::ArgumentOutOfRangeException);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    // Arithmetic past either end stops at that end instead of throwing or wrapping.
    EXPECT_EQ(DateTime::MaxValue().AddSeconds(10), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddTicks(-1), DateTime::MinValue());
    // Adding NaN leaves the value unchanged.
    EXPECT_EQ(DateTime(2026, 3, 1).AddSeconds(std::nan("")), DateTime(2026, 3, 1));
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2027, 1, 1));

    // Instants beyond the system clock's reach are held at its ends, in both directions and through the local zone.
    const auto clockEnd = DateTime::MaxValue().ToTimePoint();
    // A clock that counts nanoseconds in 64 bits reaches from about 1677 to 2262, so 2200 and 1700
    // lie within it. A conversion that overflowed could wrap round and land on the wrong side of
    // them.
    EXPECT_GT(clockEnd, DateTime(2200, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc).ToTimePoint());
    EXPECT_LT(DateTime::MinValue().ToTimePoint(),
              DateTime(1700, 1, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc).ToTimePoint());
    // Zone conversion keeps the full calendar range: one hour earlier is still in 9999. Going
    // through the clamped clock would bring the year down to the clock's end.
    EXPECT_EQ(DateTime(9999, 12, 31, 0, 0, 0, 0, Engine::DateTimeKind::Local).ToUniversalTime().Year(), 9999);
    EXPECT_EQ(DateTime::MinValue().ToLocalTime().Year(), 1);
}

} // namespace
