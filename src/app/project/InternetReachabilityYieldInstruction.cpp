/*
 * Takes one reading of the network state and weighs it against the navigator's Wi-Fi setting. The
 * constructor starts CheckRoutine, which calls Check, which ends in Complete; Complete marks the
 * object done and drops the component. That cleared component is also what turns a later Dispose,
 * including the destructor's, into a no-op that leaves the result alone.
 */
#include "src/app/project/InternetReachabilityYieldInstruction.h"

#include "src/app/DebugContext.h"
#include "src/app/project/ProjectNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Reachability.h"

namespace PelkApp::Project {

InternetReachabilityYieldInstruction::InternetReachabilityYieldInstruction(Engine::Behaviour* component) {
    if (!component) {
        m_IsDone = true;
        Engine::Log::Error("InternetReachabilityYieldInstruction-> The component reference passed is null.",
                           DebugContext::PelkApp());
        return;
    }
    // Must be set before the routine starts: Complete clears it from inside the check, and setting
    // it afterwards would let Dispose overwrite the finished result with a cancellation.
    m_Component = component;
    component->StartRoutine(CheckRoutine(this));
    // A component that cannot run routines (its object is inactive) still gets its answer.
    if (!m_IsDone) Check();
}

InternetReachabilityYieldInstruction::~InternetReachabilityYieldInstruction() {
    Dispose();
}

// Has no suspension point, so once resumed it runs to its end in one go.
Engine::Routine InternetReachabilityYieldInstruction::CheckRoutine(InternetReachabilityYieldInstruction* instruction) {
    instruction->Check();
    co_return;
}

void InternetReachabilityYieldInstruction::Check() {
    const ProjectNavigator* navigator = ProjectNavigator::Existing();
    // Without a navigator the stricter rule holds, and carrier data is refused.
    const bool wifiOnly = navigator ? navigator->DownloadViaWiFiOnly() : true;
    const Engine::NetworkReachability reachability = Engine::Reachability::Current();
    if (reachability == Engine::NetworkReachability::NotReachable) {
        Engine::Log::Info("ProjectNavigator-> Internet not reachable", DebugContext::PelkApp());
        m_IsInternetReachable = false;
        m_Error = ProjectNavigatorError::OdrErrorNoInternet;
    } else if (reachability == Engine::NetworkReachability::ReachableViaCarrierDataNetwork && wifiOnly) {
        Engine::Log::Info("ProjectNavigator-> There is no access to Wifi", DebugContext::PelkApp());
        m_IsInternetReachable = false;
        m_Error = ProjectNavigatorError::OdrErrorNoWiFi;
    } else {
        // The error keeps its initial value None here.
        m_IsInternetReachable = true;
    }
    Complete();
}

void InternetReachabilityYieldInstruction::Complete() {
    m_IsDone = true;
    m_Component = nullptr;
}

void InternetReachabilityYieldInstruction::Dispose() {
    // The check holds the component only while it runs, which ends inside the constructor.
    if (!m_Component) return;
    m_Error = ProjectNavigatorError::OdrLoadingCancelled;
    Complete();
}

} // namespace PelkApp::Project
