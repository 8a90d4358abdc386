#pragma once

#include "engine/text/DateTimeKind.h"
#include "engine/text/DateTimeStyles.h"

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian),
// with a kind. Comparisons read the ticks only, whatever the kinds. Text is always in the invariant culture
// (English names, '/' and ':' as they are). UtcNow and LocalNow read WallClock.
//
// Standard formats: "o"/"O" round trip 2026-03-01T14:05:09.1230000Z ("Z" for Utc, "+01:00" for Local, nothing
// for Unspecified), "u" 2026-03-01 14:05:09Z (the value as it is), "s" 2026-03-01T14:05:09, "G" (also ToString())
// 03/01/2026 14:05:09, "g" 03/01/2026 14:05, "d" 03/01/2026, "T" 14:05:09, "t" 14:05, "R"/"r" Sun, 01 Mar 2026
// 14:05:09 GMT. Any other format is a custom pattern: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy yyyyy, h hh
// H HH, m mm, s ss, f..fffffff (fraction digits), F..FFFFFFF (the same without trailing zeros), t tt (A / AM),
// K, z zz zzz (offset), 'quoted' and "quoted" literals, \c for one literal character, % before a single specifier;
// any other character is copied.
class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    // 9999-12-31 23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
    // 1970-01-01 00:00:00.
    static constexpr int64_t UnixEpochTicks = 719'162 * TicksPerDay;

    // The smallest value: 0001-01-01 00:00:00, Unspecified.
    DateTime() = default;
    // Throws ArgumentOutOfRangeException for a field outside its range (year 1..9999, a day the month lacks...).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws ArgumentOutOfRangeException outside 0..MaxTicks.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    // The instant as universal time (kind Utc), clamped to the representable range.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point instant);
    // WallClock's current time as universal time (kind Utc) and as local time (kind Local).
    static DateTime UtcNow();
    static DateTime LocalNow();
    // The instant this value means: Utc as it is, Local and Unspecified read as local time.
    std::chrono::system_clock::time_point ToTimePoint() const;

    int64_t Ticks() const { return m_Ticks; }
    DateTimeKind Kind() const { return m_Kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    // 0 Sunday .. 6 Saturday.
    int DayOfWeek() const;

    // Clamped to the representable range; the kind stays.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    // Utc stays; Local and Unspecified are read as local time (WallClock's local zone) and converted.
    DateTime ToUniversalTime() const;
    // Local stays; Utc and Unspecified are read as universal time and converted.
    DateTime ToLocalTime() const;

    std::string ToString() const { return ToString("G"); }
    // Throws FormatException for a format that ends inside a quote or after '\' or '%'.
    std::string ToString(std::string_view format) const;

    // The invariant culture's general forms, surrounding white space ignored: ISO dates
    // "yyyy-MM-dd[(T| )HH:mm[:ss[.fffffff]]][Z|+hh:mm|-hh:mm]" (so "o", "s" and "u") and
    // "M/d/yyyy[ H:mm[:ss[.fffffff]]][ AM|PM][Z|offset]" (so "G"). Nullopt for anything else.
    static std::optional<DateTime> TryParse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    // The text must match the custom pattern exactly ("dd-MM-yyyy HH:mm:ss"); a standard format letter stands
    // for its pattern.
    static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view format,
                                                 DateTimeStyles styles = DateTimeStyles::None);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_Ticks == b.m_Ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.m_Ticks <=> b.m_Ticks; }

private:
    int64_t m_Ticks = 0;
    DateTimeKind m_Kind = DateTimeKind::Unspecified;
};

} // namespace Engine
