#pragma once

#include "src/app/content/ContentInfo.h"
#include "src/app/contentdownloader/ContentDownloadError.h"
#include "src/app/contentdownloader/ContentDownloadItem.h"
#include "src/app/contentdownloader/ContentDownloadState.h"
#include "src/app/contentdownloader/DownloadQueue.h"
#include "src/app/project/ProjectNavigator.h"
#include "src/core/assetbundles/AssetBundleAdaptorError.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PelkApp::ContentDownloader {

class AbstractDownloaderYieldInstruction;

// Keeps one download item per content and downloads the requested contents in the background, one at a time, in
// request order: it waits for a usable network, puts a content whose connection was lost back at the front and
// retries every 0.5 s, and fails the whole queue when the disk runs out of space. The instructions that do the
// work come from the concrete downloader. Everything runs in routines on the downloader's object.
class AbstractContentDownloader : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(AbstractContentDownloader);

public:
    using ItemPtr = std::shared_ptr<ContentDownloadItem>;
    using ContentInfoPtr = Engine::Asset<Content::ContentInfo>;
    using InstructionPtr = std::shared_ptr<AbstractDownloaderYieldInstruction>;
    // Error, message, adaptor type name, item.
    using ErrorEvent =
        Engine::Event<ContentDownloadError, const std::string&, const std::string&, ContentDownloadItem*>;
    using ItemEvent = Engine::Event<ContentDownloadItem*>;
    using FinishEvent = Engine::Event<ContentDownloadItem*, bool>;

    static constexpr const char* NoInternetErrorMessage = "Internet is not reachable.";
    static constexpr const char* LostInternetErrorMessage = PelkCore::AssetBundles::AssetBundleAdaptorError::NoInternet;
    static constexpr const char* DownloadViaWiFiOnlyKey = Project::ProjectNavigator::DownloadViaWiFiOnlyKey;
    static constexpr float InternetConnectionCheckDelay = 0.5f;

    AbstractContentDownloader() = default;
    // A copy starts with no items, no queue and no listeners of its own.
    AbstractContentDownloader(const AbstractContentDownloader& other) : Engine::Behaviour(other) {}

    // The stored setting (the project navigator's), 1 unless set otherwise.
    static bool DownloadViaWiFiOnly();
    // Reachable, and not only through carrier data while downloads are limited to Wi-Fi.
    static bool IsInternetAvailable();
    // Why the network cannot be used now, None when it can: NoInternet (LostInternet) without any network, NoWifi
    // (LostWifi) on carrier data while downloads are limited to Wi-Fi, the Lost kinds when a download was running.
    static ContentDownloadError ConnectionError(bool downloadWasRunning);

    DownloadQueue<ItemPtr>& GetDownloadQueue() { return m_DownloadQueue; }
    const std::map<const Content::ContentInfo*, ItemPtr>& DownloadItemsByContentInfo() const {
        return m_DownloadItemsByContentInfo;
    }
    // Made on first request, Unknown; null (logged) for no content.
    ItemPtr GetContentDownloadItem(const ContentInfoPtr& contentInfo);
    // In the same order, null for a missing content.
    std::vector<ItemPtr> GetContentDownloadItems(const std::vector<ContentInfoPtr>& contentInfos);
    // The error of the last download or connection failure.
    ContentDownloadError DownloadError() const { return m_DownloadError; }

    // Only for an Unknown item: queued at the back when the network is usable, else Error with the reason.
    void RequestDownload(const ItemPtr& item);
    // Not for a Complete item unless forced: stops its download, takes it off the queue, Unknown, cancel event.
    void CancelDownload(const ItemPtr& item, bool forceReset);
    // Refreshes an Unknown or Complete item; for any other only repeats the refresh notification.
    void RequestRefresh(const ItemPtr& item);
    void RequestRefresh(const std::vector<ItemPtr>& items);
    // Stops the item's refresh; a Refreshing item goes back to Unknown.
    void CancelRefresh(const ItemPtr& item);

    Engine::Routine DownloadAll();
    Engine::Routine DownloadContent(ItemPtr item);
    Engine::Routine RefreshContent(std::vector<ItemPtr> items);
    Engine::Routine RefreshContent(ItemPtr item);
    Engine::Routine WaitForInternetConnection(float delay);

    // Every queued item, in queue order, gets the state and error.
    void NotifyAll(ContentDownloadState state, ContentDownloadError error);
    void NotifyAndDequeueAll(ContentDownloadState state, ContentDownloadError error);

    ErrorEvent::Sink OnDownloaderDownloadError() { return m_OnDownloaderDownloadError; }
    ItemEvent::Sink OnDownloaderDownloadCancel() { return m_OnDownloaderDownloadCancel; }
    ItemEvent::Sink OnDownloaderDownloadStart() { return m_OnDownloaderDownloadStart; }
    FinishEvent::Sink OnDownloaderDownloadFinish() { return m_OnDownloaderDownloadFinish; }

    virtual InstructionPtr CreateRefreshYieldInstruction(const std::string& resourceAssetBundleName,
                                                         const std::string& sceneAssetBundleName) = 0;
    virtual InstructionPtr CreateDownloadYieldInstruction(const std::string& resourceAssetBundleName,
                                                          const std::string& sceneAssetBundleName) = 0;

protected:
    // Starts the download loop.
    void Start() override;
    // Restarts the loop after the object was deactivated (which stopped it).
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Disposes the instruction when the routine holding it is stopped, and drops it from the item.
    struct InstructionHold;
    static ContentDownloadError FromReachabilityError(Project::ProjectNavigatorError error);
    static ContentDownloadItem::Reference RetainReference(const std::string& assetBundleName);
    void StartDownloadAll();

    ErrorEvent m_OnDownloaderDownloadError;
    ItemEvent m_OnDownloaderDownloadCancel;
    ItemEvent m_OnDownloaderDownloadStart;
    FinishEvent m_OnDownloaderDownloadFinish;
    DownloadQueue<ItemPtr> m_DownloadQueue;
    std::map<const Content::ContentInfo*, ItemPtr> m_DownloadItemsByContentInfo;
    ContentDownloadError m_DownloadError = ContentDownloadError::None;
    Engine::RoutineHandle m_DownloadAll;
    bool m_HasStarted = false;
    // Set while the object is being deactivated or destroyed, so that the routines woken by the stop end at once.
    bool m_IsStopping = false;
};

} // namespace PelkApp::ContentDownloader
