#pragma once

#include "src/biz/App.h"
#include "src/biz/IAnalyticsObserver.h"
#include "src/platform/Platform.h"

#include "engine/core/Behaviour.h"
#include "engine/input/ScreenOrientation.h"
#include "engine/native/NativeValue.h"

#include <nlohmann/ordered_map.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class NativeObject;
}

namespace PelkBiz {

// The business overlay's window onto the phone: device and app information, the native analytics plug-in, the
// native debug switch and the cross-promotion web view. A component on the overlay's object template. Each
// getter asks the plug-in anew; a call the plug-in fails (a missing class or method, logged by the plug-in
// bridge) answers "", 0, false or an empty list and never throws.
class Native : public Engine::Behaviour {
public:
    enum class ConnectivityType { WIFI = 0, DATA = 1, NONE = 2 };

    static constexpr const char* DeviceInfoClass = "com.tovrel.pelkbiz.DeviceInfo";
    static constexpr const char* MixpanelClass = "com.tovrel.pelkmixpanel.Mixpanel";
    static constexpr const char* DebugClass = "com.tovrel.pelkbiz.PelkBizDebug";
    static constexpr const char* PromoWebViewClass = "com.tovrel.pelkbiz.PromoWebView";
    static constexpr const char* PromoWebViewAsyncClass = "com.tovrel.pelkbiz.PromoWebViewAsync";

    // Set and cleared by the overlay as its web view opens and closes.
    bool isWebViewVisible() const { return m_IsWebViewVisible; }
    void SetIsWebViewVisible(bool visible) { m_IsWebViewVisible = visible; }
    // A web-view error text for the promotion tile; nothing sets it.
    const std::string& PromoWebViewError() const { return m_PromoWebViewError; }
    void SetPromoWebViewError(std::string error) { m_PromoWebViewError = std::move(error); }
    bool PromoWebViewReady() const { return m_PromoWebViewReady; }

    // Device and app information.
    std::string BundleId() const;
    std::string UrlScheme() const { return BundleId(); }
    // The installer: "com.android.vending" reads as "GooglePlay", "com.amazon.venezia" as "Amazon", any other
    // text unchanged.
    std::string AppStoreName() const;
    std::string BundleVersion() const;
    std::string BundleVersionCode() const;
    std::string AndroidDeviceArchitecture() const;
    std::string DisplayName() const;
    std::string Manufacturer() const;
    std::string Board() const;
    std::string Hardware() const;
    std::string Brand() const;
    int64_t TotalMemory() const;
    int64_t AvailableMemory() const;
    // "true" or "false".
    std::string LowMemory() const;
    // The package names the plug-in lists, split at commas; none for an empty reply.
    std::vector<std::string> GetInstalledAppsWithPackageNamePrefix(const std::string& prefix) const;
    // The apps with their installed flags filled in by the plug-in; a reply that is no JSON array reads as none.
    std::vector<App> CheckAppsAvailability(const std::vector<App>& apps) const;
    std::string Language() const;
    // The device's country code.
    std::string Region() const;
    // The Android API level as decimal text.
    std::string OperatingSystemVersion() const;
    bool HasCamera() const;
    bool HasFrontCamera() const;
    bool HasRearCamera() const;
    std::string TimeZone() const;
    std::string VendorId() const;

    // The native analytics plug-in.
    void SetMixpanelToken(const std::string& token) const;
    std::string MixpanelId() const;
    void SetMixpanelId(const std::string& id) const;
    void SetMixpanelProperties(const AnalyticsEventInfo& properties) const;
    // Without properties (or with none) the plain track call.
    void MixpanelEvent(const std::string& eventName, const AnalyticsEventInfo* properties = nullptr) const;
    void MixpanelTimeEvent(const std::string& eventName) const;
    void MixpanelArchiveEvents() const;

    // The native debug switch.
    void EnableDebugMode() const;
    void DisableDebugMode() const;
    bool IsDebuggingEnabled() const;

    // Readies the web-view plug-in for the current activity; the overlay calls it once, when it starts.
    void InitializeWebView() const;
    // Shows the page in the cross-promotion web view.
    void OpenWebView(const std::string& url) const;

    // Answered without the plug-ins.
    PelkPlatform::Platform Platform() const { return PelkPlatform::Platform::GooglePlay; }
    std::string OperatingSystem() const { return "Android"; }
    std::string DeviceModel() const;
    std::string DeviceName() const;
    float ScreenDensity() const;
    Engine::ScreenOrientation ScreenOrientation() const;
    // "Portrait", "LandscapeLeft" and the other member names; "Unknown" for Unknown.
    static std::string ScreenOrientationName(Engine::ScreenOrientation orientation);
    int ScreenWidth() const;
    int ScreenHeight() const;
    int ScreenAdjustedWidth() const { return ScreenWidth(); }
    int ScreenAdjustedHeight() const { return ScreenHeight(); }
    // "WIFI", "DATA" or "NONE".
    std::string InternetConnectionType() const;
    // Language "-" Region.
    std::string Locale() const;
    // "Accelerometer", "Gyroscope", "Location Service", "Vibration" and "Has Camera", in this order, each
    // "true" or "false".
    nlohmann::ordered_map<std::string, std::string> PlatformFeatures() const;
    bool HasMixpanel() const { return true; }
    bool PromoWebViewSupported() const { return true; }
    void SaveEventInfo(const std::string&, const AnalyticsEventInfo&) const {}
    void PreLoadPromoWebView() { OnPromoWebViewReadyToShow(); }
    void OnPromoWebViewReadyToShow() { m_PromoWebViewReady = true; }
    void InitializeAppleSearchAd() const {}

    // The plug-in handles, made on first use and kept.
    std::shared_ptr<Engine::NativeObject> AndroidActivity() const;
    std::shared_ptr<Engine::NativeObject> AndroidPromoWebView() const;
    std::shared_ptr<Engine::NativeObject> AndroidPromoWebViewAsync() const;

private:
    Engine::NativeValue DeviceInfo(const char* method, bool withActivity, Engine::NativeArgs args = {}) const;
    void MixpanelCall(const char* method, Engine::NativeArgs args) const;

    bool m_IsWebViewVisible = false;
    std::string m_PromoWebViewError;
    bool m_PromoWebViewReady = false;
    mutable std::shared_ptr<Engine::NativeObject> m_AndroidActivity;
    mutable std::shared_ptr<Engine::NativeObject> m_AndroidPromoWebView;
    mutable std::shared_ptr<Engine::NativeObject> m_AndroidPromoWebViewAsync;
};

} // namespace PelkBiz
