#pragma once

#include <map>
#include <string>

namespace PelkApp {

// A switch of the app's iOS settings screen: its default and its title by language code.
struct iOSToggleSwitchConfig {
    bool DefaultValue = false;
    std::string TitleKey;
    std::map<std::string, std::string> TitleLocalization;

    bool IsEmpty() const { return !DefaultValue && TitleKey.empty() && TitleLocalization.empty(); }
};

} // namespace PelkApp
