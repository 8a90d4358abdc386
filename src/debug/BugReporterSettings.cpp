/*
 * Loads the settings asset on each call and hands out its support address only after two parsers
 * have accepted it, one for its shape and one for its scheme and host.
 */
#include "src/debug/BugReporterSettings.h"

#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/net/Url.h"
#include "engine/text/Uri.h"

ENGINE_TYPE(PelkDebug::BugReporterSettings, "PelkDebug.BugReporterSettings") {
    type.Base<Engine::SettingsAsset>().Field("m_SupportBaseUrl", &Self::m_SupportBaseUrl);
}

namespace PelkDebug {

bool BugReporterSettings::IsUsableBaseUrl(const std::string& url) {
    // Tested on the raw text, so a bare trailing "?" is refused whatever the parser makes of an
    // empty query.
    if (url.empty() || url.find_first_of("?#@\\") != std::string::npos) return false;
    const std::optional<Engine::Uri> uri = Engine::Uri::TryCreateAbsolute(url);
    // The path must be empty because the upload path, which begins with a slash, is appended
    // directly to this address.
    if (!uri || !uri->Path().empty() || !uri->Query().empty() || !uri->Fragment().empty()) return false;
    // The host as the transfer library reads it, the one the upload goes to.
    const std::optional<Engine::Url> address = Engine::Url::Parse(url);
    if (!address || address->Host().empty()) return false;
    if (address->IsHttps()) return true;
    const std::string& host = address->Host();
    return address->IsHttp() && (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

std::optional<std::string> BugReporterSettings::SupportBaseUrl() {
    const Engine::Asset<BugReporterSettings> settings = Engine::Resources::Load<BugReporterSettings>(ResourceName);
    if (!settings || !IsUsableBaseUrl(settings->m_SupportBaseUrl)) return std::nullopt;
    return settings->m_SupportBaseUrl;
}

} // namespace PelkDebug
