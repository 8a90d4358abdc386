#pragma once

#include <nlohmann/ordered_map.hpp>

#include <string>

namespace PelkBiz {

// Reads the web-client preferences that the cross-promotion service sends along with its requests.
class BizUtil {
public:
    static constexpr const char* WebClientPreferencesKey = "pelkBizWebClientPreferences";

    using Preferences = nlohmann::ordered_map<std::string, std::string>;

    // The stored setting decoded (Base64 of the UTF-8 text of a JSON object of texts), anew at each read, in its
    // stored order; an empty dictionary when it is absent or is not such an object.
    static Preferences WebClientPreferences();
};

} // namespace PelkBiz
