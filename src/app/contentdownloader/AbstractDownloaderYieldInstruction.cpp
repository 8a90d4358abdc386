/*
 * Runs a piece of work as a routine on a component and records how it ended. Run starts the
 * routine and keeps its handle; the work ends through CompleteInstruction, or through
 * FailUnfinished when it could not start or stopped early. Dispose stops work still running and
 * gives up both bundle handles, so results must be taken from the instruction before that.
 */
#include "src/app/contentdownloader/AbstractDownloaderYieldInstruction.h"

#include "src/app/DebugContext.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace PelkApp::ContentDownloader {

AbstractDownloaderYieldInstruction::AbstractDownloaderYieldInstruction()
    : m_ProgressReport(std::make_shared<Project::ProgressReport>()) {}

AbstractDownloaderYieldInstruction::~AbstractDownloaderYieldInstruction() {
    // A routine still running would resume into a freed instruction, and the handles would stay retained.
    AbstractDownloaderYieldInstruction::Dispose();
}

AbstractDownloaderYieldInstruction::RunGuard::~RunGuard() {
    if (!m_Instruction->m_IsDone) m_Instruction->FailUnfinished("The work ended before it finished.");
}

void AbstractDownloaderYieldInstruction::Run(Engine::Behaviour* component, Engine::Routine routine,
                                             std::string_view className) {
    if (!component) {
        const std::string message = Engine::Format("{0}-> The component reference passed is null.", className);
        Engine::Log::Error(message, DebugContext::PelkApp());
        FailUnfinished(message);
        return;
    }
    m_Component = component;
    Engine::RoutineHandle handle = component->StartRoutine(std::move(routine));
    // The first step runs inside StartRoutine, so short work may be finished by now; storing its
    // handle would undo the clearing done by CompleteInstruction.
    if (m_IsDone) return;
    if (handle.IsRunning()) {
        m_Routine = handle;
        return;
    }
    const std::string message = Engine::Format("{0}-> Its routine could not run on the component.", className);
    Engine::Log::Error(message, DebugContext::PelkApp());
    FailUnfinished(message);
}

void AbstractDownloaderYieldInstruction::FailUnfinished(std::string message) {
    m_DownloadState = ContentDownloadState::Unknown;
    m_DownloadError = ContentDownloadError::UnknownError;
    m_DownloadErrorMessage = std::move(message);
    CompleteInstruction();
}

void AbstractDownloaderYieldInstruction::Complete() {
    CompleteInstruction();
}

void AbstractDownloaderYieldInstruction::CompleteInstruction() {
    m_ProgressReport->Reset();
    m_IsDone = true;
    m_Component = nullptr;
    m_Routine = {};
}

void AbstractDownloaderYieldInstruction::Dispose() {
    Engine::Behaviour* component = m_Component.Get();
    // Both are copied because CompleteInstruction clears the members before StopRoutine needs
    // them.
    const Engine::RoutineHandle routine = m_Routine;
    // After finished work the component is null, so a late Dispose leaves the state and error as
    // the work set them.
    if (component && routine.IsValid()) {
        // Done before the routine stops, so that its guard sees a finished instruction.
        CompleteInstruction();
        m_DownloadState = ContentDownloadState::Unknown;
        m_DownloadError = ContentDownloadError::None;
        component->StopRoutine(routine);
    }
    ReleaseAssetBundles();
    m_IsDisposed = true;
}

void AbstractDownloaderYieldInstruction::ReleaseAssetBundles() {
    // Each handle is moved out before its Release, so a second call finds null and does not
    // release twice.
    if (Reference resource = std::move(m_ResourceAssetBundle)) resource->Release();
    m_ResourceAssetBundle = nullptr;
    if (Reference scene = std::move(m_SceneAssetBundle)) scene->Release();
    m_SceneAssetBundle = nullptr;
}

} // namespace PelkApp::ContentDownloader
