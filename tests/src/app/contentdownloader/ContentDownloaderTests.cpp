/*
 * Drives the content downloader through its item states and compares the state log, the event log,
 * the queue and the number of server requests left behind. Items are fetched by guid; a request
 * queues them, the download loop takes them one after another, and a yield instruction supplies
 * the outcome that the item then shows. Many tests set m_Hang, request, wait until Hits shows that
 * a transfer has begun, change one condition and then clear m_Hang. Expectations straight after a
 * call check its immediate effect, while those after Step or StepUntil check what the routines did
 * over the following frames.
 */
#include "ContentDownloaderTest.h"

#include "src/app/contentdownloader/DownloadYieldInstruction.h"
#include "src/app/contentdownloader/RefreshAllContent.h"
#include "src/app/contentdownloader/RefreshYieldInstruction.h"
#include "src/app/project/ResourceQueryYieldInstruction.h"
#include "src/core/assetbundles/AssetBundleCache.h"
#include "src/core/assetbundles/LowDiskSpaceAssetBundleAdaptor.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadTimeRoutines.h"
#include "engine/core/LogType.h"
#include "engine/data/StoredSettings.h"

#include <algorithm>

namespace DownloaderTest {
namespace {

using Engine::NetworkReachability;
using PelkApp::ContentDownloader::AbstractContentDownloader;
using PelkApp::ContentDownloader::ContentDownloader;
using PelkApp::ContentDownloader::DownloadYieldInstruction;
using PelkApp::ContentDownloader::RefreshYieldInstruction;
using Strings = std::vector<std::string>;

// Counts the repeated checks without any network. The test that also covers the carrier network
// counts by the shared prefix instead, so it does not depend on the rest of the message.
constexpr const char* NotReachableLog = "ProjectNavigator-> Internet not reachable";

// Gives a copy in queue order, so a comparison covers the order as well as the members. An item
// that is already Downloading is not in it, because the loop takes it out of the queue first.
std::vector<ItemPtr> Queue(AbstractContentDownloader& downloader) {
    return downloader.GetDownloadQueue().ToArray();
}

TEST_F(ContentDownloaderTest, FiveSecondsAfterLoadEveryContentIsRefreshed) {
    const auto routines = Engine::LoadTimeRoutines::Get(Engine::LoadTimePhase::AfterSceneLoad);
    // Yields end() for a name that is not registered. If ProjectNavigator::Init were missing, its
    // position would not be less than that of the refresh, so the comparison below fails in that
    // case too.
    const auto position = [&](const std::string& part) {
        return std::find_if(routines.begin(), routines.end(),
                            [&](const auto& entry) { return entry.name.find(part) != std::string::npos; });
    };
    ASSERT_NE(position("RefreshAllContent::OnRefreshAllContent"), routines.end());
    EXPECT_LT(position("ProjectNavigator::Init"), position("RefreshAllContent::OnRefreshAllContent"));

    Host().Boot();
    ContentDownloader* downloader = ContentDownloader::Existing();
    ASSERT_TRUE(downloader);
    EXPECT_EQ(downloader->GetGameObject()->Name(), ContentDownloader::ObjectName);
    // At 60 frames a second 290 frames stop just short of the five seconds, so the empty map shows
    // that the refresh really waits.
    Step(290); // 4.83 s
    EXPECT_TRUE(downloader->DownloadItemsByContentInfo().empty());
    ASSERT_TRUE(StepUntil([&] { return downloader->DownloadItemsByContentInfo().size() == 3; }, 20));
    // The wait above ends as soon as the three items exist. These frames give their refreshes time
    // to finish.
    Step(3);

    // Meadow becomes Complete through the refresh alone, with no request made for it, and still
    // ends up with both handles.
    const ItemPtr meadow = Item(MeadowGuid);
    EXPECT_EQ(meadow->State(), ContentDownloadState::Complete);
    EXPECT_TRUE(meadow->IsRefreshed());
    EXPECT_EQ(meadow->DownloadProgress(), 1.0f);
    for (const auto& [handle, name] :
         {std::pair{meadow->ResourceAssetBundle(), "meadow"}, std::pair{meadow->SceneAssetBundle(), "meadow-scenes"}}) {
        ASSERT_TRUE(handle) << name;
        EXPECT_EQ(handle->AssetBundleName(), name);
        EXPECT_EQ(handle->Error(), "");
        EXPECT_EQ(handle->ReferenceCount(), 1); // the item's own
        EXPECT_FALSE(handle->GetAssetBundle()); // only downloaded, not loaded
        // The item holds the very handle that is registered under the bundle's name, not a second
        // one for the same bundle. A missing entry makes at() throw, which fails the test as well.
        EXPECT_EQ(DownloadAssetBundleReference::References().at(name), handle);
    }
    // Refreshed and Unknown go together here: the refresh ran to its end and found that the
    // bundles are not on the device.
    for (const char* guid : {KiteGuid, ReefGuid}) {
        const ItemPtr hosted = Item(guid);
        EXPECT_EQ(hosted->State(), ContentDownloadState::Unknown);
        EXPECT_TRUE(hosted->IsRefreshed());
        EXPECT_FALSE(hosted->ResourceAssetBundle());
        EXPECT_FALSE(hosted->SceneAssetBundle());
    }
    // The two entries are meadow's. Looking for the hosted bundles must leave no handle
    // registered.
    EXPECT_EQ(DownloadAssetBundleReference::References().size(), 2u);
    EXPECT_TRUE(downloader->GetDownloadQueue().IsEmpty());
    EXPECT_EQ(Hits("kite") + Hits("reef"), 0);
}

TEST_F(ContentDownloaderTest, ARefreshFindsBundlesInThePackageOrTheCacheWithoutDownloading) {
    // Kite's bundles are cached by a download first.
    const ItemPtr kite = Item(KiteGuid);
    kite->RequestDownload("setup");
    ASSERT_TRUE(StepUntilState(kite, ContentDownloadState::Complete));
    EXPECT_EQ(kite->DownloadContext(), "setup");
    ASSERT_TRUE(PelkCore::AssetBundles::AssetBundleCache::IsAssetBundleCached("kite"));
    // The setup download has already reached the server, so the later check compares with this
    // count and not with zero.
    const int hits = Hits("kite");
    // The two added entries differ in adaptorType, which decides what a refresh can learn about
    // them: "elsewhere" stays Unknown, while "tagged" depends on the answer to a resource query.
    AddMapEntry({{"name", "elsewhere"},
                 {"hash", "00000000000000000000000000000001"},
                 {"crc", 0},
                 {"path", ""},
                 {"adaptorType", 4}});
    AddMapEntry({{"name", "tagged"},
                 {"hash", "00000000000000000000000000000002"},
                 {"crc", 0},
                 {"path", ""},
                 {"adaptorType", 2}});

    struct Case {
        const char* resource;
        const char* scene;
        ContentDownloadState state;
    };
    // An item is Complete only if both of its bundles are available. The kite / reef-scenes and
    // reef / meadow-scenes rows put the unavailable half in either position, so a refresh that
    // looked at just one bundle would fail one of them.
    const Case cases[] = {
        {"meadow", "meadow-scenes", ContentDownloadState::Complete},
        {"kite", "kite-scenes", ContentDownloadState::Complete},
        {"kite", "reef-scenes", ContentDownloadState::Unknown},
        {"reef", "meadow-scenes", ContentDownloadState::Unknown},
        // A bundle the map lacks, or one this platform cannot obtain, is not on the device.
        {"meadow", "missing", ContentDownloadState::Unknown},
        {"", "", ContentDownloadState::Unknown},
        {"elsewhere", "meadow-scenes", ContentDownloadState::Unknown},
        // On-demand bundles are asked for; without the platform service they are not available.
        {"tagged", "meadow-scenes", ContentDownloadState::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.resource) + " / " + c.scene);
        // The constructor starts the routine, so stepping is all that is needed to finish it.
        auto refresh = std::make_shared<RefreshYieldInstruction>(Downloader(), c.resource, c.scene);
        ASSERT_TRUE(StepUntil([&] { return refresh->IsDone(); }, 5));
        EXPECT_EQ(refresh->DownloadState(), c.state);
        // The instruction reports a state only and takes no handle, even in the rows that end as
        // Complete.
        EXPECT_FALSE(refresh->ResourceAssetBundle());
        refresh->Dispose();
    }
    EXPECT_EQ(Hits("kite"), hits);
    EXPECT_EQ(Hits("reef"), 0);

    // The platform answers an on-demand query as available.
    int32_t query = 0;
    // The service just notes the id and returns true to say that the query was taken. The answer
    // comes separately through ResourceQueryCallback, which is why the refresh is still unfinished
    // after three frames.
    PelkApp::Project::ResourceQueryYieldInstruction::SetQueryService(
        [&query](int32_t id, const std::vector<std::string>&) {
            query = id;
            return true;
        });
    auto refresh = std::make_shared<RefreshYieldInstruction>(Downloader(), "tagged", "meadow-scenes");
    Step(3);
    EXPECT_FALSE(refresh->IsDone());
    // The answer is matched by the id noted above, so the frames before this call are needed for
    // the query to be made at all.
    PelkApp::Project::ResourceQueryYieldInstruction::ResourceQueryCallback(query, true);
    ASSERT_TRUE(StepUntil([&] { return refresh->IsDone(); }, 5));
    // The same pair was Unknown in the table; only the answer to the query has changed.
    EXPECT_EQ(refresh->DownloadState(), ContentDownloadState::Complete);
}

TEST_F(ContentDownloaderTest, AHostedDownloadCompletesWithBothHandlesAndItsEvents) {
    AbstractContentDownloader& downloader = *Downloader();
    EventLog events(downloader);
    const ItemPtr kite = Item(KiteGuid);
    StateLog states(*kite);
    // Holds the first transfer open so that the Downloading state and its progress can be
    // observed.
    m_Hang = true;
    kite->RequestDownload();
    ASSERT_TRUE(StepUntil([&] { return Hits("kite") == 1; }));
    EXPECT_EQ(kite->State(), ContentDownloadState::Downloading);
    EXPECT_GE(kite->DownloadProgress(), 0.0f);
    // The two bundles share the progress, so while the first is unfinished the total stays below
    // one half.
    EXPECT_LT(kite->DownloadProgress(), 0.5f);
    m_Hang = false;
    ASSERT_TRUE(StepUntilState(kite, ContentDownloadState::Complete));
    // Gives the temporary references time to run out, so that the counts of 1 below are the item's
    // own.
    Step(2);

    EXPECT_EQ(states.Entries(), (Strings{"Queued/None", "Downloading/None", "Complete/None"}));
    EXPECT_EQ(events.Entries(), (Strings{"Start(Kite)", "Finish(Kite,true)"}));
    // The instruction is dropped when the download completes. The handles outlive it because the
    // item has its own reference to them.
    EXPECT_FALSE(kite->DownloadYieldInstruction());
    EXPECT_EQ(kite->DownloadProgress(), 1.0f);
    ASSERT_TRUE(kite->ResourceAssetBundle());
    ASSERT_TRUE(kite->SceneAssetBundle());
    EXPECT_EQ(kite->ResourceAssetBundle()->ReferenceCount(), 1);
    EXPECT_EQ(kite->SceneAssetBundle()->ReferenceCount(), 1);
    EXPECT_EQ(Hits("kite-scenes"), 1);
    EXPECT_TRUE(PelkCore::AssetBundles::AssetBundleCache::IsAssetBundleCached("kite-scenes"));

    // Complete: another request does nothing, and a refresh keeps the same handles.
    const auto resource = kite->ResourceAssetBundle();
    kite->RequestDownload();
    downloader.RequestRefresh(kite);
    ASSERT_TRUE(StepUntil([&] { return kite->IsRefreshed(); }, 10));
    Step(2);
    EXPECT_EQ(kite->State(), ContentDownloadState::Complete);
    EXPECT_EQ(kite->ResourceAssetBundle(), resource);
    // Finding the same handle again must not leave an extra reference behind, or the bundle would
    // never be disposed after the item lets go.
    EXPECT_EQ(resource->ReferenceCount(), 1);
    // A refresh sets its result without a state notification; OnRefreshStateChange tells of it.
    EXPECT_EQ(states.Entries().back(), "Refreshing/None");
    EXPECT_EQ(Hits("kite"), 1);
}

// Sends requests to an item in each of the states Queued, Downloading, Error and Complete. The
// state logs would show any request that got through, as it would add another Queued entry.
TEST_F(ContentDownloaderTest, ARequestOnlyQueuesAnUnknownItemAndNeverTwice) {
    AbstractContentDownloader& downloader = *Downloader();
    const ItemPtr kite = Item(KiteGuid), reef = Item(ReefGuid), meadow = Item(MeadowGuid);
    StateLog kiteStates(*kite), reefStates(*reef), meadowStates(*meadow);
    m_Hang = true;
    kite->RequestDownload();
    reef->RequestDownload();
    reef->RequestDownload();
    // The second request for reef comes while it is already Queued and adds no second entry.
    EXPECT_EQ(Queue(downloader), (std::vector<ItemPtr>{kite, reef}));
    ASSERT_TRUE(StepUntilState(kite, ContentDownloadState::Downloading));

    // Downloading and Queued items ignore requests.
    kite->RequestDownload();
    reef->RequestDownload();
    // Kite left the queue when its download began, and its new request has not put it back.
    EXPECT_EQ(Queue(downloader), (std::vector<ItemPtr>{reef}));

    // An Error item ignores them too.
    SetNetwork(NetworkReachability::NotReachable);
    meadow->RequestDownload();
    // The network is usable again before the second request, so it is the Error state and not the
    // connection that makes the request go unheeded. A request that was handled would add a second
    // entry to the log.
    SetNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
    meadow->RequestDownload();
    EXPECT_EQ(meadowStates.Entries(), (Strings{"Error/NoInternet"}));

    m_Hang = false;
    ASSERT_TRUE(StepUntilState(reef, ContentDownloadState::Complete));
    // Both items are Complete now, as reef was queued behind kite.
    kite->RequestDownload();
    reef->RequestDownload();
    Step(5);
    EXPECT_TRUE(downloader.GetDownloadQueue().IsEmpty());
    EXPECT_EQ(kiteStates.Entries(), (Strings{"Queued/None", "Downloading/None", "Complete/None"}));
    EXPECT_EQ(reefStates.Entries(), (Strings{"Queued/None", "Downloading/None", "Complete/None"}));
    // One transfer of each resource bundle, although kite was requested three times and reef four
    // times.
    EXPECT_EQ(Hits("kite") + Hits("reef"), 2);
}

// The network is examined during the request itself: the failure is in the state log without a
// single frame being stepped.
TEST_F(ContentDownloaderTest, ARequestOnAnUnusableNetworkFailsWithItsKindAndQueuesNothing) {
    struct Case {
        NetworkReachability network;
        // With the key deleted the default applies, and the NoWifi row shows that this default
        // limits downloads to Wi-Fi. A stored 0 lifts the limit, so the same carrier network then
        // queues the item.
        int wifiOnly; // -1: not stored
        std::string states;
    };
    const Case cases[] = {
        // No network at all is no internet, even while downloads are limited to Wi-Fi.
        {NetworkReachability::NotReachable, -1, "Error/NoInternet"},
        {NetworkReachability::NotReachable, 0, "Error/NoInternet"},
        {NetworkReachability::ReachableViaCarrierDataNetwork, -1, "Error/NoWifi"},
        {NetworkReachability::ReachableViaCarrierDataNetwork, 0, "Queued/None"},
    };
    AbstractContentDownloader& downloader = *Downloader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        const ItemPtr reef = Item(ReefGuid);
        // Each round uses the same item, and one left in Error would ignore the request. The log
        // is created afterwards so that this reset does not appear in it.
        downloader.CancelDownload(reef, true);
        StateLog states(*reef);
        SetNetwork(c.network);
        if (c.wifiOnly < 0)
            Engine::StoredSettings::DeleteKey(AbstractContentDownloader::DownloadViaWiFiOnlyKey);
        else
            Engine::StoredSettings::SetInt(AbstractContentDownloader::DownloadViaWiFiOnlyKey, c.wifiOnly);
        downloader.RequestDownload(reef);
        EXPECT_EQ(states.Entries(), Strings{c.states});
        EXPECT_EQ(downloader.GetDownloadQueue().Count(), c.states == "Queued/None" ? 1u : 0u);
        // Empties the queue again after the row that queues the item, so that the next count
        // starts from zero.
        downloader.CancelDownload(reef, true);
    }
}

// Here the requests succeed and the network changes before the loop reaches the items, so the loop
// has to notice it and wait.
TEST_F(ContentDownloaderTest, ANetworkGoneBeforeTheDownloadIsReportedOnceAndWaitedFor) {
    struct Case {
        NetworkReachability network;
        const char* error;
    };
    const Case cases[] = {
        {NetworkReachability::NotReachable, "NoInternet"},
        {NetworkReachability::ReachableViaCarrierDataNetwork, "NoWifi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        AbstractContentDownloader& downloader = *Downloader();
        EventLog events(downloader);
        const ItemPtr kite = Item(KiteGuid), reef = Item(ReefGuid);
        StateLog kiteStates(*kite), reefStates(*reef);
        // Must come before the requests. On an unusable network they would fail at once and queue
        // nothing.
        SetNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
        kite->RequestDownload();
        reef->RequestDownload();
        // No frame is stepped between the requests and this change, so no transfer can have begun.
        SetNetwork(c.network);
        ClearLogs();
        // Taken in each round, because by the second one kite has already been downloaded once.
        const int hits = Hits("kite");
        Step(130); // about 2 s
        // Both items show the error once and return to Queued. The later checks add no further
        // entries to either log.
        EXPECT_EQ(kiteStates.Entries(), (Strings{"Queued/None", std::string("Error/") + c.error, "Queued/None"}));
        EXPECT_EQ(reefStates.Entries(), kiteStates.Entries());
        // One event for the whole wait, naming the item at the front, although the state of both
        // items changed.
        EXPECT_EQ(events.Entries(), Strings{std::string("Error(") + c.error + ",Internet is not reachable.,,Kite)"});
        EXPECT_EQ(Queue(downloader), (std::vector<ItemPtr>{kite, reef}));
        // Checked every 0.5 s (and a frame for each check).
        const size_t checks = CountLogs(Engine::LogType::Log, "ProjectNavigator-> ");
        // A round takes about 0.52 s, so 130 frames (2.17 s) give about four checks. The bounds
        // allow one more or less.
        EXPECT_GE(checks, 3u);
        EXPECT_LE(checks, 5u);
        EXPECT_EQ(Hits("kite"), hits);

        SetNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
        // Reef is the last in the queue, so its completion implies that kite's turn is over too.
        ASSERT_TRUE(StepUntilState(reef, ContentDownloadState::Complete));
        EXPECT_EQ(kite->State(), ContentDownloadState::Complete);
        EXPECT_EQ(events.Count("Error"), 1u);
        // Again, from Unknown.
        kite->CancelDownload(true);
        reef->CancelDownload(true);
    }
}

// Covers a connection that goes during a transfer. Unlike a server failure on a working network,
// this sends the item back to the queue for another attempt.
TEST_F(ContentDownloaderTest, ALostConnectionPutsTheItemBackAtTheFrontAndRetriesUntilItReturns) {
    AbstractContentDownloader& downloader = *Downloader();
    EventLog events(downloader);
    const ItemPtr kite = Item(KiteGuid), reef = Item(ReefGuid);
    StateLog kiteStates(*kite);
    m_Hang = true;
    kite->RequestDownload();
    reef->RequestDownload();
    ASSERT_TRUE(StepUntil([&] { return Hits("kite") == 1; }));

    // The connection goes while kite's resource bundle is on its way.
    SetNetwork(NetworkReachability::NotReachable);
    // The network is gone and the failure is set before the transfer is let go. In this order the
    // transfer can only end as a failure without a connection, which gives LostInternet and not
    // UnknownError.
    m_Fail = true;
    m_Hang = false;
    // The first transfer had already begun, so Queued can only mean that the item has come back.
    ASSERT_TRUE(StepUntil([&] { return kite->State() == ContentDownloadState::Queued; }));
    // Kite stands ahead of reef again. Had it been appended, reef would come first.
    EXPECT_EQ(Queue(downloader), (std::vector<ItemPtr>{kite, reef}));
    EXPECT_EQ(kiteStates.Entries(), (Strings{"Queued/None", "Downloading/None", "Error/LostInternet", "Queued/None"}));
    ASSERT_EQ(events.Entries().size(), 3u);
    EXPECT_EQ(events.Entries()[0], "Start(Kite)");
    // rfind with position 0 tests for a prefix. The middle of the message comes from the adaptor,
    // so only the start and the end of the entry are compared.
    EXPECT_EQ(events.Entries()[1].rfind("Error(LostInternet,[HAB] ", 0), 0u) << events.Entries()[1];
    EXPECT_NE(events.Entries()[1].find(",HostedAssetBundle,Kite)"), std::string::npos);
    EXPECT_EQ(events.Entries()[2], "Finish(Kite,false)");
    // After the resource bundle fails, the scene bundle is not asked for.
    EXPECT_EQ(Hits("kite-scenes"), 0);

    // Silent checks every 0.5 s while it is away.
    ClearLogs();
    Step(120);
    // 120 frames are 2 s, which at about 0.52 s a round gives three or four checks.
    const size_t checks = CountLogs(Engine::LogType::Log, NotReachableLog);
    EXPECT_GE(checks, 3u);
    EXPECT_LE(checks, 4u);
    EXPECT_EQ(events.Entries().size(), 3u);
    EXPECT_EQ(Hits("kite"), 1);

    // Cleared before the network returns. A retry that met the failing server on a working network
    // would end in UnknownError and not be repeated.
    m_Fail = false;
    SetNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(StepUntilState(reef, ContentDownloadState::Complete));
    EXPECT_EQ(kite->State(), ContentDownloadState::Complete);
    EXPECT_EQ(events.Count("Error"), 1u);
    // The retry announces itself with a new Start, and kite goes before reef because it kept its
    // place at the front.
    EXPECT_EQ(events.Entries()[3], "Start(Kite)");
    EXPECT_EQ(events.Entries()[4], "Finish(Kite,true)");
}

TEST_F(ContentDownloaderTest, AFailureOtherThanTheConnectionFailsOnlyThatItem) {
    AbstractContentDownloader& downloader = *Downloader();
    EventLog events(downloader);
    const ItemPtr kite = Item(KiteGuid), meadow = Item(MeadowGuid);
    m_Fail = true; // the server answers 503 while the network is fine
    kite->RequestDownload();
    meadow->RequestDownload();
    // Meadow is behind kite in the queue, so its completion also shows that kite's failure did not
    // stop the loop.
    ASSERT_TRUE(StepUntilState(meadow, ContentDownloadState::Complete));
    EXPECT_EQ(kite->State(), ContentDownloadState::Error);
    // The network is reachable, so the failure is not taken for a lost connection: the item stays
    // in Error and is not queued again.
    EXPECT_EQ(kite->Error(), ContentDownloadError::UnknownError);
    EXPECT_FALSE(kite->ResourceAssetBundle());
    EXPECT_EQ(downloader.DownloadError(), ContentDownloadError::None); // meadow's download came after
    EXPECT_EQ(Hits("kite-scenes"), 0);
    ASSERT_EQ(events.Count("Error"), 1u);
    EXPECT_NE(events.Entries()[1].find(",HostedAssetBundle,Kite)"), std::string::npos) << events.Entries()[1];
}

// Low disk space is treated as a condition of the device, not of one item, so the items still
// waiting fail along with the one being downloaded.
TEST_F(ContentDownloaderTest, RunningOutOfDiskSpaceFailsTheWholeQueue) {
    AbstractContentDownloader& downloader = *Downloader();
    EventLog events(downloader);
    PelkCore::AssetBundles::LowDiskSpaceAssetBundleAdaptor::SetIsDiskSpaceLow([] { return true; });
    const ItemPtr kite = Item(KiteGuid), reef = Item(ReefGuid), meadow = Item(MeadowGuid);
    kite->RequestDownload();
    reef->RequestDownload();
    meadow->RequestDownload();
    // Meadow needs no transfer from the server, as its bundles are in the package, yet it fails
    // too because it is in the queue.
    ASSERT_TRUE(StepUntilState(meadow, ContentDownloadState::Error));
    for (const ItemPtr& item : {kite, reef, meadow}) {
        EXPECT_EQ(item->State(), ContentDownloadState::Error);
        EXPECT_EQ(item->Error(), ContentDownloadError::RunOutOfDiskSpace);
    }
    EXPECT_TRUE(downloader.GetDownloadQueue().IsEmpty());
    // Leaves time for events that might follow late. Only kite had started, so reef and meadow go
    // to Error without any event of their own.
    Step(10);
    EXPECT_EQ(events.Entries(),
              (Strings{"Start(Kite)",
                       "Error(RunOutOfDiskSpace,PelkCore.AssetBundles.LowDiskSpaceAssetBundleAdaptor.LowDiskSpaceError,"
                       "HostedAssetBundle,Kite)",
                       "Finish(Kite,false)"}));
    EXPECT_EQ(Hits("reef"), 0);
}

TEST_F(ContentDownloaderTest, CancellingResetsAnItemUnlessItIsCompleteAndNotForced) {
    AbstractContentDownloader& downloader = *Downloader();
    EventLog events(downloader);
    const ItemPtr kite = Item(KiteGuid), reef = Item(ReefGuid), meadow = Item(MeadowGuid);
    m_Hang = true;
    kite->RequestDownload();
    reef->RequestDownload();
    meadow->RequestDownload();
    ASSERT_TRUE(StepUntil([&] { return Hits("kite") == 1; }));
    // Kept here because the instruction is gone after the cancel. This is a plain pointer without
    // Retain, so it does not delay the disposal checked below.
    const auto handle = kite->DownloadYieldInstruction()->ResourceAssetBundle();
    ASSERT_TRUE(handle);

    // The downloading item: its instruction goes (with the handle it took), finish reports false, and the loop goes
    // on. A queued item just leaves the queue.
    kite->CancelDownload(false);
    reef->CancelDownload(false);
    EXPECT_EQ(kite->State(), ContentDownloadState::Unknown);
    EXPECT_EQ(reef->State(), ContentDownloadState::Unknown);
    EXPECT_FALSE(kite->DownloadYieldInstruction());
    EXPECT_EQ(Queue(downloader), (std::vector<ItemPtr>{meadow}));
    m_Hang = false;
    ASSERT_TRUE(StepUntilState(meadow, ContentDownloadState::Complete));
    // The handle itself lets go once its own transfer has ended.
    EXPECT_TRUE(StepUntil([&] { return handle->IsDisposed(); }));
    // Both Cancel events come at once from the calls. Finish(Kite,false) follows from the loop on
    // a later frame, yet still before the next item starts.
    EXPECT_EQ(events.Entries(), (Strings{"Start(Kite)", "Cancel(Kite)", "Cancel(Reef)", "Finish(Kite,false)",
                                         "Start(Meadow)", "Finish(Meadow,true)"}));
    EXPECT_EQ(Hits("reef"), 0);

    // Complete: kept unless forced.
    events.Clear();
    // A refused cancel is silent: the only event recorded afterwards belongs to the forced one.
    meadow->CancelDownload(false);
    EXPECT_EQ(meadow->State(), ContentDownloadState::Complete);
    meadow->CancelDownload(true);
    EXPECT_EQ(meadow->State(), ContentDownloadState::Unknown);
    EXPECT_EQ(events.Entries(), (Strings{"Cancel(Meadow)"}));
}

TEST_F(ContentDownloaderTest, DisposingARunningDownloadResetsItAndReleasesWhatItTook) {
    m_Hang = true;
    // Made directly, without an item or the queue, so only the instruction's own cleanup is under
    // test.
    auto download = std::make_shared<DownloadYieldInstruction>(Downloader(), "kite", "kite-scenes");
    ASSERT_TRUE(StepUntil([&] { return Hits("kite") == 1; }));
    const auto handle = download->ResourceAssetBundle();
    ASSERT_TRUE(handle);
    EXPECT_FALSE(download->IsDone());
    EXPECT_GE(download->ProgressReport()->TotalProgress(), 0.0f);
    // One progress entry for each of the two bundles.
    EXPECT_EQ(download->ProgressReport()->Count(), 2);

    // Takes effect without another frame. Disposing counts as a reset and not as a failure, hence
    // Unknown together with no error.
    download->Dispose();
    EXPECT_TRUE(download->IsDone());
    EXPECT_TRUE(download->IsDisposed());
    EXPECT_EQ(download->DownloadState(), ContentDownloadState::Unknown);
    EXPECT_EQ(download->DownloadError(), ContentDownloadError::None);
    EXPECT_FALSE(download->ResourceAssetBundle());
    m_Hang = false;
    EXPECT_TRUE(StepUntil([&] { return handle->IsDisposed(); }));
    // A second call must change nothing.
    download->Dispose();
    EXPECT_EQ(download->DownloadError(), ContentDownloadError::None);
    EXPECT_EQ(Downloader()->RunningRoutineCount(), 1u); // only the download loop
}

// A caller waiting on an instruction must not hang, so each case that cannot run still ends as
// done and carries an error that tells it from a success.
TEST_F(ContentDownloaderTest, AnInstructionThatCannotRunEndsWithAnError) {
    // Without a host there is nothing to run the routine on, so the instruction is already done
    // when the constructor returns.
    auto orphan = std::make_shared<DownloadYieldInstruction>(nullptr, "kite", "kite-scenes");
    EXPECT_TRUE(orphan->IsDone());
    EXPECT_EQ(orphan->DownloadError(), ContentDownloadError::UnknownError);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "DownloadYieldInstruction-> The component reference passed is null."),
              1u);

    // A content that names no bundle fails like a bundle that cannot be had, without throwing.
    auto unnamed = std::make_shared<DownloadYieldInstruction>(Downloader(), "", "");
    ASSERT_TRUE(StepUntil([&] { return unnamed->IsDone(); }, 5));
    EXPECT_EQ(unnamed->DownloadError(), ContentDownloadError::UnknownError);
    EXPECT_NE(unnamed->DownloadErrorMessage(), "");

    // Its host deactivated mid-download: done, and not taken for a success.
    m_Hang = true;
    auto cut = std::make_shared<DownloadYieldInstruction>(Downloader(), "kite", "kite-scenes");
    Step();
    // This stops the routine before it has a result. The instruction must notice that by itself,
    // as no further frame is stepped before it is read.
    Downloader()->GetGameObject()->SetActive(false);
    EXPECT_TRUE(cut->IsDone());
    EXPECT_EQ(cut->DownloadError(), ContentDownloadError::UnknownError);
    cut->Dispose();

    // On the inactive host it cannot start at all.
    auto refused = std::make_shared<RefreshYieldInstruction>(Downloader(), "meadow", "meadow-scenes");
    EXPECT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->DownloadState(), ContentDownloadState::Unknown);
    EXPECT_EQ(refused->DownloadError(), ContentDownloadError::UnknownError);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "RefreshYieldInstruction-> Its routine could not run"), 1u);
}

// Covers an item that holds finished handles and one still downloading, since the two let go at
// different times.
TEST_F(ContentDownloaderTest, DestroyingTheDownloaderReleasesEveryItemsHandles) {
    AbstractContentDownloader& downloader = *Downloader();
    const ItemPtr meadow = Item(MeadowGuid), kite = Item(KiteGuid);
    meadow->RequestDownload();
    ASSERT_TRUE(StepUntilState(meadow, ContentDownloadState::Complete));
    m_Hang = true;
    kite->RequestDownload();
    ASSERT_TRUE(StepUntil([&] { return Hits("kite") == 1; }));
    const auto resource = meadow->ResourceAssetBundle();
    // Acts at once, so meadow's handle is already disposed on the next line. Kite's transfer is
    // still held, and its handle can leave the registry only after m_Hang is cleared.
    Engine::Object::DestroyImmediate(downloader.GetGameObject());
    EXPECT_TRUE(resource->IsDisposed());
    EXPECT_FALSE(meadow->ResourceAssetBundle());
    EXPECT_FALSE(kite->DownloadYieldInstruction());
    m_Hang = false;
    EXPECT_TRUE(StepUntil([&] { return DownloadAssetBundleReference::References().empty(); }));
    EXPECT_NE(ContentDownloader::Instance(), nullptr); // made again on demand
}

} // namespace
} // namespace DownloaderTest
