/*
 * Checks the native bridge: how its members turn plug-in replies and engine values into results.
 * Each test writes an overlay, gets the bridge from the controller and calls its members. The
 * plug-in layer records each call with its arguments as text, and a test can replace the reply of
 * a method or unregister a whole class. The checks cover the desktop answers, the mapping of
 * replies, the arguments passed, and the empty values given when a plug-in cannot be called.
 */
#include "BizTest.h"

#include "src/biz/Controller.h"
#include "src/biz/Native.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/native/DesktopPlugins.h"
#include "engine/native/NativeObject.h"
#include "engine/native/NativePlugins.h"
#include "engine/native/SystemInfo.h"
#include "engine/net/Reachability.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <variant>

namespace {

// Gives the tests a bridge on a fresh overlay and a look at the arguments of recorded calls.
class NativeTest : public Support::BizTest {
public:
    // The template must exist before the instance is asked for, as that is when the overlay is
    // built from it. Returns null without a controller, so the tests assert on the result before
    // using it.
    PelkBiz::Native* Bridge() {
        WriteOverlay();
        PelkBiz::Controller* controller = PelkBiz::Controller::Instance();
        return controller ? controller->Native() : nullptr;
    }
    // The arguments of the last call of the plug-in method, described.
    static std::vector<std::string> LastArgs(const std::string& className, const std::string& method) {
        // Searched from the newest call back, because the same method may have been called several
        // times.
        const auto& calls = Engine::NativePlugins::Get().Calls();
        for (auto call = calls.rbegin(); call != calls.rend(); ++call)
            if (call->className == className && call->method == method) return call->args;
        // Differs from the empty list that a call without arguments gives, so a call that never
        // happened cannot pass for one.
        return {"(no call)"};
    }
};

using Engine::DesktopPlugins;
using Value = std::variant<std::string, int64_t, bool>;

TEST_F(NativeTest, TheOverlayReachesItsNativeBridgeBelowIt) {
    // Puts the bridge on a child object, so the controller has to look below itself to find it.
    Write("Resources/PelkBiz.template", R"({"guid": "000000000000000000000000000039c1", "root": {"name": "Overlay",
        "components": [{"type": "PelkBiz.Controller"}],
        "children": [{"name": "Native", "components": [{"type": "PelkBiz.Native"}]}]}})");
    PelkBiz::Controller* controller = PelkBiz::Controller::Instance();
    ASSERT_NE(controller, nullptr);
    PelkBiz::Native* native = controller->Native();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetGameObject()->Name(), "Native");
    // Asking again must give the same component, not a new one.
    EXPECT_EQ(controller->Native(), native);
    EXPECT_EQ(native->OperatingSystemVersion(), std::to_string(Engine::DesktopPlugins::OsVersion));
    // The version was read once above, so exactly one plug-in call is expected.
    EXPECT_EQ(Engine::NativePlugins::Get().CountCalls(PelkBiz::Native::DeviceInfoClass, "getOSVersion"), 1u);
    native->Region();
    EXPECT_EQ(Engine::NativePlugins::Get().CountCalls(PelkBiz::Native::DeviceInfoClass, "getCountry"), 1u);
}

TEST_F(NativeTest, AfterQuitNoOverlayIsMade) {
    Write("Resources/PelkBiz.template", R"({"guid": "000000000000000000000000000039c2", "root": {"name": "Overlay",
        "components": [{"type": "PelkBiz.Controller"}]}})");
    // The template does carry a controller, so a null instance afterwards comes from the quit and
    // not from a missing part.
    Engine::Application::Quit();
    Step();
    EXPECT_EQ(PelkBiz::Controller::Instance(), nullptr);
}

TEST_F(NativeTest, EveryMemberGivesTheDesktopAnswer) {
    PelkBiz::Native* native = Bridge();
    ASSERT_NE(native, nullptr);
    // Read once ahead of the table, since the amount depends on the machine. The table checks that
    // a second read agrees, and a later line that it is above zero.
    const int64_t memory = native->TotalMemory();
    // The reads are wrapped in functions so that they run in the loop below, where a failure can
    // name its member. The variant lets texts, numbers and flags share a column, and two values
    // are equal only if they also hold the same type.
    const struct {
        const char* member;
        std::function<Value()> read;
        Value desktop;
    } cases[] = {
        {"BundleId", [&] { return Value(native->BundleId()); }, std::string(DesktopPlugins::BundleId)},
        {"UrlScheme", [&] { return Value(native->UrlScheme()); }, std::string(DesktopPlugins::BundleId)},
        {"AppStoreName", [&] { return Value(native->AppStoreName()); }, std::string()},
        {"BundleVersion", [&] { return Value(native->BundleVersion()); }, std::string(DesktopPlugins::VersionName)},
        {"BundleVersionCode", [&] { return Value(native->BundleVersionCode()); },
         std::to_string(DesktopPlugins::VersionCode)},
        {"DisplayName", [&] { return Value(native->DisplayName()); }, std::string(DesktopPlugins::DisplayName)},
        {"Manufacturer", [&] { return Value(native->Manufacturer()); }, std::string("Desktop")},
        {"Board", [&] { return Value(native->Board()); }, std::string("desktop")},
        {"Brand", [&] { return Value(native->Brand()); }, std::string("Desktop")},
        {"TotalMemory", [&] { return Value(native->TotalMemory()); }, memory},
        {"OperatingSystemVersion", [&] { return Value(native->OperatingSystemVersion()); },
         std::to_string(DesktopPlugins::OsVersion)},
        {"HasCamera", [&] { return Value(native->HasCamera()); }, false},
        {"HasFrontCamera", [&] { return Value(native->HasFrontCamera()); }, false},
        {"HasRearCamera", [&] { return Value(native->HasRearCamera()); }, false},
        {"OperatingSystem", [&] { return Value(native->OperatingSystem()); }, std::string("Android")},
        {"DeviceModel", [&] { return Value(native->DeviceModel()); }, Engine::SystemInfo::DeviceModel()},
        {"DeviceName", [&] { return Value(native->DeviceName()); }, Engine::SystemInfo::DeviceName()},
        {"HasMixpanel", [&] { return Value(native->HasMixpanel()); }, true},
        {"PromoWebViewSupported", [&] { return Value(native->PromoWebViewSupported()); }, true},
        {"MixpanelId", [&] { return Value(native->MixpanelId()); }, std::string()},
        {"IsDebuggingEnabled", [&] { return Value(native->IsDebuggingEnabled()); }, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read(), c.desktop) << c.member;
    EXPECT_GT(memory, 0);
    // Free memory changes between reads, so just its lower bound is checked.
    EXPECT_GE(native->AvailableMemory(), 0);
    // This member answers text, not a flag, which leaves room for an empty string when the call
    // fails.
    EXPECT_TRUE(native->LowMemory() == "true" || native->LowMemory() == "false") << native->LowMemory();
    EXPECT_FALSE(native->AndroidDeviceArchitecture().empty());
    EXPECT_EQ(native->Hardware(), native->AndroidDeviceArchitecture());
    EXPECT_FALSE(native->TimeZone().empty());
    EXPECT_EQ(native->VendorId().size(), 16u);
    EXPECT_EQ(native->Platform(), PelkPlatform::Platform::GooglePlay);
    // The locale is language and region joined with a dash, so it has a dash even when both parts
    // are empty.
    EXPECT_EQ(native->Locale(), native->Language() + "-" + native->Region());
    // Calls that need a context pass the host activity first.
    EXPECT_EQ(LastArgs(PelkBiz::Native::DeviceInfoClass, "getAppBundleId"),
              std::vector<std::string>{Engine::NativeValue(Engine::NativePlugins::Get().CurrentActivity()).Describe()});
    // The empty list shows that the activity is not passed to a method that has no use for it.
    EXPECT_EQ(LastArgs(PelkBiz::Native::DeviceInfoClass, "getBrand"), std::vector<std::string>{});
}

TEST_F(NativeTest, ScreenAndDeviceValuesComeFromTheEngine) {
    PelkBiz::Native* native = Bridge();
    ASSERT_NE(native, nullptr);
    // Set before the reads so that the bridge has to report these values rather than those of the
    // machine.
    Engine::Screen::SetResolution(1024, 768);
    Engine::Screen::SetDpi(264);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(native->ScreenWidth(), 1024);
    EXPECT_EQ(native->ScreenHeight(), 768);
    // The adjusted size equals the plain one here: no scaling by density is applied.
    EXPECT_EQ(native->ScreenAdjustedWidth(), 1024);
    EXPECT_EQ(native->ScreenAdjustedHeight(), 768);
    // The density is the dots per inch as set, 264, and not a factor relative to some base
    // density.
    EXPECT_FLOAT_EQ(native->ScreenDensity(), 264.0f);
    EXPECT_EQ(native->ScreenOrientation(), Engine::ScreenOrientation::LandscapeLeft);

    // Language and region are replaced one by one to show which goes first: en and CA give en-CA.
    Answer(DesktopPlugins::DeviceInfo, "getLanguage",
           [](const Engine::NativeArgs&) { return Engine::NativeValue("en"); });
    Answer(DesktopPlugins::DeviceInfo, "getCountry",
           [](const Engine::NativeArgs&) { return Engine::NativeValue("CA"); });
    EXPECT_EQ(native->Locale(), "en-CA");

    const struct {
        Engine::NetworkReachability reachability;
        const char* type;
    } networks[] = {{Engine::NetworkReachability::NotReachable, "NONE"},
                    {Engine::NetworkReachability::ReachableViaLocalAreaNetwork, "WIFI"},
                    {Engine::NetworkReachability::ReachableViaCarrierDataNetwork, "DATA"}};
    for (const auto& n : networks) {
        // The override takes the place of the machine's real network state, so all three results
        // can be checked anywhere.
        Engine::Reachability::SetOverride(n.reachability);
        EXPECT_EQ(native->InternetConnectionType(), n.type);
    }

    auto features = native->PlatformFeatures();
    // Copied into a vector of pairs so that the comparison covers the order of the entries as well
    // as their values.
    std::vector<std::pair<std::string, std::string>> listed(features.begin(), features.end());
    const std::vector<std::pair<std::string, std::string>> desktop = {{"Accelerometer", "false"},
                                                                      {"Gyroscope", "false"},
                                                                      {"Location Service", "false"},
                                                                      {"Vibration", "false"},
                                                                      {"Has Camera", "false"}};
    EXPECT_EQ(listed, desktop);
    // The current values are read, changed and put back whole, so the fields that are not named
    // here keep what they had.
    Engine::SystemInfo::Values values = Engine::SystemInfo::Get();
    values.supportsGyroscope = true;
    values.supportsVibration = true;
    Engine::SystemInfo::Set(values);
    Answer(DesktopPlugins::DeviceInfo, "hasCamera",
           [](const Engine::NativeArgs&) { return Engine::NativeValue(true); });
    // The features must be fetched again: the variable holds a copy that does not follow later
    // changes.
    features = native->PlatformFeatures();
    // The accelerometer was left alone and must stay false, which shows that each flag feeds its
    // own entry.
    EXPECT_EQ(features["Accelerometer"], "false");
    EXPECT_EQ(features["Gyroscope"], "true");
    EXPECT_EQ(features["Vibration"], "true");
    EXPECT_EQ(features["Has Camera"], "true");
}

TEST_F(NativeTest, RepliesAreMapped) {
    PelkBiz::Native* native = Bridge();
    ASSERT_NE(native, nullptr);
    // The handlers hold this string by reference, so the loops below change the reply by assigning
    // to it. It has to outlive the calls that use those handlers.
    std::string reply;
    for (const char* method : {"getAppStoreName", "getInstalledAppsWithPackageNamePrefix"})
        Answer(DesktopPlugins::DeviceInfo, method,
               [&reply](const Engine::NativeArgs&) { return Engine::NativeValue(reply); });

    // Two known installers get a short store name. An unknown one is passed through unchanged, and
    // an empty reply stays empty.
    const struct {
        const char* installer;
        const char* store;
    } stores[] = {{"com.android.vending", "GooglePlay"},
                  {"com.amazon.venezia", "Amazon"},
                  {"", ""},
                  {"org.fdroid.fdroid", "org.fdroid.fdroid"}};
    for (const auto& s : stores) {
        reply = s.installer;
        EXPECT_EQ(native->AppStoreName(), s.store) << s.installer;
    }

    // The reply is split at commas. An empty reply gives no names at all, not one empty name,
    // while a trailing comma does give an empty last name: "a," becomes "a" and "".
    const struct {
        const char* reply;
        std::vector<std::string> names;
    } prefixes[] = {{"a,b", {"a", "b"}}, {"", {}}, {"com.tovrel.one", {"com.tovrel.one"}}, {"a,", {"a", ""}}};
    for (const auto& p : prefixes) {
        reply = p.reply;
        // Names such as "a" do not start with the prefix asked for and are still returned, so the
        // bridge leaves the filtering to the plug-in.
        EXPECT_EQ(native->GetInstalledAppsWithPackageNamePrefix("com.tovrel"), p.names) << p.reply;
    }
    // The prefix is the last argument, and a text argument is described with its quotes.
    EXPECT_EQ(LastArgs(PelkBiz::Native::DeviceInfoClass, "getInstalledAppsWithPackageNamePrefix").back(),
              "\"com.tovrel\"");
}

TEST_F(NativeTest, AppsAreCheckedThroughTheirUnderscoreNames) {
    PelkBiz::Native* native = Bridge();
    ASSERT_NE(native, nullptr);
    // Both installed flags are set contrary to the truth on the desktop, so an answer that merely
    // echoed the input would fail.
    const std::vector<PelkBiz::App> apps = {{DesktopPlugins::BundleId, "Aerivo", false, "aerivo", "Pelk Pelk"},
                                            {"com.tovrel.other", "Other", true, "other", ""}};
    const std::vector<PelkBiz::App> checked = native->CheckAppsAvailability(apps);
    const std::vector<std::string> args =
        LastArgs(PelkBiz::Native::DeviceInfoClass, "getInstalledAppsWithPackageNames");
    ASSERT_EQ(args.size(), 2u);
    // The list travels as one JSON text with underscore names. The flags go out as given, false
    // and true, and come back as true and false.
    EXPECT_EQ(args[1], R"("[{"bundle_id":"com.tovrel.aerivo","name":"Aerivo","installed":false,"url_scheme":"aerivo",)"
                       R"("company_name":"Pelk Pelk"},{"bundle_id":"com.tovrel.other","name":"Other","installed":true,)"
                       R"("url_scheme":"other","company_name":""}]")");
    ASSERT_EQ(checked.size(), 2u);
    EXPECT_TRUE(checked[0].Installed);
    EXPECT_EQ(checked[0].Name, "Aerivo");
    EXPECT_FALSE(checked[1].Installed) << "the desktop has only this app";
    EXPECT_EQ(checked[1].UrlScheme, "other");

    // The replies cover empty text, text that is not JSON, and valid JSON of the wrong kind, an
    // object and a number. Each must give an empty list and one error instead of an exception.
    for (const char* reply : {"", "not json", "{\"bundle_id\":\"a\"}", "42"}) {
        Answer(DesktopPlugins::DeviceInfo, "getInstalledAppsWithPackageNames",
               [reply](const Engine::NativeArgs&) { return Engine::NativeValue(reply); });
        ClearLogs();
        EXPECT_TRUE(native->CheckAppsAvailability(apps).empty()) << reply;
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "did not answer a JSON array"), 1u) << reply;
    }
}

TEST_F(NativeTest, FailedPluginCallsAnswerEmptyValues) {
    PelkBiz::Native* native = Bridge();
    ASSERT_NE(native, nullptr);
    // With both classes gone the calls below have nothing to reach. The bridge was obtained
    // beforehand, so the failure lies in the calls and not in making the overlay.
    Engine::NativePlugins::Get().Unregister(DesktopPlugins::DeviceInfo);
    Engine::NativePlugins::Get().Unregister(DesktopPlugins::Mixpanel);
    EXPECT_EQ(native->BundleId(), "");
    EXPECT_EQ(native->BundleVersionCode(), "");
    EXPECT_EQ(native->LowMemory(), "");
    // Numbers fall back to 0, flags to false, texts and lists to empty.
    EXPECT_EQ(native->TotalMemory(), 0);
    EXPECT_FALSE(native->HasCamera());
    EXPECT_TRUE(native->GetInstalledAppsWithPackageNamePrefix("x").empty());
    EXPECT_TRUE(native->CheckAppsAvailability({{"a", "A", false, "a", ""}}).empty());
    // Both halves are empty, so just the dash that joins them is left.
    EXPECT_EQ(native->Locale(), "-");
    EXPECT_EQ(native->MixpanelId(), "");
    EXPECT_NO_THROW(native->MixpanelEvent("x"));
    // The camera entry is still listed, with false as its value, so a failed call does not shorten
    // the feature list.
    EXPECT_EQ(native->PlatformFeatures()["Has Camera"], "false");
}

TEST_F(NativeTest, AnalyticsCallsAndTheWebView) {
    PelkBiz::Native* native = Bridge();
    ASSERT_NE(native, nullptr);
    Engine::NativePlugins& plugins = Engine::NativePlugins::Get();
    const char* mixpanel = PelkBiz::Native::MixpanelClass;

    const PelkBiz::AnalyticsEventInfo none;
    native->MixpanelEvent("Tap");
    // A pointer to an empty set counts the same as no pointer: both calls use the method without
    // properties, hence the count of 2.
    native->MixpanelEvent("Tap", &none);
    EXPECT_EQ(plugins.CountCalls(mixpanel, "trackEvent"), 2u);
    const PelkBiz::AnalyticsEventInfo some{{"Zone", "sea"}, {"Altitude", 2.5f}, {"Count", 3}};
    native->MixpanelEvent("Tap", &some);
    EXPECT_EQ(plugins.CountCalls(mixpanel, "trackEventWithProperties"), 1u);
    // Properties go out as one JSON text in the order they were given, with 2.5 and 3 as numbers
    // and not as quoted text.
    EXPECT_EQ(LastArgs(mixpanel, "trackEventWithProperties"),
              (std::vector<std::string>{"\"Tap\"", R"("{"Zone":"sea","Altitude":2.5,"Count":3}")"}));
    native->SetMixpanelProperties(some);
    EXPECT_EQ(LastArgs(mixpanel, "registerSuperProperties"),
              std::vector<std::string>{R"("{"Zone":"sea","Altitude":2.5,"Count":3}")"});
    native->SetMixpanelId("device-1");
    // The identity set here is read back through the plug-in, which answers an empty text until
    // one has been set.
    EXPECT_EQ(native->MixpanelId(), "device-1");
    native->SetMixpanelToken("secret");
    EXPECT_EQ(LastArgs(mixpanel, "initializeMixPanelWithToken").size(), 2u);
    native->MixpanelTimeEvent("Flight");
    native->MixpanelArchiveEvents();
    EXPECT_EQ(plugins.CountCalls(mixpanel, "timeEvent"), 1u);
    EXPECT_EQ(plugins.CountCalls(mixpanel, "archiveEvents"), 1u);

    // The flag is read back after each switch, since it starts as false and a check after
    // disabling alone would prove nothing.
    native->EnableDebugMode();
    EXPECT_TRUE(native->IsDebuggingEnabled());
    native->DisableDebugMode();
    EXPECT_FALSE(native->IsDebuggingEnabled());

    // Opened twice with different addresses to show that the second call loads into the existing
    // view: the state below holds the later one.
    native->OpenWebView("https://parents.test/view");
    native->OpenWebView("https://parents.test/other");
    std::shared_ptr<Engine::NativeObject> view = native->AndroidPromoWebView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->State()["url"].AsString(), "https://parents.test/other");
    EXPECT_EQ(native->AndroidPromoWebView(), view) << "one web view, kept";
    EXPECT_TRUE(native->AndroidPromoWebViewAsync());

    // Opening pages does not make the promo view ready. That takes the preload below, which on the
    // desktop has its effect at once.
    EXPECT_FALSE(native->PromoWebViewReady());
    native->PreLoadPromoWebView();
    EXPECT_TRUE(native->PromoWebViewReady());
    // Ready does not mean visible: after two opens and a preload the desktop still reports no web
    // view on screen.
    EXPECT_FALSE(native->isWebViewVisible());
}

} // namespace
