#pragma once

#include "src/app/project/ProjectNavigatorError.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace PelkApp::Project {

// Whether content may be downloaded now: not without a network, nor on carrier data while downloads are limited
// to Wi-Fi. The check runs on the given component and has finished when the constructor returns.
class InternetReachabilityYieldInstruction {
public:
    // Without a component it is done at once (not reachable, no error) and logs an error.
    explicit InternetReachabilityYieldInstruction(Engine::Behaviour* component);
    ~InternetReachabilityYieldInstruction();
    InternetReachabilityYieldInstruction(const InternetReachabilityYieldInstruction&) = delete;
    InternetReachabilityYieldInstruction& operator=(const InternetReachabilityYieldInstruction&) = delete;

    ProjectNavigatorError Error() const { return m_Error; }
    bool IsInternetReachable() const { return m_IsInternetReachable; }
    bool IsDone() const { return m_IsDone; }
    bool KeepWaiting() const { return !m_IsDone; }

    void Complete();
    // Before the check finished: cancelled (OdrLoadingCancelled) and done; afterwards nothing.
    void Dispose();

private:
    static Engine::Routine CheckRoutine(InternetReachabilityYieldInstruction* instruction);
    void Check();

    ProjectNavigatorError m_Error = ProjectNavigatorError::None;
    bool m_IsInternetReachable = false;
    bool m_IsDone = false;
    Engine::Ref<Engine::Behaviour> m_Component;
};

} // namespace PelkApp::Project
