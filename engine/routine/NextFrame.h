#pragma once

#include "engine/routine/RoutineWait.h"

namespace Engine {

// Resumes in the next frame's routine phase.
class NextFrame : public RoutineWait {
public:
    NextFrame() : RoutineWait(WaitPhase::Frame) {}
};

} // namespace Engine
