/*
 * Checks that a GUID is written in its text forms and read back from them, and that newly made
 * ones have the version 4 shape and do not repeat. A fixed value serves the formatting and parsing
 * checks, while the random ones are judged by a hand-written shape check.
 */
#include "engine/core/Exceptions.h"
#include "engine/text/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

using Engine::Guid;

TEST(GuidTest, TextFormsAndParsing) {
    // The bytes are all different, so a form that swapped or reordered them would show in the
    // text.
    const Guid guid(
        Guid::Bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff});
    struct Case {
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {"", "00112233-4455-6677-8899-aabbccddeeff"},    {"D", "00112233-4455-6677-8899-aabbccddeeff"},
        {"d", "00112233-4455-6677-8899-aabbccddeeff"},   {"N", "00112233445566778899aabbccddeeff"},
        {"B", "{00112233-4455-6677-8899-aabbccddeeff}"}, {"P", "(00112233-4455-6677-8899-aabbccddeeff)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(guid.ToString(c.format), c.text);
        // Parse is not told the format: it has to recognise hyphens, braces or parentheses by
        // itself.
        EXPECT_EQ(Guid::Parse(c.text), guid);
    }
    EXPECT_EQ(Guid::Parse("00112233-4455-6677-8899-AABBCCDDEEFF"), guid);
    EXPECT_THROW(guid.ToString("X"), Engine::FormatException);
    // A partly hyphenated text, a digit beyond f, brackets that do not match and a wrong separator
    // are all refused with an empty result, not an exception.
    for (const char* bad : {"", "0011223344556677-8899-aabbccddeeff", "00112233-4455-6677-8899-aabbccddeefg",
                            "{00112233-4455-6677-8899-aabbccddeeff)", "00112233-4455-6677-8899_aabbccddeeff"})
        EXPECT_EQ(Guid::Parse(bad), std::nullopt) << bad;
    EXPECT_TRUE(Guid().IsEmpty());
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

// The shape "xxxxxxxx-xxxx-4xxx-Yxxx-xxxxxxxxxxxx" in lower-case hex, Y one of 8, 9, a, b (std::regex trips a
// false maybe-uninitialized warning in the sanitizer build).
bool IsVersionFourText(const std::string& text) {
    // Must come first: the reads at 14 and 19 below rely on the length.
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // Position 14 opens the third group and holds the version. Position 19 opens the fourth, whose
    // two top bits are 10, leaving 8, 9, a or b.
    return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
}

TEST(GuidTest, NewGuidsAreRandomVersionFourAndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        EXPECT_TRUE(IsVersionFourText(text)) << text;
        seen.insert(text);
    }
    // A set drops duplicates, so a repeated value would make it smaller than 100.
    EXPECT_EQ(seen.size(), 100u);
}

} // namespace
