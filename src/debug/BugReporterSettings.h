#pragma once

#include "engine/data/SettingsAsset.h"

#include <optional>
#include <string>

namespace PelkDebug {

// Where bug reports go: the settings asset "PelkDebug/BugReporterSettings" in the built-in resources.
class BugReporterSettings : public Engine::SettingsAsset {
public:
    static constexpr const char* ResourceName = "PelkDebug/BugReporterSettings";

    // The support service's base address: scheme and host (and port), no trailing slash. Empty means no upload.
    std::string m_SupportBaseUrl;

    // The loaded asset's base address when it is usable, otherwise none (no asset, or see IsUsableBaseUrl).
    static std::optional<std::string> SupportBaseUrl();
    // https with a host and nothing else: no user name, path, query or fragment; http only to a loopback host.
    // Anything else counts as unset, so no address holding a credential is ever used or logged.
    static bool IsUsableBaseUrl(const std::string& url);
};

} // namespace PelkDebug
