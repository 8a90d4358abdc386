#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace PelkApp {

// A group of the app's iOS settings screen: its place and its title by language code.
struct iOSSettingsGroupConfig {
    int32_t Priority = 0;
    std::string TitleKey;
    std::map<std::string, std::string> TitleLocalization;

    bool IsEmpty() const { return Priority == 0 && TitleKey.empty() && TitleLocalization.empty(); }
};

} // namespace PelkApp
