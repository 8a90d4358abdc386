/*
 * Drives the cross-promotion service through its two requests: the app list first, then the
 * promotion, whose body carries the apps from the first answer. A loopback server gives each path
 * the answer a test has set and keeps the requests in order of arrival, so tests can check what
 * was sent as well as what was made of the answer. LoadAndWait() runs one load to its end and
 * counts its events; a finished service has to be cleared before it loads again. Further tests
 * cover the choice of addresses by mode, the allowed image addresses, aborting, and waiting for
 * the game's own data.
 */
#include "BizTest.h"
#include "LoopbackServer.h"

#include "src/biz/BizUtil.h"
#include "src/biz/Controller.h"
#include "src/biz/Facade.h"
#include "src/biz/Service.h"
#include "src/biz/ServiceDebug.h"
#include "src/biz/ServiceOptions.h"

#include "engine/core/ScopedConnection.h"
#include "engine/core/Time.h"
#include "engine/data/StoredSettings.h"
#include "engine/text/Base64.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

using PelkBiz::Service;
using PelkBiz::ServiceState;

// The cross-promotion service on loopback, named by the development addresses: each path answers the status
// and body set by the test and keeps the requests it got.
class ServiceTest : public Support::BizTest {
public:
    // One request as the server received it, copied so that it outlives the connection.
    struct Seen {
        std::string path, body, contentType;
    };
    // A path for which nothing was set gets these defaults: status 200 with an empty body.
    struct Answer {
        int status = 200;
        std::string body;
    };

    void SetUp() override {
        BizTest::SetUp();
        for (const char* path : {"/appList", "/api/titleTile"})
            m_Server.Server().Post(path, [this](const httplib::Request& request, httplib::Response& response) {
                // Holds the answer back while a test has set m_Block. It waits outside the mutex,
                // so the test can still call Set() and SeenRequests(), and it gives up when the
                // server stops, so that stopping does not hang. A held request is recorded only
                // after its release.
                while (m_Block && !m_Server.Stopping())
                    m_Server.Wait(5);
                std::lock_guard lock(m_Mutex);
                m_Seen.push_back({request.path, request.body, request.get_header_value("content-type")});
                // Both paths share this handler; the path of the request picks the answer.
                const Answer& answer = m_Answers[request.path];
                response.status = answer.status;
                response.set_content(answer.body, "application/json");
                response.set_header("Connection", "close");
            });
        // The server has to run before its addresses are stored, because they contain its port.
        m_Server.Start();
        DefaultAnswers();
        PelkBiz::ServiceDebug::SetConfigUrl(m_Server.Url("/appList"));
        PelkBiz::ServiceDebug::SetPromoUrl(m_Server.Url("/api/titleTile"));
        WriteOverlay(R"({"name": "Native", "components": [{"type": "PelkBiz.Native"}]},
                        {"name": "Service", "components": [{"type": "PelkBiz.Service"}]})");
        WriteMode("Development");
    }
    // Releases waiting handlers and stops the server first, so that none of them is still using
    // the fixture while the rest is taken down.
    void TearDown() override {
        m_Block = false;
        m_Server.Stop();
        BizTest::TearDown();
    }

    // A pair of answers with which a load completes. The installed flags are the opposite of what
    // the device reports in these tests, so the request that follows shows whose view counts.
    void DefaultAnswers() {
        Set("/appList", 200,
            R"({"apps":[{"bundle_id":"com.tovrel.aerivo","name":"Aerivo","installed":false,)"
            R"("url_scheme":"aerivo","company_name":"Pelk Pelk"},{"bundle_id":"com.tovrel.kite",)"
            R"("name":"Kite","installed":true,"url_scheme":"kite","company_name":"Pelk Pelk"}],)"
            R"("web_service_version":3})");
        Set("/api/titleTile", 200, PromoAnswer("https://promo.test/tile.png"));
    }

    // The address is pasted in without escaping, so it must not contain quotes or backslashes.
    static std::string PromoAnswer(const std::string& imageUrl) {
        return R"({"image_url":")" + imageUrl +
               R"(","page_url":"https://promo.test/page","campaign_id":"c1","campaign_name":"Spring","promo_id":"p1"})";
    }
    // Changes the options of the running overlay, whereas WriteMode() writes the definition they
    // are read from and therefore belongs before the overlay is first used.
    static void SetMode(PelkBiz::ServiceMode mode) { PelkBiz::Controller::ServiceOptions()->SetMode(mode); }
    void WriteMode(const std::string& mode) {
        WritePlatform(R"({"type": "PelkBiz.ServiceOptions", "id": 4, "fields": {"m_Mode": ")" + mode + "\"}}");
    }
    void Set(const std::string& path, int status, std::string body) {
        std::lock_guard lock(m_Mutex);
        m_Answers[path] = {status, std::move(body)};
    }
    // Returns a copy made under the lock, so a test can walk through it while the server goes on
    // receiving.
    std::vector<Seen> SeenRequests() {
        std::lock_guard lock(m_Mutex);
        return m_Seen;
    }
    Service* TheService() {
        PelkBiz::Controller* controller = PelkBiz::Controller::Instance();
        return controller ? controller->Service() : nullptr;
    }
    // Loads and steps until the load ends; the number of OnComplete and OnError raised.
    std::pair<int, int> LoadAndWait(Service* service) {
        int complete = 0, error = 0;
        const Engine::ScopedConnection completed = service->OnComplete().Add([&](Service*) { ++complete; });
        const Engine::ScopedConnection failed = service->OnError().Add([&](Service*) { ++error; });
        service->Load();
        EXPECT_TRUE(StepUntil([&] { return complete + error > 0; }));
        return {complete, error};
    }

    Support::LoopbackServer m_Server;
    std::mutex m_Mutex;
    std::map<std::string, Answer> m_Answers;
    std::vector<Seen> m_Seen;
    // Atomic because the handlers poll it without taking the mutex.
    std::atomic<bool> m_Block{false};
};

TEST_F(ServiceTest, ADisabledServiceAsksNothing) {
    // The layer's settings name no servers.
    using PelkBiz::ServiceMode;
    // SetUp() has stored a working address, and only Development reads it, so only that case has
    // to blank it. Staging and Production fail although the address is there, which shows that
    // they look at the settings alone.
    const struct {
        ServiceMode mode;
        bool emptyStoredAddress;
    } cases[] = {{ServiceMode::Disabled, false},
                 {ServiceMode::Development, true},
                 {ServiceMode::Staging, false},
                 {ServiceMode::Production, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SetMode(c.mode);
        if (c.emptyStoredAddress) PelkBiz::ServiceDebug::SetConfigUrl("");
        Service* service = TheService();
        ASSERT_NE(service, nullptr);
        service->Clear();
        // Having no address is reported as an error through the usual event, so a caller waiting
        // for the end of the load is not left hanging.
        EXPECT_EQ(LoadAndWait(service), std::make_pair(0, 1));
        EXPECT_EQ(service->State(), ServiceState::Error);
        EXPECT_EQ(service->Error(), "Url is null -> Disabling the service.");
        EXPECT_EQ(service->Timestamp(), 0.0f);
        // Puts the address back, so that each of the cases starts with one stored.
        PelkBiz::ServiceDebug::SetConfigUrl(m_Server.Url("/appList"));
    }
    EXPECT_TRUE(SeenRequests().empty());
}

TEST_F(ServiceTest, WithoutOptionsTheServiceIsDisabled) {
    // Replaces the options SetUp() wrote, and does so before TheService() first brings up the
    // overlay.
    WritePlatform("");
    Service* service = TheService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Mode(), PelkBiz::ServiceMode::Disabled);
    EXPECT_EQ(service->ConfigUrl(), "");
}

TEST_F(ServiceTest, AddressesByMode) {
    WriteBizSettings(
        R"("m_ServiceStagingHost": "https://staging.test", "m_ServiceProductionHost": "https://promo.test")");
    Service* service = TheService();
    ASSERT_NE(service, nullptr);
    // The addresses stored by SetUp() would take precedence in Development; with them gone the
    // built-in ones appear.
    Engine::StoredSettings::DeleteKey(PelkBiz::ServiceDebug::playerPrefsConfigUrl);
    Engine::StoredSettings::DeleteKey(PelkBiz::ServiceDebug::playerPrefsPromoUrl);
    using PelkBiz::ServiceMode;
    // In Development the app list sits directly under the host, while Staging and Production have
    // both paths under /api.
    const struct {
        ServiceMode mode;
        const char* config;
        const char* promo;
    } cases[] = {
        {ServiceMode::Development, "https://127.0.0.1:8000/appList", "https://127.0.0.1:8000/api/titleTile"},
        {ServiceMode::Staging, "https://staging.test/api/appList", "https://staging.test/api/titleTile"},
        {ServiceMode::Production, "https://promo.test/api/appList", "https://promo.test/api/titleTile"},
        {ServiceMode::Disabled, "", ""},
    };
    for (const auto& c : cases) {
        // The service is the same object throughout, so the addresses follow the current mode and
        // are not fixed when the service is created.
        SetMode(c.mode);
        EXPECT_EQ(service->ConfigUrl(), c.config) << static_cast<int>(c.mode);
        EXPECT_EQ(service->PromoUrl(), c.promo) << static_cast<int>(c.mode);
    }
}

TEST_F(ServiceTest, ALoadSendsBothRequestsAndCompletes) {
    // The web client's preferences are kept as Base64 of a JSON text. GradeLevel has to arrive in
    // the request as grade_level, which is checked further down.
    Engine::StoredSettings::SetString(PelkBiz::BizUtil::WebClientPreferencesKey,
                                      Engine::Base64::Encode(R"({"GradeLevel":"2"})"));
    Service* service = TheService();
    ASSERT_NE(service, nullptr);
    // Starts at a value no timestamp takes, so the comparison below fails if the handler never
    // ran.
    float completedAt = -1;
    service->OnComplete().Add([&](Service* s) {
        EXPECT_EQ(s, service);
        completedAt = Engine::Time::RealtimeSinceStartup();
    });
    EXPECT_EQ(LoadAndWait(service), std::make_pair(1, 0));
    EXPECT_EQ(service->State(), ServiceState::Complete);
    EXPECT_EQ(service->Error(), "");
    EXPECT_EQ(service->Timestamp(), completedAt);
    EXPECT_GT(service->Timestamp(), 0.0f);

    const std::vector<Seen> seen = SeenRequests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/appList");
    // Compared as text, so the order of the two members counts as well.
    EXPECT_EQ(seen[0].body, R"({"platform":"GooglePlay","pelkbiz_sdk_version":5})");
    EXPECT_EQ(seen[1].path, "/api/titleTile");
    for (const Seen& request : seen)
        EXPECT_EQ(request.contentType, "application/json");

    // Parsed into the ordered variant so that the keys come out as they were sent; the list below
    // fixes their order as well as their names.
    const nlohmann::ordered_json body = nlohmann::ordered_json::parse(seen[1].body);
    std::vector<std::string> keys;
    for (const auto& [key, value] : body.items())
        keys.push_back(key);
    const std::vector<std::string> expected = {"total_memory",
                                               "bundle_id",
                                               "bundle_version",
                                               "bundle_version_code",
                                               "apps",
                                               "preferences",
                                               "internet_connection_type",
                                               "language",
                                               "locale",
                                               "operating_system",
                                               "operating_system_version",
                                               "platform",
                                               "platform_features",
                                               "region",
                                               "screen_density",
                                               "screen_orientation",
                                               "screen_height",
                                               "screen_width",
                                               "screen_adjusted_height",
                                               "screen_adjusted_width",
                                               "time_zone",
                                               "url_scheme",
                                               "vendor_id",
                                               "company_name",
                                               "pelkbiz_sdk_version",
                                               "app_data",
                                               "android_device_architecture"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(body["app_data"], "");
    EXPECT_EQ(body["company_name"], "Pelk Pelk");
    EXPECT_EQ(body["operating_system"], "Android");
    EXPECT_EQ(body["platform"], "GooglePlay");
    EXPECT_EQ(body["pelkbiz_sdk_version"], 5);
    EXPECT_EQ(body["url_scheme"], body["bundle_id"]);
    EXPECT_EQ(body["preferences"], nlohmann::ordered_json::parse(R"({"grade_level":"2"})"));
    // The flags are sent as the texts "false" and not as JSON booleans, and the space inside two
    // of the names is part of the key.
    EXPECT_EQ(
        body["platform_features"],
        nlohmann::ordered_json::parse(R"({"accelerometer":"false","gyroscope":"false",)"
                                      R"("location _service":"false","vibration":"false","has _camera":"false"})"));
    // The app list travels as a string that itself contains JSON, so it needs a second parse.
    ASSERT_TRUE(body["apps"].is_string());
    const nlohmann::ordered_json apps = nlohmann::ordered_json::parse(body["apps"].get<std::string>());
    ASSERT_EQ(apps.size(), 2u);
    // The server said false for the first app and true for the second; the request carries the
    // reverse, because the device's own finding replaces the server's flag.
    EXPECT_EQ(apps[0]["installed"], true) << "the device's own app, matched by the bridge";
    EXPECT_EQ(apps[1]["installed"], false);
    EXPECT_EQ(apps[1]["url_scheme"], "kite");

    ASSERT_TRUE(service->ConfigData());
    EXPECT_EQ(service->ConfigData()->WebServiceVersion, 3);
    ASSERT_TRUE(service->PromoData());
    EXPECT_EQ(service->PromoData()->ImageUrl, "https://promo.test/tile.png");
    EXPECT_EQ(service->PromoData()->CampaignName, "Spring");
    EXPECT_EQ(service->PromoData()->PromoId, "p1");

    // A finished service loads again only once cleared.
    service->Load();
    // A few frames in which a wrongly started load would have time to send something.
    Step(5);
    EXPECT_EQ(SeenRequests().size(), 2u);
    service->Clear();
    EXPECT_EQ(service->State(), ServiceState::Unknown);
    EXPECT_FALSE(service->PromoData());
    EXPECT_EQ(service->Timestamp(), 0.0f);
    EXPECT_EQ(LoadAndWait(service), std::make_pair(1, 0));
    // Two requests for each of the two completed loads; the Load() without Clear() added none.
    EXPECT_EQ(SeenRequests().size(), 4u);
}

TEST_F(ServiceTest, FailuresEndAsErrors) {
    // One byte more than the service accepts.
    const std::string big(Service::MaxAnswerBytes + 1, ' ');
    // Download errors list the response headers in the middle, which a test cannot know, so only
    // the beginning and the end are given. An empty errorEnd leaves the end unchecked. The
    // promotion cases cover an HTTP error, either required address missing, and valid JSON that is
    // not an object.
    const struct {
        const char* path;
        int status;
        std::string body;
        std::string errorStart;
        std::string errorEnd;
    } cases[] = {
        {"/appList", 500, "oops", "Could not download config data.\n-> Response Header: {\n",
         "}\n\n->Actual Error: HTTP error 500 Internal Server Error\nResponse Text: oops"},
        {"/appList", 200, "not json", "Could not parse config data: ", ""},
        {"/appList", 200, "[1,2]", "Could not parse config data: ", ""},
        {"/appList", 200, big, "Could not download config data.\n-> Response Header: ",
         "->Actual Error: Answer exceeds the size limit\nResponse Text: no response text"},
        {"/api/titleTile", 404, "", "Could not download promo data.\n-> Response Header: {\n",
         "}\n\n-> Actual Error: HTTP error 404 Not Found\nResponse Text: no response text"},
        {"/api/titleTile", 200, R"({"page_url":"https://promo.test/page"})", "Could not parse promo data: no image_url",
         ""},
        {"/api/titleTile", 200, R"({"image_url":"https://promo.test/a.png"})",
         "Could not parse promo data: no page_url", ""},
        {"/api/titleTile", 200, "7", "Could not parse promo data: the answer is not a JSON object", ""},
    };
    Service* service = TheService();
    ASSERT_NE(service, nullptr);
    for (const auto& c : cases) {
        // Cuts the body short, or the oversized case would fill the test output.
        SCOPED_TRACE(std::string(c.path) + " " + c.body.substr(0, 20));
        // Resets both paths first, so that the failure of the previous case does not carry over
        // and only the path under test is wrong.
        DefaultAnswers();
        Set(c.path, c.status, c.body);
        service->Clear();
        EXPECT_EQ(LoadAndWait(service), std::make_pair(0, 1));
        EXPECT_EQ(service->State(), ServiceState::Error);
        EXPECT_EQ(service->Timestamp(), 0.0f);
        // Matches at position 0 only, so this asks whether the error begins with the expected
        // text.
        EXPECT_EQ(service->Error().rfind(c.errorStart, 0), 0u) << service->Error();
        if (!c.errorEnd.empty()) {
            // The length is compared first because the subtraction is unsigned: with a shorter
            // error it would wrap to a huge position, and compare() would throw.
            EXPECT_TRUE(service->Error().size() >= c.errorEnd.size() &&
                        service->Error().compare(service->Error().size() - c.errorEnd.size(), std::string::npos,
                                                 c.errorEnd) == 0)
                << service->Error();
        }
    }
}

TEST_F(ServiceTest, PromotionAddressesMustBeSafe) {
    const std::string packaged = Service::StreamingAssetsPath();
    // Https may name an outside host, plain http only this machine, and the placeholder only a
    // path that does not climb out of the packaged folder. Other schemes, relative names, an https
    // address without a host and one with a space in its host are refused.
    const struct {
        std::string imageUrl;
        bool accepted;
    } cases[] = {
        {"https://promo.test/tile.png", true},
        {m_Server.Url("/tile.png"), true},
        {"http://localhost:9/tile.png", true},
        {"%streamingAssetsPath%/Promo/tile.png", true},
        {"http://promo.test/tile.png", false},
        {"https:///tile.png", false},
        {"https://promo .test/tile.png", false},
        {"http://127.0.0.1@evil.test/tile.png", false},
        {"http://localhost.evil.test/tile.png", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"tile.png", false},
        {"%streamingAssetsPath%/../secret.png", false},
        {"", false},
    };
    Service* service = TheService();
    ASSERT_NE(service, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.imageUrl);
        Set("/api/titleTile", 200, PromoAnswer(c.imageUrl));
        service->Clear();
        // The counts are ignored because either outcome is possible; the state or the error
        // decides below.
        LoadAndWait(service);
        if (c.accepted) {
            EXPECT_EQ(service->State(), ServiceState::Complete) << service->Error();
            ASSERT_TRUE(service->PromoData());
            // An accepted packaged address is stored with the placeholder already replaced by the
            // real folder.
            EXPECT_EQ(service->PromoData()->ImageUrl.find("%streamingAssetsPath%"), std::string::npos);
        } else {
            EXPECT_EQ(service->Error(), "Could not parse promo data: image_url is not an allowed address");
            EXPECT_FALSE(service->PromoData());
        }
    }
    // The replaced form has to pass too, not just the one with the placeholder.
    EXPECT_EQ(Service::IsAllowedAddress(packaged + "/Promo/tile.png"), true);
}

// Addresses dressed up to pass for an allowed host are judged by the host the transfer library reads: user
// information, ports, IPv6 literals, percent-encoded hosts, mixed case, trailing dots and backslashes.
TEST(ServiceAddressTest, TheParsedHostDecides) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"http://localhost:80@evil.test/tile.png", false},
        {"http://127.0.0.1:x@evil.test/p", false},
        {"http://127.0.0.1%2f@evil.test/p", false},
        {"http://user:pw@127.0.0.1/p", true},
        {"https://localhost:80@evil.test/tile.png", true}, // https may go to any host
        {"http://127.0.0.1:8000/tile.png", true},
        {"http://127.0.0.1:99999/tile.png", false},
        {"http://[::1]:8000/tile.png", false},
        {"http://[::ffff:127.0.0.1]/tile.png", false},
        {"http://%6c%6fcalhost/tile.png", true},
        {"http://%65vil.test/tile.png", false},
        {"HTTP://LocalHost/tile.png", true},
        {"http://LOCALHOST.EVIL.TEST/tile.png", false},
        {"http://localhost./tile.png", false},
        {"http://127.0.0.1./tile.png", false},
        {"http://evil.test\\@127.0.0.1/tile.png", false},
        {"http://127.0.0.1\\@evil.test/tile.png", false},
        {"http://localhost.evil.test/tile.png", false},
        {"http://2130706433/tile.png", true}, // 127.0.0.1 written as one number
        {"http:/127.0.0.1/tile.png", false},
        {"https:///tile.png", false},
        {"https://[::1]:8000/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Service::IsAllowedAddress(c.url), c.allowed) << c.url;
}

TEST_F(ServiceTest, ClearAbortsARunningLoad) {
    // Set before loading, so that the first request is held at the server and the load cannot end
    // by itself.
    m_Block = true;
    Service* service = TheService();
    ASSERT_NE(service, nullptr);
    int ended = 0;
    service->OnComplete().Add([&](Service*) { ++ended; });
    service->OnError().Add([&](Service*) { ++ended; });
    service->Load();
    Step(3);
    EXPECT_EQ(service->State(), ServiceState::Loading);
    // A second Load() during a load is harmless: the one Clear() that follows still ends
    // everything.
    service->Load();
    service->Clear();
    EXPECT_EQ(service->State(), ServiceState::Unknown);
    // Released only after Clear(). The late answer then has twenty frames to come in, and it must
    // neither raise an event nor change the state or the error.
    m_Block = false;
    Step(20);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(service->State(), ServiceState::Unknown);
    EXPECT_EQ(service->Error(), "");
}

TEST_F(ServiceTest, TheAppDataSupplierIsWaitedFor) {
    PelkBiz::Service::AppDataCompletion completion;
    // Keeps the completion instead of calling it, so the test decides when the data arrives.
    PelkBiz::Facade::SetFetchAppDataDelegate([&](PelkBiz::Service::AppDataCompletion done) { completion = done; });
    // A second supplier is refused with an error and the first stays; the completion arriving
    // further down proves it.
    PelkBiz::Facade::SetFetchAppDataDelegate([](PelkBiz::Service::AppDataCompletion) {});
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "[Facade.FetchAppDataDelegate] FetchAppDataDelegate has already been "
                                                "assigned with a delegate and you are trying to assign another one!"),
              1u);
    Service* service = TheService();
    ASSERT_NE(service, nullptr);
    service->Load();
    Step(30);
    EXPECT_EQ(service->State(), ServiceState::Loading);
    // Not even the app list is requested before the supplier has answered, although only the
    // second request carries its data.
    EXPECT_TRUE(SeenRequests().empty());
    ASSERT_TRUE(completion);
    bool complete = false;
    // Connected before the completion is called, so the end of the load cannot be missed.
    service->OnComplete().Add([&](Service*) { complete = true; });
    completion(nlohmann::json::parse(R"({"level":4})"));
    ASSERT_TRUE(StepUntil([&] { return complete; }));
    EXPECT_EQ(service->State(), ServiceState::Complete) << service->Error();
    // The last request is the one for the promotion. The supplier's data appears in it as a nested
    // object, unlike the app list, which is sent as a string.
    const nlohmann::json body = nlohmann::json::parse(SeenRequests().back().body);
    EXPECT_EQ(body["app_data"], nlohmann::json::parse(R"({"level":4})"));
    // Assigning null is accepted although a supplier is set, and removes it. The supplier refers
    // to a local of this test and is held statically, so it must be gone before the test returns.
    PelkBiz::Facade::SetFetchAppDataDelegate(nullptr);
    EXPECT_FALSE(PelkBiz::Facade::FetchAppDataDelegate());
}

} // namespace
