/*
 * Converts text to and from the escaped forms used in URLs, HTML, scripts and headers. The
 * functions keep no state and build their result in one pass, mostly byte by byte, so multi-byte
 * UTF-8 is either copied through or percent-encoded per byte. Both HTML encoders share HtmlEscape,
 * HtmlDecode combines ReadReference with AppendUtf8, and ParseQueryString splits first and then
 * decodes through UrlDecode.
 */
#include "src/utils/HttpUtility.h"

#include "src/utils/HtmlEntities.h"

#include "engine/net/WebRequest.h"

#include <cctype>

namespace PelkUtils {

namespace {

const char* kHex = "0123456789ABCDEF";

// Gives -1 for anything but a hex digit; the decoders use that as their validity test.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendPercent(std::string& out, uint8_t byte) {
    out += '%';
    // High half first: 0xE9 gives 14 and 9, so "%E9".
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

bool IsPathSafe(uint8_t c) {
    if (std::isalnum(c)) return true;
    switch (c) {
        case '-':
        case '.':
        case '_':
        case '~': // unreserved
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=': // sub-delims
        case ':':
        case '@':
        case '/':
        // Percent passes, so a path that is already encoded is not encoded twice: "%20" stays
        // "%20".
        case '%':
            return true;
        default:
            return false;
    }
}

// Writes one to four bytes by the size of the code point. U+00E9 takes the two-byte form: 0xC0 | 3
// = 0xC3, then 0x80 | 0x29 = 0xA9. There is no range check here; ReadReference rejects bad numeric
// values beforehand.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A character reference starting at text[i] == '&': its code point and length, or false.
bool ReadReference(std::string_view text, size_t i, uint32_t& codePoint, size_t& length) {
    const size_t end = text.find(';', i + 1);
    // Without a semicolon within 32 characters the ampersand counts as plain text.
    if (end == std::string_view::npos || end - i > 32) return false;
    const std::string_view body = text.substr(i + 1, end - i - 1);
    if (body.empty()) return false;
    // Includes both the ampersand and the semicolon, so "&amp;" has length 5.
    length = end - i + 1;
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        // Eight digits at most, so the value fits 32 bits even in hex (0xFFFFFFFF) and cannot wrap
        // past the range check below.
        if (digits.empty() || digits.size() > 8) return false;
        uint32_t value = 0;
        for (char c : digits) {
            const int d = hex ? HexValue(c) : (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : -1);
            if (d < 0) return false;
            value = value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
        }
        // Zero, surrogates and values beyond Unicode are refused, which leaves the reference in
        // the text as written.
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        codePoint = value;
        return true;
    }
    const int named = HtmlEntities::CodePoint(body);
    if (named < 0) return false;
    codePoint = static_cast<uint32_t>(named);
    return true;
}

// & < " ' always; > only in text (an attribute value may hold it).
std::string HtmlEscape(std::string_view text, bool escapeGreaterThan) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += escapeGreaterThan ? "&gt;" : ">";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                // Numeric because HTML 4 has no named entity for the apostrophe.
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

} // namespace

std::string HttpUtility::UrlEncode(std::string_view text) {
    return Engine::WebRequest::EscapeURL(text);
}
std::string HttpUtility::UrlEncode(const std::vector<uint8_t>& bytes) {
    return Engine::WebRequest::EscapeURL(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<uint8_t> HttpUtility::UrlEncodeToBytes(std::string_view text) {
    const std::string encoded = UrlEncode(text);
    return {encoded.begin(), encoded.end()};
}

std::vector<uint8_t> HttpUtility::UrlDecodeToBytes(std::string_view text) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Each input character is read once, so a decoded plus is not taken for a space: "a%2Bb+c"
        // gives "a+b c". An escape cut off by the end of the text, such as "%4", is copied as it
        // is.
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<uint8_t>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            // Skips the two digits; the loop itself steps over the percent sign.
            i += 2;
        } else {
            out.push_back(static_cast<uint8_t>(c));
        }
    }
    return out;
}

std::string HttpUtility::UrlDecode(std::string_view text) {
    const std::vector<uint8_t> bytes = UrlDecodeToBytes(text);
    return {bytes.begin(), bytes.end()};
}

std::string HttpUtility::UrlPathEncode(std::string_view path) {
    const size_t query = path.find('?');
    std::string out;
    // Without a query, find returned npos, the largest size_t, so the second test holds for the
    // whole path.
    for (size_t i = 0; i < path.size() && i < query; ++i) {
        const auto c = static_cast<uint8_t>(path[i]);
        if (IsPathSafe(c))
            out += static_cast<char>(c);
        else
            AppendPercent(out, c);
    }
    if (query != std::string_view::npos) out += path.substr(query);
    return out;
}

std::string HttpUtility::HtmlEncode(std::string_view text) {
    return HtmlEscape(text, true);
}

std::string HttpUtility::HtmlDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t codePoint = 0;
        size_t length = 0;
        // Decoded output is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
        if (text[i] == '&' && ReadReference(text, i, codePoint, length)) {
            AppendUtf8(out, codePoint);
            i += length - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string HttpUtility::HtmlAttributeEncode(std::string_view text) {
    return HtmlEscape(text, false);
}

std::string HttpUtility::JavaScriptStringEncode(std::string_view text, bool addDoubleQuotes) {
    std::string out = addDoubleQuotes ? "\"" : "";
    for (char raw : text) {
        const auto c = static_cast<uint8_t>(raw);
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20 || c == '"' || c == '\'' || c == '<' || c == '>' || c == '&') {
                    out += "\\u00";
                    out += "0123456789abcdef"[c >> 4];
                    out += "0123456789abcdef"[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    if (addDoubleQuotes) out += '"';
    return out;
}

std::string HttpUtility::HeaderValueEncode(std::string_view text) {
    std::string out;
    for (char raw : text) {
        const auto c = static_cast<uint8_t>(raw);
        // Carriage return and line feed become "%0D" and "%0A", so a value cannot start a new
        // header line.
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            AppendPercent(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

NameValueCollection HttpUtility::ParseQueryString(std::string_view query) {
    NameValueCollection result;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        // After the last part the rest is set to empty, which ends the loop.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        // Only the first equals sign splits, so "a=b=c" gives a the value "b=c". Decoding comes
        // after the split, so "%26" and "%3D" can stand inside names and values.
        const size_t eq = part.find('=');
        if (eq == std::string_view::npos)
            result.Add(std::string(), UrlDecode(part));
        else
            result.Add(UrlDecode(part.substr(0, eq)), UrlDecode(part.substr(eq + 1)));
    }
    return result;
}

} // namespace PelkUtils
