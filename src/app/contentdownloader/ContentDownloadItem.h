#pragma once

#include "src/app/content/ContentInfo.h"
#include "src/app/contentdownloader/ContentDownloadError.h"
#include "src/app/contentdownloader/ContentDownloadState.h"
#include "src/app/contentdownloader/DownloadAssetBundleReference.h"

#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace PelkApp::ContentDownloader {

class AbstractContentDownloader;
class AbstractDownloaderYieldInstruction;

// What the downloader knows of one content: its state, the instructions working on it and, once its bundles were
// downloaded or found on the device, the retained handles that keep them registered.
class ContentDownloadItem : public std::enable_shared_from_this<ContentDownloadItem> {
public:
    using ItemEvent = Engine::Event<ContentDownloadItem&>;
    using ContentInfoPtr = Engine::Asset<Content::ContentInfo>;
    using Reference = std::shared_ptr<DownloadAssetBundleReference>;
    using Instruction = std::shared_ptr<AbstractDownloaderYieldInstruction>;

    ContentDownloadItem(AbstractContentDownloader* downloader, ContentInfoPtr contentInfo);
    ContentDownloadItem(const ContentDownloadItem&) = delete;
    ContentDownloadItem& operator=(const ContentDownloadItem&) = delete;

    ItemEvent::Sink OnRefreshStateChange() { return m_OnRefreshStateChange; }
    ItemEvent::Sink OnDownloadStateChange() { return m_OnDownloadStateChange; }

    // What the requester passed with its last download request.
    const std::string& DownloadContext() const { return m_DownloadContext; }
    AbstractContentDownloader* GetContentDownloader() const { return m_ContentDownloader.Get(); }
    const ContentInfoPtr& GetContentInfo() const { return m_ContentInfo; }
    ContentDownloadState State() const { return m_State; }
    ContentDownloadError Error() const { return m_Error; }
    const Instruction& RefreshYieldInstruction() const { return m_RefreshYieldInstruction; }
    const Instruction& DownloadYieldInstruction() const { return m_DownloadYieldInstruction; }
    const Reference& ResourceAssetBundle() const { return m_ResourceAssetBundle; }
    const Reference& SceneAssetBundle() const { return m_SceneAssetBundle; }
    bool IsRefreshed() const { return m_IsRefreshed; }
    // The content's submodule name, else its asset name; "Unknown" without a content.
    std::string ContentName() const;

    // Forwarded to the downloader when there is one.
    void RequestDownload(std::string downloadContext = {});
    void CancelDownload(bool forceReset);
    // After a first refresh, only the refresh notification is repeated.
    void RequestRefresh();
    void CancelRefresh();

    // The running download's total progress; without one, 1 when Complete and 0 otherwise.
    float DownloadProgress() const;

    // Nothing when both equal the current ones; otherwise logged, stored and OnDownloadStateChange raised.
    void NotifyDownloadStateChange(ContentDownloadState state, ContentDownloadError error);
    // Marks the item refreshed and raises OnRefreshStateChange; the state stays.
    void NotifyRefreshStateChange();
    void ReleaseAssetBundles();
    // Disposes the refresh and download instructions and releases the handles.
    void Dispose();

private:
    friend class AbstractContentDownloader;

    ItemEvent m_OnRefreshStateChange;
    ItemEvent m_OnDownloadStateChange;
    std::string m_DownloadContext;
    Engine::Ref<AbstractContentDownloader> m_ContentDownloader;
    ContentInfoPtr m_ContentInfo;
    ContentDownloadState m_State = ContentDownloadState::Unknown;
    ContentDownloadError m_Error = ContentDownloadError::None;
    Instruction m_RefreshYieldInstruction;
    Instruction m_DownloadYieldInstruction;
    Reference m_ResourceAssetBundle;
    Reference m_SceneAssetBundle;
    bool m_IsRefreshed = false;
};

} // namespace PelkApp::ContentDownloader
