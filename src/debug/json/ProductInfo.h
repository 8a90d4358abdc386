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

    // The platform's name as the engine spells it; the engine knows no product name, identifier or version, so
    // those stay empty.
    static ProductInfo Default();
    nlohmann::ordered_json ToJson() const;
};

} // namespace PelkDebug::Json
