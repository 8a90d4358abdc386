/*
 * Fixes a deadline on the game clock when the wait begins and compares the clock with it on each
 * poll.
 */
#include "engine/routine/Seconds.h"

#include "engine/core/Time.h"

namespace Engine {

void Seconds::OnSuspend(RoutineState&) {
    m_Until = Time::TimeAsDouble() + m_Duration;
}
bool Seconds::IsReady() const {
    return Time::TimeAsDouble() >= m_Until;
}

} // namespace Engine
