/*
 * Splits addresses into their parts with libcurl's URL parser. Parse and Resolve first refuse
 * unwanted characters, then let a fresh curl handle read the text, and FromHandle copies the parts
 * into a Url. A failed step gives nullopt, so a returned Url has at least a text and a scheme. The
 * handle lives for one call; the result holds its own strings.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace Engine {

namespace {

struct HandleDeleter {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using Handle = std::unique_ptr<CURLU, HandleDeleter>;

// Refuses bytes 0 to 32, 127 and the backslash. The cast matters where char is signed: without it,
// UTF-8 bytes of 128 and up would be negative and refused as well. Refusing NUL also means the
// c_str() copies below are not cut short.
bool IsSafeText(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f || c == '\\';
    });
}

// "scheme://authority", as written: the library also reads "https:/host" and "https:///host" as hosts, which
// readers of the text may not. Only file addresses go without an authority.
bool HasWrittenAuthority(std::string_view text, const std::string& scheme) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    const size_t slashes = text.find_first_not_of('/', colon + 1) - (colon + 1);
    return scheme == "file" || slashes == 2;
}

// The part as text; "" when the address has none.
std::string Part(CURLU* handle, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(handle, part, &text, flags) != CURLUE_OK || !text) return {};
    std::string result(text);
    curl_free(text);
    return result;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::optional<Url> Url::FromHandle(void* opaque) {
    auto* handle = static_cast<CURLU*>(opaque);
    Url url;
    url.m_Text = Part(handle, CURLUPART_URL);
    url.m_Scheme = Lower(Part(handle, CURLUPART_SCHEME));
    url.m_Host = Lower(Part(handle, CURLUPART_HOST));
    const std::string port = Part(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    url.m_Port = port.empty() ? 0 : std::stoi(port); // the library only gives digits, at most 65535
    char* user = nullptr;
    url.m_HasUserInfo = curl_url_get(handle, CURLUPART_USER, &user, 0) == CURLUE_OK;
    curl_free(user);
    char* password = nullptr;
    url.m_HasUserInfo |= curl_url_get(handle, CURLUPART_PASSWORD, &password, 0) == CURLUE_OK;
    curl_free(password);
    url.m_Query = Part(handle, CURLUPART_QUERY);
    const std::string written = Part(handle, CURLUPART_PORT);
    url.m_Location = url.m_Scheme + "://" + Part(handle, CURLUPART_HOST) + (written.empty() ? "" : ":" + written) +
                     Part(handle, CURLUPART_PATH);
    if (url.m_Text.empty() || url.m_Scheme.empty()) return std::nullopt;
    return url;
}

std::optional<Url> Url::Parse(std::string_view text) {
    if (text.empty() || !IsSafeText(text)) return std::nullopt;
    Handle handle(curl_url());
    if (!handle) return std::nullopt;
    const std::string copy(text);
    // The flag admits schemes this curl cannot transfer, so callers can read Scheme() and decide.
    if (curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    std::optional<Url> url = FromHandle(handle.get());
    // This looks at the caller's text because curl's rewritten form no longer shows how many
    // slashes there were.
    if (url && !HasWrittenAuthority(text, url->Scheme())) return std::nullopt;
    return url;
}

std::optional<Url> Url::Resolve(std::string_view reference) const {
    if (reference.empty() || !IsSafeText(reference)) return std::nullopt;
    Handle handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, m_Text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    const std::string copy(reference);
    if (curl_url_set(handle.get(), CURLUPART_URL, copy.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    return FromHandle(handle.get());
}

} // namespace Engine
