/*
 * Fetches the cross-promotion data with two JSON POST requests, one after the other. LoadRoutine
 * first waits for the app data if a supplier is set, then runs ConfigStep, whose list of apps
 * PromoStep checks against the device and sends along. ParsePromoAnswer turns the second answer
 * into data and refuses addresses that are not allowed. A step reports failure through Fail, and
 * the routine reads the state before going on. The supplier and the company name are static and
 * shared by all instances; the results belong to the instance and last until Clear.
 */
#include "src/biz/Service.h"

#include "src/biz/App.h"
#include "src/biz/BizSettings.h"
#include "src/biz/BizUtil.h"
#include "src/biz/Controller.h"
#include "src/biz/Native.h"
#include "src/biz/ServiceDebug.h"
#include "src/biz/ServiceOptions.h"
#include "src/biz/Version.h"
#include "src/platform/PlatformExtensions.h"
#include "src/platform/PlatformUtil.h"
#include "src/utils/JsonConvert.h"
#include "src/utils/JsonConvertStringExtensions.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/data/Files.h"
#include "engine/data/Reflect.h"
#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(PelkBiz::Service, "PelkBiz.Service") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

namespace {

using Json = nlohmann::ordered_json;
using PelkUtils::JsonConvert;
using PelkUtils::JsonConvertStringExtensions;

Service::FetchAppData s_FetchAppData;

// Puts the two mutable statics back to their initial values; Clear does not touch them, since they
// outlive a single load.
void ResetService() {
    s_FetchAppData = nullptr;
    Service::CompanyName.clear();
}

ENGINE_STATIC_RESET(ResetService);

// Writes the JSON on one line. Bytes that are not valid UTF-8 are replaced; with the library's
// default handler they would throw, and the steps build their bodies outside any try block.
std::string Compact(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string PlatformName() {
    return PelkPlatform::PlatformExtensions::Name(PelkPlatform::PlatformUtil::ActivePlatform());
}

// A dictionary of texts under the wire names of its keys.
template <class Dictionary> Json WireDictionary(const Dictionary& dictionary) {
    // If two keys turn into the same wire name, the later one overwrites the earlier.
    Json json = Json::object();
    for (const auto& [key, value] : dictionary)
        json[JsonConvertStringExtensions::PascalToUnderscoreCase(key)] = value;
    return json;
}

// An empty host gives "" and not the bare path "/api/appList", because ConfigStep takes an empty
// address as the sign that the service is disabled.
std::string OnHost(const std::string& host, const char* path) {
    return host.empty() ? std::string() : host + path;
}

// "{\n\t<name> = <value>\n...}\n", or "" without headers.
std::string HeadersText(const Engine::WebRequest& request) {
    if (request.ResponseHeaders().empty()) return {};
    std::string text = "{\n";
    for (const auto& [name, value] : request.ResponseHeaders())
        text += "\t" + name + " = " + value + "\n";
    return text + "}\n";
}

// The format's {0}, {1} and {2} take the headers, the error and the answer's text, in that order.
std::string DownloadError(const char* format, const Engine::WebRequest& request) {
    const std::string& body = request.Text();
    return Engine::Format(format, HeadersText(request), request.Error(), body.empty() ? "no response text" : body);
}

std::shared_ptr<Engine::WebRequest> JsonPost(const std::string& url, std::string body) {
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Create(url, "POST");
    request->SetUploadData(std::move(body));
    request->SetRequestHeader("content-type", "application/json");
    request->SetMaxResponseBytes(Service::MaxAnswerBytes);
    return request;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text
// does not loop: "a" to "aa" in "aba" replaces at 0, resumes at 2, replaces at 3 and ends with
// "aabaa". The searched text must not be empty, since it would be found again at each new position
// without end.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

ServicePromoData Service::ParsePromoAnswer(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the same exception as a wrong type.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) throw Engine::FormatException("the answer is not a JSON object");
    // The key is tested before it is read, because reading a missing key of a constant JSON object
    // is undefined.
    for (const char* key : {"image_url", "page_url"})
        if (!json.contains(key) || !json[key].is_string()) throw Engine::FormatException(std::string("no ") + key);
    ServicePromoData promo =
        JsonConvert::DeserializeObject<ServicePromoData>(text, JsonConvert::Settings::JsonToObject);
    // The token is replaced before the check, which compares against the real folder: with the
    // folder "/data", "%streamingAssetsPath%/a.png" becomes "/data/a.png" and can pass.
    ReplaceAll(promo.ImageUrl, Service::StreamingAssetsPathToken, Service::StreamingAssetsPath());
    ReplaceAll(promo.PageUrl, Service::StreamingAssetsPathToken, Service::StreamingAssetsPath());
    if (!Service::IsAllowedAddress(promo.ImageUrl))
        throw Engine::FormatException("image_url is not an allowed address");
    if (!Service::IsAllowedAddress(promo.PageUrl)) throw Engine::FormatException("page_url is not an allowed address");
    return promo;
}

// The reference is to the shared static itself, so a later set or reset shows through it.
const Service::FetchAppData& Service::FetchAppDataDelegate() {
    return s_FetchAppData;
}

void Service::SetFetchAppDataDelegate(FetchAppData supplier) {
    // To change suppliers, set an empty one first and then the new one.
    if (supplier && s_FetchAppData) {
        Engine::Log::Error("[Facade.FetchAppDataDelegate] FetchAppDataDelegate has already been assigned with a "
                           "delegate and you are trying to assign another one!");
        return;
    }
    s_FetchAppData = std::move(supplier);
}

ServiceMode Service::Mode() const {
    if (!Controller::Instance()) return ServiceMode::Disabled;
    Engine::Asset<ServiceOptions> options = Controller::ServiceOptions();
    return options ? options->Mode() : ServiceMode::Disabled;
}

std::string Service::ConfigUrl() const {
    const ServiceMode mode = Mode();
    // Development takes its address from ServiceDebug and does not consult the settings' host.
    if (mode == ServiceMode::Development) return ServiceDebug::ConfigUrl();
    return OnHost(BizSettings::Instance()->ServiceHost(mode), ConfigPath);
}

std::string Service::PromoUrl() const {
    const ServiceMode mode = Mode();
    if (mode == ServiceMode::Development) return ServiceDebug::PromoUrl();
    return OnHost(BizSettings::Instance()->ServiceHost(mode), PromoPath);
}

std::string Service::StreamingAssetsPath() {
    return Engine::Files::PackagedDataPath();
}

// A web address is decided by its host alone; text that does not parse, or has another scheme,
// goes on to the folder test.
bool Service::IsAllowedAddress(const std::string& url) {
    // The host the request would go to, as the transfer library reads it (never the user information).
    if (const std::optional<Engine::Url> address = Engine::Url::Parse(url);
        address && (address->IsHttps() || address->IsHttp())) {
        const std::string& host = address->Host();
        // The http host is compared whole, so "localhost.example" is refused.
        return address->IsHttps() ? !host.empty() : host == "127.0.0.1" || host == "localhost";
    }
    const std::string folder = StreamingAssetsPath();
    // Something must follow the slash: with the folder "/data", "/data/" has 6 characters and is
    // refused, while "/data/a" has 7 and passes. Two dots are refused anywhere, even inside a file
    // name such as "a..b.png".
    return !folder.empty() && url.size() > folder.size() + 1 && url.rfind(folder + "/", 0) == 0 &&
           url.find("..") == std::string::npos;
}

void Service::Load() {
    if (m_State != ServiceState::Unknown) return;
    StartRoutine(LoadRoutine());
}

void Service::Clear() {
    // Raised before the routines stop, so that a LoadRoutine resumed by a stopped step finds the
    // number changed and leaves without touching the state reset below.
    ++m_Generation;
    StopAllRoutines();
    m_AppData = nullptr;
    m_ConfigData.reset();
    m_PromoData.reset();
    m_Error.clear();
    m_State = ServiceState::Unknown;
    m_Timestamp = 0;
}

std::shared_ptr<Engine::WebRequest> Service::CreateWebRequest(const std::string& url,
                                                              const std::map<std::string, std::string>& form) {
    if (url.find("file:") != std::string::npos) return Engine::WebRequest::Get(url);
    // The pairs follow the map's order by name, with "&" before all but the first: a=1 and b=2
    // give "a=1&b=2". Names and values are escaped, so a "&" or "=" inside them does not split a
    // pair.
    std::string body;
    for (const auto& [name, value] : form)
        body += (body.empty() ? "" : "&") + Engine::WebRequest::EscapeURL(name) + "=" +
                Engine::WebRequest::EscapeURL(value);
    return Engine::WebRequest::Post(url, body, "application/x-www-form-urlencoded");
}

// Sets the text and the state only; LoadRoutine raises OnError once the step has returned.
void Service::Fail(std::string error) {
    m_Error = std::move(error);
    m_State = ServiceState::Error;
}

Engine::Routine Service::LoadRoutine() {
    // Taken before the first wait, so that it names the load this routine belongs to.
    const unsigned generation = m_Generation;
    m_State = ServiceState::Loading;
    m_Timestamp = 0;
    if (s_FetchAppData) {
        // Shared with the completion, which may run after this load has been cleared.
        struct Fetch {
            bool done = false;
            nlohmann::json data;
        };
        auto fetch = std::make_shared<Fetch>();
        s_FetchAppData([fetch](nlohmann::json data) {
            fetch->data = std::move(data);
            // Set after the data, because the loop below takes the data as soon as it sees this
            // flag.
            fetch->done = true;
        });
        // A supplier that answers at once costs no frame. One that never answers keeps the load in
        // Loading until Clear.
        while (!fetch->done)
            co_await Engine::NextFrame();
        m_AppData = std::move(fetch->data);
    }
    if (m_State != ServiceState::Error) co_await ConfigStep();
    // Clear leaves the state at Unknown, which is not Error, so without this test a cleared load
    // would go on to the promotion request.
    if (generation != m_Generation) co_return;
    if (m_State != ServiceState::Error) co_await PromoStep();
    if (generation != m_Generation) co_return;
    if (m_State == ServiceState::Error) {
        m_Timestamp = 0;
        m_OnError.Raise(this);
    } else {
        // State and timestamp are set before the event, so handlers already see the finished load.
        m_State = ServiceState::Complete;
        m_Timestamp = Engine::Time::RealtimeSinceStartup();
        m_OnComplete.Raise(this);
    }
}

// A mode without an address ends in Error with DisabledError, not in Complete, so listeners hear
// of it through OnError and IsLoaded turns true.
Engine::Routine Service::ConfigStep() {
    const std::string url = ConfigUrl();
    if (url.empty()) {
        Fail(DisabledError);
        co_return;
    }
    Json body = Json::object();
    body["platform"] = PlatformName();
    body["pelkbiz_sdk_version"] = Version::Current;
    std::shared_ptr<Engine::WebRequest> request = JsonPost(url, Compact(body));
    co_await request->Send();
    if (request->IsNetworkError() || request->IsHttpError()) {
        Fail(DownloadError("Could not download config data.\n-> Response Header: {0}\n->Actual Error: {1}\n"
                           "Response Text: {2}",
                           *request));
        co_return;
    }
    // An exception from the conversion becomes the Error state here, and the reset makes sure no
    // configuration is left behind.
    try {
        m_ConfigData =
            JsonConvert::DeserializeObject<ServiceConfigData>(request->Text(), JsonConvert::Settings::JsonToObject);
    } catch (const std::exception& error) {
        m_ConfigData.reset();
        Fail(std::string("Could not parse config data: ") + error.what());
    }
}

// Needs the controller's native bridge, which supplies most of the device values in the body;
// without it the step fails before anything is sent.
Engine::Routine Service::PromoStep() {
    const std::string url = PromoUrl();
    Controller* controller = Controller::Instance();
    const PelkBiz::Native* native = controller ? controller->Native() : nullptr;
    if (!native) {
        Fail("Could not download promo data: the overlay has no native bridge.");
        co_return;
    }
    // Makes the access below valid when there is no configuration; the list of apps is then empty.
    if (!m_ConfigData) m_ConfigData.emplace();
    // The checked list replaces the received one, so ConfigData shows the result of the device
    // check from here on.
    m_ConfigData->Apps = native->CheckAppsAvailability(m_ConfigData->Apps);

    Json body = Json::object();
    body["total_memory"] = native->TotalMemory();
    body["bundle_id"] = native->BundleId();
    body["bundle_version"] = native->BundleVersion();
    body["bundle_version_code"] = native->BundleVersionCode();
    body["apps"] = App::ListToJson(m_ConfigData->Apps);
    body["preferences"] = WireDictionary(BizUtil::WebClientPreferences());
    body["internet_connection_type"] = native->InternetConnectionType();
    body["language"] = native->Language();
    body["locale"] = native->Locale();
    body["operating_system"] = native->OperatingSystem();
    body["operating_system_version"] = native->OperatingSystemVersion();
    body["platform"] = PlatformName();
    body["platform_features"] = WireDictionary(native->PlatformFeatures());
    body["region"] = native->Region();
    body["screen_density"] = native->ScreenDensity();
    body["screen_orientation"] = Native::ScreenOrientationName(native->ScreenOrientation());
    body["screen_height"] = native->ScreenHeight();
    body["screen_width"] = native->ScreenWidth();
    body["screen_adjusted_height"] = native->ScreenAdjustedHeight();
    body["screen_adjusted_width"] = native->ScreenAdjustedWidth();
    body["time_zone"] = native->TimeZone();
    body["url_scheme"] = native->BundleId();
    body["vendor_id"] = native->VendorId();
    body["company_name"] = CompanyName.empty() ? std::string(CompanyNamePelkPelk) : CompanyName;
    body["pelkbiz_sdk_version"] = Version::Current;
    // Missing app data is sent as an empty text, not as a JSON null.
    body["app_data"] = m_AppData.is_null() ? Json("") : Json(m_AppData);
    body["android_device_architecture"] = native->AndroidDeviceArchitecture();

    std::shared_ptr<Engine::WebRequest> request = JsonPost(url, Compact(body));
    co_await request->Send();
    if (request->IsNetworkError() || request->IsHttpError()) {
        Fail(DownloadError("Could not download promo data.\n-> Response Header: {0}\n-> Actual Error: {1}\n"
                           "Response Text: {2}",
                           *request));
        co_return;
    }
    try {
        // Both malformed answers and refused addresses arrive as exceptions, so either one leaves
        // no promotion data and ends the load in Error.
        m_PromoData = ParsePromoAnswer(request->Text());
    } catch (const std::exception& error) {
        m_PromoData.reset();
        Fail(std::string("Could not parse promo data: ") + error.what());
    }
}

} // namespace PelkBiz
