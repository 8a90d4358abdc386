/*
 * Reads the application's identity from the engine into a plain record and writes that record as a
 * JSON object.
 */
#include "src/debug/json/ProductInfo.h"

#include "engine/core/Application.h"

#include <nlohmann/json.hpp>

namespace PelkDebug::Json {

ProductInfo ProductInfo::Default() {
    ProductInfo info;
    info.productName = Engine::Application::ProductName();
    info.platform = Engine::ToString(Engine::Application::Platform());
    info.bundleIdentifier = Engine::Application::Identifier();
    info.applicationVersion = Engine::Application::Version();
    return info;
}

nlohmann::ordered_json ProductInfo::ToJson() const {
    // Each inner pair starts with a string, so the list becomes an object; ordered_json keeps the
    // keys in this order.
    return {{"productName", productName},
            {"platform", platform},
            {"bundleIdentifier", bundleIdentifier},
            {"applicationVersion", applicationVersion}};
}

} // namespace PelkDebug::Json
