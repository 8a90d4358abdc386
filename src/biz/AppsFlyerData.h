#pragma once

#include <string>

namespace PelkBiz {

// The attribution SDK's keys, supplied by the app that starts attribution. On Android the two Android values are
// used: the SDK's developer key and the app's identifier.
class AppsFlyerData {
public:
    AppsFlyerData(std::string iosApiKey, std::string iosAppId, std::string androidApiKey, std::string androidAppId)
        : m_IosApiKey(std::move(iosApiKey)), m_IosAppId(std::move(iosAppId)), m_AndroidApiKey(std::move(androidApiKey)),
          m_AndroidAppId(std::move(androidAppId)) {}

    const std::string& IosApiKey() const { return m_IosApiKey; }
    const std::string& IosAppId() const { return m_IosAppId; }
    const std::string& AndroidApiKey() const { return m_AndroidApiKey; }
    const std::string& AndroidAppId() const { return m_AndroidAppId; }
    void SetIosApiKey(std::string key) { m_IosApiKey = std::move(key); }
    void SetIosAppId(std::string id) { m_IosAppId = std::move(id); }
    void SetAndroidApiKey(std::string key) { m_AndroidApiKey = std::move(key); }
    void SetAndroidAppId(std::string id) { m_AndroidAppId = std::move(id); }

private:
    std::string m_IosApiKey;
    std::string m_IosAppId;
    std::string m_AndroidApiKey;
    std::string m_AndroidAppId;
};

} // namespace PelkBiz
