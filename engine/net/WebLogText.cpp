#include "engine/net/WebLogText.h"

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
    std::string_view rest = url;
    std::string out;
    if (const size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        out.append(rest.substr(0, scheme + 3));
        rest.remove_prefix(scheme + 3);
        const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
        if (const size_t at = rest.substr(0, authorityEnd).rfind('@'); at != std::string_view::npos)
            rest.remove_prefix(at + 1);
    }
    const size_t fragment = rest.find('#');
    if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
    const size_t query = rest.find('?');
    out.append(rest.substr(0, query));
    if (query == std::string_view::npos) return out;
    if (!settings.logDetails) return out + "?...";
    const std::string_view parameters = rest.substr(query + 1);
    out.push_back('?');
    for (size_t start = 0; start <= parameters.size();) {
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
