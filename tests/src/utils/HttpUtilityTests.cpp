/*
 * Checks text escaping for URLs, HTML, JavaScript strings and header values, and the parsing of
 * query strings. Where a decoder exists, the tests run both directions and also feed it malformed
 * input, which has to come through unchanged and not be dropped or throw.
 */
#include "src/utils/HttpUtility.h"

#include <gtest/gtest.h>

using PelkUtils::HttpUtility;

namespace {

TEST(HttpUtility, UrlEncodingTable) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Each row is checked both ways. A space becomes "+", so a real plus has to be written as %2B
    // to survive; UTF-8 text is escaped byte by byte.
    const Case cases[] = {
        {"", ""},
        {"abc XYZ 019", "abc+XYZ+019"},
        {"a*b-c.d_e", "a*b-c.d_e"},
        {"a+b=c&d/e?f", "a%2Bb%3Dc%26d%2Fe%3Ff"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"100%", "100%25"},
        {"~!'()", "%7E%21%27%28%29"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HttpUtility::UrlEncode(c.text), c.encoded) << c.text;
        EXPECT_EQ(HttpUtility::UrlDecode(c.encoded), c.text) << c.encoded;
    }
    EXPECT_EQ(HttpUtility::UrlDecode("%c3%a9%2b"), "\xC3\xA9+") << "hex digits in either case";
    EXPECT_EQ(HttpUtility::UrlDecode("50%+off%zz%4"), "50% off%zz%4") << "malformed escapes stay";
    const std::vector<uint8_t> bytes{0, 255, ' ', 'a'};
    EXPECT_EQ(HttpUtility::UrlEncode(bytes), "%00%FF+a");
    EXPECT_EQ(HttpUtility::UrlDecodeToBytes("%00%FF+a"), bytes);
}

TEST(HttpUtility, PathEncodingKeepsPathCharactersAndTheQuery) {
    EXPECT_EQ(HttpUtility::UrlPathEncode("/a b/c:d@e/f;g=h"), "/a%20b/c:d@e/f;g=h");
    // Escaping stops at the question mark: the space in the query stays a space, while the path
    // before it is escaped.
    EXPECT_EQ(HttpUtility::UrlPathEncode("/caf\xC3\xA9?q=a b"), "/caf%C3%A9?q=a b");
    EXPECT_EQ(HttpUtility::UrlPathEncode("/<x>\"{}"), "/%3Cx%3E%22%7B%7D");
}

TEST(HttpUtility, HtmlEncodingRoundTrips) {
    const std::string text = "<a href=\"x\">Tom & Jerry's</a>";
    const std::string encoded = HttpUtility::HtmlEncode(text);
    EXPECT_EQ(encoded, "&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;");
    EXPECT_EQ(HttpUtility::HtmlDecode(encoded), text);
    EXPECT_EQ(HttpUtility::HtmlDecode("&eacute;&#233;&#xE9;&#XE9;&euro;&nbsp;"),
              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC\xC2\xA0");
    EXPECT_EQ(HttpUtility::HtmlDecode("&#128512;"), "\xF0\x9F\x98\x80");
    // Each of these stays as written: unknown names, a missing semicolon, missing or wrong digits,
    // and numbers that are no valid character, namely zero, a surrogate (D800) and one above
    // 10FFFF.
    for (const char* kept : {"&bogus;", "&amp", "& ;", "&#;", "&#xZZ;", "&#0;", "&#xD800;", "&#x110000;", "a&b"})
        EXPECT_EQ(HttpUtility::HtmlDecode(kept), kept);
    // The attribute form leaves ">" alone, unlike HtmlEncode.
    EXPECT_EQ(HttpUtility::HtmlAttributeEncode("a<b>&\"'"), "a&lt;b>&amp;&quot;&#39;");
}

TEST(HttpUtility, ScriptAndHeaderEscaping) {
    EXPECT_EQ(HttpUtility::JavaScriptStringEncode("a\"b'c\\d\n<e>&\x01"),
              "a\\u0022b\\u0027c\\\\d\\n\\u003ce\\u003e\\u0026\\u0001");
    EXPECT_EQ(HttpUtility::JavaScriptStringEncode("x", true), "\"x\"");
    // A tab is allowed and stays, but CR and LF are escaped, so a value cannot start a new header
    // line.
    EXPECT_EQ(HttpUtility::HeaderValueEncode("a\tb\r\nc\x7F"), "a\tb%0D%0Ac%7F");
}

TEST(HttpUtility, QueryParsingWithRepeatedNames) {
    // The leading "?" is dropped and the empty part in "&&" is skipped. "flag" has no "=", so it
    // is stored as a value under the empty name, whereas "d=" is a name with an empty value.
    const auto query = HttpUtility::ParseQueryString("?a=1&b=x+y&a=2&&c=%26%3D&flag&d=");
    EXPECT_EQ(query.AllKeys(), (std::vector<std::string>{"a", "b", "c", "", "d"}));
    EXPECT_EQ(query.GetValues("a"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(query.Get("a"), "1,2");
    EXPECT_EQ(query.Get("b"), "x y");
    EXPECT_EQ(query.Get("c"), "&=");
    EXPECT_EQ(query.Get(""), "flag");
    EXPECT_EQ(query.Get("d"), "");
    EXPECT_FALSE(query.Get("missing").has_value());
    EXPECT_TRUE(HttpUtility::ParseQueryString("").Empty());
    // Only the first "=" separates name from value.
    EXPECT_EQ(HttpUtility::ParseQueryString("k=v=w").Get("k"), "v=w");
}

} // namespace
