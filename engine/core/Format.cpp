/*
 * Turns values into text by standard formats (a letter with an optional precision) or custom digit
 * patterns, and expands composite strings with "{index,alignment:format}" items. FormatArgs parses
 * each item and hands its argument to AppendFormatted, which dispatches on the argument's kind.
 * Numbers first become a decimal digit string with a scale; rounding and layout then work on those
 * digits, not on binary values. Custom patterns are scanned before they are written, because
 * rounding and grouping depend on the whole section. Text is appended directly to the caller's
 * string, and a format that does not fit a number is reported as false, which the public entry
 * points turn into FormatException.
 */
#include "engine/core/Format.h"

#include "engine/core/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

namespace Engine {

namespace {

// Precision beyond this is rejected; it bounds the stack buffers used for digit generation.
constexpr int MaxPrecision = 999;
// Significant digits a custom pattern shows at most, so that 0.1 + 0.2 prints as 0.3 with "0.00000000000000000".
constexpr int DoubleCustomDigits = 15;
// The same limit for float: 0.1f is stored as 0.10000000149..., and seven digits bring it back to
// 0.1.
constexpr int FloatCustomDigits = 7;
// Default output switches to exponent notation from this decimal exponent on.
constexpr int GeneralMaxDigits = 15;
// Exclusive bound, tested after each digit read, so the int width cannot overflow however many
// digits the format holds.
constexpr int MaxAlignment = 1000000;
constexpr int MaxIndex = 1000000;

// A decimal number: value = 0.d1d2d3... * 10^scale. digits has no leading or trailing zeros; empty means zero.
struct Number {
    bool negative = false;
    // Floating-point values keep the sign of a value that rounds to zero ("-0.00"), integers do not.
    bool isFloat = false;
    // 1200 is "12" with scale 4, and 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
    // Significant digits shown at most: a pattern asking for more rounds here instead (floats in custom patterns).
    int digitLimit = INT_MAX;
};

// Restores the digit invariant. A dropped leading zero lowers the scale, while a dropped trailing
// zero does not, because places are counted from the left: "005" with scale 1 becomes "5" with
// scale -1, which is 0.05.
void Trim(Number& number) {
    size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        number.digits.clear();
        number.scale = 0;
        return;
    }
    number.digits.erase(0, first);
    number.scale -= static_cast<int>(first);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

// Reads the output of std::to_chars in fixed or scientific form.
void ParseChars(std::string_view text, Number& number) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        number.negative = true;
        ++i;
    }
    int integerDigits = 0;
    bool fraction = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            number.digits += c;
            if (!fraction) ++integerDigits;
        } else if (c == '.') {
            fraction = true;
        } else {
            break;
        }
    }
    int exponent = 0;
    if (i < text.size() && text[i] == 'e') {
        ++i;
        // std::from_chars accepts a minus sign but not a plus, so the plus is skipped by hand.
        if (i < text.size() && text[i] == '+') ++i;
        std::from_chars(text.data() + i, text.data() + text.size(), exponent);
    }
    // Each digit before the point is one power of ten: "2.25e+00" gives digits "225" and scale 1 +
    // 0.
    number.scale = integerDigits + exponent;
    Trim(number);
}

Number IntegerNumber(unsigned long long magnitude, bool negative) {
    Number number;
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), magnitude);
    number.digits.assign(buffer, result.ptr);
    // Taken before Trim removes trailing zeros, so 1200 keeps scale 4 when its digits shrink to
    // "12".
    number.scale = static_cast<int>(number.digits.size());
    number.negative = negative && magnitude != 0;
    Trim(number);
    return number;
}

Number IntegerNumber(const FormatArg& arg) {
    if (arg.GetKind() == FormatArg::Kind::Unsigned) return IntegerNumber(arg.GetUnsigned(), false);
    long long value = arg.GetSigned();
    // Negated in unsigned arithmetic, because the smallest long long has no positive counterpart
    // and negating it as signed would overflow.
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return IntegerNumber(magnitude, value < 0);
}

// Keeps at most `position` digits, rounding half away from zero on the decimal digits.
void RoundNumber(Number& number, int position) {
    std::string& digits = number.digits;
    int count = static_cast<int>(digits.size());
    // A negative position means the first dropped place is still left of the first digit, so it is
    // an implied zero and nothing rounds up. At position 0 the first digit itself decides: 0.05 to
    // one decimal becomes 0.1, while 0.04 becomes zero.
    if (position < 0) position = -1;
    if (position >= count) return;
    int keep = std::max(position, 0);
    bool up = position >= 0 && digits[static_cast<size_t>(position)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    // The carry removes trailing nines and raises the digit before them. If none is left, the
    // number becomes the next power of ten: "96" with scale 2 kept to one digit turns into "1"
    // with scale 3, so 96 becomes 100.
    if (up) {
        while (!digits.empty() && digits.back() == '9')
            digits.pop_back();
        if (digits.empty()) {
            digits = "1";
            ++number.scale;
        } else {
            ++digits.back();
        }
    }
    // Cutting can expose zeros that were inside the number: "1203" kept to three digits is "120",
    // stored as "12".
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty()) {
        number.scale = 0;
        if (!number.isFloat) number.negative = false;
    }
}

// Exact leaves the expansion unrounded, for custom patterns that learn their digit count only
// after the pattern is scanned.
enum class Digits { Shortest, Exact, Fixed, Significant };

// Enough significant digits for the exact decimal expansion of any double (at most 767).
constexpr int ExactDigits = 767;

// Shortest: the fewest digits that read back as the value. Otherwise the value's exact decimal expansion
// (to_chars), rounded half away from zero: to `precision` decimals (Fixed) or significant digits (Significant).
// So 2.25 to one decimal is 2.3, and 1.005, stored as 1.00499999999999989..., is 1.00 to two.
template <class F> Number FloatNumber(F value, Digits mode, int precision) {
    // The spare bytes hold the sign, the point and the exponent around the digits.
    char buffer[ExactDigits + 16];
    char* const end = buffer + sizeof(buffer);
    const std::to_chars_result result =
        mode == Digits::Shortest ? std::to_chars(buffer, end, value, std::chars_format::scientific)
                                 : std::to_chars(buffer, end, value, std::chars_format::scientific, ExactDigits - 1);
    Number number;
    number.isFloat = true;
    ParseChars(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)), number);
    // Positions count from the first significant digit, so the decimals are offset by the scale:
    // 2.25 has scale 1, and one decimal keeps 1 + 1 digits of "225", giving "23".
    if (mode == Digits::Fixed) RoundNumber(number, number.scale + precision);
    if (mode == Digits::Significant) RoundNumber(number, std::max(precision, 1));
    return number;
}

// Places outside the stored digits read as zero, on either side. This is what brings back the
// zeros that Trim removed and the ones between the point and the first digit.
char DigitAt(const Number& number, int index) {
    return index >= 0 && index < static_cast<int>(number.digits.size()) ? number.digits[static_cast<size_t>(index)]
                                                                        : '0';
}

void AppendSign(std::string& out, const Number& number) {
    if (number.negative) out += '-';
}

void AppendFixed(std::string& out, const Number& number, int decimals, bool group) {
    if (number.scale <= 0) {
        out += '0';
    } else {
        for (int i = 0; i < number.scale; ++i) {
            out += DigitAt(number, i);
            // Integer digits still to come; a comma goes wherever a multiple of three remains, so
            // 1234567 gets one after 1 and one after 4.
            int remaining = number.scale - 1 - i;
            if (group && remaining > 0 && remaining % 3 == 0) out += ',';
        }
    }
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k)
            out += DigitAt(number, number.scale + k);
    }
}

// Pads the exponent with zeros to at least minDigits: 5 with three digits and plusSign gives
// "E+005". A negative exponent shows its sign whatever plusSign says.
void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
    out += letter;
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (plusSign) {
        out += '+';
    }
    char buffer[12];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), exponent);
    for (int i = static_cast<int>(result.ptr - buffer); i < minDigits; ++i)
        out += '0';
    out.append(buffer, result.ptr);
}

void AppendScientific(std::string& out, Number number, int precision, char letter) {
    // Must precede the exponent, since a carry changes the scale: 9.99 to one decimal becomes
    // 1.0E+001. The number is passed by value, so the caller's copy keeps its digits.
    RoundNumber(number, precision + 1);
    AppendSign(out, number);
    out += DigitAt(number, 0);
    if (precision > 0) {
        out += '.';
        for (int k = 1; k <= precision; ++k)
            out += DigitAt(number, k);
    }
    // The first digit stands before the point, so the exponent is one less than the scale. Zero
    // has scale 0 and would otherwise print as -1.
    AppendExponent(out, number.digits.empty() ? 0 : number.scale - 1, letter, 3, true);
}

// Plain notation while the decimal exponent is in (-5, maxDigits), otherwise d.dddE+dd; trailing zeros dropped.
void AppendGeneral(std::string& out, const Number& number, int maxDigits, char letter) {
    int position = number.scale;
    bool scientific = false;
    // In exponent form one digit goes before the point. 0.00012 has scale -3 and stays plain,
    // while 0.000012 has scale -4 and becomes 1.2E-05.
    if (position > maxDigits || position < -3) {
        position = 1;
        scientific = true;
    }
    AppendSign(out, number);
    size_t next = 0;
    const size_t count = number.digits.size();
    if (position > 0) {
        for (; position > 0; --position)
            out += next < count ? number.digits[next++] : '0';
    } else {
        out += '0';
    }
    // The point appears if digits remain or if zeros must separate it from the first digit, so
    // whole numbers print without one.
    if (next < count || position < 0) {
        out += '.';
        for (; position < 0; ++position)
            out += '0';
        out.append(number.digits, next);
    }
    if (scientific) AppendExponent(out, number.scale - 1, letter == 'g' ? 'e' : 'E', 2, true);
}

// Layout of one pattern section, measured in placeholders ('#' and '0') from its left end.
// "#,##0.00" gives digitCount 6, decimalPos 4, firstDigit 3, lastDigit 6 and thousandSeps true.
struct Section {
    int digitCount = 0;
    int decimalPos = -1;
    // Placeholders before the first '0'; INT_MAX when the section has no '0'.
    int firstDigit = INT_MAX;
    // Placeholders up to and including the last '0'; those after it are optional.
    int lastDigit = 0;
    // Placeholder count at the latest comma, with thousandCount the length of the comma run there.
    // Their meaning is settled only at the end of the scan.
    int thousandPos = -1;
    int thousandCount = 0;
    // Power of ten applied to the number before rounding: +2 for each '%', -3 for each scaling
    // comma.
    int scaleAdjust = 0;
    bool thousandSeps = false;
    bool scientific = false;
};

// Collects the layout without writing anything. It has to treat quotes, escapes and exponents as
// CustomWriter does, or the counts would not match the placeholders written later.
Section ScanSection(std::string_view pattern) {
    Section s;
    for (size_t i = 0; i < pattern.size();) {
        char ch = pattern[i++];
        switch (ch) {
            case '#':
                ++s.digitCount;
                break;
            case '0':
                if (s.firstDigit == INT_MAX) s.firstDigit = s.digitCount;
                ++s.digitCount;
                s.lastDigit = s.digitCount;
                break;
            case '.':
                if (s.decimalPos < 0) s.decimalPos = s.digitCount;
                break;
            case ',':
                // A comma counts only after a placeholder and before the point; elsewhere it has
                // no effect.
                if (s.digitCount > 0 && s.decimalPos < 0) {
                    if (s.thousandPos >= 0) {
                        // Another comma at the same place extends the run. "0,," ends with a run
                        // of two right before the implied point, so 1234567 is divided by a
                        // million and shows 1.
                        if (s.thousandPos == s.digitCount) {
                            ++s.thousandCount;
                            break;
                        }
                        // A comma at a new place proves that the earlier one stood between
                        // placeholders, so it was a grouping comma.
                        s.thousandSeps = true;
                    }
                    s.thousandPos = s.digitCount;
                    s.thousandCount = 1;
                }
                break;
            case '%':
                s.scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                // Quoted text holds no placeholders. An unclosed quote runs to the end of the
                // section.
                while (i < pattern.size() && pattern[i++] != ch) {
                }
                break;
            case '\\':
                if (i < pattern.size()) ++i;
                break;
            case 'E':
            case 'e':
                // The letter starts an exponent only before a zero, or before a sign and a zero;
                // otherwise it is literal text.
                if ((i < pattern.size() && pattern[i] == '0') ||
                    (i + 1 < pattern.size() && (pattern[i] == '+' || pattern[i] == '-') && pattern[i + 1] == '0')) {
                    while (++i < pattern.size() && pattern[i] == '0') {
                    }
                    s.scientific = true;
                }
                break;
            default:
                break;
        }
    }
    // Without a point, the decimal position falls after the last placeholder.
    if (s.decimalPos < 0) s.decimalPos = s.digitCount;
    if (s.thousandPos >= 0) {
        // Commas right before the decimal point (or the end) divide by 1000 each instead of grouping.
        if (s.thousandPos == s.decimalPos)
            s.scaleAdjust -= s.thousandCount * 3;
        else
            s.thousandSeps = true;
    }
    return s;
}

// The next ';' of a custom pattern from `from` on, outside quotes and escapes; npos when there is none.
size_t FindSectionSeparator(std::string_view pattern, size_t from) {
    for (size_t i = from; i < pattern.size(); ++i) {
        const char ch = pattern[i];
        if (ch == '\'' || ch == '"') {
            // Stops on the closing quote, and the loop's own increment then steps past it. A ';'
            // in between is therefore not seen as a separator.
            while (i + 1 < pattern.size() && pattern[++i] != ch) {
            }
        } else if (ch == '\\') {
            ++i;
        } else if (ch == ';') {
            return i;
        }
    }
    return std::string_view::npos;
}

// Splits "positive;negative;zero"; an empty or missing section falls back to the first one. A third ';' ends the
// zero section.
int SplitSections(std::string_view pattern, std::string_view (&sections)[3]) {
    int count = 0;
    size_t start = 0;
    while (count < 3) {
        const size_t separator = FindSectionSeparator(pattern, start);
        // The sections are views into the pattern and stay valid only as long as its characters
        // do. At least one section is stored, even for an empty pattern.
        sections[count++] = pattern.substr(start, separator == std::string_view::npos ? separator : separator - start);
        if (separator == std::string_view::npos) break;
        start = separator + 1;
    }
    return count;
}

// The section that shows the number (positive, negative or zero), scanned into `s`, with the number scaled and
// rounded to what that section shows. A number that rounds away to nothing moves on to the zero section.
int PickSection(Number& number, const std::string_view (&sections)[3], int sectionCount, Section& s) {
    // A section that is missing or empty yields index 0, so "0.0;;nil" shows negative numbers with
    // the first section.
    auto pick = [&](int wanted) { return wanted < sectionCount && !sections[wanted].empty() ? wanted : 0; };
    int index = pick(number.digits.empty() ? 2 : number.negative ? 1 : 0);
    while (true) {
        s = ScanSection(sections[index]);
        if (number.digits.empty()) {
            if (!number.isFloat) number.negative = false;
            number.scale = 0;
            return index;
        }
        // Scaling comes before rounding so that the right digits are kept: 0.125 with "0%" becomes
        // 12.5, then 13.
        number.scale += s.scaleAdjust;
        // An exponent section keeps as many digits as it has placeholders. Otherwise the integer
        // digits plus the decimals shown are kept, capped by the digit limit so that a float is
        // rounded once.
        RoundNumber(number, std::min(s.scientific ? s.digitCount : number.scale + s.digitCount - s.decimalPos,
                                     number.digitLimit));
        // With "0.00;(0.00);nil", -0.004 starts in the negative section, loses its digit and moves
        // to "nil". The second pass sees no digits and returns at once, so scaling is not applied
        // twice.
        const int zero = pick(2);
        if (!number.digits.empty() || zero == index) return index;
        index = zero;
    }
}

// Writes one scanned section of a custom pattern for a number already rounded to it.
class CustomWriter {
public:
    // Turns the section's counts into places relative to the decimal point. The grouped count is
    // derived from m_DigitPos and m_Adjust, so those members must stay declared before it. The
    // number and section are held by reference and must outlive the writer.
    CustomWriter(std::string& out, const Number& number, const Section& s)
        : m_Out(out), m_Number(number), m_Digits(number.digits), m_S(s),
          m_FirstDigit(s.firstDigit < s.decimalPos ? s.decimalPos - s.firstDigit : 0),
          m_LastDigit(s.lastDigit > s.decimalPos ? s.decimalPos - s.lastDigit : 0),
          m_DigitPos(s.scientific ? s.decimalPos : std::max(number.scale, s.decimalPos)),
          m_Adjust(s.scientific ? 0 : number.scale - s.decimalPos),
          m_GroupedDigits(std::max(m_FirstDigit, m_DigitPos + std::min(m_Adjust, 0))), m_Scientific(s.scientific) {}

    void Write(std::string_view section) {
        for (size_t i = 0; i < section.size();) {
            const char ch = section[i++];
            // The point also triggers this, so ".00" shows 12.5 as 12.50. With "0-0", 1234 gives
            // 123-4: the extra 12 goes out before the first placeholder.
            if (m_Adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) WriteSurplusDigits();
            switch (ch) {
                case '#':
                case '0':
                    WritePlaceholder();
                    break;
                case '.':
                    WriteDecimalPoint();
                    break;
                case ',':
                    break;
                case '\'':
                case '"':
                    while (i < section.size() && section[i] != ch)
                        m_Out += section[i++];
                    if (i < section.size()) ++i;
                    break;
                case '\\':
                    if (i < section.size()) m_Out += section[i++];
                    break;
                case 'E':
                case 'e':
                    WriteExponent(section, i, ch);
                    break;
                default:
                    m_Out += ch;
                    break;
            }
        }
    }

private:
    // Group separators follow the digits at positions 3, 6, 9... below the grouped count.
    void Separator() {
        // Runs before m_DigitPos is decremented, so it sees the place of the digit just written.
        // The grouped count keeps a comma from appearing ahead of the first digit shown.
        if (m_S.thousandSeps && m_DigitPos > 1 && (m_DigitPos - 1) % 3 == 0 && m_DigitPos - 1 < m_GroupedDigits)
            m_Out += ',';
    }

    // More integer digits than placeholders: they all go before the first placeholder.
    void WriteSurplusDigits() {
        for (; m_Adjust > 0; --m_Adjust, --m_DigitPos) {
            m_Out += m_Next < m_Digits.size() ? m_Digits[m_Next++] : '0';
            Separator();
        }
    }

    void WritePlaceholder() {
        // Zero here means that nothing is written for this placeholder.
        char digit = 0;
        // The number has no digit this far left. A zero is written from the first '0' placeholder
        // on, and also right after the point: 0.05 with "#.##" gives .05, not .5.
        if (m_Adjust < 0) {
            ++m_Adjust;
            digit = m_DigitPos <= m_FirstDigit ? '0' : 0;
        } else if (m_Next < m_Digits.size()) {
            digit = m_Digits[m_Next++];
        } else {
            // The digits have run out, so zeros continue down to the last '0' placeholder: 12 with
            // "0.0#" gives 12.0.
            digit = m_DigitPos > m_LastDigit ? '0' : 0;
        }
        if (digit) {
            m_Out += digit;
            Separator();
        }
        --m_DigitPos;
    }

    void WriteDecimalPoint() {
        if (m_DigitPos != 0 || m_DecimalWritten) return;
        // A required decimal forces the point; otherwise it needs both a decimal placeholder and a
        // digit left to show. 12 with "0.##" therefore prints as 12.
        if (m_LastDigit < 0 || (m_S.decimalPos < m_S.digitCount && m_Next < m_Digits.size())) {
            m_Out += '.';
            m_DecimalWritten = true;
        }
    }

    // `i` is just after the 'E' / 'e'. Only the section's first exponent is one; later ones are literal text.
    void WriteExponent(std::string_view section, size_t& i, char letter) {
        if (!m_Scientific) {
            m_Out += letter;
            if (i < section.size() && (section[i] == '+' || section[i] == '-')) m_Out += section[i++];
            while (i < section.size() && section[i] == '0')
                m_Out += section[i++];
            return;
        }
        bool plusSign = false;
        int zeros = 0;
        if (i < section.size() && section[i] == '0') {
            ++zeros;
        } else if (i + 1 < section.size() && section[i] == '+' && section[i + 1] == '0') {
            // A '+' in the pattern shows the sign for either direction, while '-' shows it for
            // negative exponents alone.
            plusSign = true;
        } else if (!(i + 1 < section.size() && section[i] == '-' && section[i + 1] == '0')) {
            m_Out += letter;
            return;
        }
        // The first step moves past the sign, or past the zero already counted, so "E+00" and
        // "E00" both count two zeros.
        while (++i < section.size() && section[i] == '0')
            ++zeros;
        // The digits placed before the point reduce the exponent: 12345 with "0.00E+00" has scale
        // 5 and one such placeholder, giving 1.23E+04.
        const int exponent = m_Digits.empty() ? 0 : m_Number.scale - m_S.decimalPos;
        AppendExponent(m_Out, exponent, letter, std::min(zeros, 10), plusSign);
        m_Scientific = false;
    }

    std::string& m_Out;
    const Number& m_Number;
    const std::string& m_Digits;
    const Section& m_S;
    const int m_FirstDigit;
    const int m_LastDigit;
    // Place of the next digit: positive left of the point, with 1 the units, then 0 for the first
    // decimal and negative beyond it.
    int m_DigitPos;
    // Integer digits minus integer placeholders. Above zero, surplus digits are waiting; below
    // zero, that many placeholders come before the first digit. Both cases count towards zero.
    int m_Adjust;
    const int m_GroupedDigits;
    bool m_Scientific;
    size_t m_Next = 0;
    bool m_DecimalWritten = false;
};

// Takes the number by value because choosing a section scales and rounds it.
void AppendCustom(std::string& out, Number number, std::string_view pattern) {
    std::string_view sections[3];
    const int sectionCount = SplitSections(pattern, sections);
    Section s;
    const int index = PickSection(number, sections, sectionCount, s);
    const size_t start = out.size();
    CustomWriter(out, number, s).Write(sections[index]);
    // Only the first section gets an automatic minus; a separate negative section supplies its own
    // marks. The sign goes in at `start` because `out` may already hold earlier text.
    if (number.negative && index == 0 && out.size() > start) out.insert(start, 1, '-');
}

// A standard format is one letter followed by at most nine digits; anything else is a custom pattern.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    // An empty format means 'G' with no precision, which is reported as -1. The letter is not
    // checked against the known ones, so a lone unknown letter passes here and is refused by the
    // caller's switch instead of being read as a pattern.
    if (format.empty()) {
        letter = 'G';
        precision = -1;
        return true;
    }
    char first = format[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')) || format.size() > 10) return false;
    long long value = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return false;
        value = value * 10 + (format[i] - '0');
    }
    letter = first;
    precision = format.size() > 1 ? static_cast<int>(std::min<long long>(value, INT_MAX)) : -1;
    return true;
}

// Returns false for an unknown letter or an excessive precision, and `out` is then unchanged.
bool AppendInteger(std::string& out, const FormatArg& arg, std::string_view format) {
    char letter = 0;
    int precision = -1;
    if (!ParseStandard(format, letter, precision)) {
        AppendCustom(out, IntegerNumber(arg), format);
        return true;
    }
    if (precision > MaxPrecision) return false;
    Number number = IntegerNumber(arg);
    switch (letter) {
        case 'D':
        case 'd':
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            // 12345 with "G2" is rounded to 12000, whose five integer digits exceed the two
            // allowed, so it prints as 1.2E+04.
            if ((letter == 'G' || letter == 'g') && precision > 0) {
                RoundNumber(number, precision);
                AppendGeneral(out, number, precision, letter);
                return true;
            }
            AppendSign(out, number);
            // An integer's scale is its digit count. Zero has scale 0 but still needs one digit.
            int digits = std::max(number.scale, 1);
            int width = (letter == 'D' || letter == 'd') ? std::max(precision, digits) : digits;
            // Indexes below zero read as '0', which gives the left padding: 42 with "D5" starts at
            // index -3 and prints 00042.
            for (int i = 0; i < width; ++i)
                out += DigitAt(number, i - (width - digits));
            return true;
        }
        case 'X':
        case 'x': {
            // Negative values print as two's complement of their own width: (-1 as int) is FFFFFFFF.
            const bool isSigned = arg.GetKind() == FormatArg::Kind::Signed;
            unsigned long long bits = isSigned ? static_cast<unsigned long long>(arg.GetSigned()) : arg.GetUnsigned();
            // Sign extension fills the upper bytes, so they are masked off. The size test also
            // avoids shifting a 64-bit value by 64, which is undefined.
            if (isSigned && arg.GetIntegerBytes() < sizeof(bits)) bits &= (1ull << (arg.GetIntegerBytes() * 8)) - 1;
            char buffer[20];
            auto result = std::to_chars(buffer, buffer + sizeof(buffer), bits, 16);
            if (letter == 'X')
                std::transform(buffer, result.ptr, buffer, [](char c) { return c >= 'a' ? char(c - 'a' + 'A') : c; });
            for (int i = static_cast<int>(result.ptr - buffer); i < precision; ++i)
                out += '0';
            out.append(buffer, result.ptr);
            return true;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n':
            if (precision < 0) precision = 2;
            AppendSign(out, number);
            AppendFixed(out, number, precision, letter == 'N' || letter == 'n');
            return true;
        case 'P':
        case 'p':
            if (precision < 0) precision = 2;
            // Zero must keep scale 0, or AppendFixed would print two integer digits for it.
            if (!number.digits.empty()) number.scale += 2;
            AppendSign(out, number);
            AppendFixed(out, number, precision, true);
            out += " %";
            return true;
        case 'E':
        case 'e':
            AppendScientific(out, number, precision < 0 ? 6 : precision, letter);
            return true;
        default:
            return false;
    }
}

template <class F> bool AppendFloat(std::string& out, F value, std::string_view format) {
    // Handled before the format is parsed, so NaN and the infinities print the same under every
    // format and never reach digit generation.
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    char letter = 0;
    int precision = -1;
    if (!ParseStandard(format, letter, precision)) {
        constexpr int digits = std::is_same_v<F, float> ? FloatCustomDigits : DoubleCustomDigits;
        // The digit limit is only recorded here and takes effect when the section is known;
        // rounding now and again later could change the last digit.
        Number number = FloatNumber(value, Digits::Exact, 0);
        number.digitLimit = digits;
        AppendCustom(out, number, format);
        return true;
    }
    if (precision > MaxPrecision) return false;
    switch (letter) {
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            if ((letter == 'G' || letter == 'g') && precision > 0) {
                AppendGeneral(out, FloatNumber(value, Digits::Significant, precision), precision, letter);
            } else {
                Number number = FloatNumber(value, Digits::Shortest, 0);
                // Allows at least GeneralMaxDigits integer digits, and more when the shortest form
                // has more. So 1e14 prints in full, while 1e15 has 16 integer digits and becomes
                // 1E+15.
                int maxDigits = std::max(static_cast<int>(number.digits.size()), GeneralMaxDigits);
                AppendGeneral(out, number, maxDigits, letter == 'r' ? 'g' : letter);
            }
            return true;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            if (precision < 0) precision = 2;
            Number number = FloatNumber(value, Digits::Fixed, precision);
            AppendSign(out, number);
            AppendFixed(out, number, precision, letter == 'N' || letter == 'n');
            return true;
        }
        case 'P':
        case 'p': {
            if (precision < 0) precision = 2;
            // Rounds two places finer than shown, since multiplying by 100 moves the point:
            // 0.12345 with "P1" is cut to 0.123 and prints as 12.3 %.
            Number number = FloatNumber(value, Digits::Fixed, precision + 2);
            if (!number.digits.empty()) number.scale += 2;
            AppendSign(out, number);
            AppendFixed(out, number, precision, true);
            out += " %";
            return true;
        }
        case 'E':
        case 'e': {
            if (precision < 0) precision = 6;
            // One digit stands before the point, hence precision + 1 significant digits.
            AppendScientific(out, FloatNumber(value, Digits::Significant, precision + 1), precision, letter);
            return true;
        }
        default:
            return false;
    }
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
size_t CodePoints(std::string_view text) {
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The position is a zero-based byte offset into the composite format.
[[noreturn]] void Fail(std::string_view format, size_t position, std::string_view reason) {
    std::string message = "Invalid format string \"";
    message.append(format);
    message += "\": ";
    message.append(reason);
    message += " at position ";
    message += std::to_string(position);
    message += '.';
    throw FormatException(message);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Only the numeric kinds look at the format; the others ignore it. An empty argument adds nothing
// but succeeds, so alignment can still pad it.
bool AppendFormatted(std::string& out, const FormatArg& arg, std::string_view format) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Empty:
            return true;
        case FormatArg::Kind::Signed:
        case FormatArg::Kind::Unsigned:
            return AppendInteger(out, arg, format);
        case FormatArg::Kind::Float:
            return AppendFloat(out, arg.GetFloat(), format);
        case FormatArg::Kind::Double:
            return AppendFloat(out, arg.GetDouble(), format);
        case FormatArg::Kind::Bool:
            out += arg.GetBool() ? "True" : "False";
            return true;
        case FormatArg::Kind::Char:
            out += arg.GetChar();
            return true;
        case FormatArg::Kind::Text:
            out += arg.GetText();
            return true;
        case FormatArg::Kind::Custom:
            arg.AppendCustom(out);
            return true;
    }
    return false;
}

std::string ToStringWithFormat(const FormatArg& arg, std::string_view format) {
    std::string out;
    if (!AppendFormatted(out, arg, format)) {
        std::string message = "The format \"";
        message.append(format);
        message += "\" does not apply to this value.";
        throw FormatException(message);
    }
    return out;
}

namespace {

// One "{index[,alignment][:format]}" item of a composite format.
struct FormatItem {
    size_t start = 0; // of its '{'
    size_t index = 0;
    int width = 0;
    bool leftAlign = false;
    // A view into the composite string; it is empty when the item gives no format.
    std::string_view format;
};

void SkipSpaces(std::string_view format, size_t& i) {
    while (i < format.size() && format[i] == ' ')
        ++i;
}

// Reads the item whose '{' is at `i`; `i` ends just after its '}'. Throws FormatException for a malformed item.
FormatItem ParseItem(std::string_view format, size_t& i) {
    const size_t size = format.size();
    FormatItem item;
    // The index comes first, then the optional alignment, then the optional format. "{0,-8:F2}"
    // yields index 0, width 8, leftAlign true and format "F2".
    item.start = i++;
    if (i >= size) Fail(format, item.start, "'{' is not closed (write \"{{\" for a literal brace)");
    if (!IsDigit(format[i])) Fail(format, i, "expected an argument index after '{'");
    while (i < size && IsDigit(format[i])) {
        item.index = item.index * 10 + static_cast<size_t>(format[i++] - '0');
        // Tested inside the loop, so the index is rejected long before it could overflow.
        if (item.index >= MaxIndex) Fail(format, item.start, "argument index is too large");
    }
    SkipSpaces(format, i);

    if (i < size && format[i] == ',') {
        ++i;
        SkipSpaces(format, i);
        if (i < size && format[i] == '-') {
            item.leftAlign = true;
            ++i;
        }
        if (i >= size || !IsDigit(format[i])) Fail(format, i, "expected an alignment width after ','");
        while (i < size && IsDigit(format[i])) {
            item.width = item.width * 10 + (format[i++] - '0');
            if (item.width >= MaxAlignment) Fail(format, item.start, "alignment is too large");
        }
        SkipSpaces(format, i);
    }

    if (i < size && format[i] == ':') {
        const size_t formatStart = ++i;
        // The first '}' ends the item even inside quotes, so an item's format cannot contain a
        // brace.
        while (i < size && format[i] != '}') {
            if (format[i] == '{') Fail(format, i, "'{' inside the format of an item");
            ++i;
        }
        item.format = format.substr(formatStart, i - formatStart);
    }
    // This check must come first, because the next one reads the character at `i`.
    if (i >= size) Fail(format, item.start, "'{' is not closed");
    if (format[i] != '}') Fail(format, i, "unexpected character in a format item");
    ++i;
    return item;
}

// Appends the item's argument in its format, padded with spaces to its alignment width (in code points).
void AppendItem(std::string& out, std::string_view format, const FormatItem& item, std::span<const FormatArg> args) {
    if (item.index >= args.size()) {
        Fail(format, item.start,
             "argument index " + std::to_string(item.index) + " is beyond the " + std::to_string(args.size()) +
                 " argument(s) given");
    }
    // The value is written straight into `out` and measured afterwards, which avoids a temporary
    // string.
    const size_t valueStart = out.size();
    if (!AppendFormatted(out, args[item.index], item.format)) {
        Fail(format, item.start,
             "the format \"" + std::string(item.format) + "\" does not apply to argument " +
                 std::to_string(item.index));
    }
    const size_t length = CodePoints(std::string_view(out).substr(valueStart));
    // The width is a minimum: a longer value is kept whole. With width 5, 42 gets three spaces,
    // before it unless leftAlign is set.
    if (static_cast<size_t>(item.width) > length) {
        const size_t padding = static_cast<size_t>(item.width) - length;
        if (item.leftAlign)
            out.append(padding, ' ');
        else
            out.insert(valueStart, padding, ' ');
    }
}

} // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + args.size() * 8);
    const size_t size = format.size();
    size_t i = 0;
    while (i < size) {
        const char ch = format[i];
        // Tested before the single braces, so that "{{" does not open an item. In "{{{0}}}" the
        // first pair is literal, ParseItem consumes "{0}", and the remaining pair is literal too.
        if ((ch == '{' || ch == '}') && i + 1 < size && format[i + 1] == ch) {
            out += ch; // "{{" and "}}" are literal braces
            i += 2;
        } else if (ch == '}') {
            Fail(format, i, "'}' without a matching '{' (write \"}}\" for a literal brace)");
        } else if (ch == '{') {
            // ParseItem moves `i` past the item, so the loop continues right after its '}'.
            AppendItem(out, format, ParseItem(format, i), args);
        } else {
            // Copies the whole run up to the next brace at once. The character at `i` is not a
            // brace here, so the loop always advances.
            size_t end = format.find_first_of("{}", i);
            if (end == std::string_view::npos) end = size;
            out.append(format, i, end - i);
            i = end;
        }
    }
    return out;
}

} // namespace Engine
