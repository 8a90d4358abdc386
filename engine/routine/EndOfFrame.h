#pragma once

#include "engine/routine/RoutineWait.h"

namespace Engine {

// Resumes after this frame's rendering, before deferred destroys; from inside the end-of-frame phase
// itself, at the next frame's end.
class EndOfFrame : public RoutineWait {
public:
    EndOfFrame() : RoutineWait(WaitPhase::EndOfFrame) {}
};

} // namespace Engine
