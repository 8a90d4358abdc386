/*
 * Keeps the refresh and download state of one content and passes requests on to its downloader.
 * State changes come back through the Notify methods, which log them and raise the events
 * listeners wait for. The instructions and bundle handles are not set here but by the befriended
 * AbstractContentDownloader; this code reads them for progress and gives them up on release.
 * Without a downloader a request does nothing, except that a content already refreshed still
 * answers RequestRefresh.
 */
#include "src/app/contentdownloader/ContentDownloadItem.h"

#include "src/app/DebugContext.h"
#include "src/app/contentdownloader/AbstractContentDownloader.h"
#include "src/app/contentdownloader/AbstractDownloaderYieldInstruction.h"
#include "src/app/contentdownloader/ContentDownloadErrorExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace PelkApp::ContentDownloader {

ContentDownloadItem::ContentDownloadItem(AbstractContentDownloader* downloader, ContentInfoPtr contentInfo)
    : m_ContentDownloader(downloader), m_ContentInfo(std::move(contentInfo)) {}

std::string ContentDownloadItem::ContentName() const {
    if (!m_ContentInfo) return "Unknown";
    // Stays empty when SubmoduleName() throws, so a failure and an empty submodule name take the
    // same fallback below.
    std::string name;
    try {
        name = m_ContentInfo->SubmoduleName();
    } catch (const std::exception&) {
        // Without a submodule map the asset's own name still tells the contents apart.
    }
    return name.empty() ? m_ContentInfo->Name() : name;
}

void ContentDownloadItem::RequestDownload(std::string downloadContext) {
    AbstractContentDownloader* downloader = GetContentDownloader();
    if (!downloader) return;
    // Stored before forwarding, so the downloader can already read it while handling the request.
    // Without a downloader the earlier context stays.
    m_DownloadContext = std::move(downloadContext);
    // shared_from_this() throws std::bad_weak_ptr unless a shared_ptr owns the item, so items must
    // not live on the stack or as plain members.
    downloader->RequestDownload(shared_from_this());
}

void ContentDownloadItem::CancelDownload(bool forceReset) {
    if (AbstractContentDownloader* downloader = GetContentDownloader())
        downloader->CancelDownload(shared_from_this(), forceReset);
}

void ContentDownloadItem::RequestRefresh() {
    // The event is raised from within this call, so a listener has to subscribe before asking.
    if (m_IsRefreshed) {
        NotifyRefreshStateChange();
        return;
    }
    if (AbstractContentDownloader* downloader = GetContentDownloader()) downloader->RequestRefresh(shared_from_this());
}

void ContentDownloadItem::CancelRefresh() {
    if (AbstractContentDownloader* downloader = GetContentDownloader()) downloader->CancelRefresh(shared_from_this());
}

float ContentDownloadItem::DownloadProgress() const {
    if (m_DownloadYieldInstruction) return m_DownloadYieldInstruction->ProgressReport()->TotalProgress();
    return m_State == ContentDownloadState::Complete ? 1.0f : 0.0f;
}

void ContentDownloadItem::NotifyDownloadStateChange(ContentDownloadState state, ContentDownloadError error) {
    // Downloading/None reported twice raises one event, but going from Error/NoInternet to
    // Error/UnknownError raises another, as the error differs.
    if (state == m_State && error == m_Error) return;
    Engine::Log::InfoFormat(DebugContext::PelkApp(),
                            "ContentDownloader->State changed for {0} : State = {1}, Error = {2}", ContentName(),
                            ContentDownloadErrorExtensions::Name(state), ContentDownloadErrorExtensions::Name(error));
    // Both fields are set before the event, so listeners reading State() and Error() get the new
    // pair.
    m_State = state;
    m_Error = error;
    m_OnDownloadStateChange.Raise(*this);
}

void ContentDownloadItem::NotifyRefreshStateChange() {
    m_IsRefreshed = true;
    Engine::Log::InfoFormat(
        DebugContext::PelkApp(), "ContentDownloader->State Refreshed for {0} : State = {1}, Error = {2}", ContentName(),
        ContentDownloadErrorExtensions::Name(m_State), ContentDownloadErrorExtensions::Name(m_Error));
    m_OnRefreshStateChange.Raise(*this);
}

void ContentDownloadItem::ReleaseAssetBundles() {
    // Moving the handle out empties the field before Release() runs, so a nested or repeated call
    // finds null and cannot release the same retain twice.
    if (Reference resource = std::move(m_ResourceAssetBundle)) resource->Release();
    m_ResourceAssetBundle = nullptr;
    if (Reference scene = std::move(m_SceneAssetBundle)) scene->Release();
    m_SceneAssetBundle = nullptr;
}

void ContentDownloadItem::Dispose() {
    // The instructions are disposed before the handles go, each moved out of its field first, so a
    // second Dispose() does nothing more.
    if (Instruction refresh = std::move(m_RefreshYieldInstruction)) refresh->Dispose();
    m_RefreshYieldInstruction = nullptr;
    if (Instruction download = std::move(m_DownloadYieldInstruction)) download->Dispose();
    m_DownloadYieldInstruction = nullptr;
    ReleaseAssetBundles();
}

} // namespace PelkApp::ContentDownloader
