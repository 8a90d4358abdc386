/*
 * Checks how download failures are classified and how the queue of pending downloads keeps its
 * order. An error kind is worked out from three inputs: the adaptor's message, the network's
 * reachability and the stored Wi-Fi-only setting. The last two are global, so each table row sets
 * both before asking. The error kinds are also turned into analytics names, where several kinds
 * share one name.
 */
#include "EngineTest.h"

#include "src/app/contentdownloader/AbstractContentDownloader.h"
#include "src/app/contentdownloader/ContentDownloadErrorExtensions.h"
#include "src/app/contentdownloader/DownloadQueue.h"
#include "src/app/contentdownloader/DownloadYieldInstruction.h"
#include "src/core/assetbundles/AssetBundleAdaptorError.h"
#include "src/core/assetbundles/LowDiskSpaceAssetBundleAdaptor.h"

#include "engine/data/StoredSettings.h"
#include "engine/net/Reachability.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Engine::NetworkReachability;
using PelkApp::ContentDownloader::AbstractContentDownloader;
using PelkApp::ContentDownloader::ContentDownloadError;
using PelkApp::ContentDownloader::ContentDownloadErrorExtensions;
using PelkApp::ContentDownloader::DownloadQueue;
using PelkApp::ContentDownloader::DownloadYieldInstruction;

// An empty queue answers null instead of failing. Adding a, b at the end and c in front gives c,
// a, b; the repeated a and b and the null leave that as it is. Removing a from the middle leaves c
// first and b last.
TEST(DownloadQueueTest, KeepsDistinctItemsInOrderAndReadsNoneWhenEmpty) {
    DownloadQueue<std::shared_ptr<int>> queue;
    EXPECT_EQ(queue.RemoveFirst(), nullptr);
    EXPECT_EQ(queue.RemoveLast(), nullptr);
    EXPECT_EQ(queue.GetFirst(), nullptr);
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2), c = std::make_shared<int>(3);
    queue.AddLast(a);
    queue.AddLast(b);
    queue.AddFirst(c);
    queue.AddLast(a);  // already queued
    queue.AddFirst(b); // already queued: keeps its place
    queue.AddLast(nullptr);
    EXPECT_EQ(queue.ToArray(), (std::vector<std::shared_ptr<int>>{c, a, b}));
    queue.Remove(a);
    EXPECT_EQ(queue.GetFirst(), c);
    EXPECT_EQ(queue.GetLast(), b);
    EXPECT_EQ(queue.RemoveLast(), b);
    EXPECT_EQ(queue.RemoveFirst(), c);
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(ContentDownloadErrorTest, AnalyticsNamesAreTheProjectNavigatorsErrorNames) {
    // The kinds found before a download and those that interrupt one share a name, as 3 with 5 and
    // 4 with 6 do. Values outside the known kinds, here 8 and -1, fall back to the unknown name.
    const std::pair<int, const char*> cases[] = {
        {0, "None"},
        {1, "LowDiskSpace"},
        {2, "LowDiskSpace"},
        {3, "OdrErrorNoInternet"},
        {4, "OdrErrorNoWiFi"},
        {5, "OdrErrorNoInternet"},
        {6, "OdrErrorNoWiFi"},
        {7, "OdrErrorUnknown"},
        {8, "OdrErrorUnknown"},
        {-1, "OdrErrorUnknown"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ContentDownloadErrorExtensions::ToAnalyticsError(static_cast<ContentDownloadError>(value)), expected)
            << value;
    EXPECT_EQ(ContentDownloadErrorExtensions::Name(ContentDownloadError::LostWifi), "LostWifi");
    // A value with no name of its own is written as its number.
    EXPECT_EQ(ContentDownloadErrorExtensions::Name(static_cast<ContentDownloadError>(8)), "8");
}

class ConnectionErrorTest : public Support::EngineTest {};

// No network at all is no internet whatever the Wi-Fi setting; carrier data is refused only while downloads are
// limited to Wi-Fi.
TEST_F(ConnectionErrorTest, TheNetworkAndTheWiFiSettingGiveTheErrorKind) {
    const std::string lowDisk = PelkCore::AssetBundles::LowDiskSpaceAssetBundleAdaptor::LowDiskSpaceError;
    const std::string noInternet = PelkCore::AssetBundles::AssetBundleAdaptorError::NoInternet;
    // The field before is the kind reported when no download has started; the last three are the
    // kinds given to a failed download for each message.
    struct Case {
        NetworkReachability network;
        int wifiOnly; // -1: not stored (on by default)
        ContentDownloadError before;
        ContentDownloadError lowDiskText, noInternetText, otherText;
    };
    using E = ContentDownloadError;
    // A low-disk message wins whatever the network. Otherwise a connection that is currently
    // refused decides: on carrier data limited to Wi-Fi, even the no-internet message becomes
    // LostWifi. Where the connection is allowed, the message decides, so no-internet gives
    // LostInternet and other text gives UnknownError.
    const Case cases[] = {
        {NetworkReachability::NotReachable, -1, E::NoInternet, E::RunOutOfDiskSpace, E::LostInternet, E::LostInternet},
        {NetworkReachability::NotReachable, 0, E::NoInternet, E::RunOutOfDiskSpace, E::LostInternet, E::LostInternet},
        {NetworkReachability::ReachableViaCarrierDataNetwork, -1, E::NoWifi, E::RunOutOfDiskSpace, E::LostWifi,
         E::LostWifi},
        {NetworkReachability::ReachableViaCarrierDataNetwork, 1, E::NoWifi, E::RunOutOfDiskSpace, E::LostWifi,
         E::LostWifi},
        {NetworkReachability::ReachableViaCarrierDataNetwork, 0, E::None, E::RunOutOfDiskSpace, E::LostInternet,
         E::UnknownError},
        {NetworkReachability::ReachableViaLocalAreaNetwork, 1, E::None, E::RunOutOfDiskSpace, E::LostInternet,
         E::UnknownError},
        {NetworkReachability::ReachableViaLocalAreaNetwork, 7, E::None, E::RunOutOfDiskSpace, E::LostInternet,
         E::UnknownError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.network) << " wifiOnly " << c.wifiOnly);
        Engine::Reachability::SetOverride(c.network);
        // The key must be deleted, not just left alone, because a value stored by an earlier row
        // would hide the default.
        if (c.wifiOnly < 0)
            Engine::StoredSettings::DeleteKey(AbstractContentDownloader::DownloadViaWiFiOnlyKey);
        else
            Engine::StoredSettings::SetInt(AbstractContentDownloader::DownloadViaWiFiOnlyKey, c.wifiOnly);
        // Only a stored 1 or a missing key counts as on; the row with 7 shows that other non-zero
        // values read as off.
        EXPECT_EQ(AbstractContentDownloader::DownloadViaWiFiOnly(), c.wifiOnly < 0 || c.wifiOnly == 1);
        EXPECT_EQ(AbstractContentDownloader::ConnectionError(false), c.before);
        EXPECT_EQ(AbstractContentDownloader::IsInternetAvailable(), c.before == E::None);
        EXPECT_EQ(DownloadYieldInstruction::GetContentDownloadErrorFromString(lowDisk), c.lowDiskText);
        EXPECT_EQ(DownloadYieldInstruction::GetContentDownloadErrorFromString(noInternet), c.noInternetText);
        // This text matches neither known message, so the result depends on the network and the
        // setting alone.
        EXPECT_EQ(DownloadYieldInstruction::GetContentDownloadErrorFromString("[HAB] HTTP error 503"), c.otherText);
    }
}

} // namespace
