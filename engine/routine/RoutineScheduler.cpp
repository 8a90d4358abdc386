/*
 * Runs coroutines step by step: a routine executes until its next co_await, and that wait is then
 * filed in a phase list or with the routine it waits for. Each phase walks its list, drops entries
 * that no longer match their routine, resumes the ready ones and keeps the rest. Returning,
 * throwing and being stopped all lead to Finish, which detaches the routine from its host, frees
 * the coroutine frame and resumes the waiters. Resumed code may start or stop routines, so the
 * status is looked at again once it returns.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace Engine {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

// The first step runs before this returns, so the handle may already be done. A null host, an
// invalid routine or an inactive object gives a stopped handle, not an exception.
RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine, std::string name) {
    auto state = std::make_shared<RoutineState>();
    state->m_Name = std::move(name);
    if (!routine.IsValid() || !host) {
        state->m_Status = RoutineStatus::Stopped;
        return RoutineHandle(state);
    }
    GameObject* object = host->GetGameObject();
    if (!object || !object->ActiveInHierarchy()) {
        Log::Warning("Routine '" + state->m_Name + "' couldn't be started because the game object '" +
                         (object ? object->Name() : std::string()) + "' is inactive!",
                     host);
        state->m_Status = RoutineStatus::Stopped;
        return RoutineHandle(state);
    }
    auto coroutine = routine.Release();
    // Must be set before the first resume: await_suspend reaches the scheduler through this
    // pointer.
    coroutine.promise().m_State = state.get();
    state->m_Coroutine = coroutine;
    state->m_Exception = &coroutine.promise().m_Exception;
    state->m_Host = host;
    // Listed and counted before the first step, so that the step can already stop its own routine
    // and Finish finds both to undo.
    host->m_Routines.push_back(state);
    ++m_Running;
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    std::shared_ptr<RoutineState> keep = state; // the resumed code may drop every other owner
    RoutineState& s = *keep;
    // Together with the new serial this invalidates entries of the previous suspension. The
    // pointer alone would not do, as a later wait can occupy the same address in the coroutine
    // frame.
    s.m_Wait = nullptr;
    ++s.m_Serial;
    // While this is set, Finish leaves the frame alone, since a coroutine must not be destroyed
    // while it executes.
    s.m_Resuming = true;
    s.m_Coroutine.resume();
    s.m_Resuming = false;
    if (s.m_Status != RoutineStatus::Running) {
        // Stopped from inside its own step: the frame could not be freed while it ran.
        DestroyFrame(s);
        return;
    }
    // Logged before Finish, which clears the host the log call needs.
    if (s.m_Exception && *s.m_Exception) {
        std::exception_ptr error = *s.m_Exception;
        Log::Exception(error, s.m_Host);
        Finish(keep, RoutineStatus::Ended);
        return;
    }
    if (s.m_Coroutine.done()) Finish(keep, RoutineStatus::Ended);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state, RoutineStatus status) {
    RoutineState& s = *state;
    if (s.m_Status != RoutineStatus::Running) return;
    // Changed before anything else: destroying locals or resuming waiters can lead back here for
    // the same routine, and the check above then keeps m_Running from dropping twice.
    s.m_Status = status;
    s.m_Wait = nullptr;
    --m_Running;
    DetachFromHost(state);
    if (!s.m_Resuming) DestroyFrame(s);
    NotifyWaiters(s);
}

void RoutineScheduler::DestroyFrame(RoutineState& state) {
    if (!state.m_Coroutine) return;
    auto coroutine = state.m_Coroutine;
    // Cleared before destroy(), so a nested call returns at the top. The exception pointer goes
    // too, because it points into the frame.
    state.m_Coroutine = {};
    state.m_Exception = nullptr;
    coroutine.destroy(); // runs the destructors of the routine's locals; the host is still alive here
}

void RoutineScheduler::NotifyWaiters(RoutineState& state) {
    // Moved out first, so the loop doesn't depend on the state's own list while resumed routines
    // run.
    std::vector<RoutineState::Waiter> waiters = std::move(state.m_Waiters);
    state.m_Waiters.clear();
    for (auto& waiter : waiters) {
        RoutineState& w = *waiter.state;
        // A waiter that was stopped, or resumed some other way since it registered, no longer
        // matches and is passed over.
        if (w.m_Status == RoutineStatus::Running && w.m_Serial == waiter.serial && w.m_Wait && !w.m_Resuming)
            Resume(waiter.state);
    }
}

void RoutineScheduler::DetachFromHost(const std::shared_ptr<RoutineState>& state) {
    Behaviour* host = state->m_Host;
    state->m_Host = nullptr;
    if (!host) return;
    auto& list = host->m_Routines;
    auto it = std::find(list.begin(), list.end(), state);
    if (it != list.end()) list.erase(it);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (state) Finish(state, RoutineStatus::Stopped);
}

void RoutineScheduler::StopAll(Behaviour* host) {
    while (!host->m_Routines.empty()) {
        // A copy, because Finish erases this very element from the host's list.
        std::shared_ptr<RoutineState> state = host->m_Routines.back();
        Finish(state, RoutineStatus::Stopped);
    }
}

void RoutineScheduler::StopByName(Behaviour* host, std::string_view name) {
    // Collected first, as Finish changes the list being searched. A match that ends in the
    // meantime makes Finish return at once.
    std::vector<std::shared_ptr<RoutineState>> matches;
    for (const auto& state : host->m_Routines)
        if (state->m_Name == name) matches.push_back(state);
    for (const auto& state : matches)
        Finish(state, RoutineStatus::Stopped);
}

void RoutineScheduler::Register(RoutineState& state, RoutineWait& wait) {
    // Stopped during its own step: it is freed when the step returns.
    if (state.m_Status != RoutineStatus::Running) return;
    std::shared_ptr<RoutineState> shared = state.shared_from_this();
    state.m_Wait = &wait;
    Entry entry{shared, &wait, state.m_Serial, 0};

    switch (wait.Phase()) {
        case WaitPhase::Frame:
            // Outside the routine phase the entry joins the main list directly; the stamp then
            // holds it back until the next frame.
            entry.stamp = m_CurrentFrame;
            (m_InFramePhase ? m_FrameIncoming : m_Frame).push_back(std::move(entry));
            return;
        case WaitPhase::FixedStep:
            entry.stamp = m_CurrentFixedStep;
            (m_InFixedPhase ? m_FixedIncoming : m_Fixed).push_back(std::move(entry));
            return;
        // Needs no stamp: a wait filed before the phase runs in it, and one filed during it goes
        // to the incoming list for the next frame's end.
        case WaitPhase::EndOfFrame:
            (m_InEndOfFramePhase ? m_EndOfFrameIncoming : m_EndOfFrame).push_back(std::move(entry));
            return;
        case WaitPhase::Routine:
            break;
    }

    // Relies on each wait of the Routine phase being a RoutineHandleWait.
    auto& handleWait = static_cast<RoutineHandleWait&>(wait);
    if (auto* start = dynamic_cast<RoutineStartWait*>(&wait)) {
        Behaviour* host = state.m_Host;
        // The child runs its first step inside this call, before the parent is filed as its
        // waiter.
        handleWait.m_Target = Start(host, std::move(start->m_Routine), {});
        // The child's first step may have stopped this routine (e.g. by deactivating the host).
        if (state.m_Status != RoutineStatus::Running) return;
    }
    const auto& target = handleWait.m_Target.State();
    if (target && target->m_Status == RoutineStatus::Running) {
        target->m_Waiters.push_back({shared, state.m_Serial});
    } else {
        // An empty handle or a finished target has nobody left to notify, so this becomes a
        // next-frame wait.
        entry.stamp = m_CurrentFrame;
        (m_InFramePhase ? m_FrameIncoming : m_Frame).push_back(std::move(entry));
    }
}

bool RoutineScheduler::IsCurrent(const Entry& entry) {
    const RoutineState& s = *entry.state;
    return s.m_Status == RoutineStatus::Running && s.m_Wait == entry.wait && s.m_Serial == entry.serial;
}

// While the flag is set, new waits go to the incoming list. The list being walked therefore never
// grows, and the reference to the current entry stays valid.
template <class Ready>
void RoutineScheduler::RunList(EntryList& list, EntryList& incoming, bool& inPhase, Ready&& ready) {
    inPhase = true;
    m_Kept.clear();
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = list[i];
        // Checked before the wait is touched: a stale entry's pointer may lead into a freed frame.
        if (!IsCurrent(entry)) continue;
        if (!ready(entry)) {
            m_Kept.push_back(std::move(entry));
            continue;
        }
        std::shared_ptr<RoutineState> state = std::move(entry.state);
        Resume(state);
    }
    // Kept entries come before the incoming ones, which preserves registration order.
    list.swap(m_Kept);
    for (auto& entry : incoming)
        list.push_back(std::move(entry));
    incoming.clear();
    m_Kept.clear();
    inPhase = false;
}

void RoutineScheduler::RunFramePhase() {
    // A wait filed in frame 7 has stamp 7: it is kept while 7 < 7 is false, and polled from frame
    // 8 on. The stamp is tested first, so IsReady isn't called in the frame of registration.
    RunList(m_Frame, m_FrameIncoming, m_InFramePhase,
            [this](const Entry& e) { return e.stamp < m_CurrentFrame && e.wait->IsReady(); });
}

void RoutineScheduler::RunFixedPhase() {
    RunList(m_Fixed, m_FixedIncoming, m_InFixedPhase, [this](const Entry& e) { return e.stamp < m_CurrentFixedStep; });
}

void RoutineScheduler::RunEndOfFramePhase() {
    RunList(m_EndOfFrame, m_EndOfFrameIncoming, m_InEndOfFramePhase, [](const Entry&) { return true; });
}

void RoutineScheduler::Clear() {
    for (EntryList* list :
         {&m_Frame, &m_FrameIncoming, &m_Fixed, &m_FixedIncoming, &m_EndOfFrame, &m_EndOfFrameIncoming, &m_Kept})
        list->clear();
}

} // namespace Engine
