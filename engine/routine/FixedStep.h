#pragma once

#include "engine/routine/RoutineWait.h"

namespace Engine {

// Resumes after the next fixed step (after FixedUpdate, the physics step and its callbacks). A frame
// may run no fixed step, or several.
class FixedStep : public RoutineWait {
public:
    FixedStep() : RoutineWait(WaitPhase::FixedStep) {}
};

} // namespace Engine
