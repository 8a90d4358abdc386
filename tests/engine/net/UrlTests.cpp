/*
 * Checks how an address is split into its parts and how a reference is resolved against a base
 * address. Parsing either gives a complete Url or nothing, so a caller never gets a half-read
 * address. Host and scheme come out in one normal form, which lets other code compare them as
 * plain text.
 */
#include "engine/net/Url.h"

#include <gtest/gtest.h>

using Engine::Url;

namespace {

// What the parser reads from hostile and ordinary addresses: the host is what a request goes to, never the user
// information, however the address is dressed up.
TEST(UrlTest, TheHostIsTheOneTheTransferGoesTo) {
    // The port is the one in effect: the default of the scheme when the text names none, and 0 for
    // a file, which has no host either.
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        bool userInfo;
    };
    // Everything before the @ is user information, even when it looks like a host with a port. The
    // host is normalised as well: percent codes are decoded, capitals lowered and a single decimal
    // number turned into the dotted form. A final dot is kept, so "localhost." does not equal
    // "localhost".
    const Case cases[] = {
        {"https://cdn.example.test/tile.png", "https", "cdn.example.test", 443, false},
        {"http://localhost:80@evil.test/tile.png", "http", "evil.test", 80, true},
        {"http://127.0.0.1:x@evil.test/p", "http", "evil.test", 80, true},
        {"http://127.0.0.1%2f@evil.test/", "http", "evil.test", 80, true},
        {"http://127.0.0.1:8000/api", "http", "127.0.0.1", 8000, false},
        {"http://[::1]:8080/a", "http", "[::1]", 8080, false},
        {"http://[::ffff:127.0.0.1]/", "http", "[::ffff:127.0.0.1]", 80, false},
        {"http://%6c%6fcalhost/a", "http", "localhost", 80, false},
        {"HTTP://LocalHost/a", "http", "localhost", 80, false},
        {"http://localhost./a", "http", "localhost.", 80, false},
        {"http://localhost.evil.test/", "http", "localhost.evil.test", 80, false},
        {"http://2130706433/", "http", "127.0.0.1", 80, false},
        {"http://127.0.0.1:/x", "http", "127.0.0.1", 80, false},
        {"file:///data/tile.png", "file", "", 0, false},
    };
    for (const Case& c : cases) {
        const std::optional<Url> url = Url::Parse(c.text);
        // An ASSERT, because the checks below dereference the result.
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->Scheme(), c.scheme) << c.text;
        EXPECT_EQ(url->Host(), c.host) << c.text;
        EXPECT_EQ(url->Port(), c.port) << c.text;
        EXPECT_EQ(url->HasUserInfo(), c.userInfo) << c.text;
    }
}

TEST(UrlTest, TextThatReadersSplitDifferentlyIsRefused) {
    // Refused here are backslashes, spaces and line breaks, ports above 65535 or not in decimal, a
    // missing host, a missing scheme and a wrong number of slashes after it. Refusing is the rule
    // because another reader could find a different host in the same text.
    for (const char* text : {"", "http://evil.test\\@127.0.0.1/", "http://127.0.0.1\\@evil.test/", "http://a b/",
                             "http://127.0.0.1/\r\nHost: evil.test", "https://127.0.0.1:99999/",
                             "http://127.0.0.1:0x50/", "http://user@/x", "//127.0.0.1/x", "javascript:alert(1)",
                             "http:/127.0.0.1/x", "https:///tile.png", "http:127.0.0.1/x", "/data/tile.png"})
        EXPECT_FALSE(Url::Parse(text)) << text;
}

TEST(UrlTest, ReferencesResolveAgainstTheAddress) {
    const std::optional<Url> base = Url::Parse("https://user:pw@cdn.example.test:8443/a/b?x=1#top");
    ASSERT_TRUE(base);
    // Location leaves out the user information, the query and the fragment, but keeps the port.
    EXPECT_EQ(base->Location(), "https://cdn.example.test:8443/a/b");
    EXPECT_EQ(base->Query(), "x=1");
    // A leading slash replaces the whole path and drops the query, while user information and port
    // stay.
    EXPECT_EQ(base->Resolve("/next")->Text(), "https://user:pw@cdn.example.test:8443/next");
    // A bare name replaces only the last segment, so /a/b becomes /a/c.
    EXPECT_EQ(base->Resolve("c")->Location(), "https://cdn.example.test:8443/a/c");
    // A reference with its own scheme takes nothing from the base, neither host nor port.
    const std::optional<Url> other = base->Resolve("http://127.0.0.1:9/p");
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->IsHttp());
    EXPECT_EQ(other->Host(), "127.0.0.1");
    // The rules for refusing a text also hold for references, so resolving can give nothing and
    // the result has to be checked.
    EXPECT_FALSE(base->Resolve("http://evil.test\\@127.0.0.1/"));
}

} // namespace
