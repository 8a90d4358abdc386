#include "DevUITest.h"
#include "LoopbackServer.h"

#include "src/debug/BugReport.h"
#include "src/debug/BugReporter.h"
#include "src/debug/BugReporterSettings.h"
#include "src/debug/json/DevUI.h"
#include "src/debug/json/ExportUploadResponse.h"
#include "src/debug/json/SystemInfo.h"

#include "engine/core/WallClock.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Resources.h"
#include "engine/native/SystemInfo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using DevUITests::DevUITest;
using PelkDebug::BugReport;
using PelkDebug::BugReporter;
using PelkDebug::BugReporterSettings;
using PelkDebug::DevUI;

TEST(BugReportTest, SectionsKeepTheirFirstPlaceAndOnlyLinesAfterTheFirstOpenWithAComma) {
    BugReport report;
    EXPECT_EQ(report.ToJsonString(), "{\n}\n");

    PelkDebug::Json::ConsoleMessage record;
    record.message = "wing";
    record.logType = "Log";
    report.Add("a", record);
    EXPECT_EQ(report.ToJsonString(), "{\n\"a\" : {\"message\":\"wing\",\"logType\":\"Log\"}\n}\n");

    report.AddJson("b", "{}");
    record.message = "tail";
    // The record's later change stays out; the re-added key keeps its place with the new text.
    EXPECT_EQ(report.ToJsonString(), "{\n\"a\" : {\"message\":\"wing\",\"logType\":\"Log\"}\n,\"b\" : {}\n}\n");
    report.Add("a", record);
    EXPECT_EQ(report.ToJsonString(), "{\n\"a\" : {\"message\":\"tail\",\"logType\":\"Log\"}\n,\"b\" : {}\n}\n");
    ASSERT_EQ(report.Sections().size(), 2u);
    EXPECT_EQ(report.Sections()[0].first, "a");
}

// Fields of the device record as the dump writes them, in their order.
const std::vector<std::pair<std::string, std::string>> SystemInfoFields = {
    {"deviceType", ""},
    {"deviceName", "kestrel"},
    {"deviceModel", "Desktop x86_64"},
    {"deviceUniqueIdentifier", ""}, // filled in by the test: the device plug-in's answer
    {"operatingSystem", "Linux 6.1"},
    {"deviceSystemVersion", ""},
    {"deviceGeneration", ""},
    {"graphicsDeviceName", "PowerVR SGX 540"},
    {"graphicsDeviceID", "0"},
    {"graphicsDeviceType", ""},
    {"graphicsDeviceVendor", ""},
    {"graphicsDeviceVendorID", "0"},
    {"graphicsDeviceVersion", ""},
    {"graphicsMemorySize", "512"},
    {"graphicsMultiThreaded", "False"},
    {"graphicsShaderLevel", "0"},
    {"supportedRenderTargetCount", "0"},
    {"supports2DArrayTextures", "False"},
    {"supports3DTextures", "False"},
    {"supportsAccelerometer", "False"},
    {"supportsAudio", "False"},
    {"supportsComputeShaders", "False"},
    {"supportsGyroscope", "False"},
    {"supportsImageEffects", "True"},
    {"supportsInstancing", "False"},
    {"supportsLocationService", "False"},
    {"supportsMotionVectors", "False"},
    {"supportsRawShadowDepthSampling", "False"},
    {"supportsRenderToCubemap", "True"},
    {"supportsSparseTextures", "False"},
    {"supportsVibration", "False"},
};

class BugReporterTest : public DevUITest {
protected:
    void SetUp() override {
        DevUITest::SetUp();
        settings = Engine::Resources::Load<BugReporterSettings>(BugReporterSettings::ResourceName);
        ASSERT_TRUE(settings);
    }
    void TearDown() override {
        // The loaded asset is shared: leave the shipped value behind.
        if (settings) settings->m_SupportBaseUrl.clear();
        server->Stop();
        DevUITest::TearDown();
    }
    // Serves the upload path with the answer; every request's method, content type and body is kept.
    void Serve(int status, std::string body, std::string contentType = "application/json") {
        server->Server().Post(
            "/api/1.0/support/uploadConsoleLog",
            [this, status, body, contentType](const httplib::Request& request, httplib::Response& response) {
                {
                    std::lock_guard lock(mutex);
                    received.push_back(request.method + " " + request.get_header_value("Content-Type") + "\n" +
                                       request.body);
                }
                while (hold && !server->Stopping())
                    server->Wait(5);
                response.status = status;
                // No connection kept alive, which would hold up the server's stop.
                response.set_header("Connection", "close");
                response.set_content(body, contentType);
            });
        server->Start();
        settings->m_SupportBaseUrl = server->Url("");
    }
    size_t Received() {
        std::lock_guard lock(mutex);
        return received.size();
    }
    bool StepUntilIdle(BugReporter* reporter) {
        for (int i = 0; i < 2000 && reporter->IsSendingBugReport(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !reporter->IsSendingBugReport();
    }
    // The reporter's log lines that start with "[Export]", the starting one left out.
    std::vector<std::string> ExportLines() {
        std::vector<std::string> lines;
        for (const Engine::LogMessage& message : Logs())
            if (message.message.starts_with("[Export]") && !message.message.starts_with("[Export] Starting"))
                lines.push_back(message.message);
        return lines;
    }

    Engine::Asset<BugReporterSettings> settings;
    std::unique_ptr<Support::LoopbackServer> server = std::make_unique<Support::LoopbackServer>();
    std::mutex mutex;
    std::vector<std::string> received;
    std::atomic<bool> hold{false};
};

TEST_F(BugReporterTest, TheMenuAloneGivesOneAppInfoSectionOfTheFiveParts) {
    Engine::WallClock::Set(std::chrono::sys_days(std::chrono::year(2026) / 3 / 1) + std::chrono::hours(14) +
                           std::chrono::minutes(5) + std::chrono::seconds(9));
    Menu();
    Engine::Log::Info("3 birds");
    Step();
    const std::string document = BugReporter::Instance()->CreateBugReport().ToJsonString();
    Engine::WallClock::Reset();
    ASSERT_TRUE(document.starts_with("{\n\"appInfo\" : {")) << document;
    EXPECT_TRUE(document.ends_with("}\n}\n"));
    EXPECT_EQ(std::count(document.begin(), document.end(), '\n'), 3) << "one section line";

    const nlohmann::ordered_json appInfo = nlohmann::ordered_json::parse(document.substr(14, document.size() - 17));
    std::vector<std::string> keys;
    for (const auto& item : appInfo.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"productInfo", "dateTime", "cloudBuildManifest", "systemInfo",
                                              "consoleMessages"}));
    EXPECT_EQ(
        appInfo["productInfo"].dump(),
        R"({"productName":"Aerivo","platform":"Android","bundleIdentifier":"com.tovrel.aerivo","applicationVersion":"1.0"})");
    EXPECT_EQ(appInfo["dateTime"], "2026-03-01 14:05:09Z");
    EXPECT_EQ(appInfo["cloudBuildManifest"].dump(),
              R"({"projectId":"","bundleId":"","cloudBuildTargetName":"","buildNumber":"","buildStartTime":"",)"
              R"("scmBranch":"","scmCommitId":"","engineVersion":"","xcodeVersion":""})");
    EXPECT_EQ(appInfo["systemInfo"].size(), 31u);
    ASSERT_FALSE(appInfo["consoleMessages"].empty());
    EXPECT_EQ(appInfo["consoleMessages"].back().dump(), R"({"message":"3 birds","logType":"Log"})");
    EXPECT_NE(PelkDebug::Json::DevUI().ToJson().dump().find(R"("consoleMessages":[])"), std::string::npos);
}

// Content of its own: a build manifest that lacks some keys and holds one of the wrong kind.
class BugReportManifestTest : public DevUITest {
protected:
    void SetUp() override {
        DevUITest::SetUp();
        const std::filesystem::path root = DataDir() / "assets";
        std::filesystem::create_directories(root / "Resources");
        std::ofstream(root / "Resources" / "CloudBuildManifest.json")
            << R"({"scmBranch": "main", "buildNumber": 12, "engineVersion": "3.2", "cleanBuild": false})";
        Engine::AssetDatabase::SetRoot(root.string());
    }
};

TEST_F(BugReportManifestTest, TheManifestFillsItsTextKeysAndLeavesTheRestEmpty) {
    const PelkDebug::Json::DevUI record = PelkDebug::Json::DevUI::Create(*Menu());
    EXPECT_EQ(record.cloudBuildManifest.ToJson().dump(),
              R"({"projectId":"","bundleId":"","cloudBuildTargetName":"","buildNumber":"","buildStartTime":"",)"
              R"("scmBranch":"main","scmCommitId":"","engineVersion":"3.2","xcodeVersion":""})");
}

TEST_F(BugReporterTest, TheDeviceRecordDumpsAndSerialisesAllItsFieldsInOrder) {
    Engine::SystemInfo::Values device = Engine::SystemInfo::Get();
    device.deviceName = "kestrel";
    device.deviceModel = "Desktop x86_64";
    device.operatingSystem = "Linux 6.1";
    device.graphicsDeviceName = "PowerVR SGX 540";
    device.graphicsMemorySize = 512;
    Engine::SystemInfo::Set(device);
    const PelkDebug::Json::SystemInfo info = PelkDebug::Json::SystemInfo::Default();
    Engine::SystemInfo::Reset();
    EXPECT_FALSE(info.deviceUniqueIdentifier.empty()) << "the device plug-in answers it";

    std::string dump = "System Info:\n";
    std::vector<std::string> keys;
    for (const auto& [name, value] : SystemInfoFields) {
        dump += "\n" + name + ":\n\t" + (name == "deviceUniqueIdentifier" ? info.deviceUniqueIdentifier : value);
        keys.push_back(name);
    }
    EXPECT_EQ(info.GetFields(), dump);
    const nlohmann::ordered_json json = info.ToJson();
    std::vector<std::string> written;
    for (const auto& item : json.items())
        written.push_back(item.key());
    EXPECT_EQ(written, keys);
    EXPECT_EQ(json["graphicsMemorySize"], 512);
    EXPECT_EQ(json["supportsImageEffects"], true);
    EXPECT_EQ(BugReporter::GetSystemInfoDump().substr(0, 27), "System Info:\n\ndeviceType:\n\t");
}

TEST_F(BugReporterTest, EachAnswerLogsItsLine) {
    const std::string page = "<html><body>" + std::string(2000, 'x') + "</body></html>";
    struct Case {
        const char* what;
        int status;
        std::string body;
        std::string line;
    } cases[] = {
        {"accepted", 200, R"({"status":1})", "[Export] Upload complete"},
        {"status 1 with a server error", 500, R"({"status":1})", R"([Export] Request failed: data = {"status":1})"},
        {"HTTP 200 with status 0", 200, R"({"status":0})", R"([Export] Request failed: data = {"status":0})"},
        {"a titled refusal", 400, R"({"status":0,"errorTitle":"Too big","errorDescription":"Under 1 MB, please"})",
         "[Export] Request failed: error = Too big: Under 1 MB, please"},
        {"a status of the wrong kind", 200, R"({"status":"1"})", R"([Export] Request failed: data = {"status":"1"})"},
        {"an HTML page, repeated whole", 502, page, "[Export] Request failed: data = " + page},
        {"an answer over the limit", 200, std::string(1024 * 1024, 'y'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server = std::make_unique<Support::LoopbackServer>();
        received.clear();
        ClearLogs();
        Serve(c.status, c.body);
        BugReporter* reporter = BugReporter::Instance();
        reporter->SendBugReport();
        ASSERT_TRUE(StepUntilIdle(reporter));
        ASSERT_EQ(Received(), 1u);
        const std::vector<std::string> lines = ExportLines();
        ASSERT_EQ(lines.size(), 1u);
        if (c.line.empty()) {
            // More than the limit counts as an answer that does not parse, and repeats no more than was read.
            EXPECT_TRUE(lines[0].starts_with("[Export] Request failed: data = ")) << lines[0].substr(0, 80);
            EXPECT_LE(lines[0].size(),
                      std::string("[Export] Request failed: data = ").size() + BugReporter::MaxAnswerBytes);
        } else {
            EXPECT_EQ(lines[0], c.line);
        }
        EXPECT_EQ(CountLogs(Engine::LogType::Log,
                            "[Export] Starting upload to " + server->Url("") + "/api/1.0/support/uploadConsoleLog..."),
                  1u);
    }
}

TEST_F(BugReporterTest, TheUploadPostsTheDocumentAsJson) {
    Menu();
    Serve(200, R"({"status":1})");
    BugReporter* reporter = BugReporter::Instance();
    reporter->SendBugReport();
    ASSERT_TRUE(StepUntilIdle(reporter));
    ASSERT_EQ(Received(), 1u);
    const std::string& request = received[0];
    ASSERT_TRUE(request.starts_with("POST application/json\n{\n\"appInfo\" : {")) << request.substr(0, 80);
    EXPECT_TRUE(request.ends_with("}\n}\n"));
}

// A redirected upload is not re-sent elsewhere as a GET without its body (whose answer said "complete"): it is a
// failed upload.
TEST_F(BugReporterTest, ARedirectedUploadLogsItsFailure) {
    std::atomic<int> landed{0};
    auto land = [&](const httplib::Request&, httplib::Response& response) {
        ++landed;
        response.set_content(R"({"status":1})", "application/json");
    };
    std::atomic<int> redirect{0};
    server->Server().Get("/landing", land);
    server->Server().Post("/landing", land);
    server->Server().Post("/api/1.0/support/uploadConsoleLog",
                          [&](const httplib::Request&, httplib::Response& response) {
                              response.set_header("Connection", "close");
                              response.set_redirect("/landing", redirect);
                          });
    server->Start();
    settings->m_SupportBaseUrl = server->Url("");
    for (const int code : {302, 307}) {
        redirect = code;
        ClearLogs();
        BugReporter* reporter = BugReporter::Instance();
        reporter->SendBugReport();
        ASSERT_TRUE(StepUntilIdle(reporter));
        const std::string reason = code == 302 ? "Found" : "Temporary Redirect";
        EXPECT_EQ(ExportLines(), std::vector<std::string>{"[Export] Upload failed: status = Upload redirected: HTTP " +
                                                          std::to_string(code) + " " + reason});
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, "[Export] Upload failed"), 1u);
        EXPECT_EQ(CountLogs(Engine::LogType::Log, "Upload complete"), 0u);
    }
    EXPECT_EQ(landed, 0);
}

TEST_F(BugReporterTest, ARefusedConnectionIsATransportWarning) {
    settings->m_SupportBaseUrl = "http://127.0.0.1:" + std::to_string(Support::UnusedPort());
    BugReporter* reporter = BugReporter::Instance();
    reporter->SendBugReport();
    ASSERT_TRUE(StepUntilIdle(reporter));
    EXPECT_EQ(ExportLines(),
              std::vector<std::string>{"[Export] Upload failed: status = Cannot connect to destination host"});
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "[Export] Upload failed"), 1u);
}

TEST_F(BugReporterTest, ExportPressedTwiceSendsOneRequestAndReadsExportingMeanwhile) {
    hold = true;
    Serve(200, R"({"status":1})");
    Menu()->SetCurrentPageIndex(2);
    Menu()->Show();
    Step();
    const Engine::GUIRecorder::Control* button = Drawn("Export", "Button");
    ASSERT_NE(button, nullptr);
    const Engine::Vector2 at = button->screenRect.Center();
    Tap(at.x, at.y);
    ASSERT_TRUE(BugReporter::Instance()->IsSendingBugReport());
    Tap(at.x, at.y);
    BugReporter::Instance()->SendBugReport();
    for (int i = 0; i < 1000 && Received() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Step();
    EXPECT_NE(Drawn("Exporting...", "Button"), nullptr);
    EXPECT_EQ(Drawn("Export", "Button"), nullptr);
    hold = false;
    ASSERT_TRUE(StepUntilIdle(BugReporter::Instance()));
    EXPECT_EQ(Received(), 1u);
    Step();
    EXPECT_NE(Drawn("Export", "Button"), nullptr);
}

TEST_F(BugReporterTest, AThrowingContributorAbortsTheSend) {
    Serve(200, R"({"status":1})");
    BugReporter* reporter = BugReporter::Instance();
    Engine::EventConnection connection =
        reporter->OnCreateBugReport().Add([](BugReport&) { throw std::runtime_error("contributor broke"); });
    EXPECT_THROW(reporter->SendBugReport(), std::runtime_error);
    EXPECT_FALSE(reporter->IsSendingBugReport());
    reporter->OnCreateBugReport().Remove(connection);
    Step(3);
    EXPECT_EQ(Received(), 0u);
}

TEST_F(BugReporterTest, OnlyAPlainHttpsOrLoopbackAddressIsUsed) {
    const struct {
        const char* url;
        bool usable;
    } cases[] = {
        {"https://support.example.org", true},
        {"https://support.example.org:8443", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost", true},
        {"http://[::1]:9000", true},
        {"", false},
        {"http://support.example.org", false},
        {"ftp://support.example.org", false},
        {"https://support.example.org/", false},
        {"https://support.example.org/api", false},
        {"https://support.example.org?key=secret", false},
        {"https://admin:secret@support.example.org", false},
        {"https://support.example.org#top", false},
        {"https://", false},
        {"support.example.org", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BugReporterSettings::IsUsableBaseUrl(c.url), c.usable) << c.url;

    // The shipped setting is empty: nothing is sent, and a warning says why.
    BugReporter* reporter = BugReporter::Instance();
    EXPECT_EQ(BugReporter::GetExportUrl(), "");
    reporter->SendBugReport();
    EXPECT_FALSE(reporter->IsSendingBugReport());
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "[Export] Upload failed: status = no support address set"), 1u);
    settings->m_SupportBaseUrl = "https://support.example.org";
    EXPECT_EQ(BugReporter::GetExportUrl(), "https://support.example.org/api/1.0/support/uploadConsoleLog");
}

TEST(ExportUploadResponseTest, AbsentKeysKeepTheirDefaultsAndWrongKindsDoNotParse) {
    const auto empty = PelkDebug::Json::ExportUploadResponse::Parse("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->status, 0);
    EXPECT_EQ(empty->errorTitle, "");
    for (const char* text : {"", "[1]", R"({"status":1.5})", R"({"status":4294967296})", R"({"errorTitle":3})"})
        EXPECT_FALSE(PelkDebug::Json::ExportUploadResponse::Parse(text)) << text;
}

} // namespace
