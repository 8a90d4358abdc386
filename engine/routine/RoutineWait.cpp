/*
 * Notifies the wait that it begins, then files it with the current runtime's scheduler.
 */
#include "engine/routine/RoutineWait.h"

#include "engine/core/Runtime.h"

namespace Engine {

void RoutineWait::Suspend(RoutineState& state) {
    OnSuspend(state);
    Runtime::Current().Routines().Register(state, *this);
}

} // namespace Engine
