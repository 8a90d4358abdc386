/*
 * Collects the properties that go with analytics events and sends each event by one of two routes,
 * the native plug-in or the HTTP client. Tracking calls pass a gate that refuses them while
 * analytics is off and, on the first one let through, starts the configuration routine. That
 * routine hands token, id and properties to the route in use, and does so again when a service
 * that was still loading has finished. The property map is shared state: device rows are filled in
 * once, service rows are renewed at each read, and SetProperty writes into the same map.
 */
#include "src/biz/Analytics.h"

#include "src/biz/AnalyticsOptions.h"
#include "src/biz/Controller.h"
#include "src/biz/Mixpanel.h"
#include "src/biz/MixpanelConstants.h"
#include "src/biz/MixpanelCrashReporter.h"
#include "src/biz/Native.h"
#include "src/biz/Service.h"
#include "src/biz/Version.h"
#include "src/platform/PlatformExtensions.h"
#include "src/platform/PlatformUtil.h"
#include "src/platform/ProductInfo.h"

#include "engine/core/Ref.h"
#include "engine/data/Reflect.h"
#include "engine/input/Screen.h"
#include "engine/routine/NextFrame.h"

#include <nlohmann/json.hpp>

ENGINE_TYPE(PelkBiz::Analytics, "PelkBiz.Analytics") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

Engine::Asset<AnalyticsOptions> Analytics::Options() {
    return Controller::AnalyticsOptions();
}

PelkBiz::Native* Analytics::Native() const {
    Controller* controller = Controller::Instance();
    return controller ? controller->Native() : nullptr;
}

PelkBiz::Service* Analytics::Service() const {
    Controller* controller = Controller::Instance();
    return controller ? controller->Service() : nullptr;
}

std::string Analytics::MixpanelToken() {
    Engine::Asset<AnalyticsOptions> options = Options();
    if (!options) return {};
    switch (options->Mode()) {
        case AnalyticsMode::Production:
            return MixpanelConstants::TokenRelease();
        case AnalyticsMode::Development:
            return MixpanelConstants::TokenDebug();
        case AnalyticsMode::Disabled:
            break;
    }
    return {};
}

std::string Analytics::MixpanelId() const {
    PelkBiz::Native* native = Native();
    return native ? native->VendorId() : std::string();
}

void Analytics::AddDeviceBlock() {
    PelkBiz::Native* native = Native();
    Engine::Asset<PelkPlatform::ProductInfo> product =
        PelkPlatform::PlatformUtil::GetSettings<PelkPlatform::ProductInfo>();
    const std::string platform = PelkPlatform::PlatformExtensions::Name(PelkPlatform::PlatformUtil::ActivePlatform());
    AnalyticsEventInfo& props = m_MixpanelProps;
    // The two names are joined without a separator: "Foo" and "Bar" give "FooBar". Without product
    // info the platform is left out.
    props["App Name"] = product ? product->AnalyticsName() + platform : std::string("Unknown");
    if (native) {
        props["App Id"] = native->BundleId();
        props["Url Scheme"] = native->UrlScheme();
        props["Internet Connection Type"] = native->InternetConnectionType();
        props["Language Code"] = native->Language();
        props["Locale"] = native->Locale();
        props["Platform"] = PelkPlatform::PlatformExtensions::Name(native->Platform());
        props["Device Country Code"] = native->Region();
        for (const auto& [feature, flag] : native->PlatformFeatures())
            props[feature] = flag;
        props["Screen Density"] = native->ScreenDensity();
        props["Screen Orientation"] = Native::ScreenOrientationName(native->ScreenOrientation());
        props["Screen Height px"] = native->ScreenHeight();
        props["Screen Width px"] = native->ScreenWidth();
        props["Timezone"] = native->TimeZone();
        props["Bundle Version"] = native->BundleVersion();
        props["Bundle Version Code"] = native->BundleVersionCode();
    } else {
        // Without the bridge only what the engine itself knows: the device's own rows need the plug-ins.
        props["Platform"] = platform;
        props["Screen Density"] = Engine::Screen::Dpi();
        props["Screen Orientation"] = Native::ScreenOrientationName(Engine::Screen::Orientation());
        props["Screen Height px"] = Engine::Screen::Height();
        props["Screen Width px"] = Engine::Screen::Width();
    }
    props["X-Promo SDK Version"] = Version::Current;
}

const AnalyticsEventInfo& Analytics::MixpanelProperties() {
    // AddDeviceBlock writes App Name with or without the bridge, so this key serves as the mark
    // that the block has been built.
    if (m_MixpanelProps.find("App Name") == m_MixpanelProps.end()) AddDeviceBlock();
    PelkBiz::Service* service = Service();
    if (service && service->ConfigData()) {
        const ServiceConfigData& config = *service->ConfigData();
        // Rebuilt from an empty array at each read, so names do not pile up and an app no longer
        // reported as installed drops out. Without the bridge the row is still written, as an
        // empty list.
        nlohmann::json installed = nlohmann::json::array();
        if (PelkBiz::Native* native = Native())
            for (const App& app : native->CheckAppsAvailability(config.Apps))
                if (app.Installed) installed.push_back(app.Name);
        m_MixpanelProps["X-Promo Server Version"] = config.WebServiceVersion;
        m_MixpanelProps["Installed Apps"] = std::move(installed);
    }
    return m_MixpanelProps;
}

bool Analytics::NativeRoute() const {
    PelkBiz::Native* native = Native();
    // A bridge alone is not enough: without the plug-in behind it, events take the HTTP client.
    // ConfigureMixpanel makes the same test, so the token reaches the route the events use.
    return native && native->HasMixpanel();
}

bool Analytics::Gate() {
    Engine::Asset<AnalyticsOptions> options = Options();
    // Refusing leaves the launch flag unset, so analytics switched on later in the run still gets
    // configured by its first call.
    if (!options || options->Mode() == AnalyticsMode::Disabled) return false;
    if (!m_ConfigurationLaunched) {
        m_ConfigurationLaunched = true;
        StartRoutine(ConfigureMixpanelAsync());
        m_MixpanelInitialized = true;
    }
    return true;
}

void Analytics::TrackEvent(const std::string& eventName, const AnalyticsEventInfo& eventInfo) {
    if (!Gate()) return;
    if (NativeRoute())
        Native()->MixpanelEvent(eventName, &eventInfo);
    else
        Mixpanel::SendEvent(eventName, &eventInfo);
}

void Analytics::ArchiveEvents() {
    // Gate stands first in the test, so an archive call can launch the configuration even when the
    // HTTP route then ignores it.
    if (Gate() && NativeRoute()) Native()->MixpanelArchiveEvents();
}

void Analytics::TimeEvent(const std::string& eventName) {
    if (Gate() && NativeRoute()) Native()->MixpanelTimeEvent(eventName);
}

void Analytics::SaveEventInfoToNative(const std::string& eventName, const AnalyticsEventInfo& eventInfo) {
    if (Gate() && NativeRoute()) Native()->SaveEventInfo(eventName, eventInfo);
}

void Analytics::SetProperty(const std::string& key, nlohmann::json value) {
    m_MixpanelProps[key] = std::move(value);
    // A disabled analytics keeps the value but reaches neither the plug-in nor the client.
    Engine::Asset<AnalyticsOptions> options = Options();
    if (options && options->Mode() != AnalyticsMode::Disabled) ConfigureMixpanel();
}

Engine::Routine Analytics::ConfigureMixpanelAsync() {
    // Held as a Ref because the wait below spans frames, and the service is tested again after
    // each one.
    Engine::Ref<PelkBiz::Service> service = Service();
    if (!service) co_return;
    // Read before the first push: if loading ends during that push, the second one still happens
    // and picks up the service rows.
    const bool loaded = service->IsLoaded();
    ConfigureMixpanel();
    if (loaded) co_return;
    while (service && !service->IsLoaded())
        co_await Engine::NextFrame();
    if (service) ConfigureMixpanel();
}

void Analytics::ConfigureMixpanel() {
    PelkBiz::Native* native = Native();
    if (native && native->HasMixpanel()) {
        // Token, id and crash reporter are set up once, though this method runs again for later
        // pushes. The reporter comes after the token and id because starting it can replay a crash
        // event, which goes out under them.
        if (!m_MixpanelNativeInitialized) {
            native->SetMixpanelToken(MixpanelToken());
            native->SetMixpanelId(MixpanelId());
            MixpanelCrashReporter::Initialize();
            m_MixpanelNativeInitialized = true;
        }
        native->SetMixpanelProperties(MixpanelProperties());
        return;
    }
    Mixpanel::Token = MixpanelToken();
    Mixpanel::DistinctID = MixpanelId();
    // Emptied and refilled so that no row from an earlier push stays behind.
    Mixpanel::SuperProperties.clear();
    if (native) {
        Mixpanel::SuperProperties["$model"] = native->DeviceModel();
        Mixpanel::SuperProperties["mp_device_model"] = native->DeviceModel();
        Mixpanel::SuperProperties["$os"] = "Android";
    }
    // Copied last, so a row of the map wins over a device row with the same key.
    for (const auto& [key, value] : MixpanelProperties())
        Mixpanel::SuperProperties[key] = value;
}

} // namespace PelkBiz
