#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace PelkDebug::Json {

// What the app is, as a bug report carries it.
struct ProductInfo {
    std::string productName;
    std::string platform;
    std::string bundleIdentifier;
    std::string applicationVersion;

    // The application's product name, identifier and version, and the platform's name as the engine spells it.
    static ProductInfo Default();
    nlohmann::ordered_json ToJson() const;
};

} // namespace PelkDebug::Json
