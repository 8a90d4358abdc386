/*
 * Gives the downloader tests a complete project to download from, and recorders that turn state
 * changes and events into strings. The fixture packs bundles, serves the hosted ones from a local
 * server and writes the settings that lead the downloader there. Tests then step the engine frame
 * by frame while transfers run on other threads. The fail and hang switches and the hit counts are
 * shared between the test and the server's threads, so they are atomic or guarded by a mutex.
 */
#pragma once

#include "AppLogContextWatch.h"
#include "AssetBundleTest.h"
#include "support/LoopbackServer.h"

#include "AppContentTypes.h"

#include "src/app/contentdownloader/ContentDownloadErrorExtensions.h"
#include "src/app/contentdownloader/ContentDownloadItem.h"
#include "src/app/contentdownloader/ContentDownloader.h"
#include "src/app/contentdownloader/DownloadAssetBundleReference.h"
#include "src/core/assetbundles/HostedAssetBundleAdaptor.h"
#include "src/core/assetbundles/HostedAssetBundlePrefs_Generated.h"

#include "engine/core/Format.h"
#include "engine/core/ScopedConnection.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Files.h"
#include "engine/net/Reachability.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace DownloaderTest {

using PelkApp::ContentDownloader::ContentDownloadError;
using PelkApp::ContentDownloader::ContentDownloadItem;
using PelkApp::ContentDownloader::ContentDownloadState;
using PelkApp::ContentDownloader::DownloadAssetBundleReference;
using ItemPtr = std::shared_ptr<ContentDownloadItem>;

constexpr const char* MeadowGuid = "0000000000000000000000000000d101";
constexpr const char* KiteGuid = "0000000000000000000000000000d102";
constexpr const char* ReefGuid = "0000000000000000000000000000d103";

// A project of three contents: "Meadow" with both bundles streamed from the package, "Kite" and "Reef" with both
// bundles hosted (folder "v1/") on a loopback server that also answers the host lookup. The network reads as a
// local-area network unless a test changes it. Bundle requests can be made to fail (503) or to hang.
class ContentDownloaderTest : public Support::AssetBundleTest {
public:
    void SetUp() override {
        AssetBundleTest::SetUp();
        m_ContextWatch = std::make_unique<Support::AppLogContextWatch>();
        Engine::Reachability::SetOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        const std::vector<std::string> bundles = {"meadow",      "meadow-scenes", "kite",
                                                  "kite-scenes", "reef",          "reef-scenes"};
        for (const std::string& bundle : bundles)
            Write("Bundles/" + bundle + "/Note.txt", "the " + bundle + " note");
        ASSERT_TRUE(Pack(bundles));
        // The two meadow bundles are left out of this loop, so their map entries stay as Pack made
        // them.
        for (const char* hosted : {"kite", "kite-scenes", "reef", "reef-scenes"})
            ChangeMapEntry(hosted, {{"adaptorType", 3}, {"path", "v1/"}});

        auto& server = m_Server.Server();
        // The reply is built when a request arrives, which is after Start, so the server's address
        // can be used although the route is registered earlier.
        server.Get("/config/hab", [this](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"status": 200, "hab": {"host": ")" + m_Server.Url("/host") + R"("}})",
                                 "application/json");
        });
        // The captured part is the bundle's name: a request for /host/v1/kite-scenes gives
        // "kite-scenes". The pattern is the lookup's host, then the "v1/" folder from the map
        // entry, then the name, so a change to one needs the others changed too.
        server.Get(R"(/host/v1/([\w-]+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1].str();
            {
                // The lock ends with this block, before the wait below. A hanging request that
                // kept it would block Hits() in the test's thread. Counting comes first, so
                // requests that hang or fail are counted as well.
                std::lock_guard lock(m_Mutex);
                ++m_Hits[name];
            }
            // Also ends when the server is stopping, since a handler still waiting here would hold
            // up the shutdown.
            while (m_Hang && !m_Server.Stopping())
                m_Server.Wait(10);
            // Read after the wait, so a test can hold a request, switch on failure and then
            // release it into a 503.
            if (m_Fail) {
                response.status = 503;
                return;
            }
            const auto bytes = Engine::Files::Read((BundleFolder() / name).string());
            if (!bytes) {
                response.status = 404;
                return;
            }
            response.set_content(*bytes, "application/octet-stream");
        });
        // Comes after the routes are registered and before the settings are written, because those
        // contain the server's address.
        m_Server.Start();
        WriteSettings("Resources/HostedAssetBundlePrefs_Generated.settings", "0000000000000000000000000000d001",
                      "PelkCore.AssetBundles.HostedAssetBundlePrefs_Generated",
                      "\"m_DefaultHost\": \"" + m_Server.Url("/host") + "\", \"m_HostProviderUrl\": \"" +
                          m_Server.Url("") + "\"");
        // Static state can outlive a test; without the reset the prefs could still name the server
        // of an earlier one.
        PelkCore::AssetBundles::HostedAssetBundlePrefs_Generated::ResetStatics();

        WriteContent("Contents/Meadow.settings", MeadowGuid, "meadow");
        WriteContent("Contents/Kite.settings", KiteGuid, "kite");
        WriteContent("Contents/Reef.settings", ReefGuid, "reef");
        WriteSettings("Resources/ProjectInfo.settings", "0000000000000000000000000000d0f3",
                      "PelkApp.Project.ProjectInfo",
                      Engine::Format(R"("m_ContentInfo": [{{"guid": "{0}"}}, {{"guid": "{1}"}}, {{"guid": "{2}"}}])",
                                     MeadowGuid, KiteGuid, ReefGuid));
        // Drops what the set-up logged, so that tests count their own messages.
        ClearLogs();
    }

    void TearDown() override {
        // The engine first, so that its transfers let go of their connections before the server stops.
        m_Hang = false;
        // The hang switch is already off here, so handlers held in the bundle route can finish
        // instead of keeping their transfers open.
        AssetBundleTest::TearDown();
        m_Server.Stop();
        // Checked after the engine and the server are down, so that messages logged during
        // shutdown are covered too.
        EXPECT_EQ(m_ContextWatch->Missing(), std::vector<std::string>{}) << "logged without the app's console group";
        m_ContextWatch.reset();
    }

    // The scene bundle's name is derived from the other one: "kite" gives "kite-scenes", which
    // must match the names packed in SetUp.
    void WriteContent(const std::string& path, const std::string& guid, const std::string& bundle) {
        WriteSettings(
            path, guid, "AppTest.FlyingContent",
            Engine::Format(R"("m_ResourceAssetBundleName": "{0}", "m_SceneAssetBundleName": "{0}-scenes")", bundle));
    }

    static Engine::Asset<PelkApp::Content::ContentInfo> Content(const std::string& guid) {
        return Engine::AssetDatabase::LoadAsset<PelkApp::Content::ContentInfo>(guid);
    }

    // The app's downloader, started (its adaptor factory installed and its loop running).
    PelkApp::ContentDownloader::ContentDownloader* Downloader() {
        auto* downloader = PelkApp::ContentDownloader::ContentDownloader::Instance();
        // The first call in a test advances one frame and later calls do not. Item() goes through
        // here too, so a test that counts frames should fetch the downloader beforehand.
        if (!m_Started) {
            m_Started = true;
            Step();
        }
        return downloader;
    }
    ItemPtr Item(const std::string& guid) { return Downloader()->GetContentDownloadItem(Content(guid)); }

    // Steps (giving the transfer threads time) until the predicate holds; false after `limit` frames.
    bool StepUntil(const std::function<bool()>& predicate, int limit = 600) {
        for (int frame = 0; frame < limit; ++frame) {
            if (predicate()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Step();
        }
        return predicate();
    }
    // The state is sampled between frames, so one that comes and goes within a single step is
    // missed; StateLog records those.
    bool StepUntilState(const ItemPtr& item, ContentDownloadState state, int limit = 600) {
        return StepUntil([&] { return item->State() == state; }, limit);
    }

    // Asking for a bundle that was never requested adds an entry with 0 and returns it, which is
    // why the lock is needed here too.
    int Hits(const std::string& bundle) {
        std::lock_guard lock(m_Mutex);
        return m_Hits[bundle];
    }

    static void SetNetwork(Engine::NetworkReachability network) { Engine::Reachability::SetOverride(network); }

    Support::LoopbackServer m_Server;
    std::atomic<bool> m_Fail{false};
    std::atomic<bool> m_Hang{false};

private:
    std::mutex m_Mutex;
    std::map<std::string, int> m_Hits;
    bool m_Started = false;
    std::unique_ptr<Support::AppLogContextWatch> m_ContextWatch;
};

// Every state change of an item, as "State/Error".
class StateLog {
public:
    explicit StateLog(ContentDownloadItem& item) {
        // The handler captures this, so the log must stay at one address while connected. State
        // and error are read during the callback and thus show the values at that moment, even if
        // the item changes again in the same frame.
        m_Connection = item.OnDownloadStateChange().Add([this](ContentDownloadItem& changed) {
            m_Entries.push_back(Extensions::Name(changed.State()) + "/" + Extensions::Name(changed.Error()));
        });
    }
    const std::vector<std::string>& Entries() const { return m_Entries; }
    void Clear() { m_Entries.clear(); }

private:
    using Extensions = PelkApp::ContentDownloader::ContentDownloadErrorExtensions;
    std::vector<std::string> m_Entries;
    Engine::ScopedConnection m_Connection;
};

// The downloader's four events, as "Start(Kite)", "Finish(Kite,true)", "Cancel(Kite)",
// "Error(LostInternet,<message>,<adaptor type>,Kite)".
class EventLog {
public:
    explicit EventLog(PelkApp::ContentDownloader::AbstractContentDownloader& downloader) {
        m_Connections[0] = downloader.OnDownloaderDownloadStart().Add(
            [this](ContentDownloadItem* item) { m_Entries.push_back("Start(" + item->ContentName() + ")"); });
        m_Connections[1] = downloader.OnDownloaderDownloadFinish().Add([this](ContentDownloadItem* item, bool success) {
            m_Entries.push_back("Finish(" + item->ContentName() + (success ? ",true)" : ",false)"));
        });
        m_Connections[2] = downloader.OnDownloaderDownloadCancel().Add(
            [this](ContentDownloadItem* item) { m_Entries.push_back("Cancel(" + item->ContentName() + ")"); });
        m_Connections[3] = downloader.OnDownloaderDownloadError().Add(
            [this](ContentDownloadError error, const std::string& message, const std::string& adaptorType,
                   ContentDownloadItem* item) {
                // An error may arrive without an item, written as "-". The other three handlers
                // use the item directly and need it to be non-null.
                m_Entries.push_back("Error(" + PelkApp::ContentDownloader::ContentDownloadErrorExtensions::Name(error) +
                                    "," + message + "," + adaptorType + "," + (item ? item->ContentName() : "-") + ")");
            });
    }
    const std::vector<std::string>& Entries() const { return m_Entries; }
    // Counts entries that begin with the prefix: "Finish(Kite" counts successes and failures
    // alike, while "Finish(Kite,true)" counts successes alone. An empty prefix counts all entries.
    size_t Count(const std::string& prefix) const {
        size_t count = 0;
        for (const std::string& entry : m_Entries)
            if (entry.rfind(prefix, 0) == 0) ++count;
        return count;
    }
    void Clear() { m_Entries.clear(); }

private:
    std::vector<std::string> m_Entries;
    Engine::ScopedConnection m_Connections[4];
};

} // namespace DownloaderTest
