#include "engine/text/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Base64;

TEST(Base64Test, RoundTripsTheStandardVectors) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        // Every alphabet character, bytes above 127 and zeros.
        {std::string("\x00\x10\x83\x10\x51\x87\x20\x92\x8b\x30\xd3\x8f\x41\x14\x93\x51\x55\x97\x61\x96\x9b\x71\xd7"
                     "\x9f\x82\x18\xa3\x92\x59\xa7\xa2\x9a\xab\xb2\xdb\xaf\xc3\x1c\xb3\xd3\x5d\xb7\xe3\x9e\xbb\xf3\xdf"
                     "\xbf",
                     48),
         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"},
        {"{\"a\":\"\xc3\xa9\"}", "eyJhIjoiw6kifQ=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes);
    }
    // Stored text with line breaks still decodes.
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), "foobar");
}

TEST(Base64Test, RefusesWhatIsNotCanonicalBase64) {
    const char* bad[] = {
        "Zg",       // length not a multiple of four
        "Zg=",      // short padding
        "Z===",     // three padding characters
        "Zg==Zg==", // padding before the end
        "Zm9v!A==", // a character outside the alphabet
        "Zm9v-_==", // the URL-safe alphabet
        "Zh==",     // non-zero bits under the padding
        "Zm9=",     // the same with one '='
        "=Zm9",     // padding first
        "Zm=v",     // a symbol after padding
    };
    for (const char* text : bad)
        EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
}

} // namespace
