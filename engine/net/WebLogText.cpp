/*
 * Builds log texts for addresses and headers, with the values of listed names hidden. Url parses
 * the address, starts from its Location and adds the query as logDetails allows. Url and Header
 * share IsRedacted, so one list in the settings covers both query parameters and header names,
 * compared whole and without regard to case.
 */
#include "engine/net/WebLogText.h"

#include "engine/net/Url.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

bool WebLogText::IsRedacted(std::string_view name, const WebRequestSettings& settings) {
    return std::any_of(settings.redactedNames.begin(), settings.redactedNames.end(),
                       [&](const std::string& redacted) { return EqualsNoCase(name, redacted); });
}

std::string WebLogText::Url(std::string_view url, const WebRequestSettings& settings) {
    // Only what the transfer library reads as an address is shown, without its user information or fragment.
    const std::optional<Engine::Url> address = Engine::Url::Parse(url);
    if (!address) return "(not a valid address)";
    std::string out = address->Location();
    const std::string_view parameters = address->Query();
    const bool hasQuery = !parameters.empty();
    if (!hasQuery) return out;
    if (!settings.logDetails) return out + "?...";
    out.push_back('?');
    // For "a=1&token=x" with token listed, the pieces start at 0 and 4 and give
    // "?a=1&token=[redacted]"; start then becomes 12, past the size of 11, and the loop ends.
    // Using <= keeps the empty piece after a trailing '&'.
    for (size_t start = 0; start <= parameters.size();) {
        // The min turns npos into the size; otherwise amp + 1 would wrap to 0 and the loop would
        // start over.
        const size_t amp = std::min(parameters.find('&', start), parameters.size());
        const std::string_view pair = parameters.substr(start, amp - start);
        if (start > 0) out.push_back('&');
        const size_t equals = pair.find('=');
        if (equals != std::string_view::npos && IsRedacted(pair.substr(0, equals), settings))
            out.append(pair.substr(0, equals)).append("=[redacted]");
        else
            out.append(pair);
        start = amp + 1;
    }
    return out;
}

std::string WebLogText::Header(std::string_view name, std::string_view value, const WebRequestSettings& settings) {
    std::string out(name);
    out.append(": ");
    out.append(IsRedacted(name, settings) ? std::string_view("[redacted]") : value);
    return out;
}

} // namespace Engine
