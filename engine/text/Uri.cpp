/*
 * Splits an address by cutting off one part at a time: scheme, fragment, query, then authority,
 * with the path as what remains. The parts are stored without decoding. Decoding is a separate
 * step, shared by UnescapeDataString and ParseQueryString, which differ in whether '+' becomes a
 * space.
 */
#include "engine/text/Uri.h"

namespace Engine {

namespace {

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSpaceOrControl(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
}

// Makes a single pass and never rescans what it wrote, so "%2541" gives "%41" and not "A". Each
// escape yields one byte, so a multi-byte character comes out as its bytes in order.
std::string Decode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text. For "%41" i + 2 is 2, below the size 3; for "%4"
        // the '%' is copied as it is.
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high << 4 | low);
                i += 2;
                continue;
            }
        }
        out += plusIsSpace && c == '+' ? ' ' : c;
    }
    return out;
}

} // namespace

std::optional<Uri> Uri::TryCreateAbsolute(std::string_view text) {
    const size_t colon = text.find(':');
    // The first colon ends the scheme, whatever follows it. "host:80/x" is therefore accepted with
    // the scheme "host" and the path "80/x".
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(text[0])) return std::nullopt;
    for (size_t i = 1; i < colon; ++i) {
        const char c = text[i];
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    Uri uri;
    uri.m_Scheme = std::string(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);
    // The fragment must be cut before the query is looked for, so that a '?' behind '#' stays in
    // the fragment: "a:b#c?d" has the fragment "c?d" and an empty query.
    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
        uri.m_Fragment = std::string(rest.substr(hash + 1));
        rest = rest.substr(0, hash);
    }
    if (const size_t question = rest.find('?'); question != std::string_view::npos) {
        uri.m_Query = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        const std::string_view authority = rest.substr(0, slash);
        if (authority.empty()) return std::nullopt;
        for (char c : authority)
            if (IsSpaceOrControl(c)) return std::nullopt;
        uri.m_Authority = std::string(authority);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    } else if (rest.empty()) {
        return std::nullopt; // "name:" alone is no address
    }
    uri.m_Path = std::string(rest);
    return uri;
}

std::string Uri::UnescapeDataString(std::string_view text) {
    return Decode(text, false);
}

std::vector<Uri::QueryParameter> Uri::ParseQueryString(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::vector<QueryParameter> parameters;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) continue;
        QueryParameter parameter;
        // Splitting comes before decoding, so an escaped '&' or '=' cannot break a parameter
        // apart: "a=b%26c=d" is one parameter, "a" with the value "b&c=d". A part such as "=x"
        // gets a name that is present but empty, unlike "x", which has none.
        if (const size_t equals = part.find('='); equals != std::string_view::npos) {
            parameter.name = Decode(part.substr(0, equals), true);
            parameter.value = Decode(part.substr(equals + 1), true);
        } else {
            parameter.value = Decode(part, true);
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

} // namespace Engine
