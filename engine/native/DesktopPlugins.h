#pragma once

#include <string>

namespace Engine {

class NativePlugins;

// The desktop's answers to the plug-in calls the framework makes, registered in every engine's NativePlugins.
// Device facts come from the process and the machine (environment locale, uname, /proc/meminfo, the file system);
// calls that only act on a phone (immersive mode, analytics, the web view, moving the task to the back) are
// recorded and answer nothing.
class DesktopPlugins {
public:
    static constexpr const char* DeviceInfo = "com.tovrel.pelkbiz.DeviceInfo";
    static constexpr const char* Immersive = "com.tovrel.pelkbiz.Immersive";
    static constexpr const char* PromoWebView = "com.tovrel.pelkbiz.PromoWebView";
    static constexpr const char* PromoWebViewAsync = "com.tovrel.pelkbiz.PromoWebViewAsync";
    static constexpr const char* BizDebug = "com.tovrel.pelkbiz.PelkBizDebug";
    static constexpr const char* SocialShare = "com.tovrel.pelkbiz.SocialShareUtil";
    static constexpr const char* Mixpanel = "com.tovrel.pelkmixpanel.Mixpanel";
    static constexpr const char* Localization = "com.tovrel.PelkLocalization.Localization";
    static constexpr const char* DiskUtil = "com.tovrel.pelkutils.DiskUtil";
    static constexpr const char* SaveScreenshot = "com.tovrel.savescreenshot.SaveScreenshot";
    static constexpr const char* Gles10 = "android.opengl.GLES10";

    // What the desktop reports as the app.
    static constexpr const char* BundleId = "com.tovrel.aerivo";
    static constexpr const char* DisplayName = "Aerivo";
    static constexpr const char* VersionName = "1.0";
    static constexpr int VersionCode = 1;
    // The desktop reads as a current phone system, so nothing treats it as a slow device.
    static constexpr int OsVersion = 33;

    static void RegisterAll(NativePlugins& plugins);

    // The process locale (LC_ALL, LC_MESSAGES, LANG) as "fr-FR"; "" when unset, "C" or "POSIX".
    static std::string EnvironmentLocale();
    // {"localeIdentifier": ..., "preferredLanguageIdentifiers": [...]}, the languages from LANGUAGE ("fr:en")
    // when set, else the locale alone.
    static std::string LocaleJson();
};

} // namespace Engine
