#include "src/debug/BugReporterSettings.h"

#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/text/Uri.h"

#include <algorithm>
#include <cctype>

ENGINE_TYPE(PelkDebug::BugReporterSettings, "PelkDebug.BugReporterSettings") {
    type.Base<Engine::SettingsAsset>().Field("m_SupportBaseUrl", &Self::m_SupportBaseUrl);
}

namespace PelkDebug {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The host of an authority without user name: "[::1]:8080" -> "[::1]", "a.b:443" -> "a.b".
std::string HostOf(const std::string& authority) {
    if (authority.starts_with('[')) {
        const size_t end = authority.find(']');
        return end == std::string::npos ? std::string() : authority.substr(0, end + 1);
    }
    return authority.substr(0, authority.find(':'));
}

} // namespace

bool BugReporterSettings::IsUsableBaseUrl(const std::string& url) {
    if (url.empty() || url.find_first_of("?#@\\") != std::string::npos) return false;
    const std::optional<Engine::Uri> uri = Engine::Uri::TryCreateAbsolute(url);
    if (!uri || !uri->Path().empty() || !uri->Query().empty() || !uri->Fragment().empty()) return false;
    const std::string host = Lower(HostOf(uri->Authority()));
    if (host.empty()) return false;
    const std::string scheme = Lower(uri->Scheme());
    if (scheme == "https") return true;
    return scheme == "http" && (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

std::optional<std::string> BugReporterSettings::SupportBaseUrl() {
    const Engine::Asset<BugReporterSettings> settings = Engine::Resources::Load<BugReporterSettings>(ResourceName);
    if (!settings || !IsUsableBaseUrl(settings->m_SupportBaseUrl)) return std::nullopt;
    return settings->m_SupportBaseUrl;
}

} // namespace PelkDebug
