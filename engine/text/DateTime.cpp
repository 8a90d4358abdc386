/*
 * Represents a date and time as a count of 100-nanosecond ticks since 0001-01-01 plus a kind, and
 * converts it to and from calendar fields, the system clock, local time and text. Calendar fields
 * are derived from the ticks on demand through day-number arithmetic. Formatting and exact parsing
 * walk the same pattern language run by run, so a specifier added to one usually needs its
 * counterpart in the other. Both parsers fill a Reader and leave range checks and time zone
 * handling to Finish. Arithmetic and zone shifts stop at the ends of the range, while the
 * constructors throw.
 */
#include "engine/text/DateTime.h"

#include "engine/core/Exceptions.h"
#include "engine/core/WallClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {

constexpr const char* DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Counts years from March, so that a leap day is the last day of its year. January and
    // February belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years too, where plain division would round toward zero.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Months run from 0 for March to 11 for February, and (153 * month + 2) / 5 is the number of
    // days before them: 31 for April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // The leap day of every 400th year closes the era, so no term is needed for it here.
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4, the year in it 369 and the day of the year 306: 584388 + 135080
    // - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras of 146097 days.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. Day 135080 of an era gives (135080 - 92 + 3)
    // / 365 = 369.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Turns the March-based month back: 0 to 9 become March to December, 10 and 11 January and
    // February, which also move the year on by one.
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : Days[month - 1];
}

Civil CivilOf(int64_t ticks) {
    // Day 719'162 counted from 0001-01-01 is 1970-01-01, the zero point of CivilFromDays.
    return CivilFromDays(ticks / DateTime::TicksPerDay - 719'162);
}

// Holds ticks within what the constructor accepts, so a zone shift near either end saturates
// instead of throwing.
int64_t Clamp(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks);
}

// The local zone's offset from universal time at the instant, in ticks.
// The system clock counts nanoseconds on some platforms, which reach only the years 1678 to 2262: instants beyond
// are held at the clock's ends instead of overflowing.
std::chrono::system_clock::time_point TimePointOfUtcTicks(int64_t utcTicks) {
    using Clock = std::chrono::system_clock;
    // Ten ticks make a microsecond; a finer remainder is dropped.
    const int64_t micros = (utcTicks - DateTime::UnixEpochTicks) / 10;
    const auto least = std::chrono::duration_cast<std::chrono::microseconds>(Clock::duration::min()).count();
    const auto most = std::chrono::duration_cast<std::chrono::microseconds>(Clock::duration::max()).count();
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::microseconds(std::clamp<int64_t>(micros, least + 1, most - 1))));
}

// Positive east of universal time: it is added to get local time and subtracted to get universal
// time. Instants beyond the system clock's range use the offset at its nearer end.
int64_t LocalOffsetTicksAtUtc(int64_t utcTicks) {
    return WallClock::LocalOffset(TimePointOfUtcTicks(utcTicks)).count() * DateTime::TicksPerSecond;
}

// Pads with zeros up to minDigits but never cuts: 5 with two digits gives "05", 123 gives "123".
void AppendNumber(std::string& out, int64_t value, int minDigits) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", minDigits, static_cast<long long>(value));
    out += buffer;
}

// Width 1 gives bare hours, 2 pads them and 3 adds the minutes. An offset of minus 330 minutes is
// written as "-5", "-05" or "-05:30".
void AppendOffset(std::string& out, int64_t offsetTicks, int width) {
    // Made positive first, because division and remainder of a negative offset would put further
    // minus signs into the digits.
    const int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / DateTime::TicksPerMinute;
    out += offsetTicks < 0 ? '-' : '+';
    AppendNumber(out, minutes / 60, width == 1 ? 1 : 2);
    if (width == 3) {
        out += ':';
        AppendNumber(out, minutes % 60, 2);
    }
}

// The pattern a one-letter standard format stands for; empty when the letter is none.
std::string_view StandardPattern(std::string_view format) {
    // Longer formats are custom patterns. So is a single letter not listed below, since callers
    // keep their format when they get an empty result.
    if (format.size() != 1) return {};
    switch (format[0]) {
        case 'o':
        case 'O':
            // Seven fraction digits hold every tick, and K adds the zone mark that fits the kind.
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'u':
            // The Z is a quoted literal: the fields are written as they stand, without conversion
            // to universal time.
            return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 's':
            return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'G':
            return "MM/dd/yyyy HH:mm:ss";
        case 'g':
            return "MM/dd/yyyy HH:mm";
        case 'd':
            return "MM/dd/yyyy";
        case 'T':
            return "HH:mm:ss";
        case 't':
            return "HH:mm";
        case 'R':
        case 'r':
            return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        default:
            return {};
    }
}

// Length of the run of equal characters at this position, which selects a specifier's variant:
// "yyyy-MM" gives 4 at index 0. The position must lie inside the format.
size_t RunLength(std::string_view format, size_t at) {
    size_t n = 1;
    while (at + n < format.size() && format[at + n] == format[at])
        ++n;
    return n;
}

// Reads a quoted literal starting at the quote; throws when it does not end.
std::string QuotedLiteral(std::string_view format, size_t& at) {
    const char quote = format[at];
    std::string literal;
    for (++at; at < format.size(); ++at) {
        if (format[at] == quote) {
            // Leaves the position behind the closing quote, so callers must not advance it again.
            ++at;
            return literal;
        }
        // A backslash takes the next character literally, even the quote itself.
        if (format[at] == '\\') {
            if (++at >= format.size()) break;
        }
        literal += format[at];
    }
    throw FormatException("Input string was not in a correct format.");
}

// A text being parsed, with the fields found so far.
struct Reader {
    std::string_view text;
    size_t at = 0;
    // Fields that the text doesn't mention keep these values, so a pattern of "HH:mm" gives a time
    // on 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0; // ticks
    int pm = -1;          // -1 none, 0 AM, 1 PM
    bool zone = false;    // "Z" or an offset was read
    bool utc = false;     // it was "Z"
    int64_t offset = 0;   // ticks east of universal time

    bool AtEnd() const { return at >= text.size(); }
    bool Peek(char c) const { return at < text.size() && text[at] == c; }
    // Moves on only when the character matches, so a failed call can simply be followed by another
    // attempt.
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++at;
        return true;
    }
    // Between min and max digits.
    bool Number(size_t minDigits, size_t maxDigits, int& value) {
        size_t n = 0;
        int64_t v = 0;
        // Stops at maxDigits and leaves further digits unread, which lets fields stand side by
        // side, as in "+0530".
        while (n < maxDigits && at + n < text.size() && text[at + n] >= '0' && text[at + n] <= '9')
            v = v * 10 + (text[at + n++] - '0');
        // On failure neither the position nor the value has changed; Zone relies on this for
        // optional minutes.
        if (n < minDigits) return false;
        at += n;
        value = static_cast<int>(v);
        return true;
    }
    // Fraction digits into ticks (beyond seven digits are read and dropped).
    bool Fraction(size_t minDigits, size_t maxDigits) {
        size_t n = 0;
        int64_t v = 0;
        while (n < maxDigits && at + n < text.size() && text[at + n] >= '0' && text[at + n] <= '9') {
            if (n < 7) v = v * 10 + (text[at + n] - '0');
            ++n;
        }
        if (n < minDigits) return false;
        // Scales short fractions up to ticks: "5" becomes 5000000, half a second. With a minimum
        // of zero, no digits at all count as 0.
        for (size_t k = n; k < 7; ++k)
            v *= 10;
        at += n;
        fraction = v;
        return true;
    }
    // Compares without regard to ASCII case by setting the bit in which upper and lower case
    // letters differ. The position moves only when the whole word matches.
    bool Word(std::string_view word) {
        if (text.size() - at < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if ((text[at + i] | 0x20) != (word[i] | 0x20)) return false;
        at += word.size();
        return true;
    }
    // One of the names (or their first three letters); the index, or -1.
    int Name(const char* const* names, int count, bool abbreviated) {
        // The order of the names doesn't matter: within each table the first three letters are
        // unique.
        for (int i = 0; i < count; ++i) {
            const std::string_view name(names[i]);
            if (Word(abbreviated ? name.substr(0, 3) : name)) return i;
        }
        return -1;
    }
    // "Z", "+hh:mm", "+hhmm" or "+hh".
    bool Zone() {
        if (Take('Z') || Take('z')) {
            zone = true;
            utc = true;
            offset = 0;
            return true;
        }
        if (!Peek('+') && !Peek('-')) return false;
        const size_t start = at;
        const bool negative = text[at++] == '-';
        int hours = 0, minutes = 0;
        // After a colon the minutes are required, without one they are optional: "+05" and "+0530"
        // pass, "+05:" doesn't.
        bool ok = Number(2, 2, hours);
        if (ok && Take(':'))
            ok = Number(2, 2, minutes);
        else if (ok)
            Number(2, 2, minutes);
        if (!ok || hours > 14 || minutes > 59) {
            at = start; // not a zone: the caller sees the text unread
            return false;
        }
        zone = true;
        offset = (hours * DateTime::TicksPerHour + minutes * DateTime::TicksPerMinute) * (negative ? -1 : 1);
        return true;
    }
    bool Meridiem() {
        if (Word("AM")) {
            pm = 0;
            return true;
        }
        if (Word("PM")) {
            pm = 1;
            return true;
        }
        return false;
    }
    // "H:mm[:ss[.f...]]".
    bool TimeOfDay() {
        if (!Number(1, 2, hour) || !Take(':') || !Number(2, 2, minute)) return false;
        // Seconds are optional, but a colon commits the text to two digits of them, and a point
        // after them to at least one fraction digit.
        if (Take(':')) {
            if (!Number(2, 2, second)) return false;
            if (Take('.') && !Fraction(1, 16)) return false;
        }
        return true;
    }
};

// Turns the fields read into a value. Without a zone they stay as read; with one they are shifted
// to universal time and, with one exception, on to local time.
std::optional<DateTime> Finish(const Reader& r, DateTimeStyles styles) {
    int hour = r.hour;
    if (r.pm >= 0) {
        if (hour < 1 || hour > 12) return std::nullopt;
        // On the 12-hour clock 12 stands for 0: 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes
        // 13.
        hour = hour % 12 + (r.pm == 1 ? 12 : 0);
    }
    DateTime value;
    // The constructor does the range checks, including days such as February 30, and its exception
    // becomes an empty result. The fraction is added as ticks, since the millisecond parameter is
    // too coarse for it.
    try {
        value = DateTime(r.year, r.month, r.day, hour, r.minute, r.second, 0).AddTicks(r.fraction);
    } catch (const ArgumentOutOfRangeException&) {
        return std::nullopt;
    }
    if (!r.zone) return value;
    // An offset east is subtracted: 10:00+02:00 is 08:00 universal time.
    const int64_t utc = value.Ticks() - r.offset;
    // Checked here because the next constructor would throw, outside the try block.
    if (utc < 0 || utc > DateTime::MaxTicks) return std::nullopt;
    const DateTime universal(utc, DateTimeKind::Utc);
    // Only a literal "Z" keeps the universal kind; "+00:00" is converted to local time like other
    // offsets.
    if (styles == DateTimeStyles::RoundtripKind && r.utc) return universal;
    return universal.ToLocalTime();
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_Kind(kind) {
    // The month is checked before DaysInMonth uses it as an index, so the order of these
    // conditions matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw ArgumentOutOfRangeException("Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ArgumentOutOfRangeException("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeException("Valid values are between 0 and 999, inclusive.", "millisecond");
    // Adding 719'162 moves the day count from 1970 to 0001-01-01, which becomes tick 0.
    m_Ticks = (DaysFromCivil(year, month, day) + 719'162) * TicksPerDay + hour * TicksPerHour +
              minute * TicksPerMinute + second * TicksPerSecond + millisecond * TicksPerMillisecond;
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_Ticks(ticks), m_Kind(kind) {
    if (ticks < 0 || ticks > MaxTicks)
        throw ArgumentOutOfRangeException("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.",
                                          "ticks");
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point instant) {
    // Anything finer than a microsecond is cut off, so the last tick digit of the result is 0.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(instant.time_since_epoch()).count();
    return DateTime(Clamp(UnixEpochTicks + micros * 10), DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() {
    return FromTimePoint(WallClock::Now());
}

DateTime DateTime::LocalNow() {
    return UtcNow().ToLocalTime();
}

// Values not marked universal are read as local time first. Instants outside the system clock's
// range come back as its nearest end.
std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    return TimePointOfUtcTicks(ToUniversalTime().m_Ticks);
}

int DateTime::Year() const {
    return CivilOf(m_Ticks).year;
}
int DateTime::Month() const {
    return CivilOf(m_Ticks).month;
}
int DateTime::Day() const {
    return CivilOf(m_Ticks).day;
}
int DateTime::Hour() const {
    // The ticks start at midnight, so the whole hours modulo 24 are the hour of the day; the
    // smaller units work the same way.
    return static_cast<int>(m_Ticks / TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(m_Ticks / TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(m_Ticks / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(m_Ticks / TicksPerMillisecond % 1000);
}
// Returns 0 for Sunday to 6 for Saturday, matching the order of DayNames.
int DateTime::DayOfWeek() const {
    return static_cast<int>((m_Ticks / TicksPerDay + 1) % 7); // 0001-01-01 was a Monday
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // The distance to the end of the range is worked out first, so the sum can neither overflow
    // nor make the constructor throw. Adding 1 at MaxTicks changes nothing.
    const int64_t room = ticks >= 0 ? MaxTicks - m_Ticks : -m_Ticks;
    return DateTime(ticks >= 0 ? m_Ticks + std::min(ticks, room) : m_Ticks + std::max(ticks, room), m_Kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
    if (std::isnan(seconds)) return *this;
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    const double limit = static_cast<double>(MaxTicks);
    // Limited before the cast, because converting a double outside the range of int64_t is
    // undefined. Infinities thus end at the limits too, and AddTicks stops at the range's ends.
    return AddTicks(static_cast<int64_t>(std::clamp(ticks, -limit, limit)));
}

// Any kind other than Utc is taken as local time.
DateTime DateTime::ToUniversalTime() const {
    if (m_Kind == DateTimeKind::Utc) return *this;
    // The offset at the instant meant: guessed from the local reading, then taken at the guessed instant.
    const int64_t guess = m_Ticks - LocalOffsetTicksAtUtc(m_Ticks);
    // The second lookup matters near an offset change: at +2 hours, a reading of 10:00 is first
    // looked up as 10:00 universal time, then again at 08:00, the instant meant.
    return DateTime(Clamp(m_Ticks - LocalOffsetTicksAtUtc(Clamp(guess))), DateTimeKind::Utc);
}

// Any kind other than Local is taken as universal time, unlike in ToUniversalTime, which reads
// such values as local.
DateTime DateTime::ToLocalTime() const {
    if (m_Kind == DateTimeKind::Local) return *this;
    return DateTime(Clamp(m_Ticks + LocalOffsetTicksAtUtc(m_Ticks)), DateTimeKind::Local);
}

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) format = "G";
    if (std::string_view standard = StandardPattern(format); !standard.empty()) format = standard;
    const Civil civil = CivilOf(m_Ticks);
    const int hour = Hour();
    const int64_t fraction = m_Ticks % TicksPerSecond;
    std::string out;
    // Each case moves the position itself, since quotes, escapes and K don't consume a whole run.
    for (size_t at = 0; at < format.size();) {
        const char c = format[at];
        const size_t n = RunLength(format, at);
        switch (c) {
            case 'd':
                // One or two letters write the day of the month, three the short weekday name,
                // four or more the full one.
                if (n <= 2)
                    AppendNumber(out, civil.day, static_cast<int>(n));
                else
                    out += n == 3 ? std::string(DayNames[DayOfWeek()]).substr(0, 3) : DayNames[DayOfWeek()];
                at += n;
                break;
            case 'M':
                if (n <= 2)
                    AppendNumber(out, civil.month, static_cast<int>(n));
                else
                    out += n == 3 ? std::string(MonthNames[civil.month - 1]).substr(0, 3) : MonthNames[civil.month - 1];
                at += n;
                break;
            case 'y':
                // Up to two letters keep only the last two digits: 2005 gives "5" for "y" and "05"
                // for "yy". Longer runs write the whole year, padded to the run's length.
                AppendNumber(out, n <= 2 ? civil.year % 100 : civil.year, static_cast<int>(n));
                at += n;
                break;
            case 'h':
                // Hours 0 and 12 are both written as 12, and 13 as 1.
                AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, static_cast<int>(std::min<size_t>(n, 2)));
                at += n;
                break;
            case 'H':
                AppendNumber(out, hour, static_cast<int>(std::min<size_t>(n, 2)));
                at += n;
                break;
            case 'm':
                AppendNumber(out, Minute(), static_cast<int>(std::min<size_t>(n, 2)));
                at += n;
                break;
            case 's':
                AppendNumber(out, Second(), static_cast<int>(std::min<size_t>(n, 2)));
                at += n;
                break;
            case 'f':
            case 'F': {
                if (n > 7) throw FormatException("Input string was not in a correct format.");
                std::string digits;
                // Padded to seven digits and then cut, never rounded: 1234567 ticks give "123" for
                // "fff", and 0.9999999 seconds stay "999".
                AppendNumber(digits, fraction, 7);
                digits.resize(n);
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0')
                        digits.pop_back();
                    // "ss.FFF" drops the point too when nothing is left after it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                at += n;
                break;
            }
            case 't':
                out += hour < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM");
                at += n;
                break;
            case 'K':
                // A value that is neither universal nor local gets no zone mark at all.
                if (m_Kind == DateTimeKind::Utc)
                    out += 'Z';
                else if (m_Kind == DateTimeKind::Local)
                    AppendOffset(out, LocalOffsetTicksAtUtc(ToUniversalTime().m_Ticks), 3);
                // Handles one letter at a time, so a second K writes the mark again.
                at += 1;
                break;
            case 'z':
                // The offset is looked up at the instant meant, as it may differ over the year.
                AppendOffset(out, m_Kind == DateTimeKind::Utc ? 0 : LocalOffsetTicksAtUtc(ToUniversalTime().m_Ticks),
                             static_cast<int>(std::min<size_t>(n, 3)));
                at += n;
                break;
            case '\'':
            case '"':
                out += QuotedLiteral(format, at);
                break;
            case '\\':
                if (at + 1 >= format.size()) throw FormatException("Input string was not in a correct format.");
                out += format[at + 1];
                at += 2;
                break;
            case '%':
                if (at + 1 >= format.size()) throw FormatException("Input string was not in a correct format.");
                // Makes a custom pattern of a letter that alone would be a standard format: "%d"
                // writes the day, "d" the whole date.
                ++at; // the next specifier stands alone
                break;
            default:
                out += c;
                ++at;
                break;
        }
    }
    return out;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, DateTimeStyles styles) {
    Reader r;
    r.text = Trim(text);
    // A '-' after four characters selects year-month-day; otherwise month/day/year is expected.
    if (r.text.size() > 4 && r.text[4] == '-') {
        if (!r.Number(4, 4, r.year) || !r.Take('-') || !r.Number(1, 2, r.month) || !r.Take('-') ||
            !r.Number(1, 2, r.day))
            return std::nullopt;
        // The time is optional, but after a 'T' or a space it must be well formed.
        if ((r.Take('T') || r.Take(' ')) && !r.TimeOfDay()) return std::nullopt;
    } else {
        if (!r.Number(1, 2, r.month) || !r.Take('/') || !r.Number(1, 2, r.day) || !r.Take('/') ||
            !r.Number(4, 4, r.year))
            return std::nullopt;
        if (r.Take(' ')) {
            if (!r.TimeOfDay()) return std::nullopt;
            // Both results are ignored because the space and the designator are optional. The
            // space may also precede a zone, as in "10:00 +02:00".
            r.Take(' ');
            r.Meridiem();
        }
    }
    // The zone is optional as well; whatever it leaves unread makes the next check fail.
    r.Zone();
    if (!r.AtEnd()) return std::nullopt;
    return Finish(r, styles);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format, DateTimeStyles styles) {
    // ToString replaces an empty format with "G", whereas here it matches nothing. The text isn't
    // trimmed either, so outer spaces must appear in the pattern.
    if (format.empty()) return std::nullopt;
    if (std::string_view standard = StandardPattern(format); !standard.empty()) format = standard;
    Reader r;
    r.text = text;
    for (size_t at = 0; at < format.size();) {
        const char c = format[at];
        const size_t n = RunLength(format, at);
        // The least number of digits: "d" accepts "5" and "05", "dd" only "05".
        const size_t digits = std::min<size_t>(n, 2);
        bool ok = true;
        switch (c) {
            case 'd':
                // A weekday name moves the reader on but sets no field.
                ok = n <= 2 ? r.Number(digits, 2, r.day) : r.Name(DayNames, 7, n == 3) >= 0;
                break;
            case 'M':
                if (n <= 2) {
                    ok = r.Number(digits, 2, r.month);
                } else {
                    const int month = r.Name(MonthNames, 12, n == 3);
                    ok = month >= 0;
                    // Without a match this stores 0, which is never used because ok is false.
                    r.month = month + 1;
                }
                break;
            case 'y':
                if (n <= 2) {
                    ok = r.Number(n, 2, r.year);
                    // Two-digit years pivot at 30: 29 becomes 2029 and 30 becomes 1930.
                    r.year += r.year < 30 ? 2000 : 1900;
                } else {
                    // "yyy" takes three or four digits, "yyyy" exactly four.
                    ok = r.Number(n, std::max<size_t>(n, 4), r.year);
                }
                break;
            case 'h':
                ok = r.Number(digits, 2, r.hour);
                // Set only if nothing was read yet, so a designator standing before the hour
                // survives. It also makes Finish apply the 1 to 12 check.
                if (r.pm < 0) r.pm = 0; // a 12-hour clock: AM unless a designator says otherwise
                break;
            case 'H':
                ok = r.Number(digits, 2, r.hour);
                break;
            case 'm':
                ok = r.Number(digits, 2, r.minute);
                break;
            case 's':
                ok = r.Number(digits, 2, r.second);
                break;
            case 'f':
                // "fff" needs exactly three digits, while "FFF" takes up to three and accepts
                // none.
                ok = n <= 7 && r.Fraction(n, n);
                break;
            case 'F':
                ok = n <= 7 && r.Fraction(0, n);
                break;
            case 't':
                ok = n == 1 ? (r.Word("A") ? (r.pm = 0, true) : r.Word("P") ? (r.pm = 1, true) : false) : r.Meridiem();
                break;
            case 'K':
                // The result is ignored because ToString writes nothing here for a value of
                // neither kind. In contrast, 'z' requires a zone.
                r.Zone();
                at += 1;
                // Skips the common step at the loop's end, as the position has already moved.
                continue;
            case 'z':
                ok = r.Zone();
                break;
            case '\'':
            case '"': {
                std::string literal;
                // A malformed pattern gives an empty result here, whereas ToString lets the
                // exception out.
                try {
                    literal = QuotedLiteral(format, at);
                } catch (const FormatException&) {
                    return std::nullopt;
                }
                for (char l : literal)
                    if (!r.Take(l)) return std::nullopt;
                continue;
            }
            case '\\':
                if (at + 1 >= format.size() || !r.Take(format[at + 1])) return std::nullopt;
                at += 2;
                continue;
            case '%':
                ++at;
                continue;
            default:
                // Other characters must match exactly, one in the text for each in the run.
                for (size_t k = 0; k < n; ++k)
                    if (!r.Take(c)) return std::nullopt;
                break;
        }
        if (!ok) return std::nullopt;
        at += n;
    }
    // Text left over after the pattern ends is a mismatch.
    if (!r.AtEnd()) return std::nullopt;
    return Finish(r, styles);
}

} // namespace Engine
