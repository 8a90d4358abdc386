/*
 * Answers questions about the device, the app and the screen, and passes analytics, debug and
 * web-view calls on to native plug-in classes. Device queries mostly go through DeviceInfo and
 * analytics calls through MixpanelCall, while the model, the screen and the connection come from
 * the engine itself. The activity and the web-view objects are made on first use and kept in the
 * instance, even though the methods are const. Structured data crosses to the plug-in as JSON
 * text.
 */
#include "src/biz/Native.h"

#include "src/utils/JsonConvert.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/input/Screen.h"
#include "engine/native/NativeObject.h"
#include "engine/native/NativePlugins.h"
#include "engine/native/SystemInfo.h"
#include "engine/net/Reachability.h"

#include <nlohmann/json.hpp>

ENGINE_TYPE(PelkBiz::Native, "PelkBiz.Native") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

namespace {

using Engine::NativePlugins;
using Json = nlohmann::ordered_json;

// Replaces invalid UTF-8 instead of throwing, so a property value with broken bytes does not stop
// the call.
std::string Compact(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Flag(bool value) {
    return value ? "true" : "false";
}

} // namespace

// Puts the activity ahead of the caller's arguments, so {prefix} becomes {activity, prefix}; args
// is a copy, so the caller's list stays as it was. withActivity has to match the parameters of the
// native method named.
Engine::NativeValue Native::DeviceInfo(const char* method, bool withActivity, Engine::NativeArgs args) const {
    if (withActivity) args.insert(args.begin(), Engine::NativeValue(AndroidActivity()));
    return NativePlugins::Get().CallStatic(DeviceInfoClass, method, args).value;
}

void Native::MixpanelCall(const char* method, Engine::NativeArgs args) const {
    NativePlugins::Get().CallStatic(MixpanelClass, method, args);
}

// The first activity obtained is kept and not refreshed; while the member is null, each call asks
// again. InitializeWebView does not use this copy but asks for the current activity itself.
std::shared_ptr<Engine::NativeObject> Native::AndroidActivity() const {
    if (!m_AndroidActivity) m_AndroidActivity = NativePlugins::Get().CurrentActivity();
    return m_AndroidActivity;
}

// As long as no object is held, each call tries to create one, so the result can be null and
// OpenWebView tests it.
std::shared_ptr<Engine::NativeObject> Native::AndroidPromoWebView() const {
    if (!m_AndroidPromoWebView)
        m_AndroidPromoWebView = NativePlugins::Get().New(PromoWebViewClass, {AndroidActivity()}).value.AsObject();
    return m_AndroidPromoWebView;
}

std::shared_ptr<Engine::NativeObject> Native::AndroidPromoWebViewAsync() const {
    if (!m_AndroidPromoWebViewAsync)
        m_AndroidPromoWebViewAsync =
            NativePlugins::Get().New(PromoWebViewAsyncClass, {AndroidActivity()}).value.AsObject();
    return m_AndroidPromoWebViewAsync;
}

std::string Native::BundleId() const {
    return DeviceInfo("getAppBundleId", true).AsString();
}

// Turns two known installer packages into store names, so "com.android.vending" gives
// "GooglePlay"; any other answer is returned unchanged.
std::string Native::AppStoreName() const {
    const std::string installer = DeviceInfo("getAppStoreName", true).AsString();
    if (installer == "com.amazon.venezia") return "Amazon";
    if (installer == "com.android.vending") return "GooglePlay";
    return installer;
}

std::string Native::BundleVersion() const {
    return DeviceInfo("getAppVersionName", true).AsString();
}

std::string Native::BundleVersionCode() const {
    return DeviceInfo("getAppVersionCode", true).AsString();
}

std::string Native::AndroidDeviceArchitecture() const {
    return DeviceInfo("getArchitecture", false).AsString();
}

std::string Native::DisplayName() const {
    return DeviceInfo("getAppDisplayName", true).AsString();
}

std::string Native::Manufacturer() const {
    return DeviceInfo("getManufacturer", false).AsString();
}

std::string Native::Board() const {
    return DeviceInfo("getBoard", false).AsString();
}

std::string Native::Hardware() const {
    return DeviceInfo("getHardware", false).AsString();
}

std::string Native::Brand() const {
    return DeviceInfo("getBrand", false).AsString();
}

int64_t Native::TotalMemory() const {
    return DeviceInfo("totalMemory", true).AsInt64();
}

int64_t Native::AvailableMemory() const {
    return DeviceInfo("availableMemory", true).AsInt64();
}

// Has three results: "" when the plug-in gave no value, otherwise "true" or "false". Testing for
// null first keeps a missing answer apart from a real "false".
std::string Native::LowMemory() const {
    const Engine::NativeValue low = DeviceInfo("isLowMemory", true);
    return low.IsNull() ? std::string() : Flag(low.AsBool());
}

std::vector<std::string> Native::GetInstalledAppsWithPackageNamePrefix(const std::string& prefix) const {
    const std::string reply = DeviceInfo("getInstalledAppsWithPackageNamePrefix", true, {prefix}).AsString();
    std::vector<std::string> names;
    // Without this return, the loop would turn an empty reply into a list with one empty name.
    if (reply.empty()) return names;
    for (size_t start = 0;;) {
        const size_t comma = reply.find(',', start);
        // For "a.b,a.c" the first comma is at 3, which gives "a.b" and a new start of 4; then find
        // returns npos, the length is far too large and substr cuts it to the rest, "a.c". Two
        // commas in a row give an empty name.
        names.push_back(reply.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return names;
}

// The result is built from the plug-in's reply, not from the caller's objects, so it can be
// shorter than apps or empty.
std::vector<App> Native::CheckAppsAvailability(const std::vector<App>& apps) const {
    using PelkUtils::JsonConvert;
    const std::string reply = DeviceInfo("getInstalledAppsWithPackageNames", true, {App::ListToJson(apps)}).AsString();
    // With exceptions turned off, malformed text yields a discarded value, which is not an array,
    // so broken JSON and JSON of another kind both end in the error below.
    const Json list = Json::parse(reply, nullptr, false);
    std::vector<App> checked;
    if (!list.is_array()) {
        Engine::Log::Error("[PelkBiz] The installed-apps check did not answer a JSON array: no app counts as known.");
        return checked;
    }
    for (const Json& item : list) {
        // The try sits inside the loop so that a bad entry costs only itself; exceptions other
        // than FormatException still leave the method.
        try {
            checked.push_back(JsonConvert::DeserializeObject<App>(Compact(item), JsonConvert::Settings::JsonToObject));
        } catch (const Engine::FormatException& error) {
            Engine::Log::Error(std::string("[PelkBiz] An entry of the installed-apps check is skipped: ") +
                               error.what());
        }
    }
    return checked;
}

std::string Native::Language() const {
    return DeviceInfo("getLanguage", false).AsString();
}

std::string Native::Region() const {
    return DeviceInfo("getCountry", false).AsString();
}

std::string Native::OperatingSystemVersion() const {
    return DeviceInfo("getOSVersion", false).AsString();
}

bool Native::HasCamera() const {
    return DeviceInfo("hasCamera", true).AsBool();
}

bool Native::HasFrontCamera() const {
    return DeviceInfo("hasFrontCamera", true).AsBool();
}

bool Native::HasRearCamera() const {
    return DeviceInfo("hasRearCamera", true).AsBool();
}

std::string Native::TimeZone() const {
    return DeviceInfo("getTimeZone", false).AsString();
}

std::string Native::VendorId() const {
    return DeviceInfo("getAndroidID", true).AsString();
}

// MixpanelCall does not add the activity as DeviceInfo can, so it is passed here explicitly, ahead
// of the token.
void Native::SetMixpanelToken(const std::string& token) const {
    MixpanelCall("initializeMixPanelWithToken", {AndroidActivity(), token});
}

// Calls the plug-in directly because MixpanelCall discards the returned value.
std::string Native::MixpanelId() const {
    return NativePlugins::Get().CallStatic(MixpanelClass, "getDistinctID").value.AsString();
}

void Native::SetMixpanelId(const std::string& id) const {
    MixpanelCall("setDistinctID", {id});
}

// Converting to ordered JSON keeps the properties in the order in which they were added; plain
// nlohmann::json would sort them by name.
void Native::SetMixpanelProperties(const AnalyticsEventInfo& properties) const {
    MixpanelCall("registerSuperProperties", {Compact(Json(properties))});
}

// Null and empty properties both take the call without properties, so the plug-in is never handed
// an empty object here.
void Native::MixpanelEvent(const std::string& eventName, const AnalyticsEventInfo* properties) const {
    if (properties && !properties->empty())
        MixpanelCall("trackEventWithProperties", {eventName, Compact(Json(*properties))});
    else
        MixpanelCall("trackEvent", {eventName});
}

void Native::MixpanelTimeEvent(const std::string& eventName) const {
    MixpanelCall("timeEvent", {eventName});
}

void Native::MixpanelArchiveEvents() const {
    MixpanelCall("archiveEvents", {});
}

void Native::EnableDebugMode() const {
    NativePlugins::Get().CallStatic(DebugClass, "enableDebugging");
}

void Native::DisableDebugMode() const {
    NativePlugins::Get().CallStatic(DebugClass, "disableDebugging");
}

bool Native::IsDebuggingEnabled() const {
    return NativePlugins::Get().CallStatic(DebugClass, "isDebuggingEnabled").value.AsBool();
}

void Native::InitializeWebView() const {
    NativePlugins& plugins = NativePlugins::Get();
    plugins.CallStatic(PromoWebViewClass, "initializeWebView", {plugins.CurrentActivity()});
}

// The first call creates the view and later ones reuse it; without a view the address is dropped
// and nothing is reported here.
void Native::OpenWebView(const std::string& url) const {
    if (std::shared_ptr<Engine::NativeObject> view = AndroidPromoWebView())
        NativePlugins::Get().Call(view, "display", {url});
}

std::string Native::DeviceModel() const {
    return Engine::SystemInfo::DeviceModel();
}

std::string Native::DeviceName() const {
    return Engine::SystemInfo::DeviceName();
}

// This is the engine's dots-per-inch value, not a scale factor such as 2.0.
float Native::ScreenDensity() const {
    return Engine::Screen::Dpi();
}

Engine::ScreenOrientation Native::ScreenOrientation() const {
    return Engine::Screen::Orientation();
}

// Without a default label, the compiler can warn when the enum gains a value; Unknown and values
// outside the enum reach the return after the switch.
std::string Native::ScreenOrientationName(Engine::ScreenOrientation orientation) {
    switch (orientation) {
        case Engine::ScreenOrientation::Portrait:
            return "Portrait";
        case Engine::ScreenOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case Engine::ScreenOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case Engine::ScreenOrientation::LandscapeRight:
            return "LandscapeRight";
        case Engine::ScreenOrientation::AutoRotation:
            return "AutoRotation";
        case Engine::ScreenOrientation::Unknown:
            break;
    }
    return "Unknown";
}

int Native::ScreenWidth() const {
    return Engine::Screen::Width();
}

int Native::ScreenHeight() const {
    return Engine::Screen::Height();
}

// Asks for the state at each call, so the answer can change between two calls; NotReachable leaves
// the switch and gives "NONE".
std::string Native::InternetConnectionType() const {
    switch (Engine::Reachability::Current()) {
        case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return "WIFI";
        case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            return "DATA";
        case Engine::NetworkReachability::NotReachable:
            break;
    }
    return "NONE";
}

// Language "en" and region "US" give "en-US". The hyphen is added even when a part is empty, so a
// missing region gives "en-".
std::string Native::Locale() const {
    return Language() + "-" + Region();
}

// The map keeps insertion order, so the features come out in the order written here. The camera
// entry asks the plug-in, while the other four come from the engine's SystemInfo.
nlohmann::ordered_map<std::string, std::string> Native::PlatformFeatures() const {
    nlohmann::ordered_map<std::string, std::string> features;
    features["Accelerometer"] = Flag(Engine::SystemInfo::SupportsAccelerometer());
    features["Gyroscope"] = Flag(Engine::SystemInfo::SupportsGyroscope());
    features["Location Service"] = Flag(Engine::SystemInfo::SupportsLocationService());
    features["Vibration"] = Flag(Engine::SystemInfo::SupportsVibration());
    features["Has Camera"] = Flag(HasCamera());
    return features;
}

} // namespace PelkBiz
