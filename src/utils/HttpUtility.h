#pragma once

#include "src/utils/NameValueCollection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace PelkUtils {

// Web text by the published rules. Text is UTF-8.
// - URL form encoding (application/x-www-form-urlencoded): letters, digits and "*-._" stay, a space
//   becomes "+", every other byte "%XX" (upper-case hex). Decoding turns "+" into a space and "%XX"
//   into its byte; a "%" not followed by two hex digits stays as it is.
// - URL path encoding: bytes outside the characters a path may hold (RFC 3986 unreserved, sub-delims,
//   ":", "@", "/", and "%") become "%XX"; a query ("?...") is left as it is.
// - HTML: the five special characters become entities; decoding knows the HTML 4 named entities and
//   decimal and hexadecimal character references; unknown or malformed references stay as they are.
class HttpUtility {
public:
    static std::string UrlEncode(std::string_view text);
    static std::string UrlEncode(const std::vector<uint8_t>& bytes);
    static std::vector<uint8_t> UrlEncodeToBytes(std::string_view text);
    static std::string UrlDecode(std::string_view text);
    static std::vector<uint8_t> UrlDecodeToBytes(std::string_view text);
    static std::string UrlPathEncode(std::string_view path);

    static std::string HtmlEncode(std::string_view text);
    static std::string HtmlDecode(std::string_view text);
    // For attribute values in double or single quotes: & < " '.
    static std::string HtmlAttributeEncode(std::string_view text);
    // A string literal body for a script: backslash escapes, \uXXXX for controls and for < > & ' ".
    static std::string JavaScriptStringEncode(std::string_view text, bool addDoubleQuotes = false);
    // A header value: control characters (except tab) and DEL become "%XX".
    static std::string HeaderValueEncode(std::string_view text);

    // "?a=1&b=x+y&a=2" -> a: [1, 2], b: [x y]. A leading "?" is skipped; a part without "=" is a value
    // under the empty name; empty parts are skipped.
    static NameValueCollection ParseQueryString(std::string_view query);
};

} // namespace PelkUtils
