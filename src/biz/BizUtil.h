#pragma once

#include <map>
#include <string>

namespace PelkBiz {

// Reads the web-client preferences that the cross-promotion service sends along with its requests.
class BizUtil {
public:
    static constexpr const char* WebClientPreferencesKey = "pelkBizWebClientPreferences";

    // The stored setting decoded (Base64 of the UTF-8 text of a JSON object of texts), anew at each read; an
    // empty dictionary when it is absent or is not such an object.
    static std::map<std::string, std::string> WebClientPreferences();
};

} // namespace PelkBiz
