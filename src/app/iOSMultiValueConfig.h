#pragma once

#include <map>
#include <string>

namespace PelkApp {

// A multiple-choice entry of the app's iOS settings screen: its title and each value's title, by language code.
struct iOSMultiValueConfig {
    std::string TitleKey;
    std::map<std::string, std::string> TitleLocalization;
    std::map<std::string, std::map<std::string, std::string>> Values;

    bool IsEmpty() const { return TitleKey.empty() && TitleLocalization.empty() && Values.empty(); }
};

} // namespace PelkApp
