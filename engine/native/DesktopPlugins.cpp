#include "engine/native/DesktopPlugins.h"

#include "engine/core/Application.h"
#include "engine/core/MainThread.h"
#include "engine/native/DiskSpace.h"
#include "engine/native/NativeMessages.h"
#include "engine/native/NativeObject.h"
#include "engine/native/NativePlugins.h"
#include "engine/native/SystemInfo.h"

#include <nlohmann/json.hpp>
#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

namespace Engine {

namespace {

using Args = const NativeArgs&;

// Gives the hardware name that uname reports, or "unknown" when the call fails.
std::string Machine() {
    utsname name{};
    return uname(&name) == 0 ? name.machine : "unknown";
}

// "fr_FR.UTF-8@euro" -> "fr-FR".
std::string ToIdentifier(std::string value) {
    // With neither mark present, find_first_of gives npos and the whole value is kept. Cutting
    // first also lets "C.UTF-8" be recognised as "C" below, which names no language and so gives
    // an empty identifier.
    value = value.substr(0, value.find_first_of(".@"));
    if (value == "C" || value == "POSIX") return {};
    std::replace(value.begin(), value.end(), '_', '-');
    return value;
}

// Takes the part before the first dash, or everything when there is none: "fr-FR" and "fr" both
// give "fr". An empty identifier gives "en".
std::string LanguageOf(const std::string& identifier) {
    const std::string language = identifier.substr(0, identifier.find('-'));
    return language.empty() ? "en" : language;
}

// Looks after the last dash, so a script tag in the middle is passed over: "zh-Hant-TW" gives
// "TW". Only a part of two characters counts as a country, so "zh-Hant" and "fr" both fall back to
// "US".
std::string CountryOf(const std::string& identifier) {
    const size_t dash = identifier.rfind('-');
    const std::string country = dash == std::string::npos ? std::string() : identifier.substr(dash + 1);
    return country.size() == 2 ? country : "US";
}

// A file that is missing or empty gives an empty string, which the callers take as the sign to use
// their fallback.
std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

std::string TimeZone() {
    // TZ wins over the system file. A leading colon is allowed by the TZ format and is not part of
    // the zone name, so ":Europe/Paris" gives "Europe/Paris".
    if (const char* tz = std::getenv("TZ"); tz && *tz) return tz[0] == ':' ? tz + 1 : tz;
    const std::string zone = FirstLine("/etc/timezone");
    return zone.empty() ? "UTC" : zone;
}

std::string DeviceId() {
    std::string id = FirstLine("/etc/machine-id");
    // Keeps the first 16 characters, so the result has a fixed length. A missing or shorter id is
    // replaced by a constant of the same length.
    id = id.substr(0, 16);
    return id.size() == 16 ? id : "0000000000000000";
}

// Both amounts are in bytes and stay 0 when they cannot be read.
struct Memory {
    int64_t total = 0, available = 0;
};
Memory ReadMemory() {
    Memory memory;
    struct sysinfo info {};
    if (sysinfo(&info) == 0) {
        // sysinfo counts in blocks of mem_unit bytes. The cast comes before the multiplication so
        // that it is done in 64 bits.
        memory.total = static_cast<int64_t>(info.totalram) * info.mem_unit;
        memory.available = static_cast<int64_t>(info.freeram + info.bufferram) * info.mem_unit;
    }
    // MemAvailable replaces the sum above when the kernel reports it, because it also counts cache
    // that can be reclaimed. The sysinfo figure remains as the fallback.
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    int64_t kilobytes = 0;
    std::string unit;
    // Reads name, number and unit together, as in "MemAvailable: 2048 kB", which becomes 2097152
    // bytes. The loop ends at the first entry that breaks this pattern, such as the lines without
    // a unit further down the file.
    while (meminfo >> key >> kilobytes >> unit)
        if (key == "MemAvailable:") memory.available = kilobytes * 1024;
    return memory;
}

// The app list of the cross-promotion check: the desktop has none of them installed (except this app).
std::string MarkInstalled(const std::string& appsJson) {
    nlohmann::json apps = nlohmann::json::parse(appsJson, nullptr, false);
    // Text that fails to parse gives a discarded value, which is not an array either, so both
    // cases answer an empty list.
    if (!apps.is_array()) return "[]";
    // Entries that are not objects stay in the list unchanged. Each object keeps its other fields
    // and gains "installed", replacing any value already there.
    for (auto& app : apps)
        if (app.is_object()) app["installed"] = app.value("bundle_id", std::string()) == DesktopPlugins::BundleId;
    return apps.dump();
}

// Shared handler for calls that are accepted but have no effect here; it returns an empty value.
NativeValue None(Args) {
    return {};
}

std::shared_ptr<NativeClass> DeviceInfoClass() {
    auto type = std::make_shared<NativeClass>(DesktopPlugins::DeviceInfo);
    // Read once, when the class is built, and copied into the language and country handlers. Later
    // changes to the environment do not reach them, while memory and time zone are read again on
    // each call.
    const std::string locale = DesktopPlugins::EnvironmentLocale();
    type->Static("getAppBundleId", [](Args) { return NativeValue(DesktopPlugins::BundleId); })
        .Static("getAppStoreName", [](Args) { return NativeValue(""); }) // not installed by a store
        .Static("getAppVersionName", [](Args) { return NativeValue(DesktopPlugins::VersionName); })
        .Static("getAppVersionCode", [](Args) { return NativeValue(DesktopPlugins::VersionCode); })
        .Static("getArchitecture", [](Args) { return NativeValue(Machine()); })
        .Static("getAppDisplayName", [](Args) { return NativeValue(DesktopPlugins::DisplayName); })
        .Static("getManufacturer", [](Args) { return NativeValue("Desktop"); })
        .Static("getBoard", [](Args) { return NativeValue("desktop"); })
        .Static("getHardware", [](Args) { return NativeValue(Machine()); })
        .Static("getBrand", [](Args) { return NativeValue("Desktop"); })
        .Static("totalMemory", [](Args) { return NativeValue(ReadMemory().total); })
        .Static("availableMemory", [](Args) { return NativeValue(ReadMemory().available); })
        .Static("isLowMemory",
                [](Args) {
                    const Memory memory = ReadMemory();
                    // Low means less than a twentieth of the total: with 8000 MB, anything below
                    // 400 MB. The first test keeps the answer false when the total could not be
                    // read.
                    return NativeValue(memory.total > 0 && memory.available < memory.total / 20);
                })
        .Static("getInstalledAppsWithPackageNamePrefix", [](Args) { return NativeValue(""); })
        .Static("getInstalledAppsWithPackageNames",
                [](Args args) { return NativeValue(MarkInstalled(args.size() > 1 ? args[1].AsString() : "")); })
        .Static("getLanguage", [locale](Args) { return NativeValue(LanguageOf(locale)); })
        .Static("getCountry", [locale](Args) { return NativeValue(CountryOf(locale)); })
        .Static("getOSVersion", [](Args) { return NativeValue(DesktopPlugins::OsVersion); })
        .Static("hasCamera", [](Args) { return NativeValue(false); })
        .Static("hasFrontCamera", [](Args) { return NativeValue(false); })
        .Static("hasRearCamera", [](Args) { return NativeValue(false); })
        .Static("getTimeZone", [](Args) { return NativeValue(TimeZone()); })
        .Static("getAndroidID", [](Args) { return NativeValue(DeviceId()); });
    return type;
}

std::shared_ptr<NativeClass> MixpanelClass() {
    // Held by both the setter and the getter, so an id set through one is seen by the other. It
    // starts empty, and setting it without an argument empties it again.
    auto distinctId = std::make_shared<std::string>();
    auto type = std::make_shared<NativeClass>(DesktopPlugins::Mixpanel);
    type->Static("initializeMixPanelWithToken", None)
        .Static("setDistinctID",
                [distinctId](Args args) {
                    *distinctId = args.empty() ? std::string() : args[0].AsString();
                    return NativeValue();
                })
        .Static("getDistinctID", [distinctId](Args) { return NativeValue(*distinctId); })
        .Static("registerSuperProperties", None)
        .Static("trackEventWithProperties", None)
        .Static("trackEvent", None)
        .Static("timeEvent", None)
        .Static("archiveEvents", None);
    return type;
}

std::shared_ptr<NativeClass> DebugClass() {
    // One flag shared by the three handlers; debugging is off until it is enabled.
    auto enabled = std::make_shared<bool>(false);
    auto type = std::make_shared<NativeClass>(DesktopPlugins::BizDebug);
    type->Static("enableDebugging",
                 [enabled](Args) {
                     *enabled = true;
                     return NativeValue();
                 })
        .Static("disableDebugging",
                [enabled](Args) {
                    *enabled = false;
                    return NativeValue();
                })
        .Static("isDebuggingEnabled", [enabled](Args) { return NativeValue(*enabled); });
    return type;
}

std::shared_ptr<NativeClass> DiskUtilClass() {
    // Both handlers ask for the data path when they are called, not when the class is built, and
    // ignore their arguments.
    auto type = std::make_shared<NativeClass>(DesktopPlugins::DiskUtil);
    // The flag chooses external storage on a phone; the desktop has one data folder.
    type->Static("_GetAvailableBytes",
                 [](Args) {
                     return NativeValue(
                         static_cast<int64_t>(DiskSpace::AvailableBytes(Application::PersistentDataPath())));
                 })
        .Static("_GetTotalBytes", [](Args) {
            return NativeValue(static_cast<int64_t>(DiskSpace::TotalBytes(Application::PersistentDataPath())));
        });
    return type;
}

std::shared_ptr<NativeClass> ScreenshotClass() {
    auto type = std::make_shared<NativeClass>(DesktopPlugins::SaveScreenshot);
    // The same object while its caller keeps it; held weakly, since the object holds its class.
    auto instance = std::make_shared<std::weak_ptr<NativeObject>>();
    // Weak because the class owns this handler: a strong pointer captured here would make the
    // class keep itself alive forever.
    std::weak_ptr<const NativeClass> self = type;
    type->Static("instance",
                 [instance, self](Args) {
                     // Locking gives a strong pointer that holds the object until it is returned.
                     // A new object is made only when the last caller has let go of the previous
                     // one.
                     std::shared_ptr<NativeObject> object = instance->lock();
                     if (!object) {
                         object = std::make_shared<NativeObject>(self.lock(), NativeArgs{});
                         *instance = object;
                     }
                     return NativeValue(object);
                 })
        .Instance("SaveImage", [](NativeObject&, Args) { return NativeValue(); });
    return type;
}

// Lets handlers read optional trailing arguments without checking the count: a missing one reads
// as an empty string.
std::string Arg(Args args, size_t index) {
    return index < args.size() ? args[index].AsString() : std::string();
}

// initSDK (developer key, app id, callback object name), startSDK, getSdkVersion, anonymizeUser (flag),
// sendEvent (name, JSON object of texts), setAppInviteOneLinkID (id), generateUserInviteLink (JSON object of
// texts, callback object name), AFLog (tag, text: the SDK's own log, only recorded).
std::shared_ptr<NativeClass> AttributionClass() {
    struct Sdk {
        std::string callbackObject;
        bool initialized = false;
        bool anonymized = false;
    };
    // One record for all the handlers below, so the order of calls matters: startSDK needs the
    // callback name that initSDK stores. After that, each startSDK call posts the conversion data
    // again.
    auto sdk = std::make_shared<Sdk>();
    auto type = std::make_shared<NativeClass>(DesktopPlugins::Attribution);
    type->Static("getSdkVersion", [](Args) { return NativeValue(DesktopPlugins::AttributionVersion); })
        .Static("initSDK",
                [sdk](Args args) {
                    sdk->initialized = true;
                    // The callback object's name is the third argument. Without it the SDK still
                    // counts as initialized, but startSDK has nobody to report to and posts
                    // nothing.
                    sdk->callbackObject = Arg(args, 2);
                    return NativeValue();
                })
        .Static("startSDK",
                [sdk](Args) {
                    // Without initSDK the phone SDK does nothing either.
                    if (sdk->initialized && !sdk->callbackObject.empty())
                        NativeMessages::Post(sdk->callbackObject, "onConversionDataSuccess",
                                             DesktopPlugins::OrganicConversionData);
                    return NativeValue();
                })
        .Static("anonymizeUser",
                [sdk](Args args) {
                    // A call without an argument turns the flag off. The flag is only kept for
                    // isUserAnonymized to read back.
                    sdk->anonymized = !args.empty() && args[0].AsBool();
                    return NativeValue();
                })
        .Static("isUserAnonymized", [sdk](Args) { return NativeValue(sdk->anonymized); })
        .Static("sendEvent", None)
        .Static("AFLog", None)
        .Static("setAppInviteOneLinkID", None)
        .Static("generateUserInviteLink", [](Args args) {
            // The link parameters in the first argument are not used: the callback gets the same
            // fixed link each time, and without a callback name nothing is posted.
            if (const std::string callback = Arg(args, 1); !callback.empty())
                NativeMessages::Post(callback, "onInviteLinkGenerated", DesktopPlugins::InviteLink);
            return NativeValue();
        });
    return type;
}

// requestAuthorization; scheduleNotification (id number, body, fire date text, image, sound), replacing one of
// the same id; cancelNotification (id number), true when one was scheduled; getScheduledNotifications: a JSON
// array of {"id", "body", "fireDate", "image", "sound"} by id.
std::shared_ptr<NativeClass> NotificationsClass() {
    // Keyed by id, which both replaces duplicates and sorts the listing: scheduling 7, then 3,
    // then 7 again lists 3 followed by the second 7. Entries are only stored; no handler here
    // fires them or removes them when their date passes.
    auto scheduled = std::make_shared<std::map<int64_t, nlohmann::ordered_json>>();
    auto type = std::make_shared<NativeClass>(DesktopPlugins::Notifications);
    type->Static("requestAuthorization", [](Args) { return NativeValue(true); })
        .Static("scheduleNotification",
                [scheduled](Args args) {
                    // A call without arguments uses id 0, as cancelNotification does, so the two
                    // still refer to the same entry.
                    const int64_t id = args.empty() ? 0 : args[0].AsInt64();
                    // The ordered type writes the fields in the order they are added here, where
                    // plain json would sort them by name.
                    nlohmann::ordered_json entry;
                    entry["id"] = id;
                    entry["body"] = Arg(args, 1);
                    entry["fireDate"] = Arg(args, 2);
                    entry["image"] = Arg(args, 3);
                    entry["sound"] = Arg(args, 4);
                    (*scheduled)[id] = std::move(entry);
                    return NativeValue(true);
                })
        .Static(
            "cancelNotification",
            [scheduled](Args args) { return NativeValue(scheduled->erase(args.empty() ? 0 : args[0].AsInt64()) > 0); })
        .Static("getScheduledNotifications", [scheduled](Args) {
            // Made an array explicitly so that an empty schedule is written as "[]"; a default
            // value would be written as "null".
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const auto& [id, entry] : *scheduled)
                list.push_back(entry);
            return NativeValue(list.dump());
        });
    return type;
}

// setBadgeNumber (number), getBadgeNumber, scheduleBadgeNotification (number, date text),
// cancelAllScheduledBadgeNotifications: the desktop has no icon to badge, so the number is only kept.
std::shared_ptr<NativeClass> BadgeClass() {
    // Changed by setBadgeNumber alone; scheduling or cancelling a badge leaves it as it is.
    auto number = std::make_shared<int64_t>(0);
    auto type = std::make_shared<NativeClass>(DesktopPlugins::AppIconBadge);
    type->Static("setBadgeNumber",
                 [number](Args args) {
                     *number = args.empty() ? 0 : args[0].AsInt64();
                     return NativeValue();
                 })
        .Static("getBadgeNumber", [number](Args) { return NativeValue(*number); })
        .Static("scheduleBadgeNotification", None)
        .Static("cancelAllScheduledBadgeNotifications", None);
    return type;
}

// _SocialShare_Share (activity, link, text, listener): the desktop has no share sheet; the listener object's
// OnComplete is called with true in the next frame, as a phone reports a finished share.
std::shared_ptr<NativeClass> ShareClass() {
    auto type = std::make_shared<NativeClass>(DesktopPlugins::SocialShare);
    type->Static("_SocialShare_Share", [](Args args) {
        // The listener is the fourth argument. With fewer arguments, or a null object, the share
        // is accepted and nothing is reported.
        std::shared_ptr<NativeObject> listener = args.size() > 3 ? args[3].AsObject() : nullptr;
        // The lambda captures the shared pointer by value, so the listener stays alive until the
        // posted call has run.
        if (listener) MainThread::Post([listener] { NativePlugins::Get().Call(listener, "OnComplete", {true}); });
        return NativeValue();
    });
    return type;
}

} // namespace

std::string DesktopPlugins::EnvironmentLocale() {
    // The first variable that is set and not empty decides, in the usual POSIX order. It does so
    // even when it names no language: with LC_ALL=C the result is empty and LANG is not looked at.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return ToIdentifier(value);
    return {};
}

std::string DesktopPlugins::LocaleJson() {
    nlohmann::ordered_json record;
    const std::string locale = EnvironmentLocale();
    record["localeIdentifier"] = locale;
    std::vector<std::string> languages;
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string rest = list;
        // Splits at colons and keeps the order, which is the order of preference. For "fr_FR:en"
        // (8 characters) the pieces start at 0 and 6; the last has no colon, so its end is clamped
        // to 8 and start becomes 9, which ends the loop. Empty pieces and "C" give no identifier
        // and are left out.
        for (size_t start = 0; start <= rest.size();) {
            const size_t colon = std::min(rest.find(':', start), rest.size());
            if (std::string id = ToIdentifier(rest.substr(start, colon - start)); !id.empty()) languages.push_back(id);
            start = colon + 1;
        }
    }
    // Without a usable LANGUAGE list the locale itself is the only preference. If that is empty
    // too, the record holds an empty array.
    if (languages.empty() && !locale.empty()) languages.push_back(locale);
    record["preferredLanguageIdentifiers"] = languages;
    return record.dump();
}

// Builds a fresh set of classes on each call, so handler state such as the badge number or the
// scheduled notifications starts anew with it.
void DesktopPlugins::RegisterAll(NativePlugins& plugins) {
    plugins.Register(DeviceInfoClass());
    plugins.Register(MixpanelClass());
    plugins.Register(DebugClass());
    plugins.Register(DiskUtilClass());
    plugins.Register(ScreenshotClass());

    // The GL string query (GL_RENDERER 0x1F01) answers the graphics device name; other names answer "".
    auto gles = std::make_shared<NativeClass>(Gles10);
    gles->Static("glGetString", [](Args args) {
        constexpr int64_t GlRenderer = 0x1F01;
        // The count is tested before the first argument is read, so a call without arguments also
        // gets the empty answer.
        return NativeValue(!args.empty() && args[0].AsInt64() == GlRenderer ? SystemInfo::GraphicsDeviceName()
                                                                            : std::string());
    });
    plugins.Register(gles);

    auto immersive = std::make_shared<NativeClass>(Immersive);
    immersive->Static("activateImmersiveMode", None);
    plugins.Register(immersive);

    auto webView = std::make_shared<NativeClass>(PromoWebView);
    // display: the desktop has no browser to show the page in, so the view opens and closes at once: it reports
    // appearing in the next frame and closing in the frame after, as the phone's view does when closed.
    webView->Static("initializeWebView", None).Instance("display", [](NativeObject& view, Args args) {
        // Keeps the page address in the view's own state, or an empty value when none was passed.
        view.State()["url"] = args.empty() ? NativeValue() : args[0];
        // Posted so that display returns before the first report. The second report is queued from
        // inside the first task, which keeps appearing ahead of closing.
        MainThread::Post([] {
            NativeMessages::Deliver(DesktopPlugins::WebViewListener, "InvokeOnWebViewWillAppear", "");
            NativeMessages::Post(DesktopPlugins::WebViewListener, "InvokeOnWebViewDidDisappear", "");
        });
        return NativeValue();
    });
    plugins.Register(webView);
    // Registered with no functions attached, unlike the view class above.
    plugins.Register(std::make_shared<NativeClass>(PromoWebViewAsync));

    plugins.Register(ShareClass());
    plugins.Register(AttributionClass());
    plugins.Register(NotificationsClass());
    plugins.Register(BadgeClass());

    // requestReview: the desktop shows no review sheet.
    auto review = std::make_shared<NativeClass>(StoreReview);
    review->Static("requestReview", [](Args) { return NativeValue(false); });
    plugins.Register(review);

    auto localization = std::make_shared<NativeClass>(Localization);
    // Builds the record on each call, so it follows the present environment, unlike the language
    // and country captured in the device information.
    localization->Static("_PelkLocalization_currentLocaleJson", [](Args) { return NativeValue(LocaleJson()); });
    plugins.Register(localization);

    auto activity = std::make_shared<NativeClass>(NativePlugins::ActivityClass);
    // Answers true although nothing is moved. Both functions here are instance functions, so they
    // are called on an activity object and not on the class.
    activity->Instance("moveTaskToBack", [](NativeObject&, Args) { return NativeValue(true); })
        .Instance("getPackageName", [](NativeObject&, Args) { return NativeValue(BundleId); });
    plugins.Register(activity);
}

} // namespace Engine
