#pragma once

#include "engine/net/WebRequestSettings.h"

#include <string>
#include <string_view>

namespace Engine {

// Texts about requests that are safe to log under the settings (see WebRequestSettings).
class WebLogText {
public:
    // The address without its query string ("?..." when it had one), or, with logDetails, with the values of
    // redacted parameters replaced. User names and passwords in the address are always dropped.
    static std::string Url(std::string_view url, const WebRequestSettings& settings);
    // "Name: value", the value redacted when the name is listed.
    static std::string Header(std::string_view name, std::string_view value, const WebRequestSettings& settings);
    static bool IsRedacted(std::string_view name, const WebRequestSettings& settings);
};

} // namespace Engine
