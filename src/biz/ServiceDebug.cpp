/*
 * Keeps two service addresses in the stored settings, each under its own key, with a built-in
 * address as the fallback while the key is absent. Nothing is cached here: setters write to the
 * settings and getters read them on each call.
 */
#include "src/biz/ServiceDebug.h"

#include "engine/data/StoredSettings.h"

namespace PelkBiz {

namespace {

std::string Read(const char* key, const char* fallback) {
    return Engine::StoredSettings::HasKey(key) ? Engine::StoredSettings::GetString(key) : std::string(fallback);
}

} // namespace

std::string ServiceDebug::ConfigUrl() {
    return Read(playerPrefsConfigUrl, ConfigUrlDefault);
}

void ServiceDebug::SetConfigUrl(const std::string& url) {
    Engine::StoredSettings::SetString(playerPrefsConfigUrl, url);
}

std::string ServiceDebug::PromoUrl() {
    return Read(playerPrefsPromoUrl, PromoUrlDefault);
}

void ServiceDebug::SetPromoUrl(const std::string& url) {
    Engine::StoredSettings::SetString(playerPrefsPromoUrl, url);
}

} // namespace PelkBiz
