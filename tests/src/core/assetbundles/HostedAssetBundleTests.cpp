#include "AssetBundleTest.h"

#include "support/LoopbackServer.h"

#include "src/core/assetbundles/AssetBundleLoader.h"
#include "src/core/assetbundles/AssetBundleLoaderRequest.h"
#include "src/core/assetbundles/AssetBundleReference.h"
#include "src/core/assetbundles/HostedAssetBundleAdaptor.h"
#include "src/core/assetbundles/HostedAssetBundleHostProvider.h"
#include "src/core/assetbundles/HostedAssetBundlePrefs_Generated.h"
#include "src/core/assetbundles/LowDiskSpaceAssetBundleAdaptor.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Exceptions.h"
#include "engine/core/WallClock.h"
#include "engine/data/TextAsset.h"
#include "engine/native/DiskSpace.h"

#include <atomic>
#include <map>
#include <mutex>

using PelkCore::AssetBundles::AssetBundleLoader;
using PelkCore::AssetBundles::AssetBundleLoaderRequest;
using PelkCore::AssetBundles::AssetBundleMap;
using PelkCore::AssetBundles::AssetBundleMetadata;
using PelkCore::AssetBundles::HostedAssetBundleAdaptor;
using PelkCore::AssetBundles::HostedAssetBundleHostProvider;
using PelkCore::AssetBundles::HostedAssetBundlePrefs_Generated;
using PelkCore::AssetBundles::LowDiskSpaceAssetBundleAdaptor;

namespace {

constexpr const char* PrefsGuid = "0000000000000000000000000000ab01";

// Bundles "kite" and "wing", packed and listed as hosted in folder "v1/", served by a loopback server that also
// answers the host lookup. The default host is <server>/default.
class HostedAssetBundleTest : public Support::AssetBundleTest {
public:
    void SetUp() override {
        AssetBundleTest::SetUp();
        Write("Bundles/kite/Note.txt", "a hosted note");
        Write("Bundles/wing/Feather.txt", "a hosted feather");
        ASSERT_TRUE(Pack({"kite", "wing"}));
        for (const char* name : {"kite", "wing"})
            ChangeMapEntry(name, {{"adaptorType", 3}, {"path", "v1/"}});
        m_Hash = AssetBundleMap::Instance().GetAssetBundleHash("kite");

        auto& server = m_Server.Server();
        server.Get("/config/hab", [this](const httplib::Request& request, httplib::Response& response) {
            ++m_Lookups;
            {
                std::lock_guard lock(m_Mutex);
                m_LookupTarget = request.target;
            }
            while (m_Block && !m_Server.Stopping())
                m_Server.Wait(10);
            std::lock_guard lock(m_Mutex);
            response.status = m_AnswerStatus;
            response.set_content(m_AnswerBody, "application/json");
        });
        server.Get(R"(/(\w+)/v1/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(m_Mutex);
                ++m_Hits[request.path];
            }
            const auto bytes = Engine::Files::Read((BundleFolder() / request.matches[2].str()).string());
            if (!bytes) {
                response.status = 404;
                return;
            }
            response.set_content(*bytes, "application/octet-stream");
        });
        m_Server.Start();
        WritePrefs(m_Server.Url("/default"), m_Server.Url(""));
        Answer(200, R"({"status": 200, "hab": {"host": ")" + m_Server.Url("/answered") + R"("}})");
        ClearLogs();
    }

    void WritePrefs(const std::string& defaultHost, const std::string& lookup) {
        WriteSettings("Resources/HostedAssetBundlePrefs_Generated.settings", PrefsGuid,
                      "PelkCore.AssetBundles.HostedAssetBundlePrefs_Generated",
                      "\"m_DefaultHost\": \"" + defaultHost + "\", \"m_HostProviderUrl\": \"" + lookup + "\"");
        HostedAssetBundlePrefs_Generated::ResetStatics();
    }
    void Answer(int status, std::string body) {
        std::lock_guard lock(m_Mutex);
        m_AnswerStatus = status;
        m_AnswerBody = std::move(body);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(m_Mutex);
        return m_Hits[path];
    }
    std::string LookupTarget() {
        std::lock_guard lock(m_Mutex);
        return m_LookupTarget;
    }
    // A fresh start between the rows of a table: no shared lookup, nothing cached, nothing counted.
    void Forget() {
        HostedAssetBundleAdaptor::ResetStatics();
        Engine::BundleCache::ClearAll();
        std::lock_guard lock(m_Mutex);
        m_Hits.clear();
        m_Lookups = 0;
    }
    // Loads the bundle and lets go of it again; the request's error ("" when it loaded).
    std::string LoadAndRelease(const std::string& name) {
        auto request = AssetBundleLoader::LoadAsync(name);
        EXPECT_TRUE(StepUntilDone(request));
        std::string error = request->Error();
        if (error.empty()) {
            EXPECT_TRUE(request->GetAssetBundle());
        }
        request->Dispose();
        Step();
        return error;
    }
    const AssetBundleMetadata& Kite() { return *AssetBundleMap::Instance().GetAssetBundleMetadata("kite"); }

    Support::LoopbackServer m_Server;
    Engine::Hash128 m_Hash;
    std::atomic<int> m_Lookups{0};
    std::atomic<bool> m_Block{false};
    std::mutex m_Mutex;
    int m_AnswerStatus = 200;
    std::string m_AnswerBody;
    std::string m_LookupTarget;
    std::map<std::string, int> m_Hits;
};

TEST_F(HostedAssetBundleTest, BundlesComeFromTheAnsweredHostThroughOneSharedLookupAndThenFromTheCache) {
    // Two hosted bundles asked for in one frame share the lookup.
    auto kite = AssetBundleLoader::LoadAsync("kite");
    auto wing = AssetBundleLoader::LoadAsync("wing");
    EXPECT_FALSE(kite->Reference()->Adaptor()->CanSkipLowDiskSpaceCheck()); // not cached yet
    ASSERT_TRUE(StepUntilDone(kite));
    ASSERT_TRUE(StepUntilDone(wing));
    EXPECT_EQ(kite->Error(), "");
    EXPECT_EQ(wing->Error(), "");
    EXPECT_EQ(m_Lookups, 1);
    EXPECT_EQ(LookupTarget(), "/config/hab?appVersion=&locale=&platform=&bundleId=");
    EXPECT_EQ(Hits("/answered/v1/kite"), 1);
    EXPECT_EQ(Hits("/answered/v1/wing"), 1);
    EXPECT_EQ(Hits("/default/v1/kite"), 0);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "[HostedAssetBundleHostProvider] Request complete: hostname = " +
                                                  m_Server.Url("/answered") + " (rawdata = {\"status\": 200"),
              1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "url = " + m_Server.Url("/answered/v1/kite")), 1u);
    auto note = kite->GetAssetBundle()->LoadAsset<Engine::TextAsset>("Assets/Bundles/kite/Note.txt");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Text(), "a hosted note");
    EXPECT_TRUE(Engine::BundleCache::IsVersionCached("kite", m_Hash));
    kite->Dispose();
    wing->Dispose();
    Step();

    // Again within 15 s: the same lookup, and the bundle from the cache (it may skip the disk-space guard).
    Engine::WallClock::Set(Engine::WallClock::Now() + std::chrono::seconds(10));
    auto cached = AssetBundleLoader::LoadAsync("kite");
    EXPECT_TRUE(cached->Reference()->Adaptor()->CanSkipLowDiskSpaceCheck());
    ASSERT_TRUE(StepUntilDone(cached));
    EXPECT_EQ(cached->Error(), "");
    EXPECT_EQ(m_Lookups, 1);
    EXPECT_EQ(Hits("/answered/v1/kite"), 1);
}

TEST_F(HostedAssetBundleTest, WithoutAUsableAnswerTheDefaultHostServes) {
    const std::string longBody(1000, 'x');
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::string warning; // "" for none
        std::string absent;  // text that no log line may hold
    };
    const Case cases[] = {
        {"empty host", 200, R"({"status": 200, "hab": {"host": ""}})", "", ""},
        {"no hab", 200, R"({"status": 200})", "", ""},
        {"404", 404, "gone", "[HostedAssetBundleHostProvider] Request failed: status = 404, error='HTTP error 404", ""},
        {"not an answer", 200, "[1, 2]",
         "[HostedAssetBundleHostProvider] Request response parsing failed: data = [1, 2]", ""},
        {"long garbage", 200, longBody,
         "[HostedAssetBundleHostProvider] Request response parsing failed: data = " + std::string(256, 'x') +
             "... (1000 bytes)",
         std::string(257, 'x')},
        {"8 MiB of brackets", 200, std::string(8 * 1024 * 1024, '['),
         "[HostedAssetBundleHostProvider] Request failed: status = 200, error='Answer exceeds the size limit'", ""},
        {"nested deeper than any answer", 200, std::string(17, '[') + std::string(17, ']'),
         "[HostedAssetBundleHostProvider] Request response parsing failed: data = [[[[", ""},
        {"brackets in a string do not nest", 200, R"({"hab": {"host": "[[[[[[[[[[[[[[[[[[[[", "x": [[1]]}})",
         "(not an address)", ""},
        {"plain http elsewhere", 200,
         R"({"hab": {"host": "http://localhost:)" + std::to_string(m_Server.Port()) + R"(/answered"}})",
         "[HostedAssetBundleAdaptor] The answered host is not an https address", ""},
        {"user information", 200, R"({"hab": {"host": "https://user:secret@bundles.example/"}})",
         "using the default host: https://bundles.example", "secret"},
        {"not an address", 200, R"({"hab": {"host": "ftp://bundles.example/"}})", "(not an address)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        ClearLogs();
        Answer(c.status, c.body);
        EXPECT_EQ(LoadAndRelease("kite"), "");
        EXPECT_EQ(Hits("/default/v1/kite"), 1);
        EXPECT_EQ(Hits("/answered/v1/kite"), 0);
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, "[HostedAssetBundle"), c.warning.empty() ? 0u : 1u);
        if (!c.warning.empty()) {
            EXPECT_EQ(CountLogs(Engine::LogType::Warning, c.warning), 1u);
        }
        if (!c.absent.empty()) {
            for (const auto& message : Logs())
                EXPECT_EQ(message.message.find(c.absent), std::string::npos) << message.message;
        }
    }
}

TEST_F(HostedAssetBundleTest, AFailedLookupIsKeptForFifteenSeconds) {
    Answer(404, "");
    EXPECT_EQ(LoadAndRelease("kite"), "");
    EXPECT_EQ(m_Lookups, 1);
    Engine::WallClock::Set(Engine::WallClock::Now() + std::chrono::seconds(14));
    EXPECT_EQ(LoadAndRelease("wing"), "");
    EXPECT_EQ(m_Lookups, 1);
    EXPECT_EQ(Hits("/default/v1/wing"), 1);

    // Past its 15 s the next hosted bundle asks again, and now gets an answer.
    Engine::WallClock::Set(Engine::WallClock::Now() + std::chrono::seconds(2));
    Answer(200, R"({"hab": {"host": ")" + m_Server.Url("/answered") + R"("}})");
    Engine::BundleCache::ClearAll();
    EXPECT_EQ(LoadAndRelease("kite"), "");
    EXPECT_EQ(m_Lookups, 2);
    EXPECT_EQ(Hits("/answered/v1/kite"), 1);
}

TEST_F(HostedAssetBundleTest, ALookupIsCutOffAfterThirtySecondsAndItsLateAnswerIgnored) {
    m_Block = true;
    auto kite = AssetBundleLoader::LoadAsync("kite");
    for (int i = 0; i < 20 && m_Lookups == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Step();
    }
    ASSERT_EQ(m_Lookups, 1);
    Step(3);
    EXPECT_TRUE(kite->KeepWaiting());
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);

    Engine::WallClock::Set(Engine::WallClock::Now() + std::chrono::seconds(31));
    ASSERT_TRUE(StepUntilDone(kite));
    EXPECT_EQ(kite->Error(), "");
    EXPECT_EQ(Hits("/default/v1/kite"), 1);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "[HostedAssetBundleHostProvider] Cancelling due to timeout..."), 1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "[HostedAssetBundleHostProvider] Cancelled state set"), 1u);

    // The answer comes after all: ignored.
    m_Block = false;
    const std::string ignored = "[HostedAssetBundleHostProvider] Operation was cancelled. Ignoring web request return.";
    for (int i = 0; i < 300 && CountLogs(Engine::LogType::Warning, ignored) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Step();
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, ignored), 1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Request complete"), 0u);

    // The cancelled lookup counts as expired: the next hosted bundle starts a new one.
    EXPECT_EQ(LoadAndRelease("wing"), "");
    EXPECT_EQ(m_Lookups, 2);
    EXPECT_EQ(Hits("/answered/v1/wing"), 1);
}

TEST_F(HostedAssetBundleTest, ADownloadThatFailsItsCheckFailsTheBundleAndLeavesNothingCached) {
    ChangeMapEntry("kite", {{"crc", Kite().Crc() ^ 1u}});
    const std::string error = LoadAndRelease("kite");
    EXPECT_EQ(error.rfind("[HAB] CRC mismatch for the asset bundle 'kite'", 0), 0u) << error;
    EXPECT_FALSE(Engine::BundleCache::IsVersionCached("kite", m_Hash));
    EXPECT_TRUE(Engine::BundleCache::GetCachedVersions("kite").empty());

    // A bundle its host does not have.
    ChangeMapEntry("kite", {{"crc", 0}, {"path", "v2"}});
    EXPECT_EQ(LoadAndRelease("kite").rfind("[HAB] HTTP error 404", 0), 0u);

    // Without a CRC in the map, a body that is not a bundle (a captive portal's page) fails too, and is not cached.
    ChangeMapEntry("kite", {{"crc", 0}, {"path", "v1/"}});
    ASSERT_TRUE(Engine::Files::WriteReplace((BundleFolder() / "kite").string(), "<html>sign in first</html>"));
    const std::string garbage = LoadAndRelease("kite");
    EXPECT_EQ(garbage.rfind("[HAB] the downloaded asset bundle 'kite' is not a valid bundle", 0), 0u) << garbage;
    EXPECT_TRUE(Engine::BundleCache::GetCachedVersions("kite").empty());
}

TEST_F(HostedAssetBundleTest, ALoadedVersionPrunesTheOtherCachedVersions) {
    const Engine::Hash128 older(1, 2);
    const std::string olderPath = Engine::BundleCache::PathOf("kite", older);
    std::filesystem::create_directories(std::filesystem::path(olderPath).parent_path());
    Engine::Files::WriteReplace(olderPath, "an older kite");
    EXPECT_EQ(LoadAndRelease("kite"), "");
    EXPECT_EQ(Engine::BundleCache::GetCachedVersions("kite"), std::vector<Engine::Hash128>{m_Hash});

    // Download only: cached and pruned, but not opened.
    Engine::BundleCache::ClearAll();
    Engine::Files::WriteReplace(Engine::BundleCache::PathOf("wing", older), "an older wing");
    auto adaptor = HostedAssetBundleAdaptor::Create(*AssetBundleMap::Instance().GetAssetBundleMetadata("wing"), true);
    ASSERT_TRUE(StepUntilDone(adaptor));
    EXPECT_EQ(adaptor->Error(), "");
    EXPECT_FLOAT_EQ(adaptor->Progress(), 1.0f);
    EXPECT_FALSE(adaptor->GetAssetBundle());
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "[HostedAssetBundleAdaptor] Bundle loading skipped : wing"), 1u);
    EXPECT_EQ(Engine::BundleCache::GetCachedVersions("wing").size(), 1u);
    EXPECT_TRUE(Engine::BundleCache::IsVersionCached("wing", AssetBundleMap::Instance().GetAssetBundleHash("wing")));
}

TEST_F(HostedAssetBundleTest, AnEntryOrSettingsThatCannotWorkFailWithTheirText) {
    struct Case {
        const char* name;
        AssetBundleMetadata metadata;
        const char* error;
    };
    const Case cases[] = {
        {"no name", AssetBundleMetadata("", m_Hash, 0, "v1", {}), "[HAB] Missing asset bundle name"},
        {"no hash", AssetBundleMetadata("kite", {}, 0, "v1", {}), "[HAB] Missing asset bundle hash"},
        {"a path that climbs", AssetBundleMetadata("kite", m_Hash, 0, "v1/../../etc", {}),
         "[HAB] Bad asset bundle name or path: kite"},
        {"a name with a query", AssetBundleMetadata("kite?x=1", m_Hash, 0, "v1", {}),
         "[HAB] Bad asset bundle name or path: kite?x=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto adaptor = HostedAssetBundleAdaptor::Create(c.metadata, false);
        EXPECT_TRUE(adaptor->IsDone());
        EXPECT_EQ(adaptor->Error(), c.error);
        EXPECT_FLOAT_EQ(adaptor->Progress(), -1.0f);
    }
    EXPECT_EQ(m_Lookups, 0);

    // No host anywhere: the lookup has no address and there is no default host.
    WritePrefs("", "");
    EXPECT_EQ(LoadAndRelease("kite"), "[HAB] No bundle host: the lookup named none and no default host is set.");
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "[HostedAssetBundleHostProvider] Url is empty."), 1u);

    // No settings at all.
    std::filesystem::remove(Root() / "Resources/HostedAssetBundlePrefs_Generated.settings");
    HostedAssetBundlePrefs_Generated::ResetStatics();
    HostedAssetBundleAdaptor::ResetStatics();
    EXPECT_EQ(LoadAndRelease("kite"), "[HAB] Could not load HostedAssetBundlePrefs_Generated.");
    EXPECT_THROW(HostedAssetBundlePrefs_Generated::Instance(), Engine::InvalidOperationException);
    EXPECT_TRUE(HostedAssetBundlePrefs_Generated::FindOrCreateInstance());
}

// IsDiskSpaceLow is an optional hook that nothing in the app sets: until someone does, the wrapper only forwards
// (the download cache's own refusal shows through); set, a low disk cancels an uncached bundle as its own error.
TEST_F(HostedAssetBundleTest, TheLowDiskGuardOnlyForwardsUntilAHookIsSetAndSkipsCachedBundles) {
    Engine::DiskSpace::SetAvailableBytesOverride(1024);
    const std::string refused = LoadAndRelease("kite");
    EXPECT_EQ(refused.rfind("[HAB] not enough free space", 0), 0u) << refused;
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "PelkCore.AssetBundles.LowDiskSpaceAssetBundleAdaptor-> Cancel"), 0u);

    LowDiskSpaceAssetBundleAdaptor::SetIsDiskSpaceLow([] { return true; });
    EXPECT_EQ(LoadAndRelease("kite"), LowDiskSpaceAssetBundleAdaptor::LowDiskSpaceError);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "PelkCore.AssetBundles.LowDiskSpaceAssetBundleAdaptor-> Cancel"), 1u);
    EXPECT_TRUE(LowDiskSpaceAssetBundleAdaptor::LiveAdaptors().empty());
    // Cancelled, then disposed: without its adaptor the wrapper has no error.
    const std::shared_ptr<PelkCore::AssetBundles::IAssetBundleAdaptor> wrapper =
        AssetBundleMap::Instance().CreateAdaptor("kite", false, {});
    ASSERT_NE(wrapper, nullptr);
    EXPECT_FALSE(wrapper->KeepWaiting());
    EXPECT_EQ(wrapper->Error(), LowDiskSpaceAssetBundleAdaptor::LowDiskSpaceError);
    wrapper->Dispose();
    EXPECT_EQ(wrapper->Error(), "");

    // A cached bundle needs no space.
    LowDiskSpaceAssetBundleAdaptor::SetIsDiskSpaceLow(nullptr);
    Engine::DiskSpace::SetAvailableBytesOverride(std::nullopt);
    EXPECT_EQ(LoadAndRelease("kite"), "");
    LowDiskSpaceAssetBundleAdaptor::SetIsDiskSpaceLow([] { return true; });
    EXPECT_EQ(LoadAndRelease("kite"), "");

    // A wrapper without an adaptor is inert, done, with an empty error.
    LowDiskSpaceAssetBundleAdaptor inert(nullptr);
    EXPECT_TRUE(inert.IsDone());
    EXPECT_EQ(inert.Error(), "");
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "adaptor instance passed to constructor is null."), 1u);
}

} // namespace
