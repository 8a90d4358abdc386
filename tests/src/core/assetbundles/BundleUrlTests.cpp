#include "AssetBundleTest.h"

#include "support/LoopbackServer.h"

#include "src/core/assetbundles/HostedAssetBundleAdaptor.h"
#include "src/core/assetbundles/HostedAssetBundleHostProvider.h"
#include "src/core/assetbundles/HostedAssetBundlePrefs_Generated.h"
#include "src/core/assetbundles/ServerAdaptor.h"

#include "engine/core/Exceptions.h"
#include "engine/data/AssetStore.h"
#include "engine/net/WebRequest.h"

#include <mutex>

using PelkCore::AssetBundles::HostedAssetBundleAdaptor;
using PelkCore::AssetBundles::HostedAssetBundleHostProvider;
using PelkCore::AssetBundles::HostProviderState;
using PelkCore::AssetBundles::ServerAdaptor;
using PelkCore::AssetBundles::ServerAdaptorOptions;

namespace {

TEST(BundleUrlTest, CombineUrlPutsExactlyOneSlashBetweenTheNonEmptyParts) {
    struct Case {
        std::vector<std::string> parts;
        const char* url;
    };
    const Case cases[] = {
        {{"https://cdn.example/", "/bundles/v1/", "kite"}, "https://cdn.example/bundles/v1/kite"},
        {{"https://cdn.example", "", "kite"}, "https://cdn.example/kite"},
        {{"https://cdn.example//", "//v1//", "//kite"}, "https://cdn.example/v1/kite"},
        {{"https://cdn.example", "a//b", "kite"}, "https://cdn.example/a//b/kite"},
        {{"", "v1", "kite"}, "v1/kite"},
        {{"/root/", "kite"}, "/root/kite"},
        {{"https://cdn.example", "/"}, "https://cdn.example/"},
        {{"", ""}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HostedAssetBundleAdaptor::CombineUrl(c.parts), c.url);
    }
}

class HostLookupUrlTest : public Support::EngineTest {};

TEST_F(HostLookupUrlTest, TheLookupUrlCarriesTheAppInformationPercentEncoded) {
    struct Case {
        const char* server;
        std::map<std::string, std::string> info; // empty: no collector installed
        const char* url;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"https://hab.example", {}, "https://hab.example/config/hab?appVersion=&locale=&platform=&bundleId="},
        {"https://hab.example///", {}, "https://hab.example/config/hab?appVersion=&locale=&platform=&bundleId="},
        {"https://hab.example",
         {{"AppVersion", "1.0"}, {"Locale", "en-US"}, {"Platform", "Android"}, {"BundleId", "com.tovrel.aerivo"}},
         "https://hab.example/config/hab?appVersion=1.0&locale=en-US&platform=Android&bundleId=com.tovrel.aerivo"},
        {"https://hab.example/",
         {{"AppVersion", "1"}, {"ProductLine", "sky"}},
         "https://hab.example/config/hab?appVersion=1&locale=&platform=&bundleId=&productLine=sky"},
        {"https://hab.example",
         {{"Locale", "en US&platform=ios"}, {"BundleId", "a/b?c#d"}},
         "https://hab.example/config/hab?appVersion=&locale=en+US%26platform%3Dios&platform=&bundleId=a%2Fb%3Fc%23d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HostedAssetBundleHostProvider::SetCollectAppInfo(
            c.info.empty() ? HostedAssetBundleHostProvider::AppInfoCollector()
                           : [&c](std::map<std::string, std::string>& info) { info = c.info; });
        EXPECT_EQ(HostedAssetBundleHostProvider::GetRequestUrl(c.server), c.url);
    }
}

TEST_F(HostLookupUrlTest, AnAnsweredHostIsUsedOnlyWhenItIsHttpsWithoutUserInformationOrTheDefaultsOrigin) {
    const std::string fallback = "http://127.0.0.1:8080/default";
    struct Case {
        const char* answered;
        bool used;
    };
    const Case cases[] = {
        {"https://cdn.example/bundles", true},
        {"HTTPS://CDN.example:8443", true},
        {"http://127.0.0.1:8080/mirror", true}, // the default host's origin
        {"", false},
        {"http://cdn.example/bundles", false},
        {"http://127.0.0.1:8081/mirror", false},
        {"https://user@cdn.example/", false},
        {"https://user:pass@cdn.example/", false},
        {"https://cdn.example /x", false},
        {"https://cdn.example\\@evil.example/", false},
        {"file:///etc/passwd", false},
        {"//cdn.example/bundles", false},
        {"cdn.example", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answered);
        EXPECT_EQ(HostedAssetBundleAdaptor::ChooseHost(c.answered, fallback), c.used ? c.answered : fallback);
    }
}

TEST_F(HostLookupUrlTest, ResultsExpireFifteenSecondsAfterTheyCameAndALookupRunsThirty) {
    const Engine::WallClock::TimePoint now = Engine::WallClock::Now();
    Engine::WallClock::Set(now);
    EXPECT_EQ(HostedAssetBundleHostProvider::GetExpiresAt(HostProviderState::Running), now + std::chrono::seconds(30));
    EXPECT_EQ(HostedAssetBundleHostProvider::GetExpiresAt(HostProviderState::Complete), now + std::chrono::seconds(15));
    EXPECT_EQ(HostedAssetBundleHostProvider::GetExpiresAt(HostProviderState::Error), now + std::chrono::seconds(15));
    EXPECT_EQ(HostedAssetBundleHostProvider::GetExpiresAt(HostProviderState::Unknown), Engine::WallClock::TimePoint{});

    EXPECT_EQ(HostedAssetBundleHostProvider::LoggedBody("short"), "short");
    EXPECT_EQ(HostedAssetBundleHostProvider::LoggedBody(R"({"host": "https://me:pw@cdn.example/", "b": "ftp://x@y"})"),
              R"({"host": "https://[redacted]@cdn.example/", "b": "ftp://[redacted]@y"})");
    const std::string logged = HostedAssetBundleHostProvider::LoggedBody(std::string(300, 'a'));
    EXPECT_EQ(logged, std::string(256, 'a') + "... (300 bytes)");
    // An address the cut goes through: none of its user information shows.
    const std::string cut =
        HostedAssetBundleHostProvider::LoggedBody(std::string(244, 'a') + "https://kid:hunter2@cdn.example/" + "b");
    EXPECT_EQ(cut, std::string(244, 'a') + "https://[red... (277 bytes)");
}

// The development server source: left out of this production build, and built so that the token is never in
// the address.
class ServerAdaptorTest : public Support::EngineTest {
public:
    // Outlives the engine, so its connections are closed before the server stops.
    Support::LoopbackServer m_Server;
};

TEST_F(ServerAdaptorTest, ItIsRefusedInProductionAndSendsItsTokenOnlyInAHeader) {
    auto paramOf = [](ServerAdaptorOptions options, const std::string& name) {
        try {
            ServerAdaptor::Create(name, std::move(options));
        } catch (const Engine::ArgumentNullException& exception) {
            return exception.ParamName();
        }
        return std::string("no exception");
    };
    EXPECT_EQ(paramOf({"token", "http://dev"}, ""), "assetBundleName");
    EXPECT_EQ(paramOf({"", "http://dev"}, "kite"), "options.Token");
    EXPECT_EQ(paramOf({"token", ""}, "kite"), "options.Url");

    auto adaptor = ServerAdaptor::Create("kite", {"s3cret", "http://dev.example/bundles"});
    EXPECT_TRUE(adaptor->IsDone());
    EXPECT_FALSE(adaptor->GetAssetBundle());
    EXPECT_EQ(adaptor->Error(), ServerAdaptor::ProductionError);
    EXPECT_FALSE(adaptor->CanSkipLowDiskSpaceCheck());

    EXPECT_EQ(ServerAdaptor::GetAssetBundleUrl({"s3cret", "http://dev.example/bundles/"}, "kite"),
              "http://dev.example/bundles/kite.bundle");
    for (const char* name : {"../kite", "a/b", "kite?token=1", "kite#x"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ServerAdaptor::GetAssetBundleUrl({"s3cret", "http://dev.example"}, name), "");
        EXPECT_FALSE(ServerAdaptor::CreateRequest({"s3cret", "http://dev.example"}, name));
    }

    Support::LoopbackServer& server = m_Server;
    std::mutex mutex;
    std::string target, authorization;
    server.Server().Get("/dev/kite.bundle", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        target = request.target;
        authorization = request.get_header_value("Authorization");
        response.set_content("bytes", "application/octet-stream");
    });
    server.Start();
    auto request = ServerAdaptor::CreateRequest({"s3cret", server.Url("/dev")}, "kite")->Send();
    for (int i = 0; i < 500 && !request->IsDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        Step();
    }
    ASSERT_TRUE(request->IsDone());
    std::lock_guard lock(mutex);
    EXPECT_EQ(target, "/dev/kite.bundle");
    EXPECT_EQ(authorization, "Bearer s3cret");
}

class HostedAssetBundlePrefsTest : public Support::MapTest {};

TEST_F(HostedAssetBundlePrefsTest, TheRepositoryShipsTheHostSettings) {
    Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    auto prefs = PelkCore::AssetBundles::HostedAssetBundlePrefs_Generated::Instance();
    ASSERT_TRUE(prefs);
    EXPECT_EQ(PelkCore::AssetBundles::HostedAssetBundlePrefs_Generated::Instance(), prefs);
}

} // namespace
