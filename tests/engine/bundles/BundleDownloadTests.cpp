/*
 * Runs bundle downloads against a local HTTP server and checks what ends up loaded, cached and
 * logged. A valid name is looked up in the cache first; only a missing or unusable version leads
 * to a request, and only if the disk has room. The fixture serves one good bundle and several
 * spoiled answers and counts the requests it receives, so a test can tell whether the cache or the
 * server supplied a bundle. Failed downloads must leave the cache empty.
 */
#include "BundleTest.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleDownload.h"
#include "engine/bundles/Crc32.h"
#include "engine/bundles/Hash128.h"
#include "engine/data/Files.h"
#include "engine/data/TextAsset.h"
#include "engine/native/DiskSpace.h"

#include <gmock/gmock.h>

#include <atomic>

using Engine::BundleCache;
using Engine::BundleDownload;
using Engine::Hash128;
using testing::HasSubstr;

namespace {

// The request handlers capture the fixture and run on the server's threads. They read the bundle
// bytes and raise the hit count while the test steps the engine on its own thread.
class BundleDownloadTest : public Support::BundleTest {
public:
    void SetUp() override {
        BundleTest::SetUp();
        // The bytes and their CRC are set before the server starts, since the handlers read the
        // bytes from then on.
        m_Bytes = KiteBundle();
        m_Crc = Engine::Crc32::Of(m_Bytes);
        auto& server = m_Server.Server();
        server.Get("/bundles/kite", [this](const httplib::Request&, httplib::Response& response) {
            ++m_Hits;
            response.set_content(m_Bytes, "application/octet-stream");
        });
        server.Get("/bundles/cut", [this](const httplib::Request&, httplib::Response& response) {
            ++m_Hits;
            // The full size is announced but half of it is sent, so the client can see that the
            // answer is incomplete. The short answer below gives no such hint.
            response.set_content_provider(m_Bytes.size(), "application/octet-stream",
                                          [this](size_t, size_t, httplib::DataSink& sink) {
                                              sink.write(m_Bytes.data(), m_Bytes.size() / 2);
                                              return false; // the connection drops halfway
                                          });
        });
        server.Get("/bundles/short", [this](const httplib::Request&, httplib::Response& response) {
            ++m_Hits;
            // A shorter body that the server calls complete: only the CRC can tell.
            response.set_content(m_Bytes.substr(0, m_Bytes.size() - 10), "application/octet-stream");
        });
        // A successful answer that carries a web page: the HTTP status gives no sign that this is
        // no bundle.
        server.Get("/bundles/garbage", [this](const httplib::Request&, httplib::Response& response) {
            ++m_Hits;
            response.set_content("<html>the captive portal</html>", "text/html");
        });
        m_Server.Start();
    }

    // Nothing but finished versions in the cache: no partial file is left behind.
    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> files;
        std::error_code code;
        // The error code form does not throw, so a cache folder that does not exist yet simply
        // yields an empty list.
        for (std::filesystem::recursive_directory_iterator it(BundleCache::Folder(), code), end; !code && it != end;
             it.increment(code))
            if (it->is_regular_file()) files.push_back(it->path().filename().string());
        return files;
    }

    Support::LoopbackServer m_Server;
    std::string m_Bytes;
    uint32_t m_Crc = 0;
    // Atomic because server threads increment it while the test thread reads it.
    std::atomic<int> m_Hits{0};
    // The hash of a label, not of the archive. It names a version in the cache, and the tests
    // freely serve the same bytes under different hashes.
    const Hash128 m_Hash = Hash128::Of("kite v1");
};

TEST_F(BundleDownloadTest, ABundleIsDownloadedCachedAndLoadedFromTheCacheNextTime) {
    auto first = BundleDownload::Start(m_Server.Url("/bundles/kite"), "kite", m_Hash, m_Crc);
    EXPECT_FALSE(first->IsDone());
    ASSERT_TRUE(StepUntilDone(first));
    ASSERT_TRUE(first->Error().empty()) << first->Error();
    EXPECT_FALSE(first->FromCache());
    ASSERT_TRUE(first->GetAssetBundle());
    EXPECT_EQ(first->GetAssetBundle()->LoadAsset<Engine::TextAsset>("Assets/Bundles/kite/Note.txt")->Text(), "a note");
    EXPECT_TRUE(BundleCache::IsVersionCached("kite", m_Hash));
    EXPECT_EQ(BundleCache::GetCachedVersions("kite"), std::vector<Hash128>{m_Hash});
    EXPECT_EQ(CacheFiles(), std::vector<std::string>{m_Hash.ToString() + ".bundle"});
    // The name must be free again, or the second download would fail because the bundle is already
    // loaded.
    first->GetAssetBundle()->Unload(true);

    auto second = BundleDownload::Start(m_Server.Url("/bundles/kite"), "kite", m_Hash, m_Crc);
    ASSERT_TRUE(StepUntilDone(second));
    EXPECT_TRUE(second->Error().empty()) << second->Error();
    EXPECT_TRUE(second->FromCache());
    EXPECT_TRUE(second->GetAssetBundle());
    EXPECT_EQ(m_Hits, 1); // the second run asked nobody
}

TEST_F(BundleDownloadTest, BadDownloadsFailAndCacheNothing) {
    struct Case {
        const char* name;
        std::string path;
        uint32_t crc;
        const char* error;
    };
    // m_Crc ^ 1u flips the lowest bit, so a perfectly good body fails its check. A CRC of 0 turns
    // the check off, which leaves it to opening the archive to find the fault.
    const Case cases[] = {
        {"crc mismatch", "/bundles/kite", m_Crc ^ 1u, "CRC mismatch for the asset bundle 'kite'"},
        {"truncated", "/bundles/cut", m_Crc, "Connection closed before the answer was complete"},
        {"short body", "/bundles/short", m_Crc, "CRC mismatch"},
        {"not found", "/bundles/none", m_Crc, "HTTP error 404 Not Found"},
        // Without a CRC only opening the file can tell.
        {"garbage without a crc", "/bundles/garbage", 0,
         "the downloaded asset bundle 'kite' is not a valid bundle: not a bundle archive"},
        {"short body without a crc", "/bundles/short", 0, "the downloaded asset bundle 'kite' is not a valid bundle"},
    };
    for (const Case& c : cases) {
        // Download-only runs must fail in the same way: even when no bundle is handed out, a file
        // that does not open may not enter the cache.
        for (bool downloadOnly : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (downloadOnly ? " (download only)" : ""));
            ClearLogs();
            auto download = BundleDownload::Start(m_Server.Url(c.path), "kite", m_Hash, c.crc, downloadOnly);
            ASSERT_TRUE(StepUntilDone(download));
            EXPECT_THAT(download->Error(), HasSubstr(c.error));
            EXPECT_FALSE(download->GetAssetBundle());
            EXPECT_EQ(CountLogs(Engine::LogType::Error, c.error), 1u);
            // The rows share one name and hash, so a file left in the cache by one row could
            // answer the download of the next.
            EXPECT_FALSE(BundleCache::IsVersionCached("kite", m_Hash));
            EXPECT_TRUE(CacheFiles().empty());
        }
    }
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

// A cached file that no longer opens (damaged on the disk, or cached by a build that did not check) is removed and
// fetched again; a good copy from the server then loads.
TEST_F(BundleDownloadTest, ACachedBundleThatDoesNotOpenIsFetchedAgain) {
    const std::filesystem::path cached = BundleCache::PathOf("kite", m_Hash);
    std::filesystem::create_directories(cached.parent_path());
    ASSERT_TRUE(Engine::Files::WriteReplace(cached.string(), "<html>the captive portal</html>"));
    // The cache goes by the presence of the file, not its content, so the planted web page counts
    // as a cached version.
    ASSERT_TRUE(BundleCache::IsVersionCached("kite", m_Hash));

    // No CRC is given, so the damage comes to light when the cached file is opened. The download
    // then falls back to the server, which explains the single hit and FromCache being false.
    auto download = BundleDownload::Start(m_Server.Url("/bundles/kite"), "kite", m_Hash, 0);
    ASSERT_TRUE(StepUntilDone(download));
    EXPECT_EQ(download->Error(), "");
    ASSERT_TRUE(download->GetAssetBundle());
    EXPECT_FALSE(download->FromCache());
    EXPECT_EQ(m_Hits, 1);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "the cached asset bundle 'kite' does not open"), 1u);
    EXPECT_EQ(Engine::Files::Read(cached.string()), m_Bytes);

    // A bundle of that name already loaded is no fault of the cached file: it stays.
    auto again = BundleDownload::Start(m_Server.Url("/bundles/kite"), "kite", m_Hash, 0);
    // The first download's bundle is still loaded, so this one fails on the name. The hit count
    // stays at 1 and the file stays cached, which shows that a name clash is not treated as
    // damage.
    ASSERT_TRUE(StepUntilDone(again));
    EXPECT_THAT(again->Error(), HasSubstr("cannot load the asset bundle"));
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "is already loaded"), 1u);
    EXPECT_TRUE(BundleCache::IsVersionCached("kite", m_Hash));
    EXPECT_EQ(m_Hits, 1);
}

// Names come from the bundle map and from web answers: none may reach outside the cache folder.
TEST_F(BundleDownloadTest, ANameThatWouldLeaveTheCacheIsRefusedBeforeAnyRequest) {
    // "sub/kite" would stay inside the cache but is refused as well, because a bundle name has to
    // be a single path component.
    for (const char* name : {"../kite", "..", "sub/kite", "/tmp/kite", "a\\..\\b", ""}) {
        SCOPED_TRACE(name);
        auto download = BundleDownload::Start(m_Server.Url("/bundles/kite"), name, m_Hash, m_Crc);
        // The refusal is immediate: the download is done before any step.
        EXPECT_TRUE(download->IsDone());
        EXPECT_THAT(download->Error(), HasSubstr("is not a valid asset bundle name"));
        EXPECT_FALSE(BundleCache::IsVersionCached(name, m_Hash));
        EXPECT_TRUE(BundleCache::GetCachedVersions(name).empty());
    }
    // Gives a request that was started by mistake some time to reach the server before the hits
    // are counted.
    Step(3);
    EXPECT_EQ(m_Hits, 0);
    EXPECT_FALSE(std::filesystem::exists(DataDir() / "kite"));
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(BundleDownloadTest, DownloadOnlyPruningAndLowDiskSpace) {
    // The final argument asks for download only: the file is cached but no bundle is opened, so
    // the name stays free for the later downloads.
    auto only = BundleDownload::Start(m_Server.Url("/bundles/kite"), "kite", m_Hash, m_Crc, true);
    ASSERT_TRUE(StepUntilDone(only));
    EXPECT_TRUE(only->Error().empty()) << only->Error();
    EXPECT_FALSE(only->GetAssetBundle());
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_TRUE(BundleCache::IsVersionCached("kite", m_Hash));

    // The same bytes under another hash count as a second version of "kite", which gives the
    // pruning below something to remove.
    const Hash128 newer = Hash128::Of("kite v2");
    auto second = BundleDownload::Start(m_Server.Url("/bundles/kite"), "kite", newer, m_Crc, true);
    ASSERT_TRUE(StepUntilDone(second));
    EXPECT_EQ(BundleCache::GetCachedVersions("kite").size(), 2u);
    EXPECT_TRUE(BundleCache::ClearOtherCachedVersions("kite", newer));
    EXPECT_EQ(BundleCache::GetCachedVersions("kite"), std::vector<Hash128>{newer});

    // Too little room: nothing is asked for; a cached version still loads.
    Engine::DiskSpace::SetAvailableBytesOverride(1024);
    EXPECT_TRUE(BundleCache::IsSpaceLow());
    // Taken before the two downloads, so the comparison at the end proves that neither the refused
    // nor the cached one reached the server.
    const int hits = m_Hits;
    auto refused = BundleDownload::Start(m_Server.Url("/bundles/kite"), "kite", Hash128::Of("kite v3"), m_Crc);
    EXPECT_TRUE(refused->IsDone());
    EXPECT_THAT(refused->Error(), HasSubstr("not enough free space"));
    // The cache is consulted before the free space, so a version already on the disk loads however
    // full the disk is.
    auto cached = BundleDownload::Start(m_Server.Url("/bundles/kite"), "kite", newer, m_Crc);
    ASSERT_TRUE(StepUntilDone(cached));
    EXPECT_TRUE(cached->GetAssetBundle());
    EXPECT_EQ(m_Hits, hits);
}

TEST_F(BundleDownloadTest, AbortLeavesNothingBehind) {
    m_Server.Server().Get("/bundles/slow", [this](const httplib::Request&, httplib::Response& response) {
        // Holds the answer back so that the abort arrives while the download is still unfinished.
        m_Server.Wait(3000);
        response.set_content(m_Bytes, "application/octet-stream");
    });
    auto download = BundleDownload::Start(m_Server.Url("/bundles/slow"), "kite", m_Hash, m_Crc);
    Step(2);
    download->Abort();
    // Abort finishes the download at once, without waiting for a step or for the server.
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(download->Error(), "Request aborted");
    // Steps on after the abort, so that a file written late would show up in the cache listing.
    Step(2);
    EXPECT_TRUE(CacheFiles().empty());
}

} // namespace
