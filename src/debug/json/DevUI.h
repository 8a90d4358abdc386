#pragma once

#include "src/debug/json/CloudBuildManifest.h"
#include "src/debug/json/ConsoleMessage.h"
#include "src/debug/json/ProductInfo.h"
#include "src/debug/json/SystemInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace PelkDebug {
class DevUI;
}

namespace PelkDebug::Json {

// The "appInfo" section of a bug report: the app, the moment, the build, the device and the whole console.
struct DevUI {
    ProductInfo productInfo;
    std::string dateTime;
    CloudBuildManifest cloudBuildManifest;
    SystemInfo systemInfo;
    std::vector<ConsoleMessage> consoleMessages;

    // The record for the menu now: the time is the wall clock's UTC time ("2026-03-01 14:05:09Z"), the build
    // from the manifest text asset when there is one, the messages the console's, oldest first.
    static DevUI Create(const PelkDebug::DevUI& devUI);
    nlohmann::ordered_json ToJson() const;
};

} // namespace PelkDebug::Json
