#pragma once

#include "engine/core/Application.h"

#include <string>

namespace Engine {

class NativePlugins;

// The desktop's answers to the plug-in calls the framework makes, registered in every engine's NativePlugins.
// Device facts come from the process and the machine (environment locale, uname, /proc/meminfo, the file system);
// calls that only act on a phone (immersive mode, analytics, the web view, moving the task to the back) are
// recorded and answer nothing. The phone SDKs without a desktop counterpart (install attribution, local
// notifications, the share sheet, the app-icon badge, the store review) answer with fixed values, keep what they
// are given, and report back the way the phone does: by native message (NativeMessages) to a named object, or
// by calling a listener object's method, always in a later frame.
class DesktopPlugins {
public:
    static constexpr const char* DeviceInfo = "com.tovrel.pelkbiz.DeviceInfo";
    static constexpr const char* Immersive = "com.tovrel.pelkbiz.Immersive";
    static constexpr const char* PromoWebView = "com.tovrel.pelkbiz.PromoWebView";
    static constexpr const char* PromoWebViewAsync = "com.tovrel.pelkbiz.PromoWebViewAsync";
    // The object to which the web view reports appearing and closing (by native message).
    static constexpr const char* WebViewListener = "PelkBiz";
    static constexpr const char* BizDebug = "com.tovrel.pelkbiz.PelkBizDebug";
    static constexpr const char* SocialShare = "com.tovrel.pelkbiz.SocialShareUtil";
    static constexpr const char* Mixpanel = "com.tovrel.pelkmixpanel.Mixpanel";
    static constexpr const char* Localization = "com.tovrel.PelkLocalization.Localization";
    static constexpr const char* DiskUtil = "com.tovrel.pelkutils.DiskUtil";
    static constexpr const char* SaveScreenshot = "com.tovrel.savescreenshot.SaveScreenshot";
    static constexpr const char* Gles10 = "android.opengl.GLES10";
    static constexpr const char* Attribution = "AppsFlyer";
    static constexpr const char* Notifications = "com.tovrel.pelkbiz.LocalNotifications";
    static constexpr const char* AppIconBadge = "com.tovrel.pelkbiz.AppIconBadge";
    static constexpr const char* StoreReview = "com.tovrel.pelkbiz.AppStoreReview";

    // What the attribution stand-in answers: its version text, the conversion data of every start (an organic
    // install, sent as "onConversionDataSuccess") and every invite link (sent as "onInviteLinkGenerated").
    static constexpr const char* AttributionVersion = "desktop";
    static constexpr const char* OrganicConversionData = R"({"af_status":"Organic"})";
    static constexpr const char* InviteLink = "https://invite.desktop.invalid/";

    // What the desktop reports as the app.
    static constexpr const char* BundleId = Application::DesktopIdentifier;
    static constexpr const char* DisplayName = Application::DesktopProductName;
    static constexpr const char* VersionName = Application::DesktopVersion;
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
