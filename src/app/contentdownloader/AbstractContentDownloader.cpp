/*
 * Takes download and refresh requests for items and works them off in routines. RequestDownload
 * puts an Unknown item on the queue; the DownloadAll loop takes it from the front, runs
 * DownloadContent and reads the outcome from m_DownloadError, which WaitForInternetConnection also
 * uses to report an outage once. Refreshes bypass the queue and start a routine of their own. A
 * cancel disposes the instruction held by the item, and the routine waiting on it learns of that
 * through IsDisposed. m_IsStopping, set by OnDisable and cleared by OnEnable, ends the loops.
 */
#include "src/app/contentdownloader/AbstractContentDownloader.h"

#include "src/app/DebugContext.h"
#include "src/app/contentdownloader/AbstractDownloaderYieldInstruction.h"
#include "src/app/project/InternetReachabilityYieldInstruction.h"
#include "src/core/assetbundles/AssetBundleOptions.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Reachability.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(PelkApp::ContentDownloader::AbstractContentDownloader,
            "PelkApp.ContentDownloader.AbstractContentDownloader") {
    type.Base<Engine::Behaviour>().Abstract();
}

namespace PelkApp::ContentDownloader {

struct AbstractContentDownloader::InstructionHold {
    ItemPtr item;
    InstructionPtr instruction;
    bool download = false;

    InstructionHold(ItemPtr heldItem, InstructionPtr heldInstruction, bool isDownload)
        : item(std::move(heldItem)), instruction(std::move(heldInstruction)), download(isDownload) {}
    // Not copyable, since a second hold would dispose the same instruction when the first one
    // goes.
    InstructionHold(const InstructionHold&) = delete;
    InstructionHold& operator=(const InstructionHold&) = delete;
    ~InstructionHold() { Drop(); }

    // Runs at most once per hold: it ends by clearing instruction, so the destructor does nothing
    // after an explicit call.
    void Drop() {
        if (!instruction) return;
        instruction->Dispose();
        InstructionPtr& held = download ? item->m_DownloadYieldInstruction : item->m_RefreshYieldInstruction;
        // The slot is cleared only while it still holds this instruction; a cancel may have
        // emptied it, or a later routine may have put its own there.
        if (held == instruction) held = nullptr;
        instruction = nullptr;
    }
};

bool AbstractContentDownloader::DownloadViaWiFiOnly() {
    return Engine::StoredSettings::GetInt(DownloadViaWiFiOnlyKey, 1) == 1;
}

bool AbstractContentDownloader::IsInternetAvailable() {
    return ConnectionError(false) == ContentDownloadError::None;
}

// With carrier data and the stored setting at 1, a new request gets NoWifi and a running download
// LostWifi; with the setting at 0 both get None.
ContentDownloadError AbstractContentDownloader::ConnectionError(bool downloadWasRunning) {
    // The project navigator's distinction: no network at all is no internet, whatever the Wi-Fi setting.
    switch (Engine::Reachability::Current()) {
        case Engine::NetworkReachability::NotReachable:
            return downloadWasRunning ? ContentDownloadError::LostInternet : ContentDownloadError::NoInternet;
        case Engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            if (DownloadViaWiFiOnly())
                return downloadWasRunning ? ContentDownloadError::LostWifi : ContentDownloadError::NoWifi;
            return ContentDownloadError::None;
        case Engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return ContentDownloadError::None;
    }
    // Reached only by a value outside the three cases above, which then counts as a usable
    // network.
    return ContentDownloadError::None;
}

ContentDownloadError AbstractContentDownloader::FromReachabilityError(Project::ProjectNavigatorError error) {
    // Each error other than the missing Wi-Fi is reported as NoInternet.
    if (error == Project::ProjectNavigatorError::OdrErrorNoWiFi) return ContentDownloadError::NoWifi;
    return ContentDownloadError::NoInternet;
}

AbstractContentDownloader::ItemPtr
AbstractContentDownloader::GetContentDownloadItem(const ContentInfoPtr& contentInfo) {
    if (!contentInfo) {
        Engine::Log::Error("ContentDownloader-> No download item for a missing content.", DebugContext::PelkApp());
        return nullptr;
    }
    // The subscript adds a null entry for a new content, and the reference lets the next line fill
    // that same entry, so later requests get the same item.
    ItemPtr& item = m_DownloadItemsByContentInfo[contentInfo.get()];
    if (!item) item = std::make_shared<ContentDownloadItem>(this, contentInfo);
    return item;
}

std::vector<AbstractContentDownloader::ItemPtr>
AbstractContentDownloader::GetContentDownloadItems(const std::vector<ContentInfoPtr>& contentInfos) {
    std::vector<ItemPtr> items;
    items.reserve(contentInfos.size());
    for (const ContentInfoPtr& contentInfo : contentInfos)
        items.push_back(GetContentDownloadItem(contentInfo));
    return items;
}

void AbstractContentDownloader::RequestDownload(const ItemPtr& item) {
    // An item in Error is turned away too; CancelDownload takes it back to Unknown, after which it
    // can be requested again.
    if (!item || item->State() != ContentDownloadState::Unknown) return;
    const ContentDownloadError error = ConnectionError(false);
    if (error != ContentDownloadError::None) {
        item->NotifyDownloadStateChange(ContentDownloadState::Error, error);
        return;
    }
    // Queued before the notification, so a listener that cancels at once finds the item on the
    // queue to remove.
    m_DownloadQueue.AddLast(item);
    item->NotifyDownloadStateChange(ContentDownloadState::Queued, ContentDownloadError::None);
}

void AbstractContentDownloader::CancelDownload(const ItemPtr& item, bool forceReset) {
    if (!item || (item->State() == ContentDownloadState::Complete && !forceReset)) return;
    // Taken out of the item before it is disposed, so the slot is already empty when the stop
    // reaches other code. DownloadContent then sees a disposed instruction, raises the finish
    // event with false and leaves m_DownloadError at None, and the loop goes on to the next item.
    if (InstructionPtr download = std::move(item->m_DownloadYieldInstruction)) download->Dispose();
    item->m_DownloadYieldInstruction = nullptr;
    m_DownloadQueue.Remove(item);
    item->NotifyDownloadStateChange(ContentDownloadState::Unknown, ContentDownloadError::None);
    m_OnDownloaderDownloadCancel.Raise(item.get());
}

void AbstractContentDownloader::RequestRefresh(const ItemPtr& item) {
    if (!item) return;
    // A queued, downloading, refreshing or failed item keeps its state, because a refresh would
    // overwrite it with Refreshing.
    if (item->State() != ContentDownloadState::Unknown && item->State() != ContentDownloadState::Complete) {
        item->NotifyRefreshStateChange();
        return;
    }
    StartRoutine(RefreshContent(item));
}

void AbstractContentDownloader::RequestRefresh(const std::vector<ItemPtr>& items) {
    StartRoutine(RefreshContent(items));
}

void AbstractContentDownloader::CancelRefresh(const ItemPtr& item) {
    if (!item) return;
    if (InstructionPtr refresh = std::move(item->m_RefreshYieldInstruction)) refresh->Dispose();
    item->m_RefreshYieldInstruction = nullptr;
    // Written straight to the field, so going back to Unknown sends no notification.
    if (item->m_State == ContentDownloadState::Refreshing) item->m_State = ContentDownloadState::Unknown;
}

void AbstractContentDownloader::NotifyAll(ContentDownloadState state, ContentDownloadError error) {
    // Walks an array taken from the queue, because a listener may cancel an item and so change the
    // queue during the loop.
    for (const ItemPtr& item : m_DownloadQueue.ToArray())
        item->NotifyDownloadStateChange(state, error);
}

void AbstractContentDownloader::NotifyAndDequeueAll(ContentDownloadState state, ContentDownloadError error) {
    // The notification has to come first, since NotifyAll finds its items on the queue.
    NotifyAll(state, error);
    m_DownloadQueue.Clear();
}

void AbstractContentDownloader::Start() {
    m_HasStarted = true;
    StartDownloadAll();
}

void AbstractContentDownloader::OnEnable() {
    m_IsStopping = false;
    // Before Start has run, enabling only clears the stop flag; Start launches the loop.
    if (m_HasStarted) StartDownloadAll();
}

void AbstractContentDownloader::OnDisable() {
    m_IsStopping = true;
}

void AbstractContentDownloader::OnDestroy() {
    for (auto& [contentInfo, item] : m_DownloadItemsByContentInfo)
        item->Dispose();
    StopAllRoutines();
}

void AbstractContentDownloader::StartDownloadAll() {
    // A second loop on the same queue would break the rule of one download at a time.
    if (!m_DownloadAll.IsRunning()) m_DownloadAll = StartRoutine(DownloadAll(), "DownloadAll");
}

Engine::Routine AbstractContentDownloader::DownloadAll() {
    while (!m_IsStopping) {
        if (m_DownloadQueue.IsEmpty()) {
            // An empty queue is looked at again on the next frame, so a request needs no wake-up
            // call.
            co_await Engine::NextFrame();
            continue;
        }
        // Cleared before the wait, because WaitForInternetConnection reports an outage only while
        // the error is None.
        m_DownloadError = ContentDownloadError::None;
        co_await WaitForInternetConnection(InternetConnectionCheckDelay);
        while (!m_IsStopping) {
            ItemPtr item = m_DownloadQueue.RemoveFirst();
            // A null item means the queue has run empty; control goes back to the outer loop,
            // which polls for new requests.
            if (!item) break;
            m_DownloadError = ContentDownloadError::None;
            co_await DownloadContent(item);
            if (m_IsStopping) co_return;
            if (m_DownloadError == ContentDownloadError::LostInternet ||
                m_DownloadError == ContentDownloadError::LostWifi) {
                // Keeps the item's turn: with B and C waiting, a lost connection on A gives A, B,
                // C again. m_DownloadError still holds the Lost error, so the wait below stays
                // silent about an outage that DownloadContent has already reported.
                m_DownloadQueue.AddFirst(item);
                item->NotifyDownloadStateChange(ContentDownloadState::Queued, ContentDownloadError::None);
                co_await WaitForInternetConnection(InternetConnectionCheckDelay);
            } else if (m_DownloadError == ContentDownloadError::RunOutOfDiskSpace) {
                // The failed item has left the queue and was told by DownloadContent; this fails
                // the ones still waiting. After other errors the loop just takes the next item.
                NotifyAndDequeueAll(ContentDownloadState::Error, m_DownloadError);
            }
        }
    }
}

Engine::Routine AbstractContentDownloader::WaitForInternetConnection(float delay) {
    // Cancelling the last queued item also ends the wait, as there is nothing left to download.
    while (!m_IsStopping && !m_DownloadQueue.IsEmpty()) {
        auto check = std::make_shared<Project::InternetReachabilityYieldInstruction>(this);
        co_await check;
        if (m_IsStopping || m_DownloadQueue.IsEmpty() || check->IsInternetReachable()) {
            check->Dispose();
            co_return;
        }
        // Reported once per outage: after a lost connection, or on later checks, the error is already set.
        if (m_DownloadError == ContentDownloadError::None) {
            m_DownloadError = FromReachabilityError(check->Error());
            // Listeners first get the reason, then the items go back to Queued. They never leave
            // the queue here, so their downloads start without a new request once the network
            // returns.
            NotifyAll(ContentDownloadState::Error, m_DownloadError);
            NotifyAll(ContentDownloadState::Queued, ContentDownloadError::None);
            m_OnDownloaderDownloadError.Raise(m_DownloadError, NoInternetErrorMessage, std::string(),
                                              m_DownloadQueue.GetFirst().get());
        }
        check->Dispose();
        co_await Engine::Seconds(delay);
    }
}

// The item is taken by value, so the routine's frame keeps it alive across the wait.
Engine::Routine AbstractContentDownloader::DownloadContent(ItemPtr item) {
    if (!item) co_return;
    m_OnDownloaderDownloadStart.Raise(item.get());
    // A leftover instruction is disposed before the new one is made, so the item has one download
    // at a time.
    if (InstructionPtr previous = std::move(item->m_DownloadYieldInstruction)) previous->Dispose();
    item->m_DownloadYieldInstruction = nullptr;

    const ContentInfoPtr& content = item->GetContentInfo();
    InstructionHold hold(item,
                         CreateDownloadYieldInstruction(content ? content->ResourceAssetBundleName() : std::string(),
                                                        content ? content->SceneAssetBundleName() : std::string()),
                         true);
    InstructionPtr instruction = hold.instruction;
    if (!instruction) {
        Engine::Log::Error("ContentDownloader-> No download instruction was made.", DebugContext::PelkApp());
        m_DownloadError = ContentDownloadError::UnknownError;
        item->NotifyDownloadStateChange(ContentDownloadState::Error, m_DownloadError);
        m_OnDownloaderDownloadFinish.Raise(item.get(), false);
        co_return;
    }
    item->m_DownloadYieldInstruction = instruction;
    item->NotifyDownloadStateChange(ContentDownloadState::Downloading, ContentDownloadError::None);
    co_await instruction;

    // CancelDownload has already set the item to Unknown and raised its own event, so only the
    // finish event is left to send.
    if (instruction->IsDisposed()) {
        m_OnDownloaderDownloadFinish.Raise(item.get(), false);
        co_return;
    }
    // The results are copied out before Drop disposes the instruction, as they are still needed
    // for the events.
    const ContentDownloadError error = instruction->DownloadError();
    const std::string message = instruction->DownloadErrorMessage();
    const std::string adaptorType = instruction->DownloadErrorAdaptorType();
    if (error == ContentDownloadError::None && instruction->ResourceAssetBundle() && instruction->SceneAssetBundle()) {
        // The old handles can go first because the instruction still retains the new ones, even if
        // they are the same. The item's own Retain must come before Drop, which releases the
        // instruction's hold. With no error but a handle missing, the item keeps what it had and
        // still becomes Complete.
        item->ReleaseAssetBundles();
        item->m_ResourceAssetBundle = instruction->ResourceAssetBundle();
        item->m_ResourceAssetBundle->Retain();
        item->m_SceneAssetBundle = instruction->SceneAssetBundle();
        item->m_SceneAssetBundle->Retain();
    }
    // Dropped before the notifications, so listeners see an item that no longer has a download
    // instruction.
    hold.Drop();

    if (error != ContentDownloadError::None) {
        // This is how DownloadAll learns of the failure and chooses between retrying, failing the
        // queue and moving on.
        m_DownloadError = error;
        item->NotifyDownloadStateChange(ContentDownloadState::Error, error);
        m_OnDownloaderDownloadError.Raise(error, message, adaptorType, item.get());
        m_OnDownloaderDownloadFinish.Raise(item.get(), false);
    } else {
        item->NotifyDownloadStateChange(ContentDownloadState::Complete, ContentDownloadError::None);
        m_OnDownloaderDownloadFinish.Raise(item.get(), true);
    }
}

Engine::Routine AbstractContentDownloader::RefreshContent(std::vector<ItemPtr> items) {
    for (const ItemPtr& item : items) {
        if (m_IsStopping) co_return;
        if (!item) continue;
        // The state is read when the item's turn comes, not at the request, since it can change
        // while earlier items are refreshed.
        if (item->State() == ContentDownloadState::Unknown || item->State() == ContentDownloadState::Complete)
            co_await RefreshContent(item);
        else
            item->NotifyRefreshStateChange();
    }
}

// Returns a handle already retained for the caller, or null. The exception is caught here so that
// RefreshContent still reaches its final notification.
ContentDownloadItem::Reference AbstractContentDownloader::RetainReference(const std::string& assetBundleName) {
    try {
        ContentDownloadItem::Reference reference = DownloadAssetBundleReference::FindOrCreateReference(assetBundleName);
        if (reference) reference->Retain();
        return reference;
    } catch (const std::exception& exception) {
        Engine::Log::Error(Engine::Format("ContentDownloader-> No handle for asset bundle \"{0}\": {1}",
                                          assetBundleName, exception.what()),
                           DebugContext::PelkApp());
    }
    return nullptr;
}

Engine::Routine AbstractContentDownloader::RefreshContent(ItemPtr item) {
    if (!item) co_return;
    const ContentInfoPtr& content = item->GetContentInfo();
    // Both names are copied because they are used again after the wait.
    const std::string resourceName = content ? content->ResourceAssetBundleName() : std::string();
    const std::string sceneName = content ? content->SceneAssetBundleName() : std::string();
    if (InstructionPtr previous = std::move(item->m_RefreshYieldInstruction)) previous->Dispose();
    item->m_RefreshYieldInstruction = nullptr;

    InstructionHold hold(item, CreateRefreshYieldInstruction(resourceName, sceneName), false);
    InstructionPtr instruction = hold.instruction;
    if (!instruction) {
        Engine::Log::Error("ContentDownloader-> No refresh instruction was made.", DebugContext::PelkApp());
        item->NotifyRefreshStateChange();
        co_return;
    }
    item->m_RefreshYieldInstruction = instruction;
    item->NotifyDownloadStateChange(ContentDownloadState::Refreshing, ContentDownloadError::None);
    co_await instruction;
    // Whoever disposed the instruction deals with the item's state; CancelRefresh, for one, has
    // set it back to Unknown.
    if (instruction->IsDisposed()) co_return;

    // Everything but Complete counts as Unknown, which makes the item requestable. State and error
    // are set directly, and the one notification follows at the end, when the handles match them.
    item->m_State = instruction->DownloadState() == ContentDownloadState::Complete ? ContentDownloadState::Complete
                                                                                   : ContentDownloadState::Unknown;
    item->m_Error = ContentDownloadError::None;
    if (PelkCore::AssetBundles::AssetBundleOptions::UseAssetBundlesInEditor()) {
        if (item->m_State == ContentDownloadState::Complete) {
            // Only an empty slot is filled, so repeated refreshes do not add a second Retain to a
            // handle the item already has.
            if (!item->m_ResourceAssetBundle) item->m_ResourceAssetBundle = RetainReference(resourceName);
            if (!item->m_SceneAssetBundle) item->m_SceneAssetBundle = RetainReference(sceneName);
        } else {
            item->ReleaseAssetBundles();
        }
    }
    hold.Drop();
    item->NotifyRefreshStateChange();
}

} // namespace PelkApp::ContentDownloader
