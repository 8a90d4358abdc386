/*
 * Checks how absolute addresses are split into parts and how query strings are split and decoded.
 * The parts of an address stay percent-encoded; decoding happens only in the query and unescape
 * functions.
 */
#include "engine/text/Uri.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Uri;

TEST(UriTest, AbsoluteAddressesAndTheirParts) {
    const auto uri = Uri::TryCreateAbsolute("https://user@example.com:8080/a/b%20c?x=1&y=%C3%A9#frag");
    ASSERT_TRUE(uri);
    EXPECT_EQ(uri->Scheme(), "https");
    EXPECT_EQ(uri->Authority(), "user@example.com:8080");
    EXPECT_EQ(uri->Path(), "/a/b%20c");
    EXPECT_EQ(uri->Query(), "x=1&y=%C3%A9");
    EXPECT_EQ(uri->Fragment(), "frag");

    const auto deepLink = Uri::TryCreateAbsolute("myapp://open?af_dp=x");
    ASSERT_TRUE(deepLink);
    EXPECT_EQ(deepLink->Authority(), "open");
    EXPECT_EQ(deepLink->Query(), "af_dp=x");
    EXPECT_TRUE(Uri::TryCreateAbsolute("mailto:someone@example.com"));

    // Refused are texts without a scheme, a scheme that starts with a digit or holds a space, and
    // a scheme with nothing after it.
    for (const char* relative :
         {"", "/path?x=1", "example.com/a", "?x=1", "1http://a", "ht tp://a", "http://", "http://a b/", "name:"})
        EXPECT_FALSE(Uri::TryCreateAbsolute(relative)) << relative;
}

TEST(UriTest, QueriesAreSplitAndDecoded) {
    // Only the first = splits, so a has the value 1=2. The empty piece between && is dropped,
    // repeated names stay, and malformed escapes are left as they are.
    const auto parameters = Uri::ParseQueryString("?Name=J%C3%BCrg+A&empty=&flag&a=1=2&&Name=2&bad=%zz%4");
    ASSERT_EQ(parameters.size(), 6u);
    EXPECT_EQ(parameters[0].name, "Name");
    EXPECT_EQ(parameters[0].value, "J\xc3\xbcrg A");
    EXPECT_EQ(parameters[1].name, "empty");
    EXPECT_EQ(parameters[1].value, "");
    EXPECT_EQ(parameters[2].name, std::nullopt);
    EXPECT_EQ(parameters[2].value, "flag");
    EXPECT_EQ(parameters[3].name, "a");
    EXPECT_EQ(parameters[3].value, "1=2");
    EXPECT_EQ(parameters[4].name, "Name");
    EXPECT_EQ(parameters[5].value, "%zz%4");
    EXPECT_TRUE(Uri::ParseQueryString("").empty());
    // Unlike query parsing, this leaves + alone.
    EXPECT_EQ(Uri::UnescapeDataString("a+b%2Fc%"), "a+b/c%");
}

} // namespace
