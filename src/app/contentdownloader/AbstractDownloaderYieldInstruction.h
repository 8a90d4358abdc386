#pragma once

#include "src/app/contentdownloader/ContentDownloadError.h"
#include "src/app/contentdownloader/ContentDownloadState.h"
#include "src/app/contentdownloader/DownloadAssetBundleReference.h"
#include "src/app/project/ProgressReport.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <string>
#include <string_view>

namespace PelkApp::ContentDownloader {

// A wait for one piece of the downloader's work (a download or a refresh of a content's two bundles), run as a
// routine on a component. It is done once its work ended or it was disposed; its user disposes it, which releases
// the bundle handles it holds.
class AbstractDownloaderYieldInstruction {
public:
    using Reference = std::shared_ptr<DownloadAssetBundleReference>;

    AbstractDownloaderYieldInstruction();
    virtual ~AbstractDownloaderYieldInstruction();
    AbstractDownloaderYieldInstruction(const AbstractDownloaderYieldInstruction&) = delete;
    AbstractDownloaderYieldInstruction& operator=(const AbstractDownloaderYieldInstruction&) = delete;

    ContentDownloadState DownloadState() const { return m_DownloadState; }
    ContentDownloadError DownloadError() const { return m_DownloadError; }
    const std::string& DownloadErrorMessage() const { return m_DownloadErrorMessage; }
    // The bundle map's adaptor type name of the bundle that failed ("HostedAssetBundle").
    const std::string& DownloadErrorAdaptorType() const { return m_DownloadErrorAdaptorType; }
    bool IsDone() const { return m_IsDone; }
    bool IsDisposed() const { return m_IsDisposed; }
    // Retained by the instruction until it is disposed.
    const Reference& ResourceAssetBundle() const { return m_ResourceAssetBundle; }
    const Reference& SceneAssetBundle() const { return m_SceneAssetBundle; }
    const std::shared_ptr<Project::ProgressReport>& ProgressReport() const { return m_ProgressReport; }

    virtual bool KeepWaiting() const { return !m_IsDone; }
    // While the work runs: state Unknown, error None, the routine stopped and the instruction done. Always: both
    // handles released and the instruction disposed. A second call changes nothing.
    virtual void Dispose();
    // Resets the report, marks the instruction done and lets go of the component and the routine.
    virtual void Complete();
    void ReleaseAssetBundles();

protected:
    // Starts the routine on the component (its first step runs now). Without a component, or when the routine
    // cannot run there (an inactive object), the instruction is done at once with UnknownError, logged.
    void Run(Engine::Behaviour* component, Engine::Routine routine, std::string_view className);
    Engine::Behaviour* Component() const { return m_Component.Get(); }

    // Held by each routine: a routine that ends without finishing its instruction (stopped with its host, or by an
    // exception) leaves it done with UnknownError instead of waited on for ever.
    class RunGuard {
    public:
        explicit RunGuard(AbstractDownloaderYieldInstruction* instruction) : m_Instruction(instruction) {}
        RunGuard(const RunGuard&) = delete;
        RunGuard& operator=(const RunGuard&) = delete;
        ~RunGuard();

    private:
        AbstractDownloaderYieldInstruction* m_Instruction;
    };

    void FailUnfinished(std::string message);
    void CompleteInstruction();

    ContentDownloadState m_DownloadState = ContentDownloadState::Unknown;
    ContentDownloadError m_DownloadError = ContentDownloadError::None;
    std::string m_DownloadErrorMessage;
    std::string m_DownloadErrorAdaptorType;
    bool m_IsDone = false;
    bool m_IsDisposed = false;
    Engine::Ref<Engine::Behaviour> m_Component;
    Engine::RoutineHandle m_Routine;
    Reference m_ResourceAssetBundle;
    Reference m_SceneAssetBundle;
    std::shared_ptr<Project::ProgressReport> m_ProgressReport;
};

} // namespace PelkApp::ContentDownloader
