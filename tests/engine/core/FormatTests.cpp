/*
 * Pins down the text that Engine::Format and Engine::ToString return for composite items, default
 * conversions, standard numeric forms and custom patterns, and the input that must raise
 * Engine::FormatException. Most tests build a table of finished results beside their expected text
 * and hand it to ExpectCases, which compares row by row. The rounding test keeps raw doubles
 * instead and assembles its format strings in the loop, because each row feeds a standard and a
 * custom form. The small enums and the class at the top supply values with and without a ToString
 * of their own.
 */
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace FormatTestTypes {

// Has no ToString, so the expected text is the underlying number: B gives "5", and "05" under D2.
enum class Plain { A, B = 5 };
enum class Mood { Happy, Grumpy };
// Sits in the enum's own namespace, where argument-dependent lookup finds it from inside the
// Format templates.
std::string ToString(Mood mood) {
    return mood == Mood::Happy ? "Happy" : "Grumpy";
}

// Covers the member form of ToString, reached through an object, a pointer and a null pointer.
struct Named {
    std::string ToString() const { return "named"; }
};

} // namespace FormatTestTypes

// Enums next to the generic Engine::ToString must still be told apart from ones with their own overload.
namespace Engine {
// The one-byte underlying type also checks that the value prints as the number 3 and not as the
// character with code 3.
enum class EngineLayer : std::uint8_t { Default = 3 };
enum class EngineSide { Left, Right };
std::string ToString(EngineSide side) {
    return side == EngineSide::Left ? "Left" : "Right";
}
} // namespace Engine

namespace {

using Engine::Format;
using namespace FormatTestTypes;

// The actual text is computed while the table is being built, so an exception from Format ends the
// test before the first row is compared. The expected views point at string literals, which
// outlive the table.
struct Case {
    std::string actual;
    std::string_view expected;
};

// Walks the half-open range from begin to end. The trace carries the zero-based row index, and
// EXPECT_EQ lets later rows run after a mismatch, so one run reports every bad row.
void ExpectCases(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        SCOPED_TRACE("case " + std::to_string(c - begin));
        EXPECT_EQ(c->actual, c->expected);
    }
}

// Deduces N from the array, so rows can be added to a table without keeping a count in step.
template <std::size_t N> void ExpectCases(const Case (&cases)[N]) {
    ExpectCases(cases, cases + N);
}

TEST(Format, CompositeItems) {
    // Width is a minimum: "toolong" in width 3 is not cut. It counts characters, not bytes: the
    // two-byte UTF-8 letter in width 4 gets three spaces. In "{{{0}}}" the outer pairs are escaped
    // braces around a plain item, hence "{5}". Text arguments ignore a numeric form such as D3.
    const Case cases[] = {
        {Format("{0}", 42), "42"},
        {Format("{1} {0} {1}", "a", "b"), "b a b"},
        {Format("{0} (Pooled) #{1:D3}", "Coin", 7), "Coin (Pooled) #007"},
        {Format("{0,-10}|", "ab"), "ab        |"},
        {Format("{0,5}", 42), "   42"},
        {Format("{0, 5:F1}|{0 ,-6:F2}|", 3.14159), "  3.1|3.14  |"},
        {Format("{0,3}", "toolong"), "toolong"},
        {Format("{0,4}|{0,-4}|", "\xC3\xA9"), "   \xC3\xA9|\xC3\xA9   |"},
        {Format("{{{0}}}", 5), "{5}"},
        {Format("}}{{"), "}{"},
        {Format("plain text"), "plain text"},
        {Format("{0:}", 12), "12"},
        {Format("{0:D3}", "text ignores formats"), "text ignores formats"},
    };
    ExpectCases(cases);
}

TEST(Format, DefaultConversions) {
    const Named named;
    // A typed null pointer to a class with a member ToString must print as empty text, so the
    // conversion has to test the pointer before calling the member.
    const Named* noNamed = nullptr;
    const char* noText = nullptr;
    // Floating-point values print with the fewest digits that read back as the same value, which
    // is why 0.1 + 0.2 needs seventeen. For doubles the switch to an exponent shows between
    // 123456789012345 and 1E+15 at the top, and between 0.0001 and 1E-05 at the bottom. One-byte
    // integers print as numbers, while char prints as a character.
    const Case cases[] = {
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1.0f), "1"},
        {Format("{0}", 1.5f), "1.5"},
        {Format("{0}", -2.5f), "-2.5"},
        {Format("{0}", 100000.0f), "100000"},
        {Format("{0}", 16777216.0f), "16777216"},
        {Format("{0}", 1e20f), "1E+20"},
        {Format("{0}", 1e-7f), "1E-07"},
        {Format("{0}", std::numeric_limits<float>::max()), "3.4028235E+38"},
        {Format("{0}", 0.1), "0.1"},
        {Format("{0}", 0.1 + 0.2), "0.30000000000000004"},
        {Format("{0}", 1.0 / 3.0), "0.3333333333333333"},
        {Format("{0}", 123456789012345.0), "123456789012345"},
        {Format("{0}", 1e15), "1E+15"},
        {Format("{0}", 0.0001), "0.0001"},
        {Format("{0}", 0.00001), "1E-05"},
        {Format("{0}", 0.0), "0"},
        {Format("{0}", std::nan("")), "NaN"},
        {Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity"},
        {Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {Format("{0} {1}", std::int8_t{-5}, static_cast<unsigned char>(200)), "-5 200"},
        {Format("{0}/{1}", true, false), "True/False"},
        {Format("{0}", 'x'), "x"},
        {Format("[{0}]", noText), "[]"},
        {Format("{0}{1}", std::string("str"), std::string_view("view")), "strview"},
        {Format("[{0}]", nullptr), "[]"},
        {Format("[{0}]", std::optional<int>{}), "[]"},
        {Format("{0}", std::optional<int>{3}), "3"},
        {Format("{0}", Plain::B), "5"},
        {Format("{0:D2}", Plain::B), "05"},
        {Format("{0}", Mood::Grumpy), "Grumpy"},
        {Format("{0}", Engine::EngineLayer::Default), "3"},
        {Format("{0}", Engine::EngineSide::Right), "Right"},
        {Format("{0}", named), "named"},
        {Format("{0}", &named), "named"},
        {Format("[{0}]", noNamed), "[]"},
        {Engine::ToString(0.1f), "0.1"},
        {Engine::ToString(Mood::Happy), "Happy"},
        {Engine::ToString(Engine::EngineSide::Left), "Left"},
        {Engine::ToString(3.14159, "F2"), "3.14"},
    };
    ExpectCases(cases);
}

TEST(Format, StandardNumericFormats) {
    // The number after the letter means different things. For D it is a minimum digit count
    // without the sign, so -7 under D3 is "-007"; for F, N and P it is the decimals, two by
    // default. X follows the width of the argument type: -1 gives eight digits as int and sixteen
    // as int64_t. Rounding comes before grouping, so 999.96 under N1 becomes "1,000.0".
    const Case cases[] = {
        {Format("{0:D3}", 7), "007"},
        {Format("{0:D3}", -7), "-007"},
        {Format("{0:d}", 42), "42"},
        {Format("{0:D3}", 123456), "123456"},
        {Format("{0:F2}", 3.14159), "3.14"},
        {Format("{0:F}", 2.0), "2.00"},
        {Format("{0:F0}", 2.6), "3"},
        {Format("{0:F2}", 42), "42.00"},
        // Exact rounding of the binary value: 1.005 is stored as 1.00499999999999989...
        {Format("{0:F2}", 1.005), "1.00"},
        {Format("{0:F3}", 0.1f), "0.100"},
        {Format("{0:N2}", 1234567.891), "1,234,567.89"},
        {Format("{0:N0}", -1234), "-1,234"},
        {Format("{0:N}", 1234), "1,234.00"},
        {Format("{0:N1}", 999.96), "1,000.0"},
        {Format("{0:N0}", 999), "999"},
        {Format("{0:X}", 255), "FF"},
        {Format("{0:x4}", 255), "00ff"},
        {Format("{0:X}", -1), "FFFFFFFF"},
        {Format("{0:X}", std::int64_t{-1}), "FFFFFFFFFFFFFFFF"},
        {Format("{0:X2}", std::int8_t{-1}), "FF"},
        {Format("{0:P}", 0.5), "50.00 %"},
        {Format("{0:P0}", 0.5), "50 %"},
        {Format("{0:P1}", -0.1234), "-12.3 %"},
        {Format("{0:P0}", 12.5), "1,250 %"},
        {Format("{0:P0}", 1), "100 %"},
        {Format("{0:E}", 1234.5), "1.234500E+003"},
        {Format("{0:e2}", 0.000123), "1.23e-004"},
        {Format("{0:E0}", 5), "5E+000"},
        {Format("{0:E1}", 125), "1.3E+002"},
        {Format("{0:G3}", 1234.5), "1.23E+03"},
        {Format("{0:G}", 0.1), "0.1"},
        {Format("{0:G4}", 0.5), "0.5"},
        {Format("{0:G3}", 12345), "1.23E+04"},
        {Format("{0:G}", 12345), "12345"},
        {Format("{0:R}", 0.1f), "0.1"},
    };
    ExpectCases(cases);
}

TEST(Format, CustomPatterns) {
    // A 0 forces a digit, while # shows one only if it is significant, so zero under "#.##" is
    // empty. Each trailing comma divides by a thousand: 1234567890 under "0,," becomes 1234.56789
    // and rounds to 1235. Semicolons separate the positive, negative and zero sections, and the
    // negative one supplies its own marks in place of the sign, so -1.25 gives "(1.3)".
    const Case cases[] = {
        {Format("{0:0000}", 42), "0042"},
        {Format("{0:00}", -3), "-03"},
        {Format("{0:0.00}", 3.14159), "3.14"},
        {Format("{0:0.00}", 2), "2.00"},
        {Format("{0:#.##}", 0), ""},
        {Format("{0:#.##}", 1.5), "1.5"},
        {Format("{0:0.##}", 2.0f), "2"},
        {Format("{0:00.0}", 5.25), "05.3"},
        {Format("{0:#,##0}", 1234567), "1,234,567"},
        {Format("{0:#,##0.00}", -1234.5), "-1,234.50"},
        {Format("{0:0%}", 0.25), "25%"},
        {Format("{0:0,,}", 1234567890), "1235"},
        {Format("{0:'#'0}", 5), "#5"},
        {Format("{0:0 \"pts\"}", 12), "12 pts"},
        {Format("{0:0.0;(0.0);zero}", -1.25), "(1.3)"},
        {Format("{0:0.0;(0.0);zero}", 0), "zero"},
        {Format("{0:0.0;(0.0)}", 2.5), "2.5"},
        {Format("{0:0.00E+00}", 12345.0), "1.23E+04"},
        // Custom patterns show at most 15 significant digits of a double.
        {Format("{0:0.00000000000000000}", 0.1 + 0.2), "0.30000000000000000"},
    };
    ExpectCases(cases);
}

// Standard and custom forms round one way: the value's exact decimal expansion, halves away from zero. A half
// is a half only when the binary value is exactly one (2.25, 0.125); 1.005, 2.675, 0.15, 1.15 and 9.995 are
// stored below it, 0.05 above.
TEST(Format, StandardAndCustomFormsRoundTheExactValueHalvesAwayFromZero) {
    struct Row {
        double value;
        const char* fixed;   // "{0:F<n>}"
        const char* pattern; // the custom pattern with as many decimals
        const char* custom;
    };
    // The pair 9.995 and 9.9951 brackets a rounding step: the first is stored just below the half
    // and stays at 9.99, the second is above it and carries through every digit to 10.00.
    const Row rows[] = {
        {2.25, "F1", "0.0", "2.3"},
        {-2.25, "F1", "0.0", "-2.3"},
        {1.005, "F2", "0.00", "1.00"},
        {1.005, "F2", "0.##", "1"},
        {2.675, "F2", "0.00", "2.67"},
        {0.125, "F2", "0.00", "0.13"},
        {0.5, "F0", "0", "1"},
        {1.5, "F0", "0", "2"},
        {2.5, "F0", "0", "3"},
        {-2.5, "F0", "0", "-3"},
        {0.05, "F1", "0.0", "0.1"},
        {0.15, "F1", "0.0", "0.1"},
        {1.15, "F1", "0.0", "1.1"},
        {0.35, "F1", "0.0", "0.3"},
        {9.995, "F2", "0.00", "9.99"},
        {9.9951, "F2", "0.00", "10.00"},
        {1234.25, "N1", "#,##0.0", "1,234.3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + " " + row.fixed);
        const std::string standard = Format(std::string("{0:") + row.fixed + "}", row.value);
        const std::string custom = Format(std::string("{0:") + row.pattern + "}", row.value);
        EXPECT_EQ(custom, row.custom);
        // Standard forms keep trailing zeros that # drops: 1.005 gives "1.00" under F2 but "1"
        // under "0.##", so that row skips the comparison. In the N1 row the # marks serve only the
        // grouping, so both forms must still match.
        if (std::string(row.pattern).find('#') == std::string::npos || std::string(row.fixed) == "N1") {
            EXPECT_EQ(standard, row.custom) << "the standard form agrees";
        }
    }
    // 32-bit floats round their own exact value: 2.25f is exact, 1.005f is 1.00499999523...
    EXPECT_EQ(Format("{0:F1}", 2.25f), "2.3");
    EXPECT_EQ(Format("{0:0.0}", 2.25f), "2.3");
    EXPECT_EQ(Format("{0:F2}", 1.005f), "1.00");
    EXPECT_EQ(Format("{0:0.00}", 1.005f), "1.00");
    // The other standard forms follow the same rule; the shortest form stays as it is.
    EXPECT_EQ(Format("{0:E1}", 2.25), "2.3E+000");
    EXPECT_EQ(Format("{0:G2}", 2.25), "2.3");
    // The percentage is 12.5 exactly, a true half, so it rounds away from zero to 13.
    EXPECT_EQ(Format("{0:P0}", 0.125), "13 %");
    EXPECT_EQ(Format("{0:P1}", 0.0005), "0.1 %") << "0.0005 is stored above the half";
    EXPECT_EQ(Format("{0}", 2.25), "2.25");
    // Rounding to nothing keeps a float's sign, as before.
    EXPECT_EQ(Format("{0:F1}", -0.04), "-0.0");
}

TEST(Format, MalformedFormatStringsThrowNamingTheString) {
    // Every string is formatted with a single argument, which makes "{1}" an index out of range.
    // The others cover unpaired braces, a missing, negative or non-numeric index, a bad width,
    // braces inside a format and items that are never closed. A space before the index is
    // rejected, although one before the comma is accepted.
    const char* const malformed[] = {
        "{",    "}",     "{0",    "{0}}",   "abc}",  "{a}",   "{}",          "{-1}", "{1}",
        "{0,}", "{0,-}", "{0,x}", "{0:{}}", "{0 x}", "{0:D2", "{0,1000000}", "{ 0}", "{0}{",
    };
    for (const char* format : malformed) {
        SCOPED_TRACE(format);
        try {
            Format(format, 1);
            // Reached only when Format returns normally, which would otherwise let the row pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const Engine::FormatException& e) {
            // Searches for the whole format string inside the message, since a caller needs it to
            // find the faulty text.
            EXPECT_NE(std::string_view(e.what()).find(format), std::string_view::npos) << e.what();
        }
    }
}

// D and X accept integers only, Q is no known letter, and a precision of 1000 is beyond the
// accepted range. Calling ToString directly must fail with the same exception type as going
// through Format.
TEST(Format, FormatsThatDoNotApplyToTheValueThrow) {
    EXPECT_THROW(Format("{0:D}", 1.5), Engine::FormatException);
    EXPECT_THROW(Format("{0:X}", 1.5f), Engine::FormatException);
    EXPECT_THROW(Format("{0:Q}", 5), Engine::FormatException);
    EXPECT_THROW(Format("{0:F1000}", 1.0), Engine::FormatException);
    EXPECT_THROW(Engine::ToString(1.5, "D"), Engine::FormatException);
}

} // namespace
