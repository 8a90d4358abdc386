#pragma once

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineState.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Behaviour;

// Runs resumable routines. Waits of the frame phase (next frame, timed, conditions, requests) are looked
// at in the routine phase after Update, fixed-step waits after each fixed step, end-of-frame waits after
// rendering. A wait registered in frame N resumes at the earliest in frame N+1 (fixed step: the next
// step; end of frame: frame N's end), except a wait on a routine that finishes later: that one resumes
// right after the routine finishes. Within a phase, routines resume in the order their waits were
// registered.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour* host, Routine routine, std::string name);
    void Stop(const std::shared_ptr<RoutineState>& state);
    void StopAll(Behaviour* host);
    void StopByName(Behaviour* host, std::string_view name);

    // The runtime announces each frame and each fixed step before anything of it runs.
    void BeginFrame(int64_t frame) { m_CurrentFrame = frame; }
    void BeginFixedStep(int64_t fixedStep) { m_CurrentFixedStep = fixedStep; }
    void RunFramePhase();
    void RunFixedPhase();
    void RunEndOfFramePhase();

    // Routines that have not finished.
    size_t RunningCount() const { return m_Running; }
    // Used by RoutineWait when a routine suspends.
    void Register(RoutineState& state, RoutineWait& wait);
    // Stops and frees everything (engine teardown).
    void Clear();

private:
    struct Entry {
        std::shared_ptr<RoutineState> state;
        RoutineWait* wait;
        uint64_t serial;
        int64_t stamp; // frame or fixed step of registration
    };
    using EntryList = std::vector<Entry>;

    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state, RoutineStatus status);
    void DestroyFrame(RoutineState& state);
    void NotifyWaiters(RoutineState& state);
    void DetachFromHost(const std::shared_ptr<RoutineState>& state);
    static bool IsCurrent(const Entry& entry);
    template <class Ready> void RunList(EntryList& list, EntryList& incoming, bool& inPhase, Ready&& ready);

    EntryList m_Frame, m_FrameIncoming, m_Fixed, m_FixedIncoming, m_EndOfFrame, m_EndOfFrameIncoming, m_Kept;
    bool m_InFramePhase = false, m_InFixedPhase = false, m_InEndOfFramePhase = false;
    int64_t m_CurrentFrame = 0;
    int64_t m_CurrentFixedStep = 0;
    size_t m_Running = 0;
};

} // namespace Engine
