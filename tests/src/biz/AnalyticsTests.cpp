/*
 * Tests how tracked events travel from Facade through the Analytics component to one of two ends:
 * the native Mixpanel plug-in when the overlay has a native bridge, or the HTTP client when it has
 * none. The first event triggers the setup, which pushes token, distinct id, any stored crash and
 * super properties ahead of the event itself. Plug-in calls are read back as text, while the HTTP
 * and cross-promotion tests run a loopback server that must be started before its address goes
 * into the settings. Mode, overlay and crash file are likewise written before the first event.
 */
#include "AnalyticsTest.h"
#include "LoopbackServer.h"

#include "src/biz/AbstractMixpanelCrashReporter.h"
#include "src/biz/Analytics.h"
#include "src/biz/Controller.h"
#include "src/biz/Facade.h"
#include "src/biz/Mixpanel.h"
#include "src/biz/MixpanelCrashReporter.h"
#include "src/biz/MixpanelCrashReporterMockPlatform.h"
#include "src/biz/Service.h"
#include "src/biz/ServiceDebug.h"

#include "engine/core/Application.h"
#include "engine/data/Files.h"
#include "engine/data/StoredSettings.h"
#include "engine/text/Base64.h"

#include <nlohmann/json.hpp>

#include <mutex>

namespace {

using PelkBiz::Facade;

// Extends the shared fixture of the same name, which leaves analytics in Development with a token
// and a native bridge. Tests that need another mode or overlay write theirs over it before they
// send anything.
class AnalyticsTest : public Support::AnalyticsTest {
public:
    static PelkBiz::Analytics* TheAnalytics() { return PelkBiz::Controller::Instance()->Analytics(); }
    // Tests plant a crash report at this path and expect the reporter to find and delete it there,
    // so the directory and the name must match those the reporter uses.
    static std::string CrashFile() {
        return Engine::Files::Combine(Engine::Application::PersistentDataPath(), "exception.txt");
    }
    // The super properties of the last push to the plug-in.
    static nlohmann::ordered_json LastPushedProperties() {
        // The ordered JSON type keeps the keys as they were sent, which the test of the row order
        // relies on.
        const std::vector<std::string> pushes = MixpanelCalls("registerSuperProperties");
        // Without a push the result is a JSON null, on which contains gives false and at throws,
        // so a test reading a value fails.
        if (pushes.empty()) return nullptr;
        const std::string& call = pushes.back();
        // registerSuperProperties("<json>"): the argument is the JSON text in quotes.
        const size_t open = call.find('"');
        // The JSON has quotes of its own, so the end is searched from the back. For
        // registerSuperProperties("{"a":1}") the outer quotes are at 24 and 32, and 32 - 24 - 1 =
        // 7 characters remain: {"a":1}.
        return nlohmann::ordered_json::parse(call.substr(open + 1, call.rfind('"') - open - 1));
    }
};

TEST_F(AnalyticsTest, DisabledAnalyticsReachesNeitherThePlugInNorTheClient) {
    // Replaces the Development mode written by SetUp before any call goes through the facade.
    WriteMode("Disabled");
    Facade::TrackEvent("Tap", {{"Where", "start"}});
    Facade::TimeEvent("App Exit");
    Facade::ArchiveEvents();
    Facade::SaveEventInfoToNative("Tap", {});
    TheAnalytics()->SetProperty("Key", 1);
    // Lets some frames pass, so work put off to an update would show up as well.
    Step(3);
    EXPECT_TRUE(MixpanelCalls().empty());
    // No runner and no token: the HTTP client was not set up as a substitute for the plug-in
    // either.
    EXPECT_EQ(Mixpanel::Runner(), nullptr);
    EXPECT_TRUE(Mixpanel::Token.empty());
    EXPECT_FALSE(TheAnalytics()->MixpanelInitialized());
    EXPECT_FALSE(PelkBiz::MixpanelCrashReporter::IsInitialized());
}

TEST_F(AnalyticsTest, TheFirstEventConfiguresThePlugInBeforeItIsSent) {
    Facade::TrackEvent("Tap", {{"Where", "start"}});
    const std::vector<std::string> calls = MixpanelCalls();
    // Three setup calls and the event. The count also guards the indexing below.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].rfind("initializeMixPanelWithToken(", 0), 0u) << calls[0];
    // The surrounding quotes make sure the token is a whole argument and not part of a longer one.
    EXPECT_NE(calls[0].find(std::string("\"") + Token + "\""), std::string::npos) << calls[0];
    // With a bridge the distinct id is the bridge's vendor id; the HTTP test below uses a stored
    // id instead.
    EXPECT_EQ(calls[1], "setDistinctID(\"" + PelkBiz::Controller::Instance()->Native()->VendorId() + "\")");
    EXPECT_EQ(calls[2].rfind("registerSuperProperties(", 0), 0u) << calls[2];
    EXPECT_EQ(calls[3], R"(trackEventWithProperties("Tap", "{"Where":"start"}"))");
    EXPECT_TRUE(TheAnalytics()->MixpanelInitialized());
    EXPECT_TRUE(TheAnalytics()->MixpanelNativeInitialized());
    EXPECT_TRUE(PelkBiz::MixpanelCrashReporter::IsInitialized());

    // The device block in table order; the cross-promotion rows wait for the service.
    const nlohmann::ordered_json pushed = LastPushedProperties();
    // The names are collected in sequence because comparing two JSON objects by key would not pin
    // down the order of the rows.
    std::vector<std::string> names;
    for (const auto& [name, value] : pushed.items())
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "App Name",           "App Id",         "Url Scheme",         "Internet Connection Type",
                         "Language Code",      "Locale",         "Platform",           "Device Country Code",
                         "Accelerometer",      "Gyroscope",      "Location Service",   "Vibration",
                         "Has Camera",         "Screen Density", "Screen Orientation", "Screen Height px",
                         "Screen Width px",    "Timezone",       "Bundle Version",     "Bundle Version Code",
                         "X-Promo SDK Version"}));
    EXPECT_EQ(pushed.at("App Name"), "GooglePlay");
    EXPECT_EQ(pushed.at("Platform"), "GooglePlay");
    EXPECT_EQ(pushed.at("X-Promo SDK Version"), 5);

    // Later calls take the route without configuring again.
    Facade::TimeEvent("App Exit");
    // An event without properties goes to the plug-in's trackEvent, not to
    // trackEventWithProperties, so the expected text below has a single argument.
    Facade::ArchiveEvents();
    Facade::TrackEvent("Tap");
    const std::vector<std::string> later = MixpanelCalls();
    // Skips the four calls checked above. Exactly three may follow, one for each facade call, with
    // no second setup among them.
    EXPECT_EQ(std::vector<std::string>(later.begin() + 4, later.end()),
              (std::vector<std::string>{R"(timeEvent("App Exit"))", "archiveEvents()", R"(trackEvent("Tap"))"}));
}

TEST_F(AnalyticsTest, AStoredCrashIsReportedOnceAfterTheDistinctIdAndItsFileIsGone) {
    // The file must exist before the first event, since the setup triggered by that event is what
    // replays it.
    ASSERT_TRUE(
        Engine::Files::WriteReplace(CrashFile(), R"({"type":"Boom","message":"it broke","stackTrace":"at f"})"));
    Facade::TrackEvent("Tap");
    const std::vector<std::string> calls = MixpanelCalls();
    // One more than in a plain start: the crash sits between the distinct id and the super
    // properties, so it is sent under the right id but ahead of the device rows.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].rfind("setDistinctID(", 0), 0u);
    EXPECT_EQ(calls[2], R"(trackEventWithProperties("App Crashed", )"
                        R"("{"Exception Type":"Boom","Exception Message":"it broke","Exception StackTrace":"at f"}"))");
    EXPECT_EQ(calls[3].rfind("registerSuperProperties(", 0), 0u);
    EXPECT_EQ(calls[4], R"(trackEvent("Tap"))");
    EXPECT_FALSE(Engine::Files::Exists(CrashFile()));
    // Further frames must not send the crash again.
    Step(2);
    EXPECT_EQ(MixpanelCalls("App Crashed").size(), 1u);
}

TEST_F(AnalyticsTest, ABrokenCrashFileIsDeletedAndLoggedWithoutAnEvent) {
    // Four ways to be unusable: no fields, a missing stackTrace, text that is not JSON, and a type
    // that is a number instead of a string.
    for (const char* content :
         {"{}", R"({"type":"Boom","message":"m"})", "not json", R"({"type":1,"message":"m","stackTrace":"s"})"}) {
        SCOPED_TRACE(content);
        // Logs are cleared for each content, so the count of exactly one exception below belongs
        // to this file alone.
        ClearLogs();
        ASSERT_TRUE(Engine::Files::WriteReplace(CrashFile(), content));
        // A reporter that starts replays the file before it listens to the log.
        PelkBiz::MixpanelCrashReporterMockPlatform reporter;
        reporter.StartTracker();
        EXPECT_FALSE(Engine::Files::Exists(CrashFile()));
        EXPECT_EQ(CountLogs(Engine::LogType::Exception), 1u);
        EXPECT_TRUE(MixpanelCalls("App Crashed").empty());
        // The broken file is itself logged as an exception. Were the reporter already listening,
        // it would report its own message as an unhandled exception of the app.
        EXPECT_TRUE(MixpanelCalls("App Unhandled Exception").empty());
    }
    // No file: nothing at all.
    ClearLogs();
    PelkBiz::MixpanelCrashReporterMockPlatform().StartTracker();
    EXPECT_EQ(CountLogs(Engine::LogType::Exception), 0u);
    // The warning shows that the reporter did run, so the missing exception log is not just a
    // start that never happened.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Mixpanel crash reporter is not supported"), 1u);
}

TEST_F(AnalyticsTest, SetPropertyAddsOrReplacesAndPushesAgain) {
    PelkBiz::Analytics* analytics = TheAnalytics();
    Facade::TrackEvent("Tap");
    analytics->SetProperty("Campaign", "spring");
    // One push came with the setup and one with the new property; the two calls below each add
    // another, which makes 4.
    EXPECT_EQ(MixpanelCalls("registerSuperProperties").size(), 2u);
    EXPECT_EQ(LastPushedProperties().at("Campaign"), "spring");
    analytics->SetProperty("Campaign", "summer");
    // A device row can be overwritten in the same way as a property added by hand.
    analytics->SetProperty("Screen Width px", 7);
    EXPECT_EQ(MixpanelCalls("registerSuperProperties").size(), 4u);
    EXPECT_EQ(LastPushedProperties().at("Campaign"), "summer");
    EXPECT_EQ(LastPushedProperties().at("Screen Width px"), 7);
    // Pushing properties again must not configure the plug-in a second time.
    EXPECT_EQ(MixpanelCalls("initializeMixPanelWithToken").size(), 1u);
}

// The cross-promotion configuration on loopback.
class AnalyticsServiceTest : public AnalyticsTest {
public:
    // Routes are added before the server starts, and its addresses are handed to the service only
    // afterwards.
    void SetUp() override {
        AnalyticsTest::SetUp();
        m_Server.Server().Post("/appList", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"apps":[{"bundle_id":"com.tovrel.aerivo","name":"Aerivo"},)"
                                 R"({"bundle_id":"com.tovrel.owl","name":"Owl"}],)"
                                 R"("web_service_version":3})",
                                 "application/json");
            // Tells the client not to keep the connection open after this reply.
            response.set_header("Connection", "close");
        });
        // A tile request gets an error reply; the test below still expects the service to report
        // that it has loaded.
        m_Server.Server().Post("/api/titleTile", [](const httplib::Request&, httplib::Response& response) {
            response.status = 500;
            response.set_header("Connection", "close");
        });
        m_Server.Start();
        PelkBiz::ServiceDebug::SetConfigUrl(m_Server.Url("/appList"));
        PelkBiz::ServiceDebug::SetPromoUrl(m_Server.Url("/api/titleTile"));
        // Adds the service's options next to those of analytics. The text starts with a comma
        // because WriteMode appends it right after the analytics entry.
        WriteMode("Development",
                  R"(, {"type": "PelkBiz.ServiceOptions", "id": 5, "fields": {"m_Mode": "Development"}})");
    }
    void TearDown() override {
        m_Server.Stop();
        AnalyticsTest::TearDown();
    }

    Support::LoopbackServer m_Server;
};

TEST_F(AnalyticsServiceTest, TheCrossPromotionRowsArePushedOnceTheServiceHasLoaded) {
    PelkBiz::Service* service = PelkBiz::Controller::Instance()->Service();
    Facade::TrackEvent("Tap");
    // The first push must not wait for the service, so it goes out without the two rows checked
    // below.
    ASSERT_EQ(MixpanelCalls("registerSuperProperties").size(), 1u);
    EXPECT_FALSE(LastPushedProperties().contains("X-Promo Server Version"));
    EXPECT_FALSE(LastPushedProperties().contains("Installed Apps"));

    service->Load();
    ASSERT_TRUE(StepUntil([&] { return service->IsLoaded(); }));
    // The service being loaded is not enough: analytics gets two frames to notice it and push
    // again.
    Step(2);
    ASSERT_EQ(MixpanelCalls("registerSuperProperties").size(), 2u);
    // Comes from web_service_version in the app list served by SetUp.
    EXPECT_EQ(LastPushedProperties().at("X-Promo Server Version"), 3);
    // The server lists two apps, but only one is expected here, and by its name, not its
    // bundle_id.
    EXPECT_EQ(LastPushedProperties().at("Installed Apps"), nlohmann::ordered_json::array({"Aerivo"}));
    // Pushed once more, not at every frame.
    Step(5);
    EXPECT_EQ(MixpanelCalls("registerSuperProperties").size(), 2u);
}

// Without a native bridge the events take the HTTP client, whose service runs on loopback.
class AnalyticsHttpTest : public AnalyticsTest {
public:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // Runs on a thread of the server while the test steps frames on its own, so the list of
        // received data is shared between threads and needs the lock.
        m_Server.Server().Get("/track/", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_Mutex);
            m_Data.push_back(request.get_param_value("data"));
            response.set_content("1", "text/plain");
        });
        m_Server.Start();
        // The token is given again together with the host, which needs the running server's
        // address.
        WriteBizSettings(std::string(R"("m_TokenDebug": ")") + Token + R"(", "m_TrackHost": ")" + m_Server.Url("") +
                         "\"");
        // The same overlay as in the base but without PelkBiz.Native, which is what sends events
        // to the client.
        WriteOverlay(R"({"name": "Analytics", "components": [{"type": "PelkBiz.Analytics"}]},
                        {"name": "Service", "components": [{"type": "PelkBiz.Service"}]})");
    }
    void TearDown() override {
        // The handler uses the mutex and the list, which are declared after the server and so
        // destroyed before it; the server has to be stopped first.
        m_Server.Stop();
        AnalyticsTest::TearDown();
    }
    // Returns a copy made under the lock, so the caller can read it while requests still come in.
    std::vector<std::string> Data() {
        std::lock_guard lock(m_Mutex);
        return m_Data;
    }

    Support::LoopbackServer m_Server;
    std::mutex m_Mutex;
    std::vector<std::string> m_Data;
};

TEST_F(AnalyticsHttpTest, WithoutABridgeTheClientSendsWithTheStoredId) {
    // Stored before the first event, so the client finds this id when it is set up.
    Engine::StoredSettings::SetString(Mixpanel::DistinctIdKey, "stored-id");
    Facade::TrackEvent("Tap", {{"Where", "start"}});
    Facade::TimeEvent("App Exit");
    Facade::ArchiveEvents();
    // The request is sent in the background, so frames are stepped until the server has received
    // it.
    ASSERT_TRUE(StepUntil([&] { return !Data().empty(); }));
    EXPECT_TRUE(MixpanelCalls().empty());
    // If decoding fails, the text null is parsed instead, and the lookups below throw and fail the
    // test.
    const nlohmann::json message = nlohmann::json::parse(Engine::Base64::Decode(Data()[0]).value_or("null"));
    EXPECT_EQ(message.at("event"), "Tap");
    const nlohmann::json& properties = message.at("properties");
    EXPECT_EQ(properties.at("distinct_id"), "stored-id");
    EXPECT_EQ(properties.at("token"), Token);
    EXPECT_EQ(properties.at("Where"), "start");
    // What is known without the plug-ins; nothing of the device's own rows.
    for (const char* name : {"App Name", "Platform", "Screen Density", "Screen Orientation", "Screen Height px",
                             "Screen Width px", "X-Promo SDK Version"})
        EXPECT_TRUE(properties.contains(name)) << name;
    // These rows must be left out entirely when there is no bridge, not sent as empty values.
    for (const char* name : {"App Id", "Locale", "Timezone", "$os", "$model"})
        EXPECT_FALSE(properties.contains(name)) << name;
    EXPECT_EQ(properties.at("X-Promo SDK Version"), 5);
    // Three facade calls, one request: timing an event and archiving send nothing by themselves.
    EXPECT_EQ(Data().size(), 1u);
}

} // namespace
